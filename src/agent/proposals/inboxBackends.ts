// Where proposals are kept: IndexedDB `quorl-agent-proposals` in the app, a map of deep copies
// where there is no IndexedDB and in tests. Both hand out copies, so nobody edits a stored record.
import { lazyDatabase, requestResult, runTransaction } from '../../storage/idb';
import type { Proposal } from './inbox';

export const PROPOSALS_DATABASE = 'quorl-agent-proposals';
const PROPOSALS_STORE = 'proposals';
const ACCOUNT_INDEX = 'accountId';

export interface InboxBackend {
  /** Every record of the account, as copies. */
  all(accountId: string): Promise<Proposal[]>;
  /** Inserts or replaces by id. */
  put(record: Proposal): Promise<void>;
  remove(id: string): Promise<void>;
}

export function createMemoryInboxBackend(): InboxBackend {
  const records = new Map<string, Proposal>();
  return {
    all: async (accountId) => [...records.values()].filter((record) => record.accountId === accountId).map((record) => structuredClone(record)),
    put: async (record) => {
      records.set(record.id, structuredClone(record));
    },
    remove: async (id) => {
      records.delete(id);
    },
  };
}

/** The database is opened on first use and kept; an open that failed is tried again next call. */
export function createIdbInboxBackend(): InboxBackend {
  const database = lazyDatabase(PROPOSALS_DATABASE, 1, [{ name: PROPOSALS_STORE, keyPath: 'id', indexes: [{ name: ACCOUNT_INDEX, keyPath: 'accountId' }] }]);
  const inStore = async <T>(mode: IDBTransactionMode, body: (store: IDBObjectStore) => Promise<T>) =>
    runTransaction(await database.get(), PROPOSALS_STORE, mode, (tx) => body(tx.objectStore(PROPOSALS_STORE)));
  return {
    all: (accountId) => inStore('readonly', async (store) => (await requestResult(store.index(ACCOUNT_INDEX).getAll(accountId))) as Proposal[]),
    put: (record) =>
      inStore('readwrite', async (store) => {
        await requestResult(store.put(record));
      }),
    remove: (id) =>
      inStore('readwrite', async (store) => {
        await requestResult(store.delete(id));
      }),
  };
}
