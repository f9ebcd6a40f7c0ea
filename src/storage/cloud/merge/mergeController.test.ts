// The merge controller against a scripted backend: fast-forwards, merges, collisions, edits that
// arrive while the remote revision loads, and saves refused because another device came first.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshStorageEnvironment } from '../../testing/storageTestEnv';
import { setLocalDataOwner } from '../../localDataOwner';
import { createProject } from '../../projectStore';
import { CloudError } from '../cloudError';
import { bindSyncOutbox, clearOutbox, markEntityDirty, unbindSyncOutbox } from '../outbox';
import type { EntityPatch, ChangeSet } from '../patches';

const backend = vi.hoisted(() => ({ save: vi.fn(), context: vi.fn(), load: vi.fn(), revision: vi.fn() }));
vi.mock('../cloudProjects', async (original) => ({
  ...(await original<typeof import('../cloudProjects')>()),
  saveCloudProject: backend.save,
  getProjectMergeContext: backend.context,
  loadCloudProject: backend.load,
  readCloudRevision: backend.revision,
}));

const { getSessionBaseRevision, getSyncState, notifyMutation, resumeAfterConflictResolved, startSession, stopSession } = await import('../cloudSync');
const { bindMergeController, getMergeState, onRemoteRevision, setAfterMergeRun, unbindMergeController } = await import('./mergeController');
const { bindEditIntents, noteEditIntent, unbindEditIntents } = await import('../editIntents');

type Bundle = Record<string, unknown>;
let projectId = '';
let local: Bundle;
let history = 0;
const applied: Bundle[] = [];

const upsert = (entityType: string, value: { id: string; [field: string]: unknown }): EntityPatch => ({ op: 'upsert', entityType, entityId: value.id, value: value as Record<string, unknown> });
const changeSet = (...operations: EntityPatch[]): ChangeSet => ({ revision: 6, patchSchemaVersion: 1, operations });
const context = (bundle: Bundle, ...sets: ChangeSet[]) => ({ currentRevision: 6, schemaVersion: 2, bundle, changeSets: sets, historyIncomplete: false });

async function settle(): Promise<void> {
  for (let i = 0; i < 40; i += 1) await new Promise((resolve) => setImmediate(resolve));
}

/** A local edit of one record, as the store reports it. */
function edit(record: { id: string; [key: string]: unknown }, list = 'devices', type = 'device') {
  local = { ...local, [list]: [...((local[list] as Array<{ id: string }>) ?? []).filter((r) => r.id !== record.id), record] };
  history += 1;
  markEntityDirty({ type, id: record.id });
  notifyMutation(history, projectId);
}

beforeEach(async () => {
  freshStorageEnvironment();
  setLocalDataOwner('user-1');
  projectId = await createProject('Progetto');
  local = { devices: [{ id: 'd1', x: 0 }, { id: 'd2', x: 0 }], connections: [{ id: 'c1', code: 'A' }] };
  history = 0;
  applied.length = 0;
  for (const mock of Object.values(backend)) mock.mockReset();
  backend.save.mockImplementation(async (_id: string, request: { expectedRevision: number }) => ({ id: 'cloud-1', cloudRevision: request.expectedRevision + 1, updatedAt: 'now', eventId: 'e' }));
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
  bindMergeController({
    cloudProjectId: 'cloud-1',
    getBundle: () => local,
    applyMergedBundle: (bundle) => {
      applied.push(bundle);
      local = bundle;
    },
    getEditStamp: () => ({ history, external: 0, dispatched: 0 }),
    isRenderSettled: () => true,
  });
});

afterEach(() => {
  setAfterMergeRun(null);
  unbindMergeController();
  unbindEditIntents();
  stopSession();
  unbindSyncOutbox();
});

