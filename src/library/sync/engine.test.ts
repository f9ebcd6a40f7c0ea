import { afterEach, describe, expect, it, vi } from 'vitest';
import type { DeviceLibraryTransport } from './deviceLibraryService';
import { MemoryLibraryStorage } from './localRecords';
import { FakeLibraryBackend, makeEngine, SCOPE, syncedEngine } from './testing/engineHarness';

const TYPE = { id: 'cam', name: 'Camera' };

/** A transport counting the calls of each operation. */
function counted(transport: DeviceLibraryTransport) {
  const calls: Record<string, number> = {};
  const wrapped = { ...transport } as DeviceLibraryTransport;
  for (const name of Object.keys(transport) as Array<keyof DeviceLibraryTransport>) {
    if (typeof transport[name] !== 'function') continue;
    (wrapped as unknown as Record<string, unknown>)[name] = (...args: unknown[]) => {
      calls[name] = (calls[name] ?? 0) + 1;
      return (transport[name] as (...a: unknown[]) => unknown)(...args);
    };
  }
  return { transport: wrapped, calls };
}

afterEach(() => vi.useRealTimers());

describe('local changes', () => {
  it('an entry edited back to the cloud value is synced again and sends nothing', async () => {
    const backend = new FakeLibraryBackend();
    backend.writeDirect(SCOPE, 'custom_device', 'cam', TYPE);
    const { transport, calls } = counted(backend.connect('user-1'));
    const { engine } = await syncedEngine(backend, { transport });
    engine.put('custom_device', 'cam', { ...TYPE, name: 'Other' });
    expect(engine.status().pending.modified).toBe(1);
    engine.put('custom_device', 'cam', { name: 'Camera', id: 'cam' });
    expect(engine.status().pending).toEqual({ new: 0, modified: 0, deleted: 0 });
    await engine.sync();
    expect(calls.updateEntry ?? 0).toBe(0);
  });

  it('an entry never sent is removed without a call and kept in the archive', async () => {
    const backend = new FakeLibraryBackend();
    const { transport, calls } = counted(backend.connect('user-1'));
    const { engine } = await syncedEngine(backend, { transport });
    engine.put('custom_device', 'cam', TYPE);
    engine.remove('custom_device', 'cam');
    await engine.sync();
    expect([calls.insertEntry ?? 0, calls.removeEntry ?? 0]).toEqual([0, 0]);
    expect(engine.get('custom_device', 'cam')).toBeNull();
    expect(engine.getArchive()).toEqual([{ kind: 'custom_device', id: 'cam', data: TYPE, reason: 'reset', scope: SCOPE, at: expect.any(Number) }]);
  });

  it('refuses invalid entries and scopes with their log lines', () => {
    const { engine, log } = makeEngine();
    expect(engine.put('gadget', 'x', {})).toBe(false);
    expect(engine.put('custom_device', '__proto__', {})).toBe(false);
    expect(engine.put('custom_device', 'x', [1])).toBe(false);
    expect(engine.putManyIn('acct:someone', [{ kind: 'custom_device', id: 'x', data: {} }])).toBe(0);
    expect(log.warn.mock.calls.map((c) => c[0])).toEqual([
      '[librarySync] put ignored: invalid entry gadget/x',
      '[librarySync] put ignored: invalid entry custom_device/__proto__',
      '[librarySync] put ignored: invalid entry custom_device/x',
      '[librarySync] putManyIn ignored: invalid scope acct:someone',
    ]);
  });

  it('keeps a change it cannot store for this session and says so until a write gets through', () => {
    const storage = new MemoryLibraryStorage();
    const { engine, log } = makeEngine({ storage });
    engine.setScope(SCOPE);
    const setItem = storage.setItem.bind(storage);
    storage.setItem = () => {
      throw new DOMException('full', 'QuotaExceededError');
    };
    engine.put('custom_device', 'cam', TYPE);
    expect(engine.get('custom_device', 'cam')).toEqual(TYPE);
    expect(engine.status().persistError).toEqual({ at: expect.any(Number), message: 'full' });
    expect(log.warn).toHaveBeenCalledWith('[librarySync] persist failed (storage full/unavailable) — changes still apply for this session');
    storage.setItem = setItem;
    engine.put('custom_device', 'cam', { ...TYPE, name: 'Two' });
    expect(engine.status().persistError).toBeNull();
    expect(makeEngine({ storage }).engine.get('custom_device', 'cam')).toEqual({ ...TYPE, name: 'Two' });
  });
});

