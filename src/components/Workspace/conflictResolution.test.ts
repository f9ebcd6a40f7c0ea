// The two ways out of a conflict while the user keeps editing: an edit made during any await of a
// resolution is either sent or kept, never acknowledged unsent nor replaced uncopied.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshStorageEnvironment } from '../../storage/testing/storageTestEnv';
import { setLocalDataOwner } from '../../storage/localDataOwner';
import { bindPersistence, notifyPersistentMutation, unbindPersistence } from '../../storage/autosave';
import { createProject, getProjectMeta, loadProjectBundle, setCloudMapping } from '../../storage/projectStore';
import { getRecoveryCopyBundle, listRecoveryCopies } from '../../storage/recoveryCopies';
import { bindSyncOutbox, markEntityDirty, outboxHasEntries, unbindSyncOutbox } from '../../storage/cloud/outbox';

const hooks = vi.hoisted(() => ({ load: vi.fn(), save: vi.fn(), beforeCopy: null as null | (() => void) }));
vi.mock('../../storage/cloud/cloudProjects', async (original) => ({
  ...(await original<typeof import('../../storage/cloud/cloudProjects')>()),
  loadCloudProject: hooks.load,
  saveCloudProject: hooks.save,
}));
vi.mock('../../storage/recoveryCopies', async (original) => {
  const real = await original<typeof import('../../storage/recoveryCopies')>();
  return {
    ...real,
    createRecoveryCopy: async (...args: Parameters<typeof real.createRecoveryCopy>) => {
      const id = await real.createRecoveryCopy(...args);
      // The user's next keystroke lands while the copy is being written.
      const edit = hooks.beforeCopy;
      hooks.beforeCopy = null;
      edit?.();
      return id;
    },
  };
});

const { downloadCloud, overwriteCloud } = await import('./conflictResolution');
const { startSession, stopSession } = await import('../../storage/cloud/cloudSync');

type Bundle = Record<string, unknown>;
let projectId = '';
let local: Bundle;
let version = 0;

function edit(id: string, label: string): void {
  local = { ...local, devices: [...(local.devices as Array<{ id: string }>).filter((d) => d.id !== id), { id, label }] };
  version += 1;
  markEntityDirty({ type: 'device', id });
}

const context = () => ({
  projectId,
  userId: 'user-1',
  getBundle: () => local,
  applyBundle: (bundle: Bundle) => {
    local = bundle;
    version += 1;
  },
  readChangeVersion: () => version,
});

const CLOUD = { id: 'cloud-1', ownerId: 'user-1', organizationId: null, clientId: null, name: 'Progetto', accessRole: 'owner', cloudRevision: 6, bundle: { devices: [{ id: 'd1', label: 'remote' }] } };

beforeEach(async () => {
  freshStorageEnvironment();
  setLocalDataOwner('user-1');
  projectId = await createProject('Progetto');
  await setCloudMapping(projectId, { cloudProjectId: 'cloud-1', cloudRevision: 5, cloudOwnerId: 'user-1', cloudLinkedUserId: 'user-1', cloudAccessRole: 'owner', cloudSavedAt: null });
  local = { devices: [{ id: 'd1', label: 'mine' }] };
  version = 0;
  hooks.load.mockReset().mockResolvedValue(CLOUD);
  hooks.save.mockReset().mockImplementation(async (_id: string, request: { expectedRevision: number }) => ({ id: 'cloud-1', cloudRevision: request.expectedRevision + 1, updatedAt: 'now', eventId: null }));
  hooks.beforeCopy = null;
  bindSyncOutbox(projectId);
  startSession({
    localId: projectId,
    cloudProjectId: 'cloud-1',
    cloudRevision: 5,
    cloudOwnerId: 'user-1',
    cloudLinkedUserId: 'user-1',
    userId: 'user-1',
    accessRole: 'owner',
    canEdit: true,
    getBundle: () => local,
    getName: () => 'Progetto',
  });
  edit('d1', 'mine');
});

afterEach(async () => {
  stopSession();
  unbindSyncOutbox();
  await unbindPersistence();
});

const labelsIn = (bundle: unknown) => ((bundle as Bundle).devices as Array<{ id: string; label: string }>).map((d) => `${d.id}=${d.label}`).sort();

describe('an edit made while a conflict is being resolved', () => {
  it.each([
    ['while the cloud copy loads', 'load'],
    ['while the cloud copy is kept', 'copy'],
  ])('goes out with "Sovrascrivi cloud", %s', async (_when, at) => {
    const late = () => edit('d2', 'late');
    if (at === 'load') hooks.load.mockImplementationOnce(async () => (late(), CLOUD));
    else hooks.beforeCopy = late;
    await overwriteCloud(context());
    const sent = hooks.save.mock.calls[0][1] as { bundle: Bundle; patchOperations: Array<{ entityId: string }> };
    // What was acknowledged is what went out: both edits, in the bundle and in its patch.
    expect(labelsIn(sent.bundle)).toEqual(['d1=mine', 'd2=late']);
    expect(sent.patchOperations.map((op) => op.entityId).sort()).toEqual(['d1', 'd2']);
    expect(outboxHasEntries()).toBe(false);
  });

  it.each([
    ['while the cloud copy loads', 'load', true],
    ['while the local copy is kept', 'copy', true],
    ['while the local copy is kept, when asked not to keep it', 'copy', false],
  ])('is in a recovery copy after "Scarica cloud", %s', async (_when, at, keepLocal) => {
    const late = () => edit('d2', 'late');
    if (at === 'load') hooks.load.mockImplementationOnce(async () => (late(), CLOUD));
    else hooks.beforeCopy = late;
    await downloadCloud(context(), { keepLocal });
    expect(labelsIn(local)).toEqual(['d1=remote']);
    expect(outboxHasEntries()).toBe(false);
    const copies = await listRecoveryCopies(projectId);
    const kept = await Promise.all(copies.map(async (copy) => labelsIn(await getRecoveryCopyBundle(copy.id))));
    expect(kept).toContainEqual(['d1=mine', 'd2=late']);
  });

  it.each([
    ['the local write waiting for its debounce', true, [7, 'mine']],
    ['the local write held back by the hydration guard', false, [5, undefined]],
  ] as const)('moves the stored revision on after "Sovrascrivi cloud" only with the sent bundle stored, %s', async (_name, writable, stored) => {
    bindPersistence(projectId, () => (writable ? local : null));
    notifyPersistentMutation();
    await overwriteCloud(context());
    const meta = await getProjectMeta(projectId);
    const kept = (await loadProjectBundle(projectId)) as { devices?: Array<{ label: string }> } | undefined;
    expect([meta?.cloudRevision, kept?.devices?.[0]?.label]).toEqual(stored);
  });
});
