import { beforeEach, describe, expect, it } from 'vitest';
import { setCustomDeviceTypes } from '../../library/libraryEntries';
import type { Port } from '../../library/types';
import { kitIntegrityIssues, missingKitRoles, validateKitInstanceShape } from '../kits';
import { describeMissingPortEndpoints, findMissingDeviceEndpoints, findMissingPortEndpoints, findSharedPortEndpoints } from '../portUsage';
import { connectionEndpoints } from '../portUse';
import { cable, device, SYNTHETIC_TYPES } from '../testFixtures';
import type { Connection, Device, KitInstance } from '../records';
import { computeProjectHealth, createHealthMemo, type HealthInputs } from '.';
import { seededRandom } from '../../utils/seededRandom';

const port = (id: string, label: string, type: string): Port => ({ id, label, type, side: 'left', offset: 0.5 });
const AV_TYPE = { id: 'test-av', name: 'AV box', category: 'custom', width: 100, height: 60, color: '#333333', ru: 0, ports: [port('hdmi-a', 'HDMI 1', 'hdmi'), port('hdmi-b', 'HDMI 1', 'lan'), port('hdmi-c', 'HDMI 2', 'hdmi')] };

beforeEach(() => setCustomDeviceTypes([...SYNTHETIC_TYPES, AV_TYPE]));

const spare = (id: string, fields: Partial<Connection> = {}): Connection =>
  cable(id, [null as unknown as string, null as unknown as string], [null as unknown as string, null as unknown as string], { spare: true, ...fields });

describe('cable ends on devices that are not in the project', () => {
  it.each([
    { name: 'a spare with both ends empty is not a fault', cables: [spare('s1')], expected: [] },
    { name: 'an empty branch end of a spare is', cables: [spare('s1', { toEndpoints: [{ deviceId: null as unknown as string, portId: null as unknown as string }] })], expected: [['toEndpoints[0]', null]] },
    { name: 'a spare end with a port but no device is', cables: [spare('s1', { fromPortId: 'p1' })], expected: [['fromPortId', null]] },
    { name: 'an empty end of a cable that is not spare is', cables: [cable('c1', ['a', 'p1'], [null as unknown as string, null as unknown as string])], expected: [['toPortId', null]] },
    { name: 'an end naming a deleted device keeps the id', cables: [cable('c1', ['a', 'p1'], ['gone', 'p2'])], expected: [['toPortId', 'gone']] },
  ])('$name', ({ cables, expected }) => {
    const found = findMissingDeviceEndpoints([device('a')], cables);
    expect(found.map((f) => [f.field, f.missingDeviceId])).toEqual(expected);
  });
});

describe('ports taken by more than one cable end', () => {
  it('counts a from end and a branch end of the same cable on one port as two uses', () => {
    const c = cable('c1', ['a', 'p1'], ['b', 'p1'], { toEndpoints: [{ deviceId: 'a', portId: 'p1' }] });
    expect(findSharedPortEndpoints([c])).toEqual([
      { deviceId: 'a', portId: 'p1', uses: [{ connectionId: 'c1', code: 'C1', field: 'fromPortId' }, { connectionId: 'c1', code: 'C1', field: 'toEndpoints[0]' }] },
    ]);
  });

  it('keeps the order in which each port was first met', () => {
    const cables = [cable('c1', ['b', 'p2'], ['a', 'p1']), cable('c2', ['a', 'p1'], ['b', 'p2']), cable('c3', ['a', 'p3'], ['b', 'p4'])];
    expect(findSharedPortEndpoints(cables).map((s) => `${s.deviceId}/${s.portId}`)).toEqual(['b/p2', 'a/p1']);
  });
});

