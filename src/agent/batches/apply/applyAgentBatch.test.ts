import { afterEach, describe, expect, it } from 'vitest';
import { setZones } from '../../../project/catalogue/stores';
import { makeDeviceRecord } from '../../../project/deviceRecords';
import type { Device, ProjectState, RackAccessory } from '../../../project/records';
import { batchError, isBatchError, type BatchError } from '../batchError';
import { mintAgentBatchIds } from '../mintAgentBatchIds';
import { validateAgentBatch } from '../validateAgentBatch';
import { testCable, testCatalogue, testDevice, testProject } from '../testing/batchFixtures';
import { deepFreeze } from '../../../utils/deepFreeze';
import type { ApplyCatalogue } from './applyCatalogue';
import { applyAgentBatch, type AppliedBatch } from './applyAgentBatch';

interface RunOptions {
  state?: ProjectState;
  catalogue?: ApplyCatalogue;
  ids?: Record<string, string>;
  allowCreation?: boolean;
}

/** Validates as submission does, mints `new-<ref>` ids, and applies. */
function run(ops: unknown[], { state = testProject(), catalogue = testCatalogue(), ids, allowCreation = false }: RunOptions = {}): AppliedBatch | BatchError {
  const validated = validateAgentBatch({ ops }, { allowCreation: true });
  if (!validated.ok) throw new Error(`invalid test batch: ${JSON.stringify(validated.error)}`);
  const minted = ids ?? mintAgentBatchIds(validated.batch, (_kind, ref) => `new-${ref}`);
  return applyAgentBatch(state, catalogue, validated.batch, minted, { allowCreation });
}

function applied(result: AppliedBatch | BatchError): AppliedBatch {
  if (isBatchError(result)) throw new Error(`refused: ${JSON.stringify(result.error)}`);
  return result;
}

const unracked = { rackId: null, rackPosition: null };
const mount = (id: string, rackId: string | null, rackPosition: number | null, rackColumn = 'full', expect: object = unracked) => ({
  op: 'setRackSlot',
  device: { id },
  rackId,
  rackPosition,
  rackColumn,
  expect,
});
const connect = (from: [string, string], to: [string, string], ref = 'c') => ({
  op: 'addConnection',
  ref,
  from: { device: { id: from[0] }, port: from[1] },
  to: { device: { id: to[0] }, port: to[1] },
});
const racked = (id: string, typeId: string, rackPosition: number | null, rackColumn: Device['rackColumn'] = 'full', fields: Partial<Device> = {}) =>
  testDevice(id, typeId, { rackId: 'r42', rackPosition, rackColumn, ...fields });
const accessory = (rackPosition: number, ru: number, rackColumn: RackAccessory['rackColumn'] = 'full', rackId = 'r42'): RackAccessory => ({
  id: `acc-${rackPosition}`,
  typeId: 'blank-panel',
  rackId,
  rackPosition,
  rackColumn,
  ru,
  label: '',
  customText: '',
  logoDataUrl: null,
  logoFileId: null,
});