describe('a newer remote revision', () => {
  it('fast-forwards a synced session', async () => {
    backend.load.mockResolvedValue({ id: 'cloud-1', bundle: { devices: [{ id: 'd1', x: 9 }] }, cloudRevision: 6 });
    onRemoteRevision(6);
    await settle();
    expect(applied).toEqual([{ devices: [{ id: 'd1', x: 9 }] }]);
    expect(getSyncState()).toMatchObject({ status: 'synced', cloudRevision: 6, remoteNewer: false });
    expect(backend.save).not.toHaveBeenCalled();
  });

  it('merges an edit made while the revision loaded, without leaving the update waiting', async () => {
    backend.load.mockImplementation(async () => {
      edit({ id: 'd1', x: 1 });
      return { id: 'cloud-1', bundle: { devices: [{ id: 'd1', x: 0 }, { id: 'd2', x: 7 }] }, cloudRevision: 6 };
    });
    backend.context.mockResolvedValue(context({ devices: [{ id: 'd1', x: 0 }, { id: 'd2', x: 7 }], connections: [{ id: 'c1', code: 'A' }] }, changeSet(upsert('device', { id: 'd2', x: 7 }))));
    onRemoteRevision(6);
    await settle();
    expect(applied.at(-1)).toMatchObject({ devices: [{ id: 'd1', x: 1 }, { id: 'd2', x: 7 }] });
    expect(backend.save.mock.calls[0][1]).toMatchObject({ expectedRevision: 6, changeSource: 'auto_merge' });
    expect(getSyncState()).toMatchObject({ status: 'synced', remoteNewer: false });
  });

  it('waits while this session is editing a record', async () => {
    bindEditIntents({ send: async () => 'ok', on: () => undefined }, { userId: 'user-1', clientId: 'c', sessionInstanceId: 's', clientType: 'web', canEdit: true });
    noteEditIntent({ type: 'device', id: 'd1' });
    onRemoteRevision(6);
    await settle();
    expect(backend.load).not.toHaveBeenCalled();
    expect(getSyncState()).toMatchObject({ remoteNewer: true, remoteRevision: 6 });
  });

  it('merges disjoint edits and sends them as a merge', async () => {
    edit({ id: 'd1', x: 1 });
    backend.context.mockResolvedValue(context({ devices: [{ id: 'd1', x: 0 }, { id: 'd2', x: 7 }], connections: [{ id: 'c1', code: 'A' }] }, changeSet(upsert('device', { id: 'd2', x: 7 }))));
    onRemoteRevision(6);
    await settle();
    expect(applied[0]).toMatchObject({ devices: [{ id: 'd1', x: 1 }, { id: 'd2', x: 7 }] });
    expect(backend.save.mock.calls[0][1]).toMatchObject({ expectedRevision: 6, changeSource: 'auto_merge', patchOperations: [upsert('device', { id: 'd1', x: 1 })] });
    expect(getSyncState()).toMatchObject({ status: 'synced', cloudRevision: 7 });
    expect(getMergeState().state).toBe('idle');
  });

  it('stops at a record edited on both sides and names it', async () => {
    edit({ id: 'c1', code: 'L' }, 'connections', 'connection');
    backend.context.mockResolvedValue(context({ connections: [{ id: 'c1', code: 'R' }] }, changeSet(upsert('connection', { id: 'c1', code: 'R' }))));
    onRemoteRevision(6);
    await settle();
    expect(applied).toEqual([]);
    expect(backend.save).not.toHaveBeenCalled();
    expect(getMergeState()).toMatchObject({ state: 'merge-conflict', lastConflict: { reason: 'entity_overlap', overlap: ['connection:c1'] } });
    expect(getSyncState()).toMatchObject({ status: 'dirty', remoteNewer: true, remoteRevision: 6 });
  });

  it('gives up after three attempts spoiled by edits, leaving the update for later', async () => {
    edit({ id: 'd1', x: 1 });
    backend.context.mockImplementation(async () => {
      edit({ id: 'd1', x: history + 1 });
      return context({ devices: [] }, changeSet(upsert('device', { id: 'd2', x: 7 })));
    });
    onRemoteRevision(6);
    await settle();
    expect(backend.context).toHaveBeenCalledTimes(3);
    expect(applied).toEqual([]);
    expect(getMergeState().state).toBe('idle');
    expect(getSyncState()).toMatchObject({ remoteNewer: true, remoteRevision: 6 });
  });
});