describe('syncing', () => {
  it('runs one pass at a time and one more for the calls made meanwhile', async () => {
    const backend = new FakeLibraryBackend();
    const { transport, calls } = counted(backend.connect('user-1'));
    const { engine } = await syncedEngine(backend, { transport });
    const before = calls.fetchScope;
    const first = engine.sync();
    const second = engine.sync();
    const third = engine.sync();
    expect(second).toBe(first);
    expect(third).toBe(first);
    await first;
    expect(calls.fetchScope - before).toBe(2);
  });

  it('a backup value equal to a version the cloud deleted waits for a choice instead of coming back', async () => {
    const backend = new FakeLibraryBackend();
    backend.writeDirect(SCOPE, 'custom_device', 'cam', TYPE);
    backend.writeDirect(SCOPE, 'custom_device', 'cam', null);
    const { engine } = await syncedEngine(backend);
    expect(engine.isKnownDeleted('custom_device', 'cam', { name: 'Camera', id: 'cam' })).toBe(true);
    engine.putMany([{ kind: 'custom_device', id: 'cam', data: TYPE }]);
    await engine.sync();
    expect(engine.status().conflicts).toMatchObject([{ id: 'cam', type: 'recreate_vs_deleted', remote: null }]);
    expect(backend.rowOf(SCOPE, 'custom_device', 'cam')).toBeNull();
    engine.resolveConflict('custom_device', 'cam', 'remote');
    expect(engine.get('custom_device', 'cam')).toBeNull();
    expect(engine.getArchive()[0]).toMatchObject({ id: 'cam', reason: 'conflict_discarded_local' });
  });

  it('checks known rows missing from a listing 200 per round, leaving the rest for later rounds', async () => {
    const backend = new FakeLibraryBackend();
    for (let i = 0; i < 250; i += 1) backend.writeDirect(SCOPE, 'custom_device', `t${String(i).padStart(3, '0')}`, { n: i });
    const { transport, calls } = counted(backend.connect('user-1'));
    const { engine } = await syncedEngine(backend, { transport });
    // From now on the listing comes back empty, as if cut short, while the rows are all still there.
    transport.fetchScope = async () => ({ rows: [], tombstones: [] });
    engine.put('custom_device', 'extra', { n: -1 });
    calls.fetchEntry = 0;
    await engine.sync();
    // Round one: 200 checked and found, the push of the new entry settles the pass.
    expect(calls.fetchEntry).toBe(200);
    expect(engine.list('custom_device')).toHaveLength(251);
    calls.fetchEntry = 0;
    await engine.sync();
    expect(calls.fetchEntry).toBe(200);
  });

  it('gives up after four rounds of a cloud that keeps changing, and says so', async () => {
    const backend = new FakeLibraryBackend();
    backend.writeDirect(SCOPE, 'custom_device', 'cam', TYPE);
    const inner = backend.connect('user-1');
    const { engine } = await syncedEngine(backend, { transport: inner });
    engine.put('custom_device', 'cam', { ...TYPE, name: 'Mine' });
    // Another writer stores the same value again right after every listing: each update is stale.
    const fetchScope = inner.fetchScope;
    inner.fetchScope = async (scope) => {
      const listing = await fetchScope(scope);
      backend.writeDirect(SCOPE, 'custom_device', 'cam', TYPE);
      return listing;
    };
    const result = await engine.sync();
    expect(result).toEqual({ skipped: false, settled: false, error: { code: 'unsettled', message: 'Il cloud ha continuato a cambiare durante la sincronizzazione: verrà ritentata.' } });
    expect(engine.status().lastError?.code).toBe('unsettled');
    expect(engine.status().pending.modified).toBe(1);
  });

  it('a backend that does not answer fails the pass after 30 s as a network failure', async () => {
    vi.useFakeTimers();
    const backend = new FakeLibraryBackend();
    const silent = { ...backend.connect('user-1'), fetchScope: () => new Promise<never>(() => undefined) };
    const { engine, log } = makeEngine({ transport: silent });
    engine.putManyIn(SCOPE, [{ kind: 'custom_device', id: 'cam', data: TYPE }]);
    engine.setScope(SCOPE);
    await vi.advanceTimersByTimeAsync(29_999);
    expect(engine.status().lastError).toBeNull();
    await vi.advanceTimersByTimeAsync(1);
    expect(engine.status().lastError).toMatchObject({ code: 'network', message: 'The cloud did not answer in time.' });
    expect(log.warn).toHaveBeenCalledWith('[librarySync] sync failed, staying on local state', expect.anything());
    expect(engine.status().pending.new).toBe(1);
  });

  it('syncs 400 ms after the last local change while a scope is set, and not without one', async () => {
    vi.useFakeTimers();
    const backend = new FakeLibraryBackend();
    const { transport, calls } = counted(backend.connect('user-1'));
    const { engine } = makeEngine({ transport });
    engine.put('custom_device', 'a', TYPE);
    await vi.advanceTimersByTimeAsync(1_000);
    expect(calls.fetchScope ?? 0).toBe(0);
    engine.setScope(SCOPE);
    await vi.advanceTimersByTimeAsync(0);
    const afterScope = calls.fetchScope;
    engine.put('custom_device', 'b', TYPE);
    await vi.advanceTimersByTimeAsync(300);
    engine.put('custom_device', 'c', TYPE);
    await vi.advanceTimersByTimeAsync(399);
    expect(calls.fetchScope).toBe(afterScope);
    await vi.advanceTimersByTimeAsync(1);
    expect(calls.fetchScope).toBe(afterScope + 1);
    engine.setScope(null);
    engine.put('custom_device', 'd', TYPE);
    await vi.advanceTimersByTimeAsync(1_000);
    expect(calls.fetchScope).toBe(afterScope + 1);
    expect(engine.getScope()).toBe(SCOPE);
  });
});