describe('mounting a device in a rack', () => {
  const big = testDevice('big', 'box-2u');
  const cases: Array<[string, Device[], RackAccessory[], unknown[], BatchError | 'ok']> = [
    ['a 2-unit device at 41 of a 42-unit rack fits', [big], [], [mount('big', 'r42', 41)], 'ok'],
    ['a 2-unit device at 42 of a 42-unit rack sticks out', [big], [], [mount('big', 'r42', 42)], batchError('rack_out_of_bounds', 0, 'rackPosition')],
    ['the device\'s own height beats its type\'s', [testDevice('tall', 'box-1u', { customRu: 3 })], [], [mount('tall', 'r42', 41)], batchError('rack_out_of_bounds', 0, 'rackPosition')],
    ['a rack whose height is no integer takes nothing', [], [], [mount('d3', 'odd', 1)], batchError('rack_out_of_bounds', 0, 'rackPosition')],
    ['left and right halves share a unit', [racked('m', 'box-1u', 5, 'left')], [], [mount('d3', 'r42', 5, 'right')], 'ok'],
    ['a right half two units tall beside a one-unit left half', [racked('m', 'box-1u', 5, 'left'), big], [], [mount('big', 'r42', 5, 'right')], batchError('rack_occupied', 0, 'rackPosition')],
    ['a right half starting one unit lower', [racked('m', 'box-1u', 5, 'left'), big], [], [mount('big', 'r42', 4, 'right')], batchError('rack_occupied', 0, 'rackPosition')],
    ['a full-width device over a half', [racked('m', 'box-1u', 5, 'left')], [], [mount('d3', 'r42', 5, 'full')], batchError('rack_occupied', 0, 'rackPosition')],
    ['two left halves', [racked('m', 'box-1u', 5, 'left')], [], [mount('d3', 'r42', 5, 'left')], batchError('rack_occupied', 0, 'rackPosition')],
    ['the unit right above a 2-unit device', [racked('m', 'box-2u', 5)], [], [mount('d3', 'r42', 7)], 'ok'],
    ['the top unit of a 2-unit device', [racked('m', 'box-2u', 5)], [], [mount('d3', 'r42', 6)], batchError('rack_occupied', 0, 'rackPosition')],
    ['a device inside a container never blocks', [racked('m', 'box-1u', 5, 'full', { containerId: 'host' })], [], [mount('d3', 'r42', 5)], 'ok'],
    ['a device of height 0 never blocks', [racked('m', 'plate-0u', 5)], [], [mount('d3', 'r42', 5)], 'ok'],
    ['a device made 0 units tall never blocks', [racked('m', 'box-1u', 5, 'full', { customRu: 0 })], [], [mount('d3', 'r42', 5)], 'ok'],
    ['an occupant of unknown height blocks the whole rack', [racked('m', 'no-height', 30)], [], [mount('d3', 'r42', 1)], batchError('rack_occupant_unknown', 0, 'rackId')],
    ['an occupant of a type not captured blocks the whole rack', [racked('m', 'gone', 30)], [], [mount('d3', 'r42', 1)], batchError('rack_occupant_unknown', 0, 'rackId')],
    ['an occupant without an integer position blocks the whole rack', [racked('m', 'box-1u', 2.5)], [], [mount('d3', 'r42', 20)], batchError('rack_occupant_unknown', 0, 'rackId')],
    ['an occupant of another rack is no concern', [racked('m', 'no-height', 5, 'full', { rackId: 'r10' })], [], [mount('d3', 'r42', 5)], 'ok'],
    ['an accessory takes its units', [], [accessory(5, 1)], [mount('d3', 'r42', 5)], batchError('rack_occupied', 0, 'rackPosition')],
    ['a half-width accessory beside a half-width device', [], [accessory(5, 1, 'right')], [mount('d3', 'r42', 5, 'left')], 'ok'],
    ['an accessory of another rack is no concern', [], [accessory(5, 1, 'full', 'r10')], [mount('d3', 'r42', 5)], 'ok'],
    ['a device of height 0 cannot be mounted', [testDevice('plate', 'plate-0u')], [], [mount('plate', 'r42', 5)], batchError('not_mountable', 0, 'device')],
    ['a device of unknown height cannot be mounted', [testDevice('odd', 'no-height')], [], [mount('odd', 'r42', 5)], batchError('type_unresolved', 0, 'device')],
    ['a rack that does not exist', [], [], [mount('d3', 'r99', 5)], batchError('rack_missing', 0, 'rackId')],
    ['a device moved within its rack does not block itself', [racked('m', 'box-2u', 5)], [], [mount('m', 'r42', 6, 'full', { rackId: 'r42', rackPosition: 5 })], 'ok'],
    ['a device mounted earlier in the batch blocks', [], [], [mount('d3', 'r42', 5), mount('d2', 'r42', 5)], batchError('rack_occupied', 1, 'rackPosition')],
    ['a device unmounted earlier in the batch frees its units', [racked('m', 'box-1u', 5)], [], [mount('m', null, null, 'full', { rackId: 'r42', rackPosition: 5 }), mount('d3', 'r42', 5)], 'ok'],
  ];

  it.each(cases)('%s', (_name, extra, rackAccessories, ops, expected) => {
    const base = testProject();
    const state = { ...base, devices: [...base.devices, ...extra], rackAccessories };
    const catalogue = testCatalogue({ racks: [...testCatalogue().racks!, { id: 'odd', name: 'Odd', totalU: 42.5 }] });
    const result = run(ops, { state, catalogue });
    if (expected === 'ok') expect(result.ok).toBe(true);
    else expect(result).toEqual(expected);
  });

  it('sets rack, position and column, leaves any container, and unmounts to a full-width nothing', () => {
    const state = testProject({ devices: [testDevice('d1'), testDevice('d3', 'box-1u', { containerId: 'host' })] });
    const result = applied(run([mount('d3', 'r42', 7, 'right'), mount('d1', null, null)], { state }));
    expect(result.devices[1]).toMatchObject({ rackId: 'r42', rackPosition: 7, rackColumn: 'right', containerId: null });
    expect(result.devices[0]).toMatchObject({ rackId: null, rackPosition: null, rackColumn: 'full', containerId: null });
    // Unmounting a device that was in no rack still counts as one change.
    expect(result.effects.devicesChanged).toBe(2);
    expect(result.touched).toEqual({ devices: ['d3', 'd1'], connections: [], racks: ['r42'] });
  });
});

