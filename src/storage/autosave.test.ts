// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshStorageEnvironment } from './testing/storageTestEnv';
import { createMemoryProjectBackend, setProjectBackend, type ProjectBackend } from './projectBackend';
import { createProject, loadProjectBundle } from './projectStore';
import { setLocalDataOwner } from './localDataOwner';
import {
  bindPersistence,
  flushLocalSave,
  getLocalSaveError,
  getPersistenceState,
  notifyGestureMutation,
  notifyPersistentMutation,
  releaseGestureMutations,
  retryDelay,
  subscribePersistentMutation,
  unbindPersistence,
} from './autosave';
import {
  beginProjectHydration,
  claimProvider,
  guardedBundle,
  lastPersistBlock,
  markStoreHydrated,
  PROJECT_STORES,
  resetHydrationForTests,
} from './projectHydration';
import {
  listUncleanSessions,
  resetSessionMarkersForTests,
  retirePreviousPageMarker,
  SESSION_MARKERS_KEY,
} from './sessionMarkers';
import { emptyProjectBundle } from './emptyProjectBundle';

/** A memory store that records when each write happened and can be made to fail. */
function recordingBackend() {
  const inner = createMemoryProjectBackend({ metas: new Map(), data: new Map() });
  const control = { failWith: null as Error | null, writes: [] as number[], hold: null as Promise<void> | null };
  const backend: ProjectBackend = {
    kind: 'memory',
    async transact(mode, body) {
      if (mode === 'readwrite' && control.writes !== null) {
        control.writes.push(Date.now());
        if (control.hold) await control.hold;
        if (control.failWith) throw control.failWith;
      }
      return inner.transact(mode, body);
    },
  };
  return { backend, control };
}

let document = { ...emptyProjectBundle(), devices: [] as unknown[] };
const edit = (label: string) => {
  document = { ...document, devices: [...document.devices, { id: label }] };
  notifyPersistentMutation();
};
const settle = () => vi.advanceTimersByTimeAsync(0);

