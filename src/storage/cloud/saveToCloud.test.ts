import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createProject, getProjectMeta, setCloudSyncState } from '../projectStore';
import { setLocalDataOwner } from '../localDataOwner';
import { freshStorageEnvironment } from '../testing/storageTestEnv';
import * as cloudProjects from './cloudProjects';
import { saveLinkedProjectToCloud, saveLocalProjectToCloud } from './saveToCloud';

const USER = 'user-1';
const outbox = {
  pendingEntityDirtyKeys: ['device:a', 'device:b'],
  pendingEntityDeletedKeys: ['connection:c'],
  pendingEntityVersions: { 'device:a': 1, 'device:b': 2, 'connection:c': 3 },
  pendingEntityMetaDirty: true,
  pendingEntityMetaVersion: 4,
  pendingChangeCategories: ['devices'],
  cloudDirty: true,
};

/** While the save is on its way, `device:b` is edited again and `device:d` for the first time. */
const editDuringSave = (id: string) =>
  setCloudSyncState(id, (meta) => ({
    pendingEntityDirtyKeys: [...(meta.pendingEntityDirtyKeys ?? []), 'device:d'],
    pendingEntityVersions: { ...meta.pendingEntityVersions, 'device:b': 5, 'device:d': 6 },
  }));

beforeEach(() => {
  freshStorageEnvironment();
  setLocalDataOwner(USER);
  vi.spyOn(cloudProjects, 'requireCloudUserId').mockResolvedValue(USER);
});
afterEach(() => vi.restoreAllMocks());

describe('saving a local project to the cloud', () => {
  it('links the project where it was saved and acknowledges only what the sent bundle held', async () => {
    const id = await createProject('Teatro', { devices: [{ id: 'a' }] });
    await setCloudSyncState(id, outbox);
    const created = vi.spyOn(cloudProjects, 'createCloudProject').mockImplementation(async () => {
      await editDuringSave(id);
      return { id: 'cloud-1', cloudRevision: 1, updatedAt: 'now', ownerId: USER, accessRole: 'owner', canEdit: true, canManage: true, canDelete: true, canPropose: false };
    });

    await saveLocalProjectToCloud({ localId: id, name: 'Teatro', organizationId: 'org-1', clientId: 'k-1', userId: USER });

    expect(created).toHaveBeenCalledWith('Teatro', { devices: [{ id: 'a' }] }, 'org-1', 'k-1');
    const meta = await getProjectMeta(id);
    expect(meta).toMatchObject({ cloudProjectId: 'cloud-1', cloudRevision: 1, cloudOrganizationId: 'org-1', cloudClientId: 'k-1', cloudLinkedUserId: USER, cloudAccessRole: 'owner' });
    expect(meta).toMatchObject({
      pendingEntityDirtyKeys: ['device:b', 'device:d'],
      pendingEntityDeletedKeys: [],
      pendingEntityVersions: { 'device:b': 5, 'device:d': 6 },
      pendingEntityMetaDirty: false,
      pendingChangeCategories: [],
      cloudDirty: true,
    });
  });

  it('sends a linked project against the revision it holds, and leaves it clean when nothing came in between', async () => {
    const id = await createProject('Teatro', { devices: [] });
    await setCloudSyncState(id, { ...outbox, cloudProjectId: 'cloud-1', cloudRevision: 7, cloudLinkedUserId: USER, cloudAccessRole: 'editor', cloudOwnerId: 'boss' });
    const save = vi.spyOn(cloudProjects, 'saveCloudProject').mockResolvedValue({ id: 'cloud-1', cloudRevision: 8, updatedAt: 'now', eventId: null });

    await saveLinkedProjectToCloud(id);

    expect(save.mock.calls[0][0]).toBe('cloud-1');
    expect(save.mock.calls[0][1]).toMatchObject({ name: 'Teatro', expectedRevision: 7, force: false, changeSource: 'manual_save' });
    expect(await getProjectMeta(id)).toMatchObject({ cloudRevision: 8, cloudOwnerId: 'boss', cloudAccessRole: 'editor', pendingEntityDirtyKeys: [], cloudDirty: false });
  });

  it('changes nothing locally when the cloud refuses the save', async () => {
    const id = await createProject('Teatro', { devices: [] });
    await setCloudSyncState(id, { ...outbox, cloudProjectId: 'cloud-1', cloudRevision: 7, cloudLinkedUserId: USER });
    vi.spyOn(cloudProjects, 'saveCloudProject').mockRejectedValue(new Error('conflict'));
    await expect(saveLinkedProjectToCloud(id)).rejects.toThrow('conflict');
    expect(await getProjectMeta(id)).toMatchObject({ cloudRevision: 7, pendingEntityDirtyKeys: outbox.pendingEntityDirtyKeys, pendingChangeCategories: ['devices'] });
  });
});
