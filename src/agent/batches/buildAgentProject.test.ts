import { describe, expect, it } from 'vitest';
import { emptyProjectBundle } from '../../storage/emptyProjectBundle';
import { deepFreeze } from '../../utils/deepFreeze';
import { makeDeviceRecord } from '../../project/deviceRecords';
import { batchError, isBatchError } from './batchError';
import { buildAgentProject } from './buildAgentProject';
import { mintAgentBatchIds } from './mintAgentBatchIds';
import { testCatalogue } from './testing/batchFixtures';
import { validateAgentBatch } from './validateAgentBatch';

function build(name: unknown, ops: unknown[], catalogue = testCatalogue()) {
  const validated = validateAgentBatch({ ops }, { allowCreation: true });
  if (!validated.ok) throw new Error(`invalid test batch: ${JSON.stringify(validated.error)}`);
  const ids = mintAgentBatchIds(validated.batch, (_kind, ref) => `new-${ref}`);
  const empty = deepFreeze(emptyProjectBundle());
  return { empty, result: buildAgentProject(empty, name, catalogue, validated.batch, ids) };
}

const floor = (name: string, ref = 'f') => ({ op: 'createFloor', ref, name, code: 'PT' });
const zone = (name: string, floorName = '', ref = 'z') => ({ op: 'createZone', ref, name, floorName, code: 'SR' });
const rack = (name: string, zoneName = '', ref = 'r') => ({ op: 'createRack', ref, name, zoneName });

describe('buildAgentProject', () => {
  it('makes a project of the batch alone, named in its title block', () => {
    const { empty, result } = build(' Sala riunioni ', [
      floor('Piano terra'),
      zone('Sala', 'Piano terra'),
      rack('Rack', 'Sala'),
      { op: 'addDevice', ref: 'a', typeId: 'box-1u', x: 0, y: 0, zoneId: { ref: 'z' } },
      { op: 'addDevice', ref: 'b', typeId: 'box-2u', x: 100, y: 0, zoneId: { ref: 'z' } },
      { op: 'setRackSlot', device: { ref: 'b' }, rackId: { ref: 'r' }, rackPosition: 1 },
      { op: 'addConnection', ref: 'c', from: { device: { ref: 'a' }, port: 'p1' }, to: { device: { ref: 'b' }, port: 'p1' } },
    ]);
    if (isBatchError(result)) throw new Error(JSON.stringify(result.error));
    const { bundle } = result;
    expect(Object.keys(bundle)).toEqual(Object.keys(empty));
    expect(bundle.titleBlock).toEqual({ ...(empty.titleBlock as object), projectName: 'Sala riunioni' });
    expect(bundle.floors).toEqual([{ id: 'new-f', name: 'Piano terra', code: 'PT' }]);
    expect(bundle.zones).toEqual([{ id: 'new-z', name: 'Sala', floor: 'Piano terra', code: 'SR' }]);
    expect(bundle.racks).toEqual([{ id: 'new-r', name: 'Rack', totalU: 42, zone: 'Sala' }]);
    expect(bundle.devices).toEqual([
      makeDeviceRecord({ id: 'new-a', typeId: 'box-1u', x: 0, y: 0, label: 'Box 1U', zone: 'Sala', zoneId: 'new-z' }),
      { ...makeDeviceRecord({ id: 'new-b', typeId: 'box-2u', x: 100, y: 0, label: 'Box 2U', zone: 'Sala', zoneId: 'new-z' }), rackId: 'new-r', rackPosition: 1 },
    ]);
    // The zone made by the batch brings its floor into the classic code.
    expect(bundle.connections).toEqual([expect.objectContaining({ id: 'new-c', code: 'PTSA-S-01', type: 'lan' })]);
    expect(bundle.rackAccessories).toEqual([]);
    expect(result.effects).toMatchObject({ floorsAdded: 1, zonesAdded: 1, racksAdded: 1, devicesAdded: 2, devicesChanged: 1, connectionsAdded: 1 });
  });

  it.each([
    ['a blank name', '   ', [floor('P')], batchError('bad_field', null, 'name')],
    ['a name of two lines', 'Sala\nB', [floor('P')], batchError('bad_field', null, 'name')],
    ['a name of 121 characters', 'n'.repeat(121), [floor('P')], batchError('bad_field', null, 'name')],
    ['a zone on a floor the batch makes later', 'P', [zone('Sala', 'Terra'), floor('Terra')], batchError('floor_missing', 0, 'floorName')],
    ['two floors of one name', 'P', [floor('Terra'), floor('Terra', 'g')], batchError('floor_duplicate', 1, 'name')],
    ['two zones of one name', 'P', [zone('Sala'), zone('Sala', '', 'y')], batchError('zone_duplicate', 1, 'name')],
    ['two racks of one name', 'P', [rack('R'), rack('R', '', 's')], batchError('rack_duplicate', 1, 'name')],
    ['a rack in a zone nobody made', 'P', [rack('R', 'Sala')], batchError('zone_missing', 0, 'zoneName')],
    ["a zone of the caller's catalogue, which a new project does not have", 'P', [{ op: 'addDevice', ref: 'a', typeId: 'box-1u', x: 0, y: 0, zoneId: 'z1' }], batchError('zone_missing', 0, 'zoneId')],
  ])('refuses %s', (_name, name, ops, expected) => {
    expect(build(name, ops).result).toEqual(expected);
  });
});
