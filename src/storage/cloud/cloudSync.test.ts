// The sync session against a scripted backend: statuses, the back-off ladder, the online retry,
// edits during a save, and refusals that must not be retried.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshStorageEnvironment } from '../testing/storageTestEnv';
import { setLocalDataOwner } from '../localDataOwner';
import { bindPersistence, notifyPersistentMutation, unbindPersistence } from '../autosave';
import { createProject, getProjectMeta, loadProjectBundle } from '../projectStore';
import { CloudError } from './cloudError';
import { bindSyncOutbox, markEntityDirty, snapshotOutbox, unbindSyncOutbox } from './outbox';
import type { SaveRequest } from './cloudProjects';

const save = vi.hoisted(() => vi.fn());
vi.mock('./cloudProjects', async (original) => ({ ...(await original<typeof import('./cloudProjects')>()), saveCloudProject: save }));

const sync = await import('./cloudSync');
const { getSyncState, handleOnline, notifyMutation, runSync, setMergeHandler, startSession, stopSession } = sync;

let projectId = '';
const bundle = { devices: [{ id: 'd1', label: 'One' }] };

function start(overrides: Partial<Parameters<typeof startSession>[0]> = {}) {
  startSession({
    localId: projectId,
    cloudProjectId: 'cloud-1',
    cloudRevision: 3,
    cloudOwnerId: 'user-1',
    cloudLinkedUserId: 'user-1',
    userId: 'user-1',
    accessRole: 'owner',
    canEdit: true,
    getBundle: () => bundle,
    getName: () => 'Progetto',
    ...overrides,
  });
}

/** One edit of the bound project, as the store and autosave report it. */
function edit(version: number) {
  markEntityDirty({ type: 'device', id: 'd1' });
  notifyMutation(version, projectId);
}

/** Lets the fake database (on real setImmediate) finish what the session awaits. */
async function settle(): Promise<void> {
  for (let i = 0; i < 40; i += 1) await new Promise((resolve) => setImmediate(resolve));
}

async function advance(ms: number): Promise<void> {
  await vi.advanceTimersByTimeAsync(ms);
  await settle();
}

const network = () => new CloudError('Impossibile contattare il server — controlla la connessione internet.', 'network');

beforeEach(async () => {
  freshStorageEnvironment();
  setLocalDataOwner('user-1');
  projectId = await createProject('Progetto');
  // The fake database answers through setImmediate, which stays real.
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval'] });
  bindSyncOutbox(projectId);
  save.mockReset().mockResolvedValue({ id: 'cloud-1', cloudRevision: 99, updatedAt: 'now', eventId: 'e' });
});

afterEach(() => {
  stopSession();
  setMergeHandler(null);
  unbindSyncOutbox();
  vi.useRealTimers();
});

