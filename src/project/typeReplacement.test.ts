import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries, setCustomDeviceTypes } from '../library/libraryEntries';
import type { DeviceType } from '../library/types';
import { setRacks } from './catalogue/stores';
import { reduceProjectStep as step } from './reducer';
import { acceptLivePorts } from './typeFallbacks';
import { cable, device, project, SYNTHETIC_TYPES } from './testFixtures';
import { identityPortMap, planDeviceTypeReplacement, replacementVerdict } from './typeReplacement';

const port = (id: string, type = 'lan', extra = {}) => ({ id, label: id.toUpperCase(), type, side: 'left', offset: 0.5, ...extra });
const NEW_TYPE: DeviceType = { id: 'test-new', name: 'Test new', category: 'custom', width: 100, height: 60, color: '#224466', ru: 1, ports: [port('n1'), port('n2'), port('p1'), port('v', 'video')] };

beforeEach(() => {
  resetLibraryEntries();
  setCustomDeviceTypes([...SYNTHETIC_TYPES, NEW_TYPE]);
  setRacks([{ id: 'r1', name: 'R', totalU: 42, zone: '' }]);
});

const request = (extra = {}) => ({ deviceId: 'a', newTypeId: 'test-new', portMap: { p1: 'p1', p2: 'n2' }, ...extra });
const withCables = (aFields = {}) =>
  project({
    devices: [device('a', 'test-box-1u', aFields), device('b')],
    connections: [cable('c1', ['a', 'p1'], ['b', 'p1']), cable('c2', ['b', 'p2'], ['a', 'p2'])],
  });

describe('replacement refusals', () => {
  it.each([
    ['a device in a drawer', { containerId: 'acc-1' }, {}, 'contained'],
    ['a kit member', { kitInstanceId: 'k' }, {}, 'kit_member'],
    ['a device with its own ports', { customPorts: [] }, {}, 'custom_ports'],
    ['the same type', {}, { fromTypeId: 'test-new', newTypeId: 'test-new' }, 'same_type'],
    ['an unknown new type', {}, { newTypeId: 'nowhere' }, 'new_type_unresolved'],
    ['a changed definition', {}, { fingerprint: 'stale' }, 'definition_changed'],
  ])('refuses %s', (_name, fields, req, refusal) => {
    expect(planDeviceTypeReplacement(withCables(fields), request(req))).toMatchObject({ ok: false, refusal, state: null });
  });
});

describe('replacement plans', () => {
  it('moves cable ends along the port map and says no change once applied', () => {
    const s = withCables();
    const plan = planDeviceTypeReplacement(s, request());
    expect(plan.ok).toBe(true);
    expect(plan.rows.map((r) => [r.oldPortId, r.target, r.sameId])).toEqual([
      ['p1', 'p1', true],
      ['p2', 'n2', false],
    ]);
    expect(identityPortMap(plan.rows)).toEqual({ p1: 'p1' });
    const next = step(s, { type: 'REPLACE_DEVICE_TYPE', request: request(), deviceId: 'a' });
    expect(next.devices[0].typeId).toBe('test-new');
    expect(next.connections[1].toPortId).toBe('n2');
    expect(replacementVerdict(next, request({ fromTypeId: 'test-box-1u' }))).toEqual({ ok: true, noop: true });
  });

  it('blocks two ports mapped onto one, and an unconfirmed type change', () => {
    const dup = planDeviceTypeReplacement(withCables(), request({ portMap: { p1: 'n1', p2: 'n1' } }));
    expect(dup.blockers.map((b) => b.code)).toEqual(['target_duplicate']);
    const warn = planDeviceTypeReplacement(withCables(), request({ portMap: { p1: 'v', p2: 'n2' } }));
    expect(warn.blockers).toEqual([{ code: 'row_unconfirmed', portId: 'p1', target: 'v' }]);
    expect(warn.rows[0].warnings).toEqual(['type']);
    expect(planDeviceTypeReplacement(withCables(), request({ portMap: { p1: 'v', p2: 'n2' }, confirmedPorts: ['p1'] })).ok).toBe(true);
  });

  it('gives an unnamed branch end on the device its legacy key as id', () => {
    const s = project({ devices: [device('a'), device('b')], connections: [cable('c1', ['b', 'p1'], ['b', 'p2'], { toEndpoints: [{ deviceId: 'a', portId: 'p1' }] })] });
    const plan = planDeviceTypeReplacement(s, request({ portMap: { p1: 'n1' } }));
    expect(plan.state?.connections[0].toEndpoints).toEqual([{ id: 'legacy:a:p1', deviceId: 'a', portId: 'n1' }]);
  });

  it('asks for a choice on set overrides; resetting the rack group can hit a rack conflict', () => {
    const racked = project({
      devices: [device('a', 'test-box-1u', { rackId: 'r1', rackPosition: 10, customRu: 2 }), device('b', 'test-box-1u', { rackId: 'r1', rackPosition: 11 })],
    });
    const newBig = { ...NEW_TYPE, id: 'test-big', ru: 3 };
    setCustomDeviceTypes([...SYNTHETIC_TYPES, NEW_TYPE, newBig]);
    const s = { ...racked, devices: [racked.devices[0], { ...racked.devices[1], rackPosition: 12 }] };
    expect(planDeviceTypeReplacement(s, { deviceId: 'a', newTypeId: 'test-big' }).blockers).toEqual([{ code: 'override_choice', group: 'rack' }]);
    expect(planDeviceTypeReplacement(s, { deviceId: 'a', newTypeId: 'test-big', overrides: { rack: 'keep' } }).ok).toBe(true);
    expect(planDeviceTypeReplacement(s, { deviceId: 'a', newTypeId: 'test-big', overrides: { rack: 'reset' } }).blockers).toEqual([{ code: 'rack_conflict' }]);
  });
});

describe('accepting live ports', () => {
  it('removes the diverged list once every diverged port is accepted', () => {
    const fallback = { id: 't', ports: [port('p1', 'lan')], divergedPorts: [port('p1', 'lan')] };
    const out = acceptLivePorts(fallback, [port('p1', 'dante')], ['p1']);
    expect(out.ports).toEqual([port('p1', 'dante')]);
    expect('divergedPorts' in out).toBe(false);
  });
});
