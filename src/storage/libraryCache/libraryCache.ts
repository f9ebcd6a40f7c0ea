// The device library cache: a synchronous key-value store over the library's texts whose writes
// go to IndexedDB behind the caller's back and are announced to the other tabs.
import { requestResult, runTransaction } from '../idb';
import { pageLocalStorage } from '../webStorage';
import { sourceText } from '../../i18n/sourceText';
import {
  CANCEL_POLL_MS,
  CONSUMED_PREFIX,
  KV_STORE,
  LIBRARY_CACHE_DB,
  LIBRARY_CHANNEL,
  MIGRATION_LOCK,
  OPEN_TIMEOUT_MS,
  RECOVERY_PREFIX,
  consumedKey,
  isLibraryKey,
  type ChannelLike,
  type LibraryCachePlatform,
  type LibraryCacheRow,
  type LockFacility,
} from './constants';
import { migrateInTransaction, readLocalLibraryTexts, type LocalLibraryText } from './migration';

export interface MigrationResult {
  moved: number;
  changed: number;
}

interface Cancellation {
  cancelled: boolean;
}

const giveUpUnless = (cancel: Cancellation, message: string) => {
  if (cancel.cancelled) throw new Error(message);
};

function openKvDatabase(factory: IDBFactory): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    let request: IDBOpenDBRequest;
    try {
      request = factory.open(LIBRARY_CACHE_DB, 1);
    } catch {
      reject(new Error('IndexedDB open failed'));
      return;
    }
    request.onupgradeneeded = () => {
      if (!request.result.objectStoreNames.contains(KV_STORE)) request.result.createObjectStore(KV_STORE, { keyPath: 'key' });
    };
    request.onsuccess = () => {
      // A device data removal in another tab must not stay blocked by this connection.
      request.result.onversionchange = () => request.result.close();
      resolve(request.result);
    };
    request.onerror = () => reject(new Error('IndexedDB open failed'));
    request.onblocked = () => reject(new Error('IndexedDB open blocked'));
  });
}

export class LibraryCache {
  private readonly live = new Map<string, string>();
  private readonly pending = new Map<string, string | null>();
  private readonly versions = new Map<string, number>();
  private flushing: Promise<void> | null = null;
  private keyList: string[] | null = null;
  private requestedDuringFlush = false;
  private writeError: Error | null = null;
  private idleWaiters: Array<() => void> = [];
  private readonly statusListeners = new Set<(error: Error | null) => void>();
  private readonly externalListeners = new Set<(keys: string[]) => void>();
  private channel: ChannelLike | null = null;
  migration: MigrationResult = { moved: 0, changed: 0 };

  constructor(
    private readonly db: IDBDatabase,
    private readonly local: Storage | null,
    private readonly locks: LockFacility | null,
    openChannel: ((name: string) => ChannelLike) | null,
  ) {
    if (openChannel) {
      try {
        this.channel = openChannel(LIBRARY_CHANNEL);
        this.channel.onmessage = (event) => void this.receive(event.data);
      } catch {
        this.channel = null;
      }
    }
  }

  get length(): number {
    return this.live.size;
  }

  key(index: number): string | null {
    // Callers walk the keys by index, so the key list is kept until the next change.
    this.keyList ??= [...this.live.keys()];
    return this.keyList[index] ?? null;
  }

  getItem(key: string): string | null {
    return this.live.has(key) ? (this.live.get(key) as string) : null;
  }

  setItem(key: string, value: unknown): void {
    this.queue(key, String(value));
    if (this.writeError) throw this.writeError;
  }

  removeItem(key: string): void {
    this.queue(key, null);
  }

  whenIdle(): Promise<void> {
    if ((!this.flushing && this.pending.size === 0) || this.writeError) return Promise.resolve();
    return new Promise((resolve) => this.idleWaiters.push(resolve));
  }

  subscribeExternal(listener: (keys: string[]) => void): () => void {
    this.externalListeners.add(listener);
    return () => this.externalListeners.delete(listener);
  }

  onStatus(listener: (error: Error | null) => void): () => void {
    this.statusListeners.add(listener);
    return () => this.statusListeners.delete(listener);
  }

