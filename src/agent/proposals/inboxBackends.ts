// Where proposals are kept: IndexedDB `quorl-agent-proposals` in the app, a map of deep copies
// where there is no IndexedDB and in tests. Both hand out copies, so nobody edits a stored record.
import { lazyDatabase, requestResult, runTransaction } from '../../storage/idb';
import type { Proposal } from './inbox';

export const PROPOSALS_DATABASE = 'quorl-agent-proposals';
const PROPOSALS_STORE = 'proposals';
const ACCOUNT_INDEX = 'accountId';
const SCOPE_INDEX = 'scopeKey';
const SUMMARY_INDEX = 'summary';

/** What quotas, pruning and eviction need of a record: everything but its batch and texts. */
export type ProposalSummary = Pick<Proposal, 'id' | 'accountId' | 'updatedAt' | 'state' | 'consentId' | 'kind' | 'bytes'>;

// The summary index holds these members in this order as its key, so reading it loads no record.
const SUMMARY_MEMBERS = ['accountId', 'updatedAt', 'state', 'consentId', 'kind', 'bytes'] as const;

export interface InboxBackend {
  /** Every record of the account, as copies. */
  all(accountId: string): Promise<Proposal[]>;
  get(id: string): Promise<Proposal | null>;
  /** The record with this scope key, whose account the scope key names. */
  byScopeKey(scopeKey: string): Promise<Proposal | null>;
  /** The summary of every record of the account. */
  summaries(accountId: string): Promise<ProposalSummary[]>;
  /** Inserts or replaces by id. */
  put(record: Proposal): Promise<void>;
  remove(id: string): Promise<void>;
}

export const summaryOf = (record: Proposal): ProposalSummary => ({
  id: record.id,
  accountId: record.accountId,
  updatedAt: record.updatedAt,
  state: record.state,
  consentId: record.consentId,
  kind: record.kind,
  bytes: record.bytes,
});

export function createMemoryInboxBackend(): InboxBackend {
  const records = new Map<string, Proposal>();
  const copy = (record: Proposal | undefined) => (record ? structuredClone(record) : null);
  return {
    all: async (accountId) => [...records.values()].filter((record) => record.accountId === accountId).map((record) => structuredClone(record)),
    get: async (id) => copy(records.get(id)),
    byScopeKey: async (scopeKey) => copy([...records.values()].find((record) => record.scopeKey === scopeKey)),
    summaries: async (accountId) => [...records.values()].filter((record) => record.accountId === accountId).map(summaryOf),
    put: async (record) => {
      records.set(record.id, structuredClone(record));
    },
    remove: async (id) => {
      records.delete(id);
    },
  };
}

/**
 * The database is opened on first use and kept; an open that failed is tried again next call.
 * Version 2 added the scope-key and summary indexes; opening a version 1 database builds them over
 * the records already stored, which are unchanged.
 */
export function createIdbInboxBackend(): InboxBackend {
  const database = lazyDatabase(PROPOSALS_DATABASE, 2, [
    {
      name: PROPOSALS_STORE,
      keyPath: 'id',
      indexes: [
        { name: ACCOUNT_INDEX, keyPath: 'accountId' },
        { name: SCOPE_INDEX, keyPath: 'scopeKey' },
        { name: SUMMARY_INDEX, keyPath: [...SUMMARY_MEMBERS] },
      ],
    },
  ]);
  const inStore = async <T>(mode: IDBTransactionMode, body: (store: IDBObjectStore) => Promise<T>) =>
    runTransaction(await database.get(), PROPOSALS_STORE, mode, (tx) => body(tx.objectStore(PROPOSALS_STORE)));
  const allOf = async (store: IDBObjectStore, accountId: string) => (await requestResult(store.index(ACCOUNT_INDEX).getAll(accountId))) as Proposal[];
  return {
    all: (accountId) => inStore('readonly', (store) => allOf(store, accountId)),
    get: (id) => inStore('readonly', async (store) => ((await requestResult(store.get(id))) as Proposal | undefined) ?? null),
    byScopeKey: (scopeKey) => inStore('readonly', async (store) => ((await requestResult(store.index(SCOPE_INDEX).get(scopeKey))) as Proposal | undefined) ?? null),
    summaries: (accountId) =>
      inStore('readonly', async (store) => {
        const [summaries, count] = await Promise.all([readSummaryIndex(store.index(SUMMARY_INDEX), accountId), requestResult(store.index(ACCOUNT_INDEX).count(accountId))]);
        // A record lacking a summary member is missing from the index; then the records are read whole.
        return summaries.length === count ? summaries : (await allOf(store, accountId)).map(summaryOf);
      }),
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

/** Walks the account's keys of the summary index; the records themselves are never loaded. */
function readSummaryIndex(index: IDBIndex, accountId: string): Promise<ProposalSummary[]> {
  const summaries: ProposalSummary[] = [];
  // Arrays sort after every number, date and text, so [accountId, []] ends the account's range.
  const request = index.openKeyCursor(IDBKeyRange.bound([accountId], [accountId, []]));
  return new Promise((resolve, reject) => {
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const cursor = request.result;
      if (!cursor) {
        resolve(summaries);
        return;
      }
      const [, updatedAt, state, consentId, kind, bytes] = cursor.key as [string, number, Proposal['state'], string, Proposal['kind'], number];
      summaries.push({ id: cursor.primaryKey as string, accountId, updatedAt, state, consentId, kind, bytes });
      cursor.continue();
    };
  });
}
