// The device's cache of files kept by the file service: a file downloaded or uploaded once opens
// again without the network.
import { lazyDatabase, requestResult, runTransaction } from '../idb';

export const FILE_CACHE_DB = 'quorl-file-cache';
const FILE_STORE = 'files';

export interface FileCacheEntry {
  fileId: string;
  blob: Blob;
  contentHash: string | null;
  cachedAt: number;
}

const database = lazyDatabase(FILE_CACHE_DB, 1, [{ name: FILE_STORE, keyPath: 'fileId' }]);

/** Resolves once the cache holds the file; a refused write rejects. */
export async function putCachedFile(fileId: string, blob: Blob, contentHash: string | null = null): Promise<void> {
  const entry: FileCacheEntry = { fileId, blob, contentHash, cachedAt: Date.now() };
  const db = await database.get();
  await runTransaction(db, FILE_STORE, 'readwrite', async (tx) => {
    await requestResult(tx.objectStore(FILE_STORE).put(entry));
  });
}

export async function getCachedFile(fileId: string): Promise<Blob | null> {
  if (!fileId) return null;
  try {
    const db = await database.get();
    const entry = await runTransaction(db, FILE_STORE, 'readonly', (tx) => requestResult(tx.objectStore(FILE_STORE).get(fileId)));
    return (entry as FileCacheEntry | undefined)?.blob ?? null;
  } catch {
    return null;
  }
}