  lastError(): Error | null {
    return this.writeError;
  }

  async recoveries(): Promise<Array<{ id: string; key: string; raw?: string; previous?: string }>> {
    const rows = await this.readRowsWithPrefix(RECOVERY_PREFIX);
    return rows.map((row) => ({ id: row.key, ...(JSON.parse(row.value) as { key: string }) }));
  }

  close(): void {
    this.channel?.close();
    this.channel = null;
    this.db.close();
  }

  /** Fills the live map from the stored rows; returns the library keys that carry consumed markers. */
  loadRows(rows: ReadonlyArray<LibraryCacheRow>): Set<string> {
    const marked = new Set<string>();
    for (const row of rows) {
      if (isLibraryKey(row.key) && typeof row.value === 'string') this.setLive(row.key, row.value);
      else if (row.key.startsWith(CONSUMED_PREFIX)) marked.add(row.key.slice(CONSUMED_PREFIX.length));
    }
    return marked;
  }

  applyMigrated(key: string, value: string | null): void {
    this.setLive(key, value);
  }

  private setLive(key: string, value: string | null): void {
    if (value === null) this.live.delete(key);
    else this.live.set(key, value);
    this.keyList = null;
  }

  broadcast(keys: string[]): void {
    if (keys.length === 0) return;
    try {
      this.channel?.postMessage({ keys });
    } catch {
      /* other tabs catch up at their next start */
    }
  }

  private queue(key: string, value: string | null): void {
    this.setLive(key, value);
    this.pending.set(key, value);
    this.versions.set(key, (this.versions.get(key) ?? 0) + 1);
    if (this.flushing) this.requestedDuringFlush = true;
    else this.startFlush();
  }

  private startFlush(): void {
    this.requestedDuringFlush = false;
    this.flushing = this.flush().finally(() => {
      this.flushing = null;
      // After a failure only a new write request tries again, even one made while this flush ran.
      if (this.pending.size > 0 && (!this.writeError || this.requestedDuringFlush)) this.startFlush();
      else this.releaseIdle();
    });
  }

  private releaseIdle(): void {
    const waiters = this.idleWaiters;
    this.idleWaiters = [];
    for (const resolve of waiters) resolve();
  }

  private setWriteError(error: Error | null): void {
    const flipped = (error === null) !== (this.writeError === null);
    this.writeError = error;
    if (flipped) for (const listener of [...this.statusListeners]) listener(error);
  }

  private async flush(): Promise<void> {
    const taken = new Map(this.pending);
    const takenVersions = new Map([...taken.keys()].map((key) => [key, this.versions.get(key)]));
    this.pending.clear();
    const dropStaleMarkers = this.locks !== null && this.local !== null;
    try {
      await runTransaction(
        this.db,
        KV_STORE,
        'readwrite',
        async (tx) => {
          const store = tx.objectStore(KV_STORE);
          const writes = [...taken].map(([key, value]) =>
            requestResult((value === null ? store.delete(key) : store.put({ key, value })) as IDBRequest<unknown>),
          );
          if (dropStaleMarkers) {
            const markerKeys = await requestResult(store.getAllKeys(prefixRange(CONSUMED_PREFIX)));
            for (const markerKey of markerKeys.map(String)) {
              if (this.local?.getItem(markerKey.slice(CONSUMED_PREFIX.length)) === null) writes.push(requestResult(store.delete(markerKey)));
            }
          }
          await Promise.all(writes);
        },
        sourceText('Scrittura della libreria sul dispositivo annullata.'),
      );
      this.setWriteError(null);
      this.broadcast([...taken.keys()]);
    } catch (error) {
      for (const [key, value] of taken) {
        if (!this.pending.has(key) && this.versions.get(key) === takenVersions.get(key)) this.pending.set(key, value);
      }
      this.setWriteError(error instanceof Error ? error : new Error('IndexedDB write failed'));
    }
  }

