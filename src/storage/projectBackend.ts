// Where project metas and data live: the device's IndexedDB, or in-memory maps when storage is
// refused. Both run every operation as one transaction over both stores, so a meta and its data
// are always written together or not at all.
import { lazyDatabase, requestResult, runTransaction, indexedDbFactory, SAVE_CANCELLED_TEXT } from './idb';
import type { ProjectDataRecord, ProjectMeta } from './projectTypes';

export const PROJECTS_DB = 'ra-rivedirud-projects';
export const META_STORE = 'projects';
export const DATA_STORE = 'projectData';

export interface ProjectTx {
  getMeta(id: string): Promise<ProjectMeta | undefined>;
  getData(id: string): Promise<ProjectDataRecord | undefined>;
  allMetas(): Promise<ProjectMeta[]>;
  allData(): Promise<ProjectDataRecord[]>;
  /** Replaces, or with `insertOnly` fails with a key conflict when the id exists. */
  putMeta(meta: ProjectMeta, insertOnly?: boolean): Promise<void>;
  putData(record: ProjectDataRecord, insertOnly?: boolean): Promise<void>;
  deleteMeta(id: string): Promise<void>;
  deleteData(id: string): Promise<void>;
}

export interface ProjectBackend {
  readonly kind: 'indexeddb' | 'memory';
  transact<T>(mode: 'readonly' | 'readwrite', body: (tx: ProjectTx) => Promise<T>): Promise<T>;
}

/** A key conflict of an insert-only write, told apart from every other storage failure. */
export class KeyConflictError extends Error {
  constructor() {
    super('key already exists');
    this.name = 'ConstraintError';
  }
}

export const isKeyConflict = (error: unknown): boolean =>
  error instanceof KeyConflictError ||
  (typeof error === 'object' && error !== null && (error as { name?: unknown }).name === 'ConstraintError');

export function createIndexedProjectBackend(): ProjectBackend {
  const database = lazyDatabase(PROJECTS_DB, 1, [
    { name: META_STORE, keyPath: 'id' },
    { name: DATA_STORE, keyPath: 'id' },
  ]);
  return {
    kind: 'indexeddb',
    async transact(mode, body) {
      const db = await database.get();
      return runTransaction(db, [META_STORE, DATA_STORE], mode, (tx) => {
        const metas = tx.objectStore(META_STORE);
        const data = tx.objectStore(DATA_STORE);
        const write = (store: IDBObjectStore, value: unknown, insertOnly?: boolean) =>
          requestResult(insertOnly ? store.add(value) : store.put(value)).then(() => undefined);
        return body({
          getMeta: (id) => requestResult(metas.get(id)),
          getData: (id) => requestResult(data.get(id)),
          allMetas: () => requestResult(metas.getAll()),
          allData: () => requestResult(data.getAll()),
          putMeta: (meta, insertOnly) => write(metas, meta, insertOnly),
          putData: (record, insertOnly) => write(data, record, insertOnly),
          deleteMeta: (id) => requestResult(metas.delete(id)).then(() => undefined),
          deleteData: (id) => requestResult(data.delete(id)).then(() => undefined),
        });
      }, SAVE_CANCELLED_TEXT);
    },
  };
}

export interface MemoryProjectMaps {
  metas: Map<string, ProjectMeta>;
  data: Map<string, ProjectDataRecord>;
}

/**
 * In-memory backend with the same semantics: values are deep-copied on every read and write, and
 * a transaction's writes are staged and applied only when its body finished without throwing.
 * Transactions run one after another, as IndexedDB runs overlapping read-write transactions.
 */
export function createMemoryProjectBackend(maps: MemoryProjectMaps): ProjectBackend {
  let queue: Promise<unknown> = Promise.resolve();
  const clone = <T>(value: T): T => structuredClone(value);
  return {
    kind: 'memory',
    transact<T>(mode: 'readonly' | 'readwrite', body: (tx: ProjectTx) => Promise<T>): Promise<T> {
      const run = async (): Promise<T> => {
        const staged = { metas: new Map(maps.metas), data: new Map(maps.data) };
        const guardWrite = () => {
          if (mode !== 'readwrite') throw new Error('read-only transaction');
        };
        const tx: ProjectTx = {
          getMeta: async (id) => clone(staged.metas.get(id)),
          getData: async (id) => clone(staged.data.get(id)),
          allMetas: async () => [...staged.metas.values()].map(clone),
          allData: async () => [...staged.data.values()].map(clone),
          async putMeta(meta, insertOnly) {
            guardWrite();
            if (insertOnly && staged.metas.has(meta.id)) throw new KeyConflictError();
            staged.metas.set(meta.id, clone(meta));
          },
          async putData(record, insertOnly) {
            guardWrite();
            if (insertOnly && staged.data.has(record.id)) throw new KeyConflictError();
            staged.data.set(record.id, clone(record));
          },
          async deleteMeta(id) {
            guardWrite();
            staged.metas.delete(id);
          },
          async deleteData(id) {
            guardWrite();
            staged.data.delete(id);
          },
        };
        const result = await body(tx);
        if (mode === 'readwrite') {
          maps.metas.clear();
          for (const [key, value] of staged.metas) maps.metas.set(key, value);
          maps.data.clear();
          for (const [key, value] of staged.data) maps.data.set(key, value);
        }
        return result;
      };
      const result = queue.then(run, run);
      queue = result.catch(() => undefined);
      return result;
    },
  };
}

let backend: ProjectBackend | null = null;

/** The current backend; without any IndexedDB on the page the store keeps projects in memory. */
export function projectBackend(): ProjectBackend {
  if (!backend) {
    backend = indexedDbFactory()
      ? createIndexedProjectBackend()
      : createMemoryProjectBackend({ metas: new Map(), data: new Map() });
  }
  return backend;
}

export function setProjectBackend(next: ProjectBackend | null): void {
  backend = next;
}
