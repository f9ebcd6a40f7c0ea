// @vitest-environment node
// The network's store operations answer a new record's id only when the project holds it, so a
// view never opens a sheet on a record that was refused.
import { beforeAll, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { ProjectStoreCore } from '../storeCore';
import { buildOperations } from '../storeOperations';
import { device, installSyntheticTypes, project } from '../testFixtures';

beforeAll(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

const makeStore = (canEdit: boolean) => {
  const core = new ProjectStoreCore(project({ devices: [device('cam')] }), { canEdit, now: () => 0 });
  return { core, ops: buildOperations(core) };
};

describe('adding network records through the store', () => {
  it('answers the new ids once the project holds the records', () => {
    const { core, ops } = makeStore(true);
    const ifaceId = ops.addNetworkInterface({ deviceId: 'cam', portId: 'p1', name: 'P1' }, { id: 'u1', name: 'Ada' });
    const subnetId = ops.addSubnet({ name: 'Nuova subnet', cidr: '' });
    expect(ifaceId).toMatch(/^nif-/);
    expect(subnetId).toMatch(/^subnet-/);
    expect(core.getState().networkInterfaces.map((i) => [i.id, i.name, i.updatedBy])).toEqual([[ifaceId, 'P1', { id: 'u1', name: 'Ada' }]]);
    expect(core.getState().subnets.map((s) => s.id)).toEqual([subnetId]);
  });

  it.each([
    ['a read-only project', false, 'cam'],
    ['an interface of a missing device', true, 'ghost'],
  ])('answers null for %s', (_, canEdit, deviceId) => {
    const { core, ops } = makeStore(canEdit);
    expect(ops.addNetworkInterface({ deviceId }, null)).toBeNull();
    if (!canEdit) expect(ops.addSubnet({ name: 'X' })).toBeNull();
    expect(core.getState().networkInterfaces).toEqual([]);
  });
});
