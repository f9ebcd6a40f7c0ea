import { describe, expect, it } from 'vitest';
import type { DeviceLibraryTransport } from './deviceLibraryService';
import type { LibrarySyncEngine } from './engine';
import { FakeLibraryBackend, SCOPE, syncedEngine } from './testing/engineHarness';

const ASSET = '0f0e0d0c-0b0a-4909-8807-060504030201';
const TYPE = { id: 'cam', name: 'Camera', ports: [] };
const WITH_IMAGES = { ...TYPE, images: { front: { assetId: ASSET } } };

interface Context {
  backend: FakeLibraryBackend;
  engine: LibrarySyncEngine;
  inserts: Array<{ lift: boolean }>;
}

/** A transport that notes every insert and lets a case step in just before one reaches the backend. */
function watched(backend: FakeLibraryBackend, beforeInsert: { run?: () => void }, inserts: Array<{ lift: boolean }>): DeviceLibraryTransport {
  const inner = backend.connect('user-1');
  return {
    ...inner,
    insertEntry: (scope, kind, id, data, createdBy, options) => {
      inserts.push({ lift: options.lift });
      beforeInsert.run?.();
      beforeInsert.run = undefined;
      return inner.insertEntry(scope, kind, id, data, createdBy, options);
    },
  };
}

const entryOf = (engine: LibrarySyncEngine) => (engine as unknown as { scopeState(s: string): { entries: Map<string, { state: string; data: unknown; conflict: { type: string } | null; origin?: string }> } }).scopeState(SCOPE).entries.get('custom_device|cam');

// [case, what happens to the first push, what the entry and the status show after one sync]
const CASES: Array<[string, (c: Context, hook: { run?: () => void }) => void, (c: Context) => void]> = [
  [
    'success: the entry is synced on the returned token',
    () => undefined,
    ({ backend, engine }) => {
      expect(entryOf(engine)).toMatchObject({ state: 'synced', data: TYPE });
      expect(backend.rowOf(SCOPE, 'custom_device', 'cam')?.data).toEqual(TYPE);
      expect(engine.status()).toMatchObject({ pending: { new: 0, modified: 0, deleted: 0 }, lastError: null });
    },
  ],
  [
    'exists: another device created the key first; the next round shows both versions',
    ({ backend }, hook) => (hook.run = () => backend.writeDirect(SCOPE, 'custom_device', 'cam', { id: 'cam', name: 'Theirs' })),
    ({ engine }) => {
      expect(entryOf(engine)).toMatchObject({ state: 'conflict', conflict: { type: 'create_create' } });
      expect(engine.status().conflicts).toEqual([{ scope: SCOPE, kind: 'custom_device', id: 'cam', type: 'create_create', local: TYPE, remote: { id: 'cam', name: 'Theirs' } }]);
    },
  ],
  [
    'refused for an edit: the deletion in the cloud waits for the user',
    ({ backend }) => backend.nextFailures.push({ op: 'insertEntry', code: 'P0001', message: 'device_library_resurrection_refused' }),
    ({ engine, inserts }) => {
      expect(inserts).toEqual([{ lift: false }]);
      expect(entryOf(engine)).toMatchObject({ state: 'conflict', conflict: { type: 'recreate_vs_deleted' } });
    },
  ],
  [
    'image reference refused: the photos are dropped, listed, and the entry stored without them',
    () => undefined,
    ({ backend, engine }) => {
      expect(backend.rowOf(SCOPE, 'custom_device', 'cam')?.data).toEqual(TYPE);
      expect(entryOf(engine)).toMatchObject({ state: 'synced', data: TYPE });
      expect(engine.status().imagesDropped).toEqual([{ kind: 'custom_device', id: 'cam', at: expect.any(Number) }]);
    },
  ],
  [
    'image reference refused without photos to drop: the entry is set aside as failed',
    ({ backend }) => backend.nextFailures.push({ op: 'insertEntry', code: 'P0001', message: 'library_image_ref_invalid' }),
    ({ engine, backend }) => {
      expect(backend.rowOf(SCOPE, 'custom_device', 'cam')).toBeNull();
      expect(engine.status().failed).toEqual([{ kind: 'custom_device', id: 'cam', state: 'new', code: 'image_ref_invalid', message: 'library_image_ref_invalid', at: expect.any(Number) }]);
      expect(engine.status().lastError).toBeNull();
    },
  ],
  [
    'a data error of class 22: failed with the backend code and the start of its message, the rest syncs',
    ({ backend, engine }) => {
      backend.nextFailures.push({ op: 'insertEntry', code: '22P02', message: `invalid input syntax ${'x'.repeat(300)}` });
      engine.put('custom_device', 'bad', { id: 'bad', name: 'Bad' });
    },
    ({ engine, backend }) => {
      const [failed] = engine.status().failed;
      expect(failed).toMatchObject({ id: 'bad', state: 'new', code: '22P02' });
      expect(failed.message).toHaveLength(200);
      expect(backend.rowOf(SCOPE, 'custom_device', 'cam')).not.toBeNull();
      expect(engine.status().lastError).toBeNull();
    },
  ],
  [
    'a network failure: nothing changes locally and the error is kept for the next try',
    ({ backend }) => backend.nextFailures.push({ op: 'insertEntry', code: '', message: 'TypeError: fetch failed' }),
    ({ engine }) => {
      expect(entryOf(engine)).toMatchObject({ state: 'new', data: TYPE });
      expect(engine.status().lastError).toMatchObject({ scope: SCOPE, code: 'network' });
      expect(engine.status().pending.new).toBe(1);
    },
  ],
];

