// Moving library texts from local storage into the database without losing one: a text is taken
// only when it is new, a value it replaces is kept as a recovery row, and a text already taken
// (its digest is the consumed marker) is never taken again.
import { sha256Hex } from '../bytes';
import { requestResult } from '../idb';
import { KV_STORE, consumedKey, isLibraryKey, RECOVERY_PREFIX, type LibraryCacheRow } from './constants';

export interface LocalLibraryText {
  key: string;
  text: string;
  digest: string;
}

export interface MigrationDecision {
  /** The value the live map takes, or null when the key has none. */
  value: string | null;
  changed: boolean;
}

let recoveryCounter = 0;

export const recoveryRowKey = (libraryKey: string, now = Date.now()): string =>
  `${RECOVERY_PREFIX}${now}:${recoveryCounter++}:${libraryKey}`;

export async function readLocalLibraryTexts(local: Storage): Promise<LocalLibraryText[]> {
  const entries: Array<{ key: string; text: string }> = [];
  for (let i = 0; i < local.length; i += 1) {
    const key = local.key(i);
    if (!isLibraryKey(key)) continue;
    const text = local.getItem(key);
    if (typeof text === 'string') entries.push({ key, text });
  }
  return Promise.all(entries.map(async (entry) => ({ ...entry, digest: await sha256Hex(entry.text) })));
}

const isJsonObject = (text: string): boolean => {
  try {
    const value: unknown = JSON.parse(text);
    return typeof value === 'object' && value !== null && !Array.isArray(value);
  } catch {
    return false;
  }
};

/** Decides and writes every key inside the given transaction; resolves with the decisions. */
export async function migrateInTransaction(
  tx: IDBTransaction,
  texts: ReadonlyArray<LocalLibraryText>,
): Promise<Map<string, MigrationDecision>> {
  const store = tx.objectStore(KV_STORE);
  const decisions = new Map<string, MigrationDecision>();
  await Promise.all(
    texts.map(async ({ key, text, digest }) => {
      const [currentRow, markerRow] = await Promise.all([
        requestResult<LibraryCacheRow | undefined>(store.get(key)),
        requestResult<LibraryCacheRow | undefined>(store.get(consumedKey(key))),
      ]);
      const current = typeof currentRow?.value === 'string' ? currentRow.value : undefined;
      const writes: Array<Promise<unknown>> = [];
      let decision: MigrationDecision;
      if (current === text || markerRow?.value === digest) {
        decision = { value: current ?? null, changed: false };
      } else if (current !== undefined && !isJsonObject(text)) {
        writes.push(requestResult(store.put({ key: recoveryRowKey(key), value: JSON.stringify({ key, raw: text }) })));
        decision = { value: current, changed: false };
      } else {
        writes.push(requestResult(store.put({ key, value: text })));
        if (current !== undefined) {
          writes.push(requestResult(store.put({ key: recoveryRowKey(key), value: JSON.stringify({ key, previous: current }) })));
        }
        decision = { value: text, changed: true };
      }
      if (markerRow?.value !== digest) writes.push(requestResult(store.put({ key: consumedKey(key), value: digest })));
      await Promise.all(writes);
      decisions.set(key, decision);
    }),
  );
  return decisions;
}
