import { describe, expect, it } from 'vitest';
import { batchError } from './batchError';
import { mintAgentBatchIds } from './mintAgentBatchIds';
import { validateAgentBatch } from './validateAgentBatch';

const addDevice = (fields: Record<string, unknown> = {}) => ({ op: 'addDevice', ref: 'd1', typeId: 'box-1u', x: 0, y: 0, ...fields });
const rename = (fields: Record<string, unknown> = {}) => ({ op: 'renameDevice', device: { id: 'dev-1' }, label: 'Nuovo', expect: { label: 'Vecchio' }, ...fields });
const rackSlot = (fields: Record<string, unknown> = {}) => ({
  op: 'setRackSlot',
  device: { id: 'dev-1' },
  rackId: 'rack-1',
  rackPosition: 3,
  expect: { rackId: null, rackPosition: null },
  ...fields,
});
const cableFields = (fields: unknown, expect?: unknown) => ({ op: 'setConnectionFields', connection: { id: 'cbl-1' }, fields, ...(expect === undefined ? {} : { expect }) });
const cable = (from: unknown, to: unknown = { device: { id: 'dev-2' }, port: 'p1' }) => ({ op: 'addConnection', ref: 'c1', from, to });
const cyclic: Record<string, unknown> = { op: 'addDevice' };
cyclic.self = cyclic;