describe('autosave', () => {
  let control: ReturnType<typeof recordingBackend>['control'];
  let projectId: string;

  beforeEach(async () => {
    freshStorageEnvironment();
    resetSessionMarkersForTests();
    resetHydrationForTests();
    const recording = recordingBackend();
    control = recording.control;
    setProjectBackend(recording.backend);
    setLocalDataOwner('user-a');
    projectId = await createProject('Open');
    document = { ...emptyProjectBundle(), devices: [] };
    control.writes = [];
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });
    vi.setSystemTime(0);
    bindPersistence(projectId, () => document);
  });

  afterEach(async () => {
    control.failWith = null;
    await unbindPersistence();
    vi.useRealTimers();
  });

  it('writes once 400 ms after a burst of changes, and again for a change made during the write', async () => {
    for (let i = 0; i < 10; i += 1) {
      edit(`d${i}`);
      await vi.advanceTimersByTimeAsync(30);
    }
    expect(control.writes).toEqual([]);
    let release!: () => void;
    control.hold = new Promise((resolve) => (release = resolve));
    await vi.advanceTimersByTimeAsync(400);
    expect(control.writes).toEqual([270 + 400]);
    edit('during write');
    release();
    control.hold = null;
    await vi.advanceTimersByTimeAsync(400);
    expect(control.writes).toHaveLength(2);
    expect((await loadProjectBundle(projectId))?.devices).toHaveLength(11);
    expect(getPersistenceState()).toEqual({ localId: projectId, unsaved: false, saving: false, failed: false });
  });

  it('holds the changes of a gesture: no write and no word to the sync session between its moves, one of each once it ends', async () => {
    const told: number[] = [];
    const stop = subscribePersistentMutation((generation) => told.push(generation));
    try {
      edit('before');
      const move = (label: string) => {
        document = { ...document, devices: [...document.devices, { id: label }] };
        notifyGestureMutation();
      };
      // A drag at display rate for two seconds, past both the pending write and the debounce.
      for (let i = 0; i < 120; i += 1) {
        move(`m${i}`);
        await vi.advanceTimersByTimeAsync(16);
      }
      expect(control.writes).toEqual([]);
      expect(told).toHaveLength(1);
      // Counted at once: a forced save in the middle of the gesture writes its changes.
      expect(getPersistenceState().unsaved).toBe(true);
      releaseGestureMutations();
      expect(told).toHaveLength(2);
      await vi.advanceTimersByTimeAsync(400);
      expect(control.writes).toHaveLength(1);
      expect((await loadProjectBundle(projectId))?.devices).toHaveLength(121);
      // Ended twice (the pointer up and the store's own end), it is told once.
      releaseGestureMutations();
      expect(told).toHaveLength(2);
    } finally {
      stop();
    }
  });

  it('writes a gesture that rests as long as the debounce, and what a forced save takes in its middle', async () => {
    notifyGestureMutation();
    await vi.advanceTimersByTimeAsync(399);
    expect(control.writes).toEqual([]);
    await vi.advanceTimersByTimeAsync(1 + 400);
    expect(control.writes).toHaveLength(1);
    document = { ...document, devices: [{ id: 'moved' }] };
    notifyGestureMutation();
    await flushLocalSave();
    expect(control.writes).toHaveLength(2);
    expect((await loadProjectBundle(projectId))?.devices).toEqual([{ id: 'moved' }]);
  });

  it('retries a failing store on the 5 s, 15 s, 60 s, 300 s ladder and starts over after a success', async () => {
    control.failWith = new Error('disk error');
    edit('a');
    await vi.advanceTimersByTimeAsync(400 + 5_000 + 15_000 + 60_000 + 300_000 + 300_000);
    const gaps = control.writes.map((at, i) => at - (i === 0 ? 0 : control.writes[i - 1]));
    expect(gaps).toEqual([400, 5_000, 15_000, 60_000, 300_000, 300_000]);
    expect(getLocalSaveError()?.message).toBe('disk error');
    expect(getPersistenceState()).toMatchObject({ unsaved: true, failed: true });

    control.failWith = null;
    await vi.advanceTimersByTimeAsync(300_000);
    expect(getLocalSaveError()).toBeNull();
    expect(getPersistenceState().unsaved).toBe(false);

    control.failWith = new Error('again');
    control.writes = [];
    const start = Date.now();
    edit('b');
    await vi.advanceTimersByTimeAsync(400 + 5_000);
    expect(control.writes.map((at) => at - start)).toEqual([400, 5_400]);
    expect([5, 6, 100].map(retryDelay)).toEqual([300_000, 300_000, 300_000]);
  });

  it('words a full storage as backup advice', async () => {
    control.failWith = Object.assign(new Error('quota'), { name: 'QuotaExceededError' });
    edit('a');
    await vi.advanceTimersByTimeAsync(400);
    expect(getLocalSaveError()?.message).toBe(
      'Spazio di archiviazione esaurito: libera spazio o esporta un backup .quorl.',
    );
  });

  it('lets a write that fails after a rebind touch nothing of the new binding', async () => {
    let release!: () => void;
    control.hold = new Promise((resolve) => (release = resolve));
    control.failWith = new Error('late failure');
    edit('a');
    await vi.advanceTimersByTimeAsync(400);
    control.hold = null;
    control.failWith = null;
    const otherId = await createProject('Other');
    control.failWith = new Error('late failure');
    bindPersistence(otherId, () => document);
    release();
    await settle();
    expect(getLocalSaveError()).toBeNull();
    expect(getPersistenceState()).toEqual({ localId: otherId, unsaved: false, saving: false, failed: false });
    await vi.advanceTimersByTimeAsync(400_000);
    expect(control.writes).toHaveLength(2);
  });

  it('marks saved the session that wrote, not the project opened while the write ran', async () => {
    let release!: () => void;
    control.hold = new Promise((resolve) => (release = resolve));
    edit('a');
    await vi.advanceTimersByTimeAsync(400);
    control.hold = null;
    const otherId = await createProject('Other');
    bindPersistence(otherId, () => document);
    await vi.advanceTimersByTimeAsync(1000);
    edit('b');
    release();
    await settle();
    // The first project's write ended well; the second's edit is still unsaved when the tab reloads.
    resetSessionMarkersForTests();
    retirePreviousPageMarker();
    expect(listUncleanSessions().map((session) => session.projectId)).toEqual([otherId]);
  });
});