describe('the sync session', () => {
  it('starts by the link and the role', () => {
    const cases: Array<[string, Partial<Parameters<typeof startSession>[0]>, string]> = [
      ['no cloud link', { cloudProjectId: null }, 'local-only'],
      ['linked by another account of this device', { cloudLinkedUserId: 'someone-else' }, 'local-only'],
      ['an older link that names only another owner', { cloudLinkedUserId: null, cloudOwnerId: 'someone-else' }, 'local-only'],
      ['a viewer', { canEdit: false, accessRole: 'viewer' }, 'read-only'],
      ['an editor with nothing pending', {}, 'synced'],
      ['an editor with pending changes', { initialDirty: true }, 'dirty'],
    ];
    for (const [name, overrides, status] of cases) {
      start(overrides);
      expect(getSyncState().status, name).toBe(status);
      stopSession();
    }
  });

  it('sends 2.5 s after the last edit with the patch, and stays dirty for an edit made meanwhile', async () => {
    start();
    let answer!: (value: unknown) => void;
    save.mockImplementation(() => new Promise((resolve) => (answer = resolve)));
    edit(1);
    await advance(2_400);
    edit(2);
    await advance(2_499);
    expect(save).not.toHaveBeenCalled();
    await advance(1);
    const request = save.mock.calls[0][1] as SaveRequest;
    expect(request).toMatchObject({ expectedRevision: 3, changeSource: 'autosync', patchSchemaVersion: 1, patchOperations: [{ op: 'upsert', entityType: 'device', entityId: 'd1' }] });
    expect(getSyncState().status).toBe('syncing');
    edit(3);
    answer({ id: 'cloud-1', cloudRevision: 4, updatedAt: 'now', eventId: 'e' });
    await advance(0);
    expect(getSyncState()).toMatchObject({ status: 'dirty', cloudRevision: 4 });
    expect([...snapshotOutbox().dirty.keys()]).toEqual(['device:d1']);
    save.mockResolvedValue({ id: 'cloud-1', cloudRevision: 5, updatedAt: 'now', eventId: 'e' });
    await advance(2_500);
    expect(getSyncState()).toMatchObject({ status: 'synced', cloudRevision: 5 });
    expect(snapshotOutbox().dirty.size).toBe(0);
    expect((await getProjectMeta(projectId))?.cloudDirty).toBe(false);
  });

  it('retries network failures after 5, 15, 30, 60 and then every 60 seconds', async () => {
    start({ initialDirty: true });
    markEntityDirty({ type: 'device', id: 'd1' });
    save.mockRejectedValue(network());
    await advance(2_500);
    expect(getSyncState().status).toBe('offline');
    const sends = [save.mock.calls.length];
    for (const wait of [5_000, 15_000, 30_000, 60_000, 60_000]) {
      await advance(wait - 1);
      sends.push(save.mock.calls.length);
      await advance(1);
      sends.push(save.mock.calls.length);
    }
    expect(sends).toEqual([1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6]);
  });

  it('sends 0.8 s after the page comes back online', async () => {
    start({ initialDirty: true });
    markEntityDirty({ type: 'device', id: 'd1' });
    save.mockRejectedValueOnce(network()).mockResolvedValue({ id: 'cloud-1', cloudRevision: 4, updatedAt: 'now', eventId: 'e' });
    await advance(2_500);
    handleOnline();
    await advance(799);
    expect(save).toHaveBeenCalledTimes(1);
    await advance(1);
    expect(getSyncState().status).toBe('synced');
  });

  it('does not retry a refusal, and hands a conflict to the merge', async () => {
    const cases: Array<[CloudError, string]> = [
      [new CloudError('troppo grande', 'too_large'), 'error'],
      [new CloudError('revocato', 'forbidden'), 'error'],
      [new CloudError('Il progetto è stato modificato da un altro client.', 'conflict', { currentRevision: 9, currentName: 'Altro' }), 'conflict'],
    ];
    const merged = vi.fn();
    setMergeHandler(merged);
    for (const [failure, status] of cases) {
      start({ initialDirty: true });
      markEntityDirty({ type: 'device', id: 'd1' });
      save.mockReset().mockRejectedValue(failure);
      await advance(2_500);
      expect(getSyncState().status, failure.kind).toBe(status);
      await advance(120_000);
      expect(save, failure.kind).toHaveBeenCalledTimes(1);
      stopSession();
    }
    expect(merged).toHaveBeenCalledWith(9, 'save-conflict');
  });

  it('a save the hydration guard holds back waits for the next edit', async () => {
    let blocked = true;
    start({ initialDirty: true, getBundle: () => (blocked ? null : bundle) });
    markEntityDirty({ type: 'device', id: 'd1' });
    await advance(60_000);
    expect(save).not.toHaveBeenCalled();
    expect(getSyncState().status).toBe('dirty');
    blocked = false;
    save.mockResolvedValue({ id: 'cloud-1', cloudRevision: 4, updatedAt: 'now', eventId: 'e' });
    await runSync('manual_save');
    expect(getSyncState().status).toBe('synced');
  });

  it('moves the stored revision on only once the stored bundle holds what the save sent', async () => {
    // A crash right after the save must not leave a local copy older than the revision it names.
    const cases: Array<[string, boolean, [number | null, string | undefined]]> = [
      ['the local write waiting for its debounce', true, [4, 'Two']],
      ['the local write held back by the hydration guard', false, [null, undefined]],
    ];
    for (const [name, writable, stored] of cases) {
      projectId = await createProject(name);
      bindSyncOutbox(projectId);
      const edited = { devices: [{ id: 'd1', label: 'Two' }] };
      bindPersistence(projectId, () => (writable ? edited : null));
      start({ getBundle: () => edited });
      markEntityDirty({ type: 'device', id: 'd1' });
      notifyPersistentMutation();
      notifyMutation(1, projectId);
      save.mockResolvedValue({ id: 'cloud-1', cloudRevision: 4, updatedAt: 'now', eventId: 'e' });
      await runSync('autosync');
      const meta = await getProjectMeta(projectId);
      const local = (await loadProjectBundle(projectId)) as { devices?: Array<{ label: string }> } | undefined;
      expect([meta?.cloudRevision ?? null, local?.devices?.[0]?.label], name).toEqual(stored);
      stopSession();
      await unbindPersistence();
    }
  });
});
