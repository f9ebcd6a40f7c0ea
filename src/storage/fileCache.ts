// The device's copy of files kept by the file service (logos, plan files), so that a file seen
// once shows again without a connection. Entries are keyed by the service's file or asset id.
import { lazyDatabase, requestResult, runTransaction } from './idb';

export const FILE_CACHE_DB = 'quorl-file-cache';
const FILE_STORE = 'files';

export interface FileCacheEntry {
  fileId: string;
  blob: Blob;
  /** SHA-256 hex of the bytes, or null when unknown (logos are cached without one). */
  contentHash: string | null;
  cachedAt: number;
}

const database = lazyDatabase(FILE_CACHE_DB, 1, [{ name: FILE_STORE, keyPath: 'fileId' }]);

/** Resolves once the database accepted the file; a later put of the same id replaces it. */
export async function putCachedFile(fileId: string, blob: Blob, contentHash: string | null = null): Promise<void> {
  const entry: FileCacheEntry = { fileId, blob, contentHash, cachedAt: Date.now() };
  const db = await database.get();
  await runTransaction(db, FILE_STORE, 'readwrite', (tx) => requestResult(tx.objectStore(FILE_STORE).put(entry)));
}

/** The cached file, or null when it is not on this device or the cache cannot be read. */
export async function getCachedFile(fileId: string | null | undefined): Promise<Blob | null> {
  if (!fileId) return null;
  try {
    const db = await database.get();
    const entry = await runTransaction(db, FILE_STORE, 'readonly', (tx) =>
      requestResult<FileCacheEntry | undefined>(tx.objectStore(FILE_STORE).get(fileId)),
    );
    return entry?.blob ?? null;
  } catch {
    return null;
  }
}