  private async receive(data: unknown): Promise<void> {
    const keys = typeof data === 'object' && data !== null && Array.isArray((data as { keys?: unknown }).keys)
      ? ((data as { keys: unknown[] }).keys.filter(isLibraryKey) as string[])
      : [];
    const changed: string[] = [];
    for (const key of keys) {
      if (this.pending.has(key)) continue;
      const version = this.versions.get(key);
      let row: LibraryCacheRow | undefined;
      try {
        row = await runTransaction(this.db, KV_STORE, 'readonly', (tx) => requestResult(tx.objectStore(KV_STORE).get(key)));
      } catch {
        continue;
      }
      // A local write made while the row was read is newer than what the other tab wrote.
      if (this.versions.get(key) !== version || this.pending.has(key)) continue;
      const value = typeof row?.value === 'string' ? row.value : null;
      if (value === this.getItem(key)) continue;
      this.applyMigrated(key, value);
      changed.push(key);
    }
    if (changed.length > 0) for (const listener of [...this.externalListeners]) listener(changed);
  }

  async readRowsWithPrefix(prefix: string): Promise<LibraryCacheRow[]> {
    return runTransaction(this.db, KV_STORE, 'readonly', (tx) =>
      requestResult<LibraryCacheRow[]>(tx.objectStore(KV_STORE).getAll(prefixRange(prefix))),
    );
  }
}

const prefixRange = (prefix: string): IDBKeyRange => IDBKeyRange.bound(prefix, `${prefix}\uffff`);

async function loadAndMigrate(cache: LibraryCache, db: IDBDatabase, local: Storage | null, underLock: boolean, cancel: Cancellation): Promise<string[]> {
  giveUpUnless(cancel, 'IndexedDB open gave up');
  const rows = await runTransaction(db, KV_STORE, 'readonly', (tx) => requestResult<LibraryCacheRow[]>(tx.objectStore(KV_STORE).getAll()));
  giveUpUnless(cancel, 'IndexedDB read gave up');
  const previouslyMarked = cache.loadRows(rows);
  if (!local) return [];

  const texts = await readLocalLibraryTexts(local);
  const decisions = await runTransaction(db, KV_STORE, 'readwrite', (tx) => migrateInTransaction(tx, texts));
  if (decisions.size !== texts.length) throw new Error('IndexedDB migration incomplete');
  for (const [key, decision] of decisions) cache.applyMigrated(key, decision.value);
  const changed = [...decisions].filter(([, decision]) => decision.changed).map(([key]) => key);
  cache.migration = { moved: texts.length, changed: changed.length };
  giveUpUnless(cancel, 'IndexedDB migration gave up');

  const unchanged = (text: LocalLibraryText) => local.getItem(text.key) === text.text;
  if (!underLock) {
    for (const text of texts) if (unchanged(text)) removeLocal(local, text.key);
    return changed;
  }
  await cleanUpUnderLock(db, local, texts, previouslyMarked, unchanged);
  return changed;
}

function removeLocal(local: Storage, key: string): boolean {
  try {
    local.removeItem(key);
    return local.getItem(key) === null;
  } catch {
    return false;
  }
}

async function cleanUpUnderLock(
  db: IDBDatabase,
  local: Storage,
  texts: ReadonlyArray<LocalLibraryText>,
  previouslyMarked: ReadonlySet<string>,
  unchanged: (text: LocalLibraryText) => boolean,
): Promise<void> {
  const migrated = new Set(texts.map((text) => text.key));
  const staleMarkers = [
    ...texts.filter((text) => local.getItem(text.key) === null || unchanged(text)).map((text) => text.key),
    ...[...previouslyMarked].filter((key) => !migrated.has(key) && local.getItem(key) === null),
  ];
  if (staleMarkers.length > 0) {
    try {
      await runTransaction(db, KV_STORE, 'readwrite', async (tx) => {
        const store = tx.objectStore(KV_STORE);
        await Promise.all(staleMarkers.map((key) => requestResult(store.delete(consumedKey(key)))));
      });
    } catch {
      // The markers stay, so the local texts must stay too: removing them now could lose nothing,
      // but keeping both is what lets the next start decide the same way.
      return;
    }
  }
  const restoreMarkers: LocalLibraryText[] = [];
  for (const text of texts) {
    if (unchanged(text) && !removeLocal(local, text.key)) restoreMarkers.push(text);
  }
  if (restoreMarkers.length > 0) {
    await runTransaction(db, KV_STORE, 'readwrite', async (tx) => {
      const store = tx.objectStore(KV_STORE);
      await Promise.all(restoreMarkers.map((text) => requestResult(store.put({ key: consumedKey(text.key), value: text.digest }))));
    }).catch(() => undefined);
  }
}

