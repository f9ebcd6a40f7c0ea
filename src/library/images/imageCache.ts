// The device's copy of product photos, kept across restarts and shared by every account of the
// device: records are keyed by owner, scope and asset id, and the oldest used go first once the
// photos together pass the budget. Without IndexedDB a map in memory does the same, unbounded.
import { indexedDbFactory, lazyDatabase, requestResult, runTransaction } from '../../storage/idb';

export const LIBRARY_IMAGE_CACHE_DB = 'quorl-library-image-cache';
const STORE = 'images';
export const IMAGE_CACHE_BUDGET_BYTES = 209_715_200;

export interface CachedImage {
  key: string;
  owner: string;
  scope: string;
  assetId: string;
  blob: Blob;
  usedAt: number;
}

export interface LibraryImageCache {
  get(key: string): Promise<CachedImage | null>;
  touch(key: string, usedAt: number): Promise<void>;
  put(record: CachedImage): Promise<void>;
}

export const imageCacheKey = (owner: string, scope: string, assetId: string): string => `${owner}|${scope}|${assetId}`;

export function createMemoryImageCache(): LibraryImageCache {
  const records = new Map<string, CachedImage>();
  return {
    async get(key) {
      return records.get(key) ?? null;
    },
    async touch(key, usedAt) {
      const record = records.get(key);
      if (record) records.set(key, { ...record, usedAt });
    },
    async put(record) {
      records.set(record.key, record);
    },
  };
}

export function createIndexedDbImageCache(budgetBytes = IMAGE_CACHE_BUDGET_BYTES): LibraryImageCache {
  const database = lazyDatabase(LIBRARY_IMAGE_CACHE_DB, 1, [{ name: STORE, keyPath: 'key', indexes: [{ name: 'owner', keyPath: 'owner' }] }]);

  async function evictOverBudget(db: IDBDatabase): Promise<void> {
    await runTransaction(db, STORE, 'readwrite', async (tx) => {
      const store = tx.objectStore(STORE);
      const all = await requestResult<CachedImage[]>(store.getAll());
      let total = all.reduce((sum, record) => sum + record.blob.size, 0);
      if (total <= budgetBytes) return;
      const oldestFirst = [...all].sort((a, b) => a.usedAt - b.usedAt);
      for (const record of oldestFirst) {
        if (total <= budgetBytes) break;
        store.delete(record.key);
        total -= record.blob.size;
      }
    });
  }

  return {
    async get(key) {
      const db = await database.get();
      return (await runTransaction(db, STORE, 'readonly', (tx) => requestResult<CachedImage | undefined>(tx.objectStore(STORE).get(key)))) ?? null;
    },
    async touch(key, usedAt) {
      const db = await database.get();
      await runTransaction(db, STORE, 'readwrite', async (tx) => {
        const store = tx.objectStore(STORE);
        const record = await requestResult<CachedImage | undefined>(store.get(key));
        if (record) store.put({ ...record, usedAt });
      });
    },
    async put(record) {
      const db = await database.get();
      await runTransaction(db, STORE, 'readwrite', (tx) => requestResult(tx.objectStore(STORE).put(record)));
      await evictOverBudget(db);
    },
  };
}

export const createPageImageCache = (): LibraryImageCache => (indexedDbFactory() ? createIndexedDbImageCache() : createMemoryImageCache());