describe('validateAgentBatch refuses with the first fault, naming the operation and the member', () => {
  const cases: Array<[string, unknown, ReturnType<typeof batchError>, boolean?]> = [
    ['an empty object', {}, batchError('bad_batch', null, 'ops')],
    ['an empty operation list', { ops: [] }, batchError('bad_batch', null, 'ops')],
    ['one member beside ops', { ops: [addDevice()], note: 'x' }, batchError('bad_batch', null, '')],
    ['a list instead of an object', [addDevice()], batchError('bad_batch', null, '')],
    ['201 operations, however short', { ops: Array(201).fill(0) }, batchError('too_many_ops', null, 'ops', 200)],
    ['a JSON text over 65,536 characters', { ops: [{ op: 'nothing', pad: 'a'.repeat(65_536) }] }, batchError('batch_too_large', null, '', 65_536)],
    ['a batch that cannot be written as JSON', { ops: [cyclic] }, batchError('bad_batch', null, '')],
    ['an operation that is no object', { ops: [addDevice(), 5] }, batchError('bad_op', 1, '')],
    ['an op that is no text', { ops: [{ op: 1 }] }, batchError('bad_op', 0, '')],
    ['an unknown op', { ops: [{ op: 'removeDevice', device: { id: 'a' } }] }, batchError('unknown_op', 0, 'op')],
    ['a creation op for an existing project, before its unknown members', { ops: [{ op: 'createZone', ref: 'z', name: 'A', colour: 'red' }] }, batchError('op_not_allowed', 0, 'op')],
    ['an unknown member', { ops: [addDevice({ colour: 'red' })] }, batchError('unknown_key', 0, '')],
    ['a type id outside the id pattern', { ops: [addDevice({ typeId: 'box 1u' })] }, batchError('bad_field', 0, 'typeId')],
    ['a label of 121 characters after trimming', { ops: [addDevice({ label: ` ${'a'.repeat(121)} ` })] }, batchError('bad_field', 0, 'label')],
    ['a label with a line feed', { ops: [addDevice({ label: 'a\nb' })] }, batchError('bad_field', 0, 'label')],
    ['a label of white space only', { ops: [addDevice({ label: '   ' })] }, batchError('bad_field', 0, 'label')],
    ['x of 100000.5', { ops: [addDevice({ x: 100_000.5 })] }, batchError('bad_field', 0, 'x,y')],
    ['x given as text', { ops: [addDevice({ x: '5' })] }, batchError('bad_field', 0, 'x,y')],
    ['no y', { ops: [{ op: 'addDevice', ref: 'd1', typeId: 't', x: 0 }] }, batchError('bad_field', 0, 'x,y')],
    ['a type id fault before a coordinate fault', { ops: [addDevice({ typeId: '', x: 'no' })] }, batchError('bad_field', 0, 'typeId')],
    ['a zone given as a number', { ops: [addDevice({ zoneId: 7 })] }, batchError('bad_field', 0, 'zoneId')],
    ['a zone id outside the id pattern', { ops: [addDevice({ zoneId: 'zona 1' })] }, batchError('bad_field', 0, 'zoneId')],
    ['a zone reference with two members', { ops: [addDevice({ zoneId: { id: 'z1', ref: 'z' } })] }, batchError('bad_ref', 0, 'zoneId')],
    ['a ref starting with an underscore', { ops: [addDevice({ ref: '_a' })] }, batchError('bad_ref', 0, 'ref')],
    ['a ref starting with a digit', { ops: [addDevice({ ref: '1a' })] }, batchError('bad_ref', 0, 'ref')],
    ['a ref of 33 characters', { ops: [addDevice({ ref: `a${'b'.repeat(32)}` })] }, batchError('bad_ref', 0, 'ref')],
    ['a missing ref', { ops: [{ op: 'addDevice', typeId: 't', x: 0, y: 0 }] }, batchError('bad_ref', 0, 'ref')],
    ['a ref created twice', { ops: [addDevice(), addDevice()] }, batchError('duplicate_ref', 1, 'ref', 'd1')],
    ['a ref used before its operation', { ops: [rename({ device: { ref: 'd9' }, expect: undefined }), addDevice({ ref: 'd9' })] }, batchError('unknown_ref', 0, 'device', 'd9')],
    ['a device ref where a zone is needed', { ops: [addDevice(), addDevice({ ref: 'd2', zoneId: { ref: 'd1' } })] }, batchError('wrong_ref_kind', 1, 'zoneId', 'd1')],
    ['a device given as an id text', { ops: [rename({ device: 'dev-1' })] }, batchError('bad_ref', 0, 'device')],
    ['a device reference with a bad id', { ops: [rename({ device: { id: 'dev 1' } })] }, batchError('bad_ref', 0, 'device')],
    ['a device reference with another member', { ops: [rename({ device: { name: 'dev-1' } })] }, batchError('bad_ref', 0, 'device')],
    ['an existing device renamed without expect', { ops: [{ op: 'renameDevice', device: { id: 'dev-1' }, label: 'A' }] }, batchError('expect_required', 0, 'expect')],
    ['a device of the batch renamed with expect', { ops: [addDevice(), rename({ device: { ref: 'd1' } })] }, batchError('expect_not_allowed', 1, 'expect')],
    ['an expected label that is no text', { ops: [rename({ expect: { label: null } })] }, batchError('expect_required', 0, 'expect.label')],
    ['an expected zone given as an object', { ops: [{ op: 'setDeviceZone', device: { id: 'd' }, zoneId: null, expect: { zoneId: { id: 'z1' } } }] }, batchError('expect_required', 0, 'expect.zoneId')],
    ['a zone left out of setDeviceZone', { ops: [{ op: 'setDeviceZone', device: { id: 'd' }, expect: { zoneId: null } }] }, batchError('bad_field', 0, 'zoneId')],
    ['rack position 0', { ops: [rackSlot({ rackPosition: 0 })] }, batchError('bad_field', 0, 'rackPosition')],
    ['rack position 61', { ops: [rackSlot({ rackPosition: 61 })] }, batchError('bad_field', 0, 'rackPosition')],
    ['rack position 2.5', { ops: [rackSlot({ rackPosition: 2.5 })] }, batchError('bad_field', 0, 'rackPosition')],
    ['no rack position for a rack', { ops: [rackSlot({ rackPosition: undefined })] }, batchError('bad_field', 0, 'rackPosition')],
    ['a rack position without a rack', { ops: [rackSlot({ rackId: null, rackPosition: 3 })] }, batchError('bad_field', 0, 'rackPosition')],
    ['an unknown column, even when unmounting', { ops: [rackSlot({ rackId: null, rackPosition: null, rackColumn: 'middle' })] }, batchError('bad_field', 0, 'rackColumn')],
    ['an expect of setRackSlot with a member more', { ops: [rackSlot({ expect: { rackId: null, rackPosition: null, rackColumn: 'full' } })] }, batchError('expect_required', 0, 'expect')],
    ['an expected rack position of 0', { ops: [rackSlot({ expect: { rackId: 'r', rackPosition: 0 } })] }, batchError('expect_required', 0, 'expect.rackPosition')],
    ['a cable end without port', { ops: [cable({ device: { id: 'dev-1' } })] }, batchError('bad_field', 0, 'from')],
    ['a cable end with a member more', { ops: [cable({ device: { id: 'dev-1' }, port: 'p1', side: 'a' })] }, batchError('bad_field', 0, 'from')],
    ['a cable end whose device is an id text', { ops: [cable({ device: 'dev-1', port: 'p1' })] }, batchError('bad_ref', 0, 'from.device')],
    ['a port id outside the pattern at the far end', { ops: [cable({ device: { id: 'dev-1' }, port: 'p1' }, { device: { id: 'dev-2' }, port: 'p 1' })] }, batchError('bad_field', 0, 'to.port')],
    ['a cable ref given to a device', { ops: [cable({ device: { id: 'dev-1' }, port: 'p1' }), rename({ device: { ref: 'c1' }, expect: undefined })] }, batchError('wrong_ref_kind', 1, 'device', 'c1')],
    ['no cable fields', { ops: [cableFields({}, {})] }, batchError('bad_field', 0, 'fields')],
    ['a cable field outside the five', { ops: [cableFields({ color: 'red' }, { color: null })] }, batchError('bad_field', 0, 'fields')],
    ['a negative length', { ops: [cableFields({ lengthMeters: -1 }, { lengthMeters: null })] }, batchError('bad_field', 0, 'fields.lengthMeters')],
    ['a slack beyond 100000', { ops: [cableFields({ slackMeters: 100_001 }, { slackMeters: null })] }, batchError('bad_field', 0, 'fields.slackMeters')],
    ['notes with a tab', { ops: [cableFields({ notes: 'a\tb' }, { notes: null })] }, batchError('bad_field', 0, 'fields.notes')],
    ['a revision of 41 characters', { ops: [cableFields({ revision: 'r'.repeat(41) }, { revision: null })] }, batchError('bad_field', 0, 'fields.revision')],
    ['an expect with one member fewer than fields', { ops: [cableFields({ route: 'A', notes: 'B' }, { route: '' })] }, batchError('expect_required', 0, 'expect')],
    ['an expected value that breaks its rule', { ops: [cableFields({ lengthMeters: 3 }, { lengthMeters: 'long' })] }, batchError('expect_required', 0, 'expect.lengthMeters')],
    ['a rack of 0 units', { ops: [{ op: 'createRack', ref: 'r', name: 'R', totalU: 0 }] }, batchError('bad_field', 0, 'totalU'), true],
    ['a zone code of null', { ops: [{ op: 'createZone', ref: 'z', name: 'Z', code: null }] }, batchError('bad_field', 0, 'code'), true],
    ['a floor without name', { ops: [{ op: 'createFloor', ref: 'f', name: '' }] }, batchError('bad_field', 0, 'name'), true],
  ];

  it.each(cases)('%s', (_name, input, expected, allowCreation = false) => {
    expect(validateAgentBatch(input, { allowCreation })).toEqual(expected);
  });
});

