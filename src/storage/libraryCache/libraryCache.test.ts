// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { IDBObjectStore } from 'fake-indexeddb';
import { freshStorageEnvironment, MemoryStorage } from '../testing/storageTestEnv';
import { sha256Hex } from '../bytes';
import { createLibraryCache, openLibraryCache, resetLibraryCacheForTests, type LibraryCache } from '.';
import type { ChannelLike, LibraryCacheRow, LockFacility } from './constants';

const KEY = 'quorl-library-v2:user:u1:scope:acct:u1';
const serialLocks = (): LockFacility => {
  let chain: Promise<unknown> = Promise.resolve();
  return {
    request<T>(_name: string, callback: () => Promise<T>) {
      const run = chain.then(callback, callback);
      chain = run.catch(() => undefined);
      return run;
    },
  };
};

async function rawDb(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('quorl-library-cache', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('kv', { keyPath: 'key' });
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function seed(rows: LibraryCacheRow[]): Promise<void> {
  const db = await rawDb();
  await new Promise<void>((resolve) => {
    const tx = db.transaction('kv', 'readwrite');
    for (const row of rows) tx.objectStore('kv').put(row);
    tx.oncomplete = () => resolve();
  });
  db.close();
}

async function allRows(): Promise<Record<string, string>> {
  const db = await rawDb();
  const rows = await new Promise<LibraryCacheRow[]>((resolve) => {
    const request = db.transaction('kv').objectStore('kv').getAll();
    request.onsuccess = () => resolve(request.result);
  });
  db.close();
  return Object.fromEntries(rows.map((row) => [row.key.replace(/recovery:.*/, 'recovery:'), row.value]));
}

let local: MemoryStorage;
const opened: LibraryCache[] = [];
const open = async (withLocks = true) => {
  const cache = await createLibraryCache({ indexedDB, localStorage: local, locks: withLocks ? serialLocks() : null });
  opened.push(cache);
  return cache;
};

beforeEach(() => {
  ({ localStorage: local } = freshStorageEnvironment());
});
afterEach(() => {
  for (const cache of opened.splice(0)) cache.close();
});

describe('moving library texts out of local storage', () => {
  const NEW = '{"v":2}';
  const OLD = '{"v":1}';

  it.each([
    ['a text equal to the stored value', OLD, OLD, {}, OLD],
    ['a text that is not JSON', 'not json', OLD, { 'quorl-library-recovery:': JSON.stringify({ key: KEY, raw: 'not json' }) }, OLD],
    ['a newer JSON text', NEW, OLD, { 'quorl-library-recovery:': JSON.stringify({ key: KEY, previous: OLD }) }, NEW],
    ['a text for a new key', NEW, undefined, {}, NEW],
  ])('settles %s without losing either side', async (_case, localText, stored, extraRows, kept) => {
    if (stored !== undefined) await seed([{ key: KEY, value: stored }]);
    local.setItem(KEY, localText);
    local.setItem('unrelated', 'stays');
    const cache = await open();
    expect(cache.getItem(KEY)).toBe(kept);
    expect(local.getItem(KEY)).toBeNull();
    expect(local.getItem('unrelated')).toBe('stays');
    expect(await allRows()).toEqual({ [KEY]: kept, ...extraRows });
    expect(cache.migration).toEqual({ moved: 1, changed: kept !== stored ? 1 : 0 });
  });

  it('never takes again a text whose digest is the consumed marker', async () => {
    const stale = '{"v":0}';
    await seed([
      { key: KEY, value: '{"v":5}' },
      { key: `quorl-library-consumed:${KEY}`, value: await sha256Hex(stale) },
    ]);
    local.setItem(KEY, stale);
    const cache = await open();
    expect(cache.getItem(KEY)).toBe('{"v":5}');
    expect(local.getItem(KEY)).toBeNull();
  });

  it('does not take a text again when it could not be removed from local storage', async () => {
    local.setItem(KEY, '{"v":1}');
    const removeItem = local.removeItem.bind(local);
    local.removeItem = () => undefined;
    const first = await open();
    first.setItem(KEY, '{"v":2}');
    await first.whenIdle();
    first.close();
    opened.splice(0);
    local.removeItem = removeItem;

    const second = await open();
    expect(second.getItem(KEY)).toBe('{"v":2}');
    expect(local.getItem(KEY)).toBeNull();
  });

  it('still migrates without the cross-tab lock, leaving the markers in place', async () => {
    local.setItem(KEY, '{"v":1}');
    const cache = await open(false);
    expect(cache.getItem(KEY)).toBe('{"v":1}');
    expect(local.getItem(KEY)).toBeNull();
    expect(await allRows()).toEqual({ [KEY]: '{"v":1}', [`quorl-library-consumed:${KEY}`]: await sha256Hex('{"v":1}') });
  });
});

describe('writing behind', () => {
  it('answers like web storage at once and persists in the background', async () => {
    const cache = await open();
    cache.setItem(`${KEY}:b`, 'b');
    cache.setItem(`${KEY}:a`, 1 as unknown as string);
    cache.setItem(`${KEY}:c`, 'c');
    cache.removeItem(`${KEY}:b`);
    expect([cache.length, cache.key(0), cache.key(1), cache.key(2)]).toEqual([2, `${KEY}:a`, `${KEY}:c`, null]);
    expect(cache.getItem(`${KEY}:a`)).toBe('1');
    await cache.whenIdle();
    expect(await allRows()).toEqual({ [`${KEY}:a`]: '1', [`${KEY}:c`]: 'c' });
  });

  it('keeps a value the database refuses, throws on the next write and still reports idle', async () => {
    const cache = await open();
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('full', 'QuotaExceededError');
    };
    const statuses: Array<string | null> = [];
    cache.onStatus((error) => statuses.push(error ? error.name : null));
    try {
      cache.setItem(KEY, 'one');
      await cache.whenIdle();
      expect(cache.getItem(KEY)).toBe('one');
      expect(() => cache.setItem(KEY, 'two')).toThrow('full');
      expect(cache.getItem(KEY)).toBe('two');
      await cache.whenIdle();
    } finally {
      IDBObjectStore.prototype.put = put;
    }
    // The failure is still the last word until a write gets through, which this one does.
    const recovered = new Promise((resolve) => cache.onStatus(resolve));
    expect(() => cache.setItem(`${KEY}:x`, 'three')).toThrow('full');
    expect(await recovered).toBeNull();
    expect(cache.lastError()).toBeNull();
    expect(statuses).toEqual(['QuotaExceededError', null]);
    expect(await allRows()).toEqual({ [KEY]: 'two', [`${KEY}:x`]: 'three' });
  });

  it('tells the other tabs, which reload the written keys', async () => {
    const channels = new Map<string, Set<ChannelLike>>();
    const openChannel = (name: string): ChannelLike => {
      const peers = channels.get(name) ?? new Set<ChannelLike>();
      channels.set(name, peers);
      const channel: ChannelLike = {
        onmessage: null,
        postMessage: (data) => {
          for (const peer of peers) if (peer !== channel) setTimeout(() => peer.onmessage?.({ data }), 0);
        },
        close: () => peers.delete(channel),
      };
      peers.add(channel);
      return channel;
    };
    const first = await createLibraryCache({ indexedDB, openChannel });
    const second = await createLibraryCache({ indexedDB, openChannel });
    opened.push(first, second);
    const heard = new Promise<string[]>((resolve) => second.subscribeExternal(resolve));
    first.setItem(KEY, 'from the first tab');
    expect(await heard).toEqual([KEY]);
    expect(second.getItem(KEY)).toBe('from the first tab');
  });
});

describe('opening', () => {
  afterEach(() => resetLibraryCacheForTests());

  it('gives up after the time limit and tries again at the next call', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const silent = { open: () => ({}) } as unknown as IDBFactory;
    const attempt = openLibraryCache({ indexedDB: silent, localStorage: local, locks: null, openChannel: null });
    await vi.advanceTimersByTimeAsync(8_000);
    expect(await attempt).toBeNull();
    expect(warn).toHaveBeenCalledWith('[library] IndexedDB cache unavailable, using localStorage', new Error('IndexedDB did not answer in time'));
    vi.useRealTimers();
    warn.mockRestore();
    const platform = { indexedDB, localStorage: local, locks: null, openChannel: null };
    const [cache, sameCache] = await Promise.all([openLibraryCache(platform), openLibraryCache(platform)]);
    expect(cache).not.toBeNull();
    expect(sameCache).toBe(cache);
    expect(await openLibraryCache()).toBe(cache);
  });
});
