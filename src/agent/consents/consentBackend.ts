// Where authorisations and the agent-access switch are kept: IndexedDB `quorl-agent-consents`, with
// a dirty flag in local storage that marks a write still in progress (or failed).
import { indexedDbFactory, lazyDatabase, requestResult, runTransaction } from '../../storage/idb';
import { pageLocalStorage } from '../../storage/webStorage';
import type { Consent } from './consentRecord';

export const CONSENT_DATABASE = 'quorl-agent-consents';
export const CONSENT_DIRTY_KEY = 'quorl-agent-consents-dirty';
const CONSENTS_STORE = 'consents';
const SETTINGS_STORE = 'settings';
const SWITCH_KEY = 'switchedOn';

export interface ConsentBackend {
  read(accountId: string): Promise<Consent[]>;
  write(accountId: string, records: Consent[]): Promise<void>;
  /** Empties every account's list; a backend without it gets empty lists written instead. */
  clear?(): Promise<void>;
  markDirty(): void;
  markClean(): void;
  /** Throws when the flag cannot be read; the caller counts that as dirty. */
  isDirty(): boolean;
}

export interface ConsentIdb extends ConsentBackend {
  clear(): Promise<void>;
  isSwitchedOn(): Promise<boolean>;
  setSwitchedOn(on: boolean): Promise<void>;
}

const isRecord = (value: unknown): value is Consent =>
  typeof value === 'object' &&
  value !== null &&
  typeof (value as Consent).consentId === 'string' &&
  typeof (value as Consent).accountId === 'string' &&
  typeof (value as Consent).tokenHash === 'string';

/** Records of a stored row; anything malformed reads as nothing. */
export function recordsOfRow(row: unknown): Consent[] {
  const records = (row as { records?: unknown } | undefined)?.records;
  return Array.isArray(records) ? records.filter(isRecord) : [];
}

function localDirtyFlag() {
  return {
    markDirty: () => pageLocalStorage()?.setItem(CONSENT_DIRTY_KEY, '1'),
    markClean: () => pageLocalStorage()?.setItem(CONSENT_DIRTY_KEY, '0'),
    isDirty: () => {
      const storage = pageLocalStorage();
      if (!storage) throw new Error('local storage is not available');
      return storage.getItem(CONSENT_DIRTY_KEY) === '1';
    },
  };
}

let idb: ConsentIdb | null = null;

/** The IndexedDB backend, or null where the platform has no IndexedDB. */
export function getConsentIdb(): ConsentIdb | null {
  if (!indexedDbFactory()) return null;
  if (idb) return idb;
  const database = lazyDatabase(CONSENT_DATABASE, 1, [
    { name: CONSENTS_STORE, keyPath: 'accountId' },
    { name: SETTINGS_STORE, keyPath: 'key' },
  ]);
  const inStore = async <T>(store: string, mode: IDBTransactionMode, body: (s: IDBObjectStore) => Promise<T>) =>
    runTransaction(await database.get(), store, mode, (tx) => body(tx.objectStore(store)));
  idb = {
    read: (accountId) => inStore(CONSENTS_STORE, 'readonly', async (s) => recordsOfRow(await requestResult(s.get(accountId)))),
    write: (accountId, records) =>
      inStore(CONSENTS_STORE, 'readwrite', async (s) => {
        await requestResult(s.put({ accountId, records }));
      }),
    clear: () =>
      inStore(CONSENTS_STORE, 'readwrite', async (s) => {
        await requestResult(s.clear());
      }),
    isSwitchedOn: () => inStore(SETTINGS_STORE, 'readonly', async (s) => (await requestResult(s.get(SWITCH_KEY)))?.value === true),
    setSwitchedOn: (on) =>
      inStore(SETTINGS_STORE, 'readwrite', async (s) => {
        await requestResult(s.put({ key: SWITCH_KEY, value: on === true }));
      }),
    ...localDirtyFlag(),
  };
  return idb;
}

/** Keeps structured copies in memory, for a platform without IndexedDB. */
export function createMemoryConsentBackend(): ConsentBackend {
  const rows = new Map<string, Consent[]>();
  let dirty = false;
  return {
    read: async (accountId) => structuredClone(rows.get(accountId) ?? []),
    write: async (accountId, records) => {
      rows.set(accountId, structuredClone(records));
    },
    clear: async () => rows.clear(),
    markDirty: () => (dirty = true),
    markClean: () => (dirty = false),
    isDirty: () => dirty,
  };
}

/** For tests: forget the page's backend so the next use opens the database afresh. */
export function resetConsentIdbForTests(): void {
  idb = null;
}