describe('adding a cable', () => {
  const branching = testCable('c2', ['d2', 'p2'], ['d1', 'p3'], { code: 'SA-S-05', toEndpoints: [{ id: 'b1', deviceId: 'd3', portId: 'p3' }] });
  const withPorts = testDevice('own', 'no-height', { customPorts: [{ id: 'x1', label: 'X1', type: 'lan', side: 'left', offset: 0.5 }] });
  const cases: Array<[string, unknown[], BatchError | { type: string }]> = [
    ['a port taken by an earlier cable of the batch', [connect(['d1', 'p2'], ['d3', 'p1'], 'a'), connect(['d1', 'p2'], ['d3', 'p2'], 'b')], batchError('port_occupied', 1, 'from.port')],
    ['a port taken by a cable of the project', [connect(['d3', 'p2'], ['d2', 'p1'])], batchError('port_occupied', 0, 'to.port')],
    ['a port taken by a branch end', [connect(['d3', 'p3'], ['d1', 'p2'])], batchError('port_occupied', 0, 'from.port')],
    ['both ends on one port', [connect(['d3', 'p2'], ['d3', 'p2'])], batchError('same_port', 0, null)],
    ['a port typed any joins a network port', [connect(['d3', 'any1'], ['d1', 'p2'])], { type: 'lan' }],
    ['a listed pair joins', [connect(['d3', 'spk'], ['big', 'term'])], { type: 'speaker' }],
    ['an unlisted pair does not', [connect(['d3', 'p2'], ['big', 'term'])], batchError('port_incompatible', 0, null)],
    ['different types do not', [connect(['d3', 'v1'], ['d1', 'p2'])], batchError('port_incompatible', 0, null)],
    ['a port the device does not have', [connect(['d3', 'p2'], ['d1', 'p9'])], batchError('port_missing', 0, 'to.port')],
    ['a device that does not exist, before the far end', [connect(['gone', 'p2'], ['d1', 'p9'])], batchError('device_missing', 0, 'from.device')],
    ['a device whose ports are unknown', [connect(['d3', 'p2'], ['odd', 'p1'])], batchError('type_unresolved', 0, 'to.device')],
    ['the device\'s own ports replace its type\'s', [connect(['own', 'x1'], ['d3', 'p2'])], { type: 'lan' }],
    ['the type\'s ports are not the device\'s own', [connect(['own', 'p1'], ['d3', 'p2'])], batchError('port_missing', 0, 'from.port')],
  ];

  it.each(cases)('%s', (_name, ops, expected) => {
    const base = testProject();
    const state = { ...base, devices: [...base.devices, testDevice('big', 'box-2u'), testDevice('odd', 'no-height'), withPorts], connections: [...base.connections, branching] };
    const result = run(ops, { state });
    if (isBatchError(expected)) expect(result).toEqual(expected);
    else expect(applied(result).connections.at(-1)).toMatchObject(expected);
  });

  it('appends a plain cable with the next classic code, numbered after the earlier ones of the batch', () => {
    const state = testProject({ devices: [testDevice('d1'), testDevice('d2'), testDevice('d3'), testDevice('r1', 'box-1u', { zone: 'Regia', zoneId: 'z2' })] });
    const result = applied(run([connect(['d1', 'p2'], ['d3', 'p2'], 'a'), connect(['d1', 'p3'], ['d3', 'p3'], 'b'), connect(['d3', 'p1'], ['r1', 'p1'], 'x')], { state }));
    expect(result.connections.slice(1)).toEqual([
      { id: 'new-a', fromDeviceId: 'd1', fromPortId: 'p2', toDeviceId: 'd3', toPortId: 'p2', type: 'lan', code: 'SA-S-02', manualPoints: null, layoutRoute: null, locked: false, physicalCableTypeId: null },
      expect.objectContaining({ id: 'new-b', code: 'SA-S-03' }),
      expect.objectContaining({ id: 'new-x', code: 'RE-01' }),
    ]);
  });

  afterEach(() => setZones([]));

  it("leaves a zone's own cable prefix out: only the catalogue's zone records count, never the project's stores", () => {
    setZones([{ id: 'z1', name: 'Sala', cablePrefix: 'XX', cableStartNumber: 40, floor: 'Primo', code: 'SL' }]);
    const result = applied(run([connect(['d1', 'p2'], ['d3', 'p2'])]));
    expect(result.connections.at(-1)!.code).toBe('SA-S-02');
    expect(result.effects.steps[0]).toMatchObject({ op: 'addConnection', code: 'SA-S-02' });
  });

  it.each([
    ['numbers template codes after the project\'s and the batch\'s codes', { tokens: ['TYPE', 'N'] }, testCatalogue(), ['LAN-08', 'LAN-09']],
    ['reads zone codes from the catalogue', { tokens: ['SRC_ZONE', 'N'], separator: '/' }, testCatalogue({ zones: [{ id: 'z1', name: 'Sala', code: 'sl' }] }), ['SL/01', 'SL/02']],
  ])('%s', (_name, template, catalogue, codes) => {
    const state = testProject({ cableCodeTemplate: template, connections: [testCable('c1', ['d1', 'p1'], ['d2', 'p1'], { code: 'LAN-7' })] });
    const result = applied(run([connect(['d1', 'p2'], ['d3', 'p2'], 'a'), connect(['d1', 'p3'], ['d3', 'p3'], 'b')], { state, catalogue }));
    expect(result.connections.slice(1).map((c) => c.code)).toEqual(codes);
  });

  it("passes a template's failure on with its reason", () => {
    const state = testProject({ cableCodeTemplate: { tokens: ['SRC_ZONE', 'N'] } });
    expect(run([connect(['d1', 'p2'], ['d3', 'p2'])], { state })).toEqual(batchError('code_unavailable', 0, null, 'missing-token-value'));
  });
});