describe('pushing an entry', () => {
  it.each(CASES)('%s', async (name, arrange, check) => {
    const backend = new FakeLibraryBackend();
    const hook: { run?: () => void } = {};
    const inserts: Array<{ lift: boolean }> = [];
    const { engine } = await syncedEngine(backend, { transport: watched(backend, hook, inserts) });
    const context = { backend, engine, inserts };
    arrange(context, hook);
    engine.put('custom_device', 'cam', name.startsWith('image reference refused:') ? WITH_IMAGES : TYPE);
    await engine.sync();
    check(context);
  });

  it('stale: a row changed since the listing is pulled again, and an equal change converges', async () => {
    const backend = new FakeLibraryBackend();
    const { engine, transport } = await syncedEngine(backend);
    backend.writeDirect(SCOPE, 'custom_device', 'cam', TYPE);
    await engine.sync();
    engine.put('custom_device', 'cam', { ...TYPE, name: 'Mine' });
    // Between this device's listing and its update, another device writes the same value.
    const update = transport.updateEntry.bind(transport);
    transport.updateEntry = (...args) => {
      backend.writeDirect(SCOPE, 'custom_device', 'cam', { ...TYPE, name: 'Mine' });
      transport.updateEntry = update;
      return update(...args);
    };
    const result = await engine.sync();
    expect(result).toEqual({ skipped: false, settled: true, error: null });
    expect(entryOf(engine)).toMatchObject({ state: 'synced', data: { ...TYPE, name: 'Mine' } });
    expect(backend.historyOf(SCOPE, 'custom_device', 'cam')).toHaveLength(2);
  });

  it('refused for a re-creation the user confirmed: tried once more lifting the deletion', async () => {
    const backend = new FakeLibraryBackend();
    const inserts: Array<{ lift: boolean }> = [];
    const { engine } = await syncedEngine(backend, { transport: watched(backend, {}, inserts) });
    backend.writeDirect(SCOPE, 'custom_device', 'cam', TYPE);
    await engine.sync();
    engine.put('custom_device', 'cam', { ...TYPE, name: 'Edited' });
    backend.writeDirect(SCOPE, 'custom_device', 'cam', null);
    await engine.sync();
    expect(entryOf(engine)).toMatchObject({ state: 'conflict', conflict: { type: 'edit_vs_remote_delete' } });
    expect(engine.resolveConflict('custom_device', 'cam', 'local')).toBe(true);
    expect(entryOf(engine)).toMatchObject({ state: 'new', origin: 'confirmed' });
    // The listing showed the tombstone, so the insert lifts it at once.
    await engine.sync();
    expect(inserts).toEqual([{ lift: true }]);
    expect(backend.rowOf(SCOPE, 'custom_device', 'cam')?.data).toEqual({ ...TYPE, name: 'Edited' });

  });

  it('refused for a confirmed re-creation the listing showed no deletion of: tried once more lifting it', async () => {
    const backend = new FakeLibraryBackend();
    const inserts: Array<{ lift: boolean }> = [];
    // A backend whose tombstones cannot be read: the listing never shows a deletion.
    const transport = watched(backend, {}, inserts);
    const fetchScope = transport.fetchScope;
    transport.fetchScope = async (scope) => ({ ...(await fetchScope(scope)), tombstones: [] });
    const { engine } = await syncedEngine(backend, { transport });
    backend.writeDirect(SCOPE, 'custom_device', 'cam', TYPE);
    await engine.sync();
    engine.put('custom_device', 'cam', { ...TYPE, name: 'Edited' });
    backend.writeDirect(SCOPE, 'custom_device', 'cam', null);
    await engine.sync();
    engine.resolveConflict('custom_device', 'cam', 'local');
    await engine.sync();
    expect(inserts).toEqual([{ lift: false }, { lift: true }]);
    expect(entryOf(engine)).toMatchObject({ state: 'synced', data: { ...TYPE, name: 'Edited' } });
  });
});