describe('validateAgentBatch keeps the normal form', () => {
  it('trims texts, fills defaults, reduces references by id and lists refs in creation order', () => {
    const label = ` ${'a'.repeat(120)}  `;
    const result = validateAgentBatch(
      {
        ops: [
          { op: 'createFloor', ref: 'f', name: ' Piano terra ' },
          { op: 'createZone', ref: 'z', name: 'Sala', floorName: 'Piano terra' },
          { op: 'createRack', ref: 'r', name: 'Rack', zoneName: 'Sala' },
          { op: 'addDevice', ref: 'a', typeId: 'box-1u', x: 100_000, y: -100_000, label, zoneId: { ref: 'z' } },
          { op: 'addDevice', ref: 'b', typeId: 'box-1u', x: 0, y: 0, zoneId: { id: 'zone-9' } },
          { op: 'setRackSlot', device: { ref: 'a' }, rackId: { ref: 'r' }, rackPosition: 1 },
          { op: 'setRackSlot', device: { id: 'dev-1' }, rackId: { id: 'rack-1' }, rackPosition: 2, rackColumn: 'left', expect: { rackId: null, rackPosition: null } },
          { op: 'setRackSlot', device: { id: 'dev-1' }, rackId: null, rackPosition: null, rackColumn: 'right', expect: { rackId: 'rack-1', rackPosition: 2 } },
          { op: 'setDeviceZone', device: { ref: 'b' }, zoneId: { id: 'zone-2' } },
          { op: 'addConnection', ref: 'c', from: { device: { ref: 'a' }, port: 'p1' }, to: { device: { id: 'dev-1' }, port: 'p2' } },
          { op: 'setConnectionFields', connection: { ref: 'c' }, fields: { notes: ' riga 1\nriga 2 ', lengthMeters: null } },
          { op: 'renameDevice', device: { id: 'dev-1' }, label: ' Nuovo ', expect: { label: ' ' } },
        ],
      },
      { allowCreation: true },
    );
    expect(result).toEqual({
      ok: true,
      batch: {
        ops: [
          { op: 'createFloor', ref: 'f', name: 'Piano terra', code: '' },
          { op: 'createZone', ref: 'z', name: 'Sala', floorName: 'Piano terra', code: '' },
          { op: 'createRack', ref: 'r', name: 'Rack', totalU: 42, zoneName: 'Sala' },
          { op: 'addDevice', ref: 'a', typeId: 'box-1u', label: 'a'.repeat(120), x: 100_000, y: -100_000, zoneId: { ref: 'z' } },
          { op: 'addDevice', ref: 'b', typeId: 'box-1u', x: 0, y: 0, zoneId: 'zone-9' },
          { op: 'setRackSlot', device: { ref: 'a' }, rackId: { ref: 'r' }, rackPosition: 1, rackColumn: 'full' },
          { op: 'setRackSlot', device: { id: 'dev-1' }, rackId: 'rack-1', rackPosition: 2, rackColumn: 'left', expect: { rackId: null, rackPosition: null } },
          { op: 'setRackSlot', device: { id: 'dev-1' }, rackId: null, rackPosition: null, rackColumn: 'full', expect: { rackId: 'rack-1', rackPosition: 2 } },
          { op: 'setDeviceZone', device: { ref: 'b' }, zoneId: 'zone-2' },
          { op: 'addConnection', ref: 'c', from: { device: { ref: 'a' }, port: 'p1' }, to: { device: { id: 'dev-1' }, port: 'p2' } },
          { op: 'setConnectionFields', connection: { ref: 'c' }, fields: { notes: 'riga 1\nriga 2', lengthMeters: null } },
          { op: 'renameDevice', device: { id: 'dev-1' }, label: 'Nuovo', expect: { label: '' } },
        ],
        refs: { f: 'floor', z: 'zone', r: 'rack', a: 'device', b: 'device', c: 'connection' },
      },
    });
    if (!result.ok) return;
    expect(Object.keys(result.batch.refs)).toEqual(['f', 'z', 'r', 'a', 'b', 'c']);
    expect(Object.keys(result.batch.ops[3])).toEqual(['op', 'ref', 'typeId', 'label', 'x', 'y', 'zoneId']);
  });

  it('passes 200 small operations and a ref of one letter', () => {
    const ops = Array.from({ length: 200 }, (_, i) => addDevice({ ref: i === 0 ? 'a' : `d${i}` }));
    const result = validateAgentBatch({ ops });
    expect(result.ok).toBe(true);
  });
});

describe('mintAgentBatchIds', () => {
  const batch = { ops: [], refs: { z: 'zone', d: 'device', c: 'connection' } } as const;

  it('asks for one id per ref in order, with its kind, and freezes the map', () => {
    const asked: string[] = [];
    const ids = mintAgentBatchIds(batch, (kind, ref) => {
      asked.push(`${kind}:${ref}`);
      return `${kind}-${ref}-1`;
    });
    expect(asked).toEqual(['zone:z', 'device:d', 'connection:c']);
    expect(ids).toEqual({ z: 'zone-z-1', d: 'device-d-1', c: 'connection-c-1' });
    expect(Object.isFrozen(ids)).toBe(true);
  });

  it.each([
    ['a number', () => 7],
    ['a text outside the id pattern', () => 'dev 1'],
    ['an id given twice', () => 'same'],
  ])('throws before anything exists when the maker returns %s', (_name, maker) => {
    expect(() => mintAgentBatchIds(batch, maker)).toThrow('mint produced an unusable id');
  });
});