describe('limits, ids and the operations that need a new project', () => {
  const manyDevices = (count: number) => Array.from({ length: count }, (_, i) => makeDeviceRecord({ id: `m${i}`, typeId: 'box-1u', x: 0, y: 0, label: 'M' }));
  const add = (ref: string) => ({ op: 'addDevice', ref, typeId: 'box-1u', x: 0, y: 0 });

  it.each<[string, RunOptions, unknown[], BatchError | 'ok']>([
    ['5,000 devices are allowed', { state: testProject({ devices: manyDevices(4_999) }) }, [add('a')], 'ok'],
    ['5,001 are not', { state: testProject({ devices: manyDevices(4_999) }) }, [add('a'), add('b')], batchError('project_limit', 1, 'devices', 5_000)],
    ['the catalogue can lower the device limit', { catalogue: testCatalogue({ limits: { devicesMax: 4 } }) }, [add('a'), add('b')], batchError('project_limit', 1, 'devices', 4)],
    ['the catalogue can lower the cable limit', { catalogue: testCatalogue({ limits: { connectionsMax: 1 } }) }, [connect(['d1', 'p2'], ['d3', 'p2'])], batchError('project_limit', 0, 'connections', 1)],
    ['a minted id that a device has already', { ids: { a: 'd1' } }, [add('a')], batchError('id_collision', 0, 'ref')],
    ['a minted id that a catalogue zone has already', { ids: { a: 'z1' } }, [add('a')], batchError('id_collision', 0, 'ref')],
    ['one id minted for two refs', { ids: { a: 'n1', b: 'n1' } }, [add('a'), add('b')], batchError('id_collision', 1, 'ref')],
    ['a ref without a minted id', { ids: {} }, [add('a')], batchError('id_collision', 0, 'ref')],
    ['a creation operation for an existing project', {}, [{ op: 'createZone', ref: 'z', name: 'Nuova' }], batchError('op_not_allowed', 0, null)],
  ])('%s', (_name, options, ops, expected) => {
    const result = run(ops, options);
    if (expected === 'ok') expect(result.ok).toBe(true);
    else expect(result).toEqual(expected);
  });

  it.each([
    ['an operation of no known kind', [{ op: 'explode' }], batchError('unknown_op', 0, 'op')],
    ['a malformed operation after sound ones', [{ op: 'renameDevice', device: { id: 'd1' }, label: 'A', expect: { label: 'D1' } }, { op: 'addDevice', ref: 'a' }], batchError('bad_field', 1, 'typeId')],
    ['a malformed operation after one that cannot be applied', [{ op: 'renameDevice', device: { id: 'd1' }, label: 'A', expect: { label: 'X' } }, { op: 'explode' }], batchError('stale', 0, 'expect.label')],
  ])('reads a kept batch as validation does: %s', (_name, ops, expected) => {
    expect(applyAgentBatch(testProject(), testCatalogue(), { ops }, {})).toEqual(expected);
  });
});