function pollCancellation(cancel: Cancellation): { promise: Promise<never>; stop: () => void } {
  let timer: ReturnType<typeof setInterval> | null = null;
  const promise = new Promise<never>((_, reject) => {
    timer = setInterval(() => {
      if (cancel.cancelled) reject(new Error('IndexedDB migration gave up'));
    }, CANCEL_POLL_MS);
  });
  promise.catch(() => undefined);
  return { promise, stop: () => timer !== null && clearInterval(timer) };
}

/** Creates a cache without the page-wide memo (tests open two to play two tabs). */
export async function createLibraryCache(platform: LibraryCachePlatform, cancel: Cancellation = { cancelled: false }): Promise<LibraryCache> {
  const factory = platform.indexedDB;
  if (!factory) throw new Error('IndexedDB is not available');
  const db = await openKvDatabase(factory);
  const local = platform.localStorage ?? null;
  const locks = platform.locks ?? null;
  const cache = new LibraryCache(db, local, locks, platform.openChannel ?? null);
  try {
    let changed: string[];
    if (local && locks) {
      const poll = pollCancellation(cancel);
      try {
        changed = await locks.request(MIGRATION_LOCK, () => Promise.race([loadAndMigrate(cache, db, local, true, cancel), poll.promise]));
      } finally {
        poll.stop();
      }
    } else {
      changed = await loadAndMigrate(cache, db, local, false, cancel);
    }
    giveUpUnless(cancel, 'IndexedDB open gave up');
    cache.broadcast(changed);
    return cache;
  } catch (error) {
    cache.close();
    throw error;
  }
}

function pagePlatform(): LibraryCachePlatform {
  const nav = typeof navigator === 'undefined' ? undefined : (navigator as Navigator & { locks?: LockFacility });
  return {
    indexedDB: typeof indexedDB === 'undefined' ? null : indexedDB,
    localStorage: pageLocalStorage(),
    locks: nav?.locks ?? null,
    openChannel: typeof BroadcastChannel === 'undefined' ? null : (name) => new BroadcastChannel(name) as unknown as ChannelLike,
  };
}

let openCache: LibraryCache | null = null;
let opening: Promise<LibraryCache | null> | null = null;

/** Opens the page's library cache within the time limit; null (logged) when it cannot be opened. */
export function openLibraryCache(options: { timeoutMs?: number } & LibraryCachePlatform = {}): Promise<LibraryCache | null> {
  if (openCache) return Promise.resolve(openCache);
  // Callers during the opening share it; a failed opening is forgotten so the next call retries.
  if (!opening) opening = openWithin(options).finally(() => (opening = null));
  return opening;
}

async function openWithin(options: { timeoutMs?: number } & LibraryCachePlatform): Promise<LibraryCache | null> {
  const { timeoutMs = OPEN_TIMEOUT_MS, ...given } = options;
  const platform = { ...pagePlatform(), ...given };
  const cancel: Cancellation = { cancelled: false };
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<never>((_, reject) => {
    timer = setTimeout(() => {
      cancel.cancelled = true;
      reject(new Error('IndexedDB did not answer in time'));
    }, timeoutMs);
  });
  const creation = createLibraryCache(platform, cancel);
  // A creation that finishes after giving up closes what it opened.
  creation.then((cache) => cancel.cancelled && cache.close(), () => undefined);
  try {
    openCache = await Promise.race([creation, timeout]);
    return openCache;
  } catch (error) {
    console.warn('[library] IndexedDB cache unavailable, using localStorage', error);
    return null;
  } finally {
    clearTimeout(timer);
  }
}

export const getLibraryCache = (): LibraryCache | null => openCache;

/** For tests: forget the page's cache. */
export function resetLibraryCacheForTests(): void {
  openCache?.close();
  openCache = null;
  opening = null;
}
