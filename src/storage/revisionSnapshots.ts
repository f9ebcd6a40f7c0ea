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

export async function putRevisionSnapshot(entry: {
  revisionId: string;
  projectId: string;
  schemaVersion: number;
  snapshot: unknown;
}): Promise<void> {
  if (!entry.revisionId || !entry.projectId) throw new Error(translate('Revisione senza identità.'));
  const record: RevisionSnapshotRecord = {
    revisionId: entry.revisionId,
    projectId: entry.projectId,
    schemaVersion: entry.schemaVersion,
    json: JSON.stringify(entry.snapshot),
    storedAt: Date.now(),
  };
  const db = await database.get();
  await runTransaction(db, SNAPSHOT_STORE, 'readwrite', async (tx) => {
    await requestResult(tx.objectStore(SNAPSHOT_STORE).add(record));
  });
}

export async function getRevisionSnapshot(
  revisionId: string,
  projectId: string,
): Promise<{ schemaVersion: number; snapshot: unknown } | null> {
  if (!revisionId) return null;
  const db = await database.get();
  const record = await runTransaction(db, SNAPSHOT_STORE, 'readonly', (tx) =>
    requestResult<RevisionSnapshotRecord | undefined>(tx.objectStore(SNAPSHOT_STORE).get(revisionId)),
  );
  if (!record || record.projectId !== projectId) return null;
  return { schemaVersion: record.schemaVersion, snapshot: JSON.parse(record.json) };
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