describe('the hydration guard', () => {
  beforeEach(async () => {
    freshStorageEnvironment();
    resetSessionMarkersForTests();
    resetHydrationForTests();
    setLocalDataOwner('user-a');
  });

  it('keeps a half-loaded project unsaved until its last store is hydrated', async () => {
    const id = await createProject('Half loaded', { ...emptyProjectBundle(), devices: [{ id: 'kept' }] });
    beginProjectHydration(id);
    for (const slice of PROJECT_STORES) if (slice !== 'zones') markStoreHydrated(slice);
    const half = { ...emptyProjectBundle(), devices: [] };
    bindPersistence(id, () => guardedBundle(id, () => half));
    notifyPersistentMutation();
    expect(await flushLocalSave()).toBe(false);
    expect(lastPersistBlock()?.reason).toBe('stores-not-hydrated:zones');
    expect(getPersistenceState().unsaved).toBe(true);
    expect((await loadProjectBundle(id))?.devices).toEqual([{ id: 'kept' }]);

    markStoreHydrated('zones');
    notifyPersistentMutation();
    expect(await flushLocalSave()).toBe(true);
    expect(lastPersistBlock()).toBeNull();
    expect((await loadProjectBundle(id))?.devices).toEqual([]);
    await unbindPersistence();
  });

  it.each([
    ['another project', () => beginProjectHydration('proj-b'), 'project-switched'],
    ['no project at all', () => undefined, 'no-project'],
    [
      'a second workspace that took it over',
      () => {
        beginProjectHydration('proj-a');
        claimProvider('workspace-1');
        claimProvider('workspace-2');
      },
      'provider-reinitialized',
    ],
  ])('blocks while %s is open', (_what, arrange, reason) => {
    arrange();
    const id = reason === 'no-project' ? null : 'proj-a';
    expect(guardedBundle(id, () => ({}))).toBeNull();
    expect(lastPersistBlock()?.reason).toBe(reason);
  });
});

describe('leaving a project', () => {
  beforeEach(async () => {
    freshStorageEnvironment();
    resetSessionMarkersForTests();
    setLocalDataOwner('user-a');
  });

  const markers = () => JSON.parse(localStorage.getItem(SESSION_MARKERS_KEY) ?? '{}');

  it('removes the marker after a successful last write', async () => {
    const id = await createProject('Saved');
    bindPersistence(id, () => emptyProjectBundle());
    notifyPersistentMutation();
    await unbindPersistence();
    expect(markers()).toEqual({});
  });

  it('keeps the marker when the last write failed, so the next start reports the lost edits', async () => {
    const id = await createProject('Lost');
    bindPersistence(id, () => emptyProjectBundle());
    notifyPersistentMutation();
    const { control, backend } = recordingBackend();
    setProjectBackend(backend);
    control.failWith = new Error('gone');
    await unbindPersistence();
    expect(Object.keys(markers())).toHaveLength(1);
    // The tab moves on to another project, then reloads: the lost session is still reported.
    setProjectBackend(null);
    bindPersistence(await createProject('Next'), () => emptyProjectBundle());
    resetSessionMarkersForTests();
    retirePreviousPageMarker();
    expect(listUncleanSessions().map((session) => session.projectId)).toEqual([id]);
  });
});
