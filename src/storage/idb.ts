// Small promise wrappers over IndexedDB. Every write resolves only once its transaction has
// completed, so a caller never reports a save that the database did not accept.
import { translate } from '../i18n/translate';
import { sourceText } from '../i18n/sourceText';

export const SAVE_CANCELLED_TEXT = sourceText('Salvataggio annullato.');

export function indexedDbFactory(): IDBFactory | null {
  try {
    return typeof indexedDB === 'undefined' ? null : indexedDB;
  } catch {
    return null;
  }
}

export interface StoreSpec {
  name: string;
  keyPath: string;
  indexes?: ReadonlyArray<{ name: string; keyPath: string | string[] }>;
}

/** Opens a database, creating the stores and indexes it lacks when its version is raised. */
export function openDatabase(name: string, version: number, stores: ReadonlyArray<StoreSpec>): Promise<IDBDatabase> {
  const factory = indexedDbFactory();
  if (!factory) return Promise.reject(new Error('IndexedDB is not available'));
  return new Promise((resolve, reject) => {
    let request: IDBOpenDBRequest;
    try {
      request = factory.open(name, version);
    } catch (error) {
      reject(error);
      return;
    }
    request.onupgradeneeded = () => {
      const db = request.result;
      const tx = request.transaction;
      for (const spec of stores) {
        const store = db.objectStoreNames.contains(spec.name)
          ? tx!.objectStore(spec.name)
          : db.createObjectStore(spec.name, { keyPath: spec.keyPath });
        for (const index of spec.indexes ?? []) {
          if (!store.indexNames.contains(index.name)) store.createIndex(index.name, index.keyPath);
        }
      }
    };
    request.onsuccess = () => {
      const db = request.result;
      // Another page upgrading or deleting the database must not stay blocked by us.
      db.onversionchange = () => db.close();
      resolve(db);
    };
    request.onerror = () => reject(request.error ?? new Error(`IndexedDB open failed: ${name}`));
    request.onblocked = () => {
      /* the open goes on once the other connection closes */
    };
  });
}

export function requestResult<T>(request: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

/** Resolves when the transaction commits; an abort rejects with its error or `abortText`. */
export function transactionDone(tx: IDBTransaction, abortText = SAVE_CANCELLED_TEXT): Promise<void> {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => {
      /* onabort follows and reports */
    };
    tx.onabort = () => reject(tx.error ?? new Error(translate(abortText)));
  });
}

/**
 * Runs `body` inside one transaction and resolves with its result after the commit. A throw in the
 * body aborts the transaction so none of its writes land.
 */
export async function runTransaction<T>(
  db: IDBDatabase,
  storeNames: string | string[],
  mode: IDBTransactionMode,
  body: (tx: IDBTransaction) => Promise<T>,
  abortText = SAVE_CANCELLED_TEXT,
): Promise<T> {
  const tx = db.transaction(storeNames, mode);
  const done = transactionDone(tx, abortText);
  let result: T;
  try {
    result = await body(tx);
  } catch (error) {
    try {
      tx.abort();
    } catch {
      /* already finished */
    }
    await done.catch(() => undefined);
    throw error;
  }
  await done;
  return result;
}

export interface LazyDatabase {
  get: () => Promise<IDBDatabase>;
  reset: () => void;
}

const openedDatabases = new Set<LazyDatabase>();

/** Closes every connection this page holds, so the databases can be deleted or replaced. */
export function closeStorageConnections(): void {
  for (const database of openedDatabases) database.reset();
}

/** A lazily opened connection that is opened again after a failure or a version change. */
export function lazyDatabase(name: string, version: number, stores: ReadonlyArray<StoreSpec>): LazyDatabase {
  let pending: Promise<IDBDatabase> | null = null;
  const lazy: LazyDatabase = {
    get() {
      if (!pending) {
        pending = openDatabase(name, version, stores).then((db) => {
          db.addEventListener('close', () => (pending = null));
          const previous = db.onversionchange;
          db.onversionchange = (event) => {
            pending = null;
            previous?.call(db, event);
          };
          return db;
        });
        pending.catch(() => (pending = null));
      }
      return pending;
    },
    reset() {
      const current = pending;
      pending = null;
      current?.then((db) => db.close()).catch(() => undefined);
    },
  };
  openedDatabases.add(lazy);
  return lazy;
}

export function isQuotaError(error: unknown): boolean {
  return typeof error === 'object' && error !== null && (error as { name?: unknown }).name === 'QuotaExceededError';
}
