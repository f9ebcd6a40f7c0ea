import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLocalDataOwner } from '../../storage/localDataOwner';
import { librarySync, listLibraryEntries, resetLibrarySyncForTests } from './librarySync';
import { MemoryLibraryStorage } from './localRecords';
import { installLibraryPageHooks } from './pageHooks';
import { FakeLibraryBackend, SCOPE } from './testing/engineHarness';

// The facade the front end uses: one library per local data owner, rebuilt when the owner changes,
// and the page events it listens to.
const OWNER = '11111111-1111-4111-8111-111111111111';
const OTHER = '33333333-3333-4333-8333-333333333333';

let storages: Map<string | null, MemoryLibraryStorage>;
const storageOf = (owner: string | null) => {
  const storage = storages.get(owner) ?? new MemoryLibraryStorage();
  storages.set(owner, storage);
  return storage;
};

beforeEach(() => {
  storages = new Map();
  // The owner is set over a throw-away storage: each test then starts the facade on its own.
  resetLibrarySyncForTests({ storageFor: () => new MemoryLibraryStorage() });
  setLocalDataOwner(OWNER);
});
afterEach(() => {
  setLocalDataOwner(null);
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('the library facade', () => {
  it('follows the local data owner: its own records, subscribers kept, a version that never repeats', () => {
    resetLibrarySyncForTests({ storageFor: storageOf });
    librarySync.setScope(SCOPE);
    librarySync.put('custom_device', 'cam', { name: 'Camera' });
    const heard = vi.fn();
    const stop = librarySync.subscribe(heard);
    const before = librarySync.getVersion();

    setLocalDataOwner(OTHER);
    expect(heard).toHaveBeenCalled();
    expect(librarySync.getVersion()).toBeGreaterThan(before + 999_000);
    expect(librarySync.get('custom_device', 'cam')).toBeNull();
    expect(storageOf(OWNER).getItem(`quorl-library-v2:user:${OWNER}:scope:${SCOPE}`)).toContain('Camera');

    // Back to the first account: its library, and its last scope, from its records.
    setLocalDataOwner(OWNER);
    expect(librarySync.getScope()).toBe(SCOPE);
    expect(librarySync.get('custom_device', 'cam')).toEqual({ name: 'Camera' });

    stop();
  });

  it('signed out, keeps writes in memory only', () => {
    setLocalDataOwner(null);
    window.localStorage.clear();
    resetLibrarySyncForTests();
    librarySync.setScope(SCOPE);
    expect(librarySync.put('custom_device', 'tmp', { name: 'Temp' })).toBe(true);
    expect(librarySync.get('custom_device', 'tmp')).toEqual({ name: 'Temp' });
    expect(Object.keys(window.localStorage).filter((key) => key.startsWith('quorl-library'))).toEqual([]);
    // Signing in starts from that account's records, without the signed-out write.
    setLocalDataOwner(OWNER);
    expect(librarySync.get('custom_device', 'tmp')).toBeNull();
    window.localStorage.clear();
  });

  it('moves an account library kept under the old shared key once', () => {
    const storage = storageOf(OWNER);
    const old = JSON.stringify({ v: 2, scope: `acct:${OWNER}`, entries: [{ k: 'custom_device', i: 'old', s: 'new', at: 1, d: { name: 'Old' }, o: 'edit' }], deleted: {} });
    storage.setItem(`quorl-library-v2:scope:acct:${OWNER}`, old);
    resetLibrarySyncForTests({ storageFor: storageOf });
    expect(storage.getItem(`quorl-library-v2:user:${OWNER}:scope:acct:${OWNER}`)).toBe(old);
    expect(storage.getItem(`quorl-library-v2:user:${OWNER}:shared-adopted`)).toMatch(/^\d{4}-/);

    // Once adopted, a later shared record is left alone.
    storage.setItem(`quorl-library-v2:user:${OWNER}:scope:acct:${OWNER}`, '{}');
    resetLibrarySyncForTests({ storageFor: storageOf });
    expect(storage.getItem(`quorl-library-v2:user:${OWNER}:scope:acct:${OWNER}`)).toBe('{}');
  });

  it('lists the same array while ids and data objects stay the same', () => {
    resetLibrarySyncForTests({ storageFor: storageOf });
    librarySync.setScope(SCOPE);
    librarySync.put('custom_device', 'cam', { name: 'Camera' });
    const first = listLibraryEntries('custom_device');
    librarySync.put('port_type_override', 'hdmi', { color: '#000000' });
    expect(listLibraryEntries('custom_device')).toBe(first);
    librarySync.put('custom_device', 'cam', { name: 'Camera 2' });
    expect(listLibraryEntries('custom_device')).not.toBe(first);
    expect(listLibraryEntries('custom_device')).toEqual([{ id: 'cam', data: { name: 'Camera 2' } }]);
  });
});

describe('page events', () => {
  it('syncs when back online or in view at most once per 15 s, and reloads on another window’s writes', async () => {
    vi.useFakeTimers();
    const backend = new FakeLibraryBackend();
    const transport = backend.connect(OWNER);
    const fetches = vi.spyOn(transport, 'fetchScope');
    resetLibrarySyncForTests({ storageFor: storageOf, transport });
    librarySync.setScope(SCOPE);
    await vi.runAllTimersAsync();
    const cacheListeners: { external?: () => void; status?: (error: Error | null) => void } = {};
    const cache = {
      subscribeExternal: (listener: () => void) => ((cacheListeners.external = listener), () => undefined),
      onStatus: (listener: (error: Error | null) => void) => ((cacheListeners.status = listener), () => undefined),
    };
    const stop = installLibraryPageHooks(window, cache as never);
    const passes = () => fetches.mock.calls.length;
    const start = passes();

    window.dispatchEvent(new Event('online'));
    document.dispatchEvent(new Event('visibilitychange'));
    await vi.advanceTimersByTimeAsync(10);
    expect(passes()).toBe(start + 1);
    await vi.advanceTimersByTimeAsync(15_000);
    window.dispatchEvent(new Event('online'));
    await vi.advanceTimersByTimeAsync(10);
    expect(passes()).toBe(start + 2);

    // Another window stored an entry: a storage event of the library's keys reloads it, others do not.
    const other = `quorl-library-v2:user:${OWNER}:scope:${SCOPE}`;
    const record = JSON.stringify({ v: 2, scope: SCOPE, entries: [{ k: 'custom_device', i: 'mic', s: 'new', at: Date.now() + 1, d: { name: 'Mic' }, o: 'edit' }], deleted: {} });
    storageOf(OWNER).setItem(other, record);
    window.dispatchEvent(new StorageEvent('storage', { key: 'unrelated' }));
    expect(librarySync.get('custom_device', 'mic')).toBeNull();
    window.dispatchEvent(new StorageEvent('storage', { key: other }));
    expect(librarySync.get('custom_device', 'mic')).toEqual({ name: 'Mic' });

    // The cache's notices: another tab's writes reload; a storage failure shows until it clears.
    const withSpeaker = JSON.parse(record) as { entries: Array<Record<string, unknown>> };
    withSpeaker.entries.push({ k: 'custom_device', i: 'speaker', s: 'new', at: Date.now() + 2, d: { name: 'Speaker' }, o: 'edit' });
    storageOf(OWNER).setItem(other, JSON.stringify(withSpeaker));
    cacheListeners.external?.();
    expect(librarySync.get('custom_device', 'speaker')).toEqual({ name: 'Speaker' });
    cacheListeners.status?.(new Error('full'));
    expect(librarySync.status().persistError?.message).toBe('full');
    cacheListeners.status?.(null);
    expect(librarySync.status().persistError).toBeNull();
    stop();
    window.dispatchEvent(new Event('online'));
    await vi.advanceTimersByTimeAsync(15_010);
    expect(passes()).toBe(start + 2);
  });
});
