// Revision snapshots: whole project versions kept per revision id. A snapshot is never replaced.
import { lazyDatabase, requestResult, runTransaction } from './idb';
import { translate } from '../i18n/translate';

export const REVISIONS_DB = 'quorl-revisions';
const SNAPSHOT_STORE = 'snapshots';

export interface RevisionSnapshotRecord {
  revisionId: string;
  projectId: string;
  schemaVersion: number;
  json: string;
  storedAt: number;
}

const database = lazyDatabase(REVISIONS_DB, 1, [
  { name: SNAPSHOT_STORE, keyPath: 'revisionId', indexes: [{ name: 'projectId', keyPath: 'projectId' }] },
]);

export interface NewRevisionSnapshot {
  revisionId: string;
  projectId: string;
  schemaVersion: number;
  snapshot: unknown;
  /** The snapshot's JSON text when the caller has it already. */
  json?: string;
}

export async function putRevisionSnapshot(entry: NewRevisionSnapshot): Promise<void> {
  await putRevisionSnapshots([entry]);
}

/** Inserts several snapshots in one transaction: a taken id or a missing one stores none of them. */
export async function putRevisionSnapshots(entries: ReadonlyArray<NewRevisionSnapshot>): Promise<void> {
  if (entries.some((entry) => !entry.revisionId || !entry.projectId)) throw new Error(translate('Revisione senza identità.'));
  if (entries.length === 0) return;
  const storedAt = Date.now();
  const records: RevisionSnapshotRecord[] = entries.map((entry) => ({
    revisionId: entry.revisionId,
    projectId: entry.projectId,
    schemaVersion: entry.schemaVersion,
    json: entry.json ?? JSON.stringify(entry.snapshot),
    storedAt,
  }));
  const db = await database.get();
  await runTransaction(db, SNAPSHOT_STORE, 'readwrite', async (tx) => {
    const store = tx.objectStore(SNAPSHOT_STORE);
    await Promise.all(records.map((record) => requestResult(store.add(record))));
  });
}

export async function getRevisionSnapshot(
  revisionId: string,
  projectId: string,
): Promise<{ schemaVersion: number; snapshot: unknown } | null> {
  return (await getRevisionSnapshots([revisionId], projectId)).get(revisionId) ?? null;
}

/** The snapshots of a project among the given revision ids, read in one transaction. */
export async function getRevisionSnapshots(
  revisionIds: ReadonlyArray<string>,
  projectId: string,
): Promise<Map<string, { schemaVersion: number; snapshot: unknown }>> {
  const found = new Map<string, { schemaVersion: number; snapshot: unknown }>();
  const ids = revisionIds.filter((id) => typeof id === 'string' && id !== '');
  if (ids.length === 0) return found;
  const db = await database.get();
  const records = await runTransaction(db, SNAPSHOT_STORE, 'readonly', (tx) => {
    const store = tx.objectStore(SNAPSHOT_STORE);
    return Promise.all(ids.map((id) => requestResult<RevisionSnapshotRecord | undefined>(store.get(id))));
  });
  for (const record of records) {
    if (record && record.projectId === projectId) {
      found.set(record.revisionId, { schemaVersion: record.schemaVersion, snapshot: JSON.parse(record.json) });
    }
  }
  return found;
}

export async function revisionSnapshotIds(projectId: string): Promise<Set<string>> {
  const db = await database.get();
  const keys = await runTransaction(db, SNAPSHOT_STORE, 'readonly', (tx) =>
    requestResult(tx.objectStore(SNAPSHOT_STORE).index('projectId').getAllKeys(projectId)),
  );
  return new Set(keys.map(String));
}

export async function deleteProjectSnapshots(projectId: string): Promise<void> {
  const db = await database.get();
  await runTransaction(db, SNAPSHOT_STORE, 'readwrite', async (tx) => {
    const store = tx.objectStore(SNAPSHOT_STORE);
    const keys = await requestResult(store.index('projectId').getAllKeys(projectId));
    await Promise.all(keys.map((key) => requestResult(store.delete(key))));
  });
}

/** Every snapshot text of the device, read one at a time so a large history is never all in memory. */
export async function forEachSnapshotJsonDeviceWide(visit: (json: string) => void): Promise<void> {
  const db = await database.get();
  await runTransaction(db, SNAPSHOT_STORE, 'readonly', (tx) => {
    return new Promise<void>((resolve, reject) => {
      const request = tx.objectStore(SNAPSHOT_STORE).openCursor();
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) return resolve();
        const record = cursor.value as RevisionSnapshotRecord;
        if (typeof record.json === 'string') visit(record.json);
        cursor.continue();
      };
    });
  });
}