describe('new devices', () => {
  it.each<[string, Record<string, unknown>, BatchError | string]>([
    ['the given label', { label: 'Proiettore' }, 'Proiettore'],
    ["the type's name", {}, 'Box 1U'],
    ["the first 120 characters of a long type name", { typeId: 'long-name' }, 'N'.repeat(120)],
    ['no label where the type name is blank', { typeId: 'blank' }, batchError('bad_field', 0, 'label')],
    ['a kit type', { typeId: 'kit' }, batchError('type_not_supported', 0, 'typeId')],
    ['a type not captured', { typeId: 'missing' }, batchError('type_unresolved', 0, 'typeId')],
    ['an inherited member is no type', { typeId: 'constructor' }, batchError('type_unresolved', 0, 'typeId')],
    ['a zone that does not exist', { zoneId: 'z9' }, batchError('zone_missing', 0, 'zoneId')],
  ])('%s', (_name, fields, expected) => {
    const result = run([{ op: 'addDevice', ref: 'a', typeId: 'box-1u', x: 10, y: -20, zoneId: 'z2', ...fields }]);
    if (typeof expected !== 'string') return void expect(result).toEqual(expected);
    const device = applied(result).devices.at(-1)!;
    expect(device).toEqual(makeDeviceRecord({ id: 'new-a', typeId: (fields.typeId as string) ?? 'box-1u', x: 10, y: -20, label: expected, zone: 'Regia', zoneId: 'z2' }));
  });
});