describe('cable ends on ports the device no longer has', () => {
  it('reports every end on a device of an unknown type as not verifiable, with nothing to choose', () => {
    const ends = describeMissingPortEndpoints([device('x', 'nowhere-type'), device('a')], [cable('c1', ['a', 'p1'], ['x', 'q1'])], []);
    expect(ends).toEqual([
      expect.objectContaining({ connectionId: 'c1', field: 'toPortId', deviceId: 'x', missingPortId: 'q1', status: 'type-unavailable', historical: null, candidates: [] }),
    ]);
  });

  it('does not look up an old definition for a device with its own port list', () => {
    const own = device('a', 'test-av', { customPorts: [port('k1', 'HDMI 1', 'hdmi')] });
    const [end] = describeMissingPortEndpoints([own], [cable('c1', ['a', 'old'], [null as unknown as string, null as unknown as string], { spare: true })], [
      { id: 'test-av', ports: [port('old', 'HDMI 1', 'hdmi')] },
    ]);
    expect(end).toMatchObject({ status: 'unknown', historical: null, candidates: [{ id: 'k1', suggested: false }] });
  });

  it('suggests a free port with the same label and type as the lost one, and only that', () => {
    const av = device('av', 'test-av');
    const cables = [cable('c1', ['av', 'gone-hdmi'], ['b', 'p1']), cable('c2', ['av', 'hdmi-c'], ['b', 'p2'])];
    const [end] = describeMissingPortEndpoints([av, device('b')], cables, [{ id: 'test-av', ports: [], retiredPorts: [port('gone-hdmi', 'HDMI 1', 'hdmi')] }]);
    expect(end.status).toBe('historical');
    expect(end.historical).toEqual({ label: 'HDMI 1', type: 'hdmi' });
    expect(end.candidates.map((c) => [c.id, c.suggested])).toEqual([['hdmi-a', true], ['hdmi-b', false]]);
  });

  it('reports an end without port on a known device', () => {
    const ends = findMissingPortEndpoints([device('a')], [cable('c1', ['a', null as unknown as string], ['a', 'p1'])]);
    expect(ends.map((e) => [e.field, e.missingPortId])).toEqual([['fromPortId', null]]);
  });
});

describe('kits', () => {
  it.each([
    { name: 'not an object', kit: 7, issues: ['not-an-object'] },
    { name: 'no id, components not a list', kit: { components: 'x' }, issues: ['missing-id', 'components-not-array'] },
    { name: 'a placed and a missing member', kit: { id: 'k', components: [{ role: 'a', deviceId: 'd' }, { role: 'b', deviceId: null }] }, issues: [] },
    { name: 'an absent device id', kit: { id: 'k', components: [{ role: 'a' }] }, issues: ['component-0-missing-deviceId'] },
    { name: 'a component that is not an object', kit: { id: 'k', components: [null] }, issues: ['component-0-missing-role', 'component-0-missing-deviceId'] },
    {
      name: 'the same device and role twice, in the order of the checks',
      kit: { id: 'k', components: [{ role: 'a', deviceId: 'd' }, { role: 'a', deviceId: 'd' }] },
      issues: ['component-1-duplicate-deviceId', 'component-1-duplicate-role'],
    },
    { name: 'an empty role with a bad id', kit: { id: 'k', components: [{ role: '', deviceId: '' }] }, issues: ['component-0-missing-role', 'component-0-missing-deviceId'] },
  ])('shape: $name', ({ kit, issues }) => {
    expect(validateKitInstanceShape(kit)).toEqual({ valid: issues.length === 0, issues });
  });

  it('counts an absent member id as a missing role, and never throws on a malformed kit', () => {
    expect(missingKitRoles({ id: 'k', productTypeId: 't', code: null, components: [{ role: 'a' } as never, { role: 'b', deviceId: 'd' }, { role: 'c', deviceId: null }] })).toEqual(['a', 'c']);
    for (const junk of [null, 3, {}, { components: null }, { components: [null, 4, 'x'] }]) expect(missingKitRoles(junk as never)).toEqual([]);
  });

  it('names each integrity problem with its kit, device and roles', () => {
    const devices: Device[] = [
      device('a', 'test-box-1u', { kitInstanceId: 'k1', kitRole: 'other' }),
      device('b', 'test-box-1u', { kitInstanceId: 'k1' }),
      device('c', 'test-box-1u', { kitInstanceId: 'k1', kitRole: 'r3' }),
      device('d', 'test-box-1u', { kitInstanceId: 'nowhere' }),
    ];
    const kits = [
      { id: 'k1', productTypeId: 't', code: null, components: [{ role: 'r1', deviceId: 'a' }, { role: 'r2', deviceId: 'b' }, { role: 'r4', deviceId: 'gone' }] },
      { id: 'k2', productTypeId: 't', code: null, components: [{ role: 'r', deviceId: 'a' }] },
      { productTypeId: 't', code: null, components: [{ role: 'x', deviceId: 'a' }, { role: 'x', deviceId: null }] },
    ] as KitInstance[];
    expect(kitIntegrityIssues(devices, kits)).toEqual([
      { type: 'role-mismatch', kitInstanceId: 'k1', deviceId: 'a', expectedRole: 'r1', actualRole: 'other' },
      { type: 'role-mismatch', kitInstanceId: 'k1', deviceId: 'b', expectedRole: 'r2', actualRole: null },
      { type: 'missing-device', kitInstanceId: 'k1', role: 'r4', deviceId: 'gone' },
      { type: 'invalid-shape', kitInstanceId: null, detail: 'missing-id' },
      { type: 'duplicate-role', kitInstanceId: null, detail: 'component-1-duplicate-role' },
      { type: 'unlisted-device-link', deviceId: 'c', kitInstanceId: 'k1' },
      { type: 'orphan-device-link', deviceId: 'd', kitInstanceId: 'nowhere' },
      { type: 'device-in-multiple-kits', deviceId: 'a', kitInstanceIds: ['k1', 'k2'] },
    ]);
  });
});