describe('unassigned entries and failed ones', () => {
  it('keeps writes without a scope aside, shows them, and compares them with the scope once synced', async () => {
    const backend = new FakeLibraryBackend();
    backend.writeDirect(SCOPE, 'custom_device', 'same', { v: 1 });
    backend.writeDirect(SCOPE, 'custom_device', 'differs', { v: 1 });
    backend.writeDirect(SCOPE, 'custom_device', 'gone', { v: 1 });
    backend.writeDirect(SCOPE, 'custom_device', 'gone', null);
    const { engine } = makeEngine({ transport: backend.connect('user-1') });
    for (const [id, data] of [['same', { v: 1 }], ['differs', { v: 2 }], ['gone', { v: 1 }], ['free', { v: 3 }]] as const) engine.put('custom_device', id, data);
    expect(engine.list('custom_device').map((item) => item.id)).toEqual(['same', 'differs', 'gone', 'free']);
    expect(engine.status().unassigned.every((u) => u.origin === 'no-scope')).toBe(true);

    engine.setScope(SCOPE);
    await engine.sync();
    expect(engine.status().unassigned.map((u) => [u.id, u.flag ?? null])).toEqual([
      ['differs', { differsFrom: SCOPE }],
      ['gone', { staleDeleted: SCOPE }],
      ['free', null],
    ]);
    expect(engine.get('custom_device', 'gone')).toBeNull();
    expect(engine.get('custom_device', 'differs')).toEqual({ v: 1 });
    expect(engine.assignAllUnassigned()).toBe(1);
    expect(engine.assignUnassigned('custom_device', 'differs')).toBe(true);
    expect(engine.getArchive()).toMatchObject([{ id: 'differs', data: { v: 1 }, reason: 'replaced_by_assign' }]);
    expect(engine.discardUnassigned('custom_device', 'gone')).toBe(true);
    await engine.sync();
    expect([backend.rowOf(SCOPE, 'custom_device', 'free')?.data, backend.rowOf(SCOPE, 'custom_device', 'differs')?.data]).toEqual([{ v: 3 }, { v: 2 }]);
    expect(engine.status().unassigned).toEqual([]);
  });

  it('discarding a failed change returns to the cloud value, or drops a new entry', async () => {
    const backend = new FakeLibraryBackend();
    backend.writeDirect(SCOPE, 'custom_device', 'known', { v: 1 });
    const { engine } = await syncedEngine(backend);
    engine.put('custom_device', 'known', { v: 2 });
    engine.put('custom_device', 'fresh', { v: 3 });
    backend.nextFailures.push({ op: 'updateEntry', code: '23514', message: 'check violation' }, { op: 'insertEntry', code: '22001', message: 'too long' });
    await engine.sync();
    expect(engine.status().failed.map((f) => [f.id, f.code])).toEqual([['known', '23514'], ['fresh', '22001']]);
    expect(engine.discardFailed('custom_device', 'known')).toBe(true);
    expect(engine.discardFailed('custom_device', 'fresh')).toBe(true);
    expect([engine.get('custom_device', 'known'), engine.get('custom_device', 'fresh')]).toEqual([{ v: 1 }, null]);
    expect(engine.getArchive().map((r) => [r.id, r.reason])).toEqual([['fresh', 'discarded'], ['known', 'discarded']]);
    expect(engine.status()).toMatchObject({ failed: [], pending: { new: 0, modified: 0, deleted: 0 } });
  });
});