describe('changing existing devices and cables', () => {
  const rename = (expect: string) => ({ op: 'renameDevice', device: { id: 'd1' }, label: 'Nuovo', expect: { label: expect } });
  const zoneOf = (zoneId: string | null, expect: string | null) => ({ op: 'setDeviceZone', device: { id: 'd1' }, zoneId, expect: { zoneId: expect } });
  const fields = (values: Record<string, unknown>, expect: Record<string, unknown>) => ({ op: 'setConnectionFields', connection: { id: 'c1' }, fields: values, expect });

  it.each<[string, Partial<Device>, Record<string, unknown>, unknown, BatchError | 'ok']>([
    ['a label as read', {}, {}, rename('D1'), 'ok'],
    ['no label, expected as empty', { label: '' }, {}, rename(''), 'ok'],
    ['a label changed since', {}, {}, rename('Altro'), batchError('stale', 0, 'expect.label')],
    ['a zone as read', {}, {}, zoneOf('z2', 'z1'), 'ok'],
    ['a zone changed since', {}, {}, zoneOf('z2', null), batchError('stale', 0, 'expect.zoneId')],
    ['a rack place changed since', {}, {}, mount('d1', 'r42', 1, 'full', { rackId: 'r42', rackPosition: 3 }), batchError('stale', 0, 'expect')],
    ['no route, expected as empty', {}, {}, fields({ route: 'Canalina' }, { route: '' }), 'ok'],
    ['a length of 12.0, expected as 12', {}, { lengthMeters: 12.0 }, fields({ lengthMeters: 20 }, { lengthMeters: 12 }), 'ok'],
    ['a length of 12.5, expected as 12', {}, { lengthMeters: 12.5 }, fields({ lengthMeters: 20 }, { lengthMeters: 12 }), batchError('stale', 0, 'expect.lengthMeters')],
    ['notes present, expected as none', {}, { notes: 'x' }, fields({ notes: null, route: 'A' }, { notes: null, route: null }), batchError('stale', 0, 'expect.notes')],
    ['a cable that does not exist', {}, {}, { ...fields({ route: 'A' }, { route: null }), connection: { id: 'c9' } }, batchError('connection_missing', 0, 'connection')],
    ['a device that does not exist', {}, {}, { ...rename('D1'), device: { id: 'd9' } }, batchError('device_missing', 0, 'device')],
  ])('%s', (_name, deviceFields, cableFields, op, expected) => {
    const state = testProject({ devices: [testDevice('d1', 'box-1u', deviceFields)], connections: [testCable('c1', ['d1', 'p1'], ['d2', 'p1'], cableFields)] });
    const result = run([op], { state });
    if (expected === 'ok') expect(result.ok).toBe(true);
    else expect(result).toEqual(expected);
  });

  it('sets cable fields, a null clearing one', () => {
    const state = testProject({ connections: [testCable('c1', ['d1', 'p1'], ['d2', 'p1'], { notes: 'vecchie', lengthMeters: 3 })] });
    const result = applied(run([fields({ notes: null, route: 'Canalina' }, { notes: 'vecchie', route: null })], { state }));
    expect(result.connections[0]).toMatchObject({ notes: null, route: 'Canalina', lengthMeters: 3 });
    expect(result.effects.steps[0]).toEqual({
      op: 'setConnectionFields',
      id: 'c1',
      code: 'SA-S-01',
      fields: [
        { name: 'notes', from: 'vecchie', to: null },
        { name: 'route', from: null, to: 'Canalina' },
      ],
    });
  });

  it("moves a device into one of its extra zones, which stops being extra; another zone leaves the extras alone", () => {
    const pinned = { extraZones: ['z2', 'z9'], extraRotations: { z2: 90, z9: 180 }, extraPositions: { z2: { x: 1, y: 2 }, z9: { x: 3, y: 4 } } };
    const state = testProject({ devices: [testDevice('d1', 'box-1u', pinned), testDevice('d2', 'box-1u', { ...pinned, zone: 'Regia', zoneId: 'z2' })] });
    const result = applied(
      run([zoneOf('z2', 'z1'), { op: 'setDeviceZone', device: { id: 'd2' }, zoneId: 'z1', expect: { zoneId: 'z2' } }], { state }),
    );
    expect(result.devices[0]).toMatchObject({ zone: 'Regia', zoneId: 'z2', extraZones: ['z9'], extraRotations: { z9: 180 }, extraPositions: { z9: { x: 3, y: 4 } } });
    expect(result.devices[1]).toMatchObject({ zone: 'Sala', zoneId: 'z1', ...pinned });
  });
});