describe('a revision heard while a run was busy', () => {
  it.each([
    ['the revision failed to load', () => Promise.reject(new Error('fetch failed')), 'merge-error', 1],
    ['the revision loaded', async () => ({ id: 'cloud-1', bundle: { devices: [] }, cloudRevision: 6 }), 'idle', 1],
  ] as const)('is looked at again once the run ends, when %s', async (_name, answer, state, checks) => {
    const check = vi.fn();
    setAfterMergeRun(check);
    backend.load.mockImplementation(() => {
      onRemoteRevision(7);
      return answer();
    });
    onRemoteRevision(6);
    await settle();
    expect(getMergeState().state).toBe(state);
    expect(check).toHaveBeenCalledTimes(checks);
  });

  it('waits for the user after a collision', async () => {
    const check = vi.fn();
    setAfterMergeRun(check);
    edit({ id: 'c1', code: 'L' }, 'connections', 'connection');
    backend.context.mockImplementation(async () => {
      onRemoteRevision(7);
      return context({ connections: [{ id: 'c1', code: 'R' }] }, changeSet(upsert('connection', { id: 'c1', code: 'R' })));
    });
    onRemoteRevision(6);
    await settle();
    expect(getMergeState().state).toBe('merge-conflict');
    expect(check).not.toHaveBeenCalled();
  });
});

describe('a save refused because another device saved first', () => {
  it('is merged onto that device\'s revision and sent without asking', async () => {
    edit({ id: 'd1', x: 1 });
    backend.save.mockRejectedValueOnce(new CloudError('Il progetto è stato modificato da un altro client.', 'conflict', { currentRevision: 6 }));
    backend.context.mockResolvedValue(context({ devices: [{ id: 'd1', x: 0 }, { id: 'd2', x: 7 }] }, changeSet(upsert('device', { id: 'd2', x: 7 }))));
    await (await import('../cloudSync')).runSync('autosync');
    await settle();
    expect(backend.context).toHaveBeenCalledWith('cloud-1', 5);
    expect(backend.save).toHaveBeenCalledTimes(2);
    expect(backend.save.mock.calls[1][1]).toMatchObject({ expectedRevision: 6, changeSource: 'auto_merge' });
    expect(getSyncState()).toMatchObject({ status: 'synced', cloudRevision: 7, conflict: null });
  });
});

describe('a collision the user settled', () => {
  const theirs = { connections: [{ id: 'c1', code: 'R' }], devices: [{ id: 'd9', x: 3 }] };
  const collisionAt8 = () => ({ ...context({ connections: [{ id: 'c1', code: 'R' }] }, changeSet(upsert('connection', { id: 'c1', code: 'R' }))), currentRevision: 8 });
  /** "Sovrascrivi cloud" as the dialog runs it: our save lands as revision 6, the outbox is acknowledged. */
  const overwriteAt6 = () => {
    clearOutbox();
    resumeAfterConflictResolved(6, history);
  };

  // The merge read revision 8 while the overwrite was landing as 6: the device holds 6 and must
  // not take 7 and 8 for the revisions that collided.
  it.each([
    ['realtime already knew of revision 8', false],
    ['revision 8 is heard again afterwards', true],
  ] as const)('brings in a newer revision once settled, when %s', async (_name, heardAgain) => {
    setAfterMergeRun(() => {
      if ((getSessionBaseRevision() ?? 0) < 8) onRemoteRevision(8);
    });
    edit({ id: 'c1', code: 'L' }, 'connections', 'connection');
    backend.context.mockResolvedValue(collisionAt8());
    backend.load.mockResolvedValue({ id: 'cloud-1', bundle: theirs, cloudRevision: 8 });
    onRemoteRevision(7);
    await settle();
    expect(getMergeState().state).toBe('merge-conflict');
    overwriteAt6();
    if (heardAgain) onRemoteRevision(8);
    await settle();
    expect(applied.at(-1)).toEqual(theirs);
    expect(getSyncState()).toMatchObject({ status: 'synced', cloudRevision: 8, remoteNewer: false });
    expect(getMergeState().state).toBe('idle');
  });

  it('reads again a merge context read while the conflict was being settled', async () => {
    edit({ id: 'c1', code: 'L' }, 'connections', 'connection');
    backend.context
      .mockImplementationOnce(async () => {
        overwriteAt6();
        return collisionAt8();
      })
      .mockResolvedValueOnce({ ...context(theirs, changeSet(upsert('device', { id: 'd9', x: 3 }))), currentRevision: 8 });
    onRemoteRevision(7);
    await settle();
    expect(backend.context.mock.calls.map((call) => call[1])).toEqual([5, 6]);
    expect(applied.at(-1)).toEqual(theirs);
    expect(getMergeState().state).toBe('idle');
    expect(getSyncState()).toMatchObject({ status: 'synced', cloudRevision: 8, remoteNewer: false });
  });
});