// ---- the whole run ----

const emptyInputs = (): HealthInputs => ({ devices: [], connections: [], kitInstances: [], issues: [], attachments: [], racks: [], zones: [], deviceTypeFallbacks: [] });

function seededProject(seed: number): HealthInputs {
  const rnd = seededRandom(seed);
  const pick = <T,>(list: readonly T[]): T => list[Math.floor(rnd() * list.length)];
  const types = ['test-box-1u', 'test-box-0u', 'test-av', 'gone-type'];
  const devices = Array.from({ length: 12 }, (_, i) => device(`d${i}`, pick(types), rnd() < 0.2 ? { customPorts: [port('own', 'OWN', 'lan')] } : {}));
  const ids = [...devices.map((d) => d.id), 'ghost', null];
  const ports = ['p1', 'p2', 'a', 'b', 'hdmi-a', 'hdmi-c', 'own', 'lost', null];
  const end = (): [string, string] => [pick(ids), pick(ports)] as [string, string];
  const connections = Array.from({ length: 30 }, (_, i) =>
    cable(`c${i}`, end(), end(), { spare: rnd() < 0.2, toEndpoints: rnd() < 0.3 ? [{ deviceId: pick(ids) as string, portId: pick(ports) as string }] : undefined }),
  );
  return { ...emptyInputs(), devices, connections, deviceTypeFallbacks: [{ id: 'test-av', ports: [port('lost', 'HDMI 1', 'hdmi')] }] };
}

/** The plain reading: every end checked on its own, every port scanned against every cable. */
function referenceMissingPorts(inputs: HealthInputs) {
  const out: Array<[string, string, string | null, string[]]> = [];
  for (const c of inputs.connections) {
    for (const e of connectionEndpoints(c)) {
      const d = inputs.devices.find((x) => x.id === e.deviceId);
      if (!d) continue;
      const type = SYNTHETIC_TYPES.concat(AV_TYPE).find((t) => t.id === d.typeId);
      const typePorts = Array.isArray(d.customPorts) ? d.customPorts : (type?.ports ?? []);
      if (typePorts.some((p) => p.id === e.portId)) continue;
      const free = type ? typePorts.filter((p) => !inputs.connections.some((o) => connectionEndpoints(o).some((oe) => oe.deviceId === d.id && oe.portId === p.id))) : [];
      out.push([c.id, e.field, e.portId ?? null, free.map((p) => p.id)]);
    }
  }
  return out;
}

describe('all findings in one run', () => {
  it.each([1, 2, 3, 4, 5, 6, 7, 8])('matches the end-by-end reading on seeded project %i', (seed) => {
    const inputs = seededProject(seed);
    const health = computeProjectHealth(inputs);
    const reference = referenceMissingPorts(inputs);
    // The seeds give both lost ports with free replacements and lost ports without.
    expect(reference.some((r) => r[3].length > 0)).toBe(true);
    expect(health.missingPorts.map((m) => [m.connectionId, m.field, m.missingPortId, m.candidates.map((c) => c.id)])).toEqual(reference);
  });

  it('never throws on junk lists', () => {
    const rnd = seededRandom(42);
    const junk = [null, undefined, 0, 'x', [], {}, { id: 3 }, { id: 'z', typeId: 5 }, { id: 'k', components: [null, { role: 1 }] }, { id: 'c', toEndpoints: [null, 5] }];
    const some = () => (rnd() < 0.1 ? (null as never) : Array.from({ length: Math.floor(rnd() * 6) }, () => junk[Math.floor(rnd() * junk.length)]));
    for (let i = 0; i < 300; i += 1) {
      const inputs = { devices: some(), connections: some(), kitInstances: some(), issues: some(), attachments: some(), racks: some(), zones: some(), deviceTypeFallbacks: some() } as unknown as HealthInputs;
      expect(() => computeProjectHealth(inputs)).not.toThrow();
    }
  });

  it('is worked out again only when a list or the library changes', () => {
    let runs = 0;
    let version = 1;
    const memo = createHealthMemo((inputs) => {
      runs += 1;
      return computeProjectHealth(inputs);
    }, () => [version, 0]);
    const inputs = seededProject(1);
    const first = memo(inputs);
    expect(memo({ ...inputs })).toBe(first);
    memo({ ...inputs, kitInstances: [] });
    version = 2;
    memo({ ...inputs, kitInstances: [] });
    expect(runs).toBe(3);
  });
});