describe('a whole batch', () => {
  it('counts and describes every operation, keeps what it did not touch, and changes none of its inputs', () => {
    const state = deepFreeze(testProject({ devices: [testDevice('d1'), testDevice('d2'), testDevice('d3'), testDevice('d4')] }));
    const catalogue = deepFreeze(testCatalogue());
    const ops = [
      { op: 'addDevice', ref: 'n', typeId: 'box-1u', x: 5, y: 5, label: 'Nuovo', zoneId: 'z1' },
      { op: 'renameDevice', device: { id: 'd1' }, label: 'Primo', expect: { label: 'D1' } },
      { op: 'setDeviceZone', device: { id: 'd2' }, zoneId: 'z2', expect: { zoneId: 'z1' } },
      mount('d3', 'r42', 5, 'left'),
      { op: 'addConnection', ref: 'c', from: { device: { ref: 'n' }, port: 'p1' }, to: { device: { id: 'd3' }, port: 'p2' } },
      { op: 'setConnectionFields', connection: { ref: 'c' }, fields: { lengthMeters: 4 } },
      { op: 'renameDevice', device: { ref: 'n' }, label: 'Nuovissimo' },
    ];
    const result = applied(run(ops, { state, catalogue }));
    expect(result.effects).toEqual({
      devicesAdded: 1,
      connectionsAdded: 1,
      devicesChanged: 4,
      connectionsChanged: 1,
      zonesAdded: 0,
      racksAdded: 0,
      floorsAdded: 0,
      steps: [
        { op: 'addDevice', id: 'new-n', label: 'Nuovo', typeId: 'box-1u', zone: 'Sala' },
        { op: 'renameDevice', id: 'd1', from: 'D1', to: 'Primo' },
        { op: 'setDeviceZone', id: 'd2', label: 'D2', from: 'Sala', to: 'Regia' },
        {
          op: 'setRackSlot',
          id: 'd3',
          label: 'D3',
          from: { rackId: null, rackName: null, rackPosition: null, rackColumn: 'full' },
          to: { rackId: 'r42', rackName: 'Rack A', rackPosition: 5, rackColumn: 'left' },
        },
        {
          op: 'addConnection',
          id: 'new-c',
          code: 'SA-S-02',
          signalType: 'lan',
          from: { deviceId: 'new-n', deviceLabel: 'Nuovo', portId: 'p1', portLabel: 'P1' },
          to: { deviceId: 'd3', deviceLabel: 'D3', portId: 'p2', portLabel: 'P2' },
        },
        { op: 'setConnectionFields', id: 'new-c', code: 'SA-S-02', fields: [{ name: 'lengthMeters', from: null, to: 4 }] },
        { op: 'renameDevice', id: 'new-n', from: 'Nuovo', to: 'Nuovissimo' },
      ],
    });
    expect(Object.isFrozen(result.effects.steps[3])).toBe(true);
    expect(result.touched).toEqual({ devices: ['new-n', 'd1', 'd2', 'd3'], connections: ['new-c'], racks: ['r42'] });
    expect(result.devices.map((d) => d.label)).toEqual(['Primo', 'D2', 'D3', 'D4', 'Nuovissimo']);
    expect(result.devices[3]).toBe(state.devices[3]);
    expect(result.connections[0]).toBe(state.connections[0]);
    expect(result.zones).toBe(catalogue.zones);
    expect(result.floors).toBe(catalogue.floors);
    expect(result.racks).toBe(catalogue.racks);
  });

  it('gives back the input lists themselves when nothing changes them', () => {
    const state = testProject();
    const result = applied(run([{ op: 'renameDevice', device: { id: 'd1' }, label: 'Primo', expect: { label: 'D1' } }], { state }));
    expect(result.connections).toBe(state.connections);
    expect(result.devices).not.toBe(state.devices);
    expect(result.devices[1]).toBe(state.devices[1]);
  });
});
