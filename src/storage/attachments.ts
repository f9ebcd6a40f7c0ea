// Attachment bytes: kept outside the project bundle in a blob store, named by `blobId`.
import { lazyDatabase, requestResult, runTransaction } from './idb';
import { randomUuid } from '../utils/randomIds';
import { isRecord, type AttachmentRef } from './projectTypes';
import { loadAllProjectBundlesDeviceWide } from './projectStore';
import { getRecoveryCopyBundleDeviceWide, listRecoveryCopiesDeviceWide } from './recoveryCopies';
import { forEachSnapshotJsonDeviceWide } from './revisionSnapshots';

export const ATTACHMENTS_DB = 'quorl-attachments';
const BLOB_STORE = 'blobs';
export const ATTACHMENT_SWEEP_AGE_MS = 86_400_000;

export interface AttachmentBlob {
  blobId: string;
  blob: Blob;
  projectId: string | null;
  storedAt: number;
}

const database = lazyDatabase(ATTACHMENTS_DB, 1, [{ name: BLOB_STORE, keyPath: 'blobId' }]);

/** Resolves with the new id only after the database accepted the bytes. */
export async function putAttachmentBlob(blob: Blob, projectId: string | null = null): Promise<string> {
  const [blobId] = await putAttachmentBlobs([blob], projectId);
  return blobId;
}

/** Stores several blobs in one transaction: all of them are kept, or none. */
export async function putAttachmentBlobs(blobs: ReadonlyArray<Blob>, projectId: string | null = null): Promise<string[]> {
  const now = Date.now();
  const records: AttachmentBlob[] = blobs.map((blob) => ({ blobId: `blob-${randomUuid()}`, blob, projectId, storedAt: now }));
  if (records.length === 0) return [];
  const db = await database.get();
  await runTransaction(db, BLOB_STORE, 'readwrite', async (tx) => {
    const store = tx.objectStore(BLOB_STORE);
    await Promise.all(records.map((record) => requestResult(store.add(record))));
  });
  return records.map((record) => record.blobId);
}

/** One stored blob for showing it: a missing record or a failed read gives null. */
export async function getAttachmentBlob(blobId: string | null | undefined): Promise<Blob | null> {
  if (!blobId) return null;
  try {
    return (await getAttachmentBlobs([blobId])).get(blobId) ?? null;
  } catch {
    return null;
  }
}

/**
 * The stored blobs among the given ids, read in one transaction. A failed read rejects: a backup
 * must not pass unreadable attachments off as no longer stored.
 */
export async function getAttachmentBlobs(blobIds: ReadonlyArray<string>): Promise<Map<string, Blob>> {
  const found = new Map<string, Blob>();
  const ids = blobIds.filter((id) => typeof id === 'string' && id !== '');
  if (ids.length === 0) return found;
  const db = await database.get();
  const records = await runTransaction(db, BLOB_STORE, 'readonly', (tx) => {
    const store = tx.objectStore(BLOB_STORE);
    return Promise.all(ids.map((id) => requestResult<AttachmentBlob | undefined>(store.get(id))));
  });
  for (const record of records) if (record?.blob) found.set(record.blobId, record.blob);
  return found;
}

/** Removes blobs this page stored for a write that did not complete. */
export async function deleteAttachmentBlobs(blobIds: Iterable<string>): Promise<void> {
  const ids = [...blobIds];
  if (ids.length === 0) return;
  const db = await database.get();
  await runTransaction(db, BLOB_STORE, 'readwrite', async (tx) => {
    const store = tx.objectStore(BLOB_STORE);
    await Promise.all(ids.map((id) => requestResult(store.delete(id))));
  });
}

export function referencedBlobIds(bundles: Iterable<unknown>): Set<string> {
  const ids = new Set<string>();
  for (const bundle of bundles) {
    if (!isRecord(bundle) || !Array.isArray(bundle.attachments)) continue;
    for (const attachment of bundle.attachments as AttachmentRef[]) {
      if (isRecord(attachment) && typeof attachment.blobId === 'string' && attachment.blobId) ids.add(attachment.blobId);
    }
  }
  return ids;
}

/**
 * Deletes blobs that no project, recovery copy or revision snapshot of the device names and that
 * are older than a day (a younger one may belong to an edit not saved yet). Returns the count.
 */
export async function sweepUnreferencedAttachments(now = Date.now()): Promise<number> {
  const referenced = referencedBlobIds(await loadAllProjectBundlesDeviceWide());
  for (const copy of await listRecoveryCopiesDeviceWide()) {
    for (const id of referencedBlobIds([await getRecoveryCopyBundleDeviceWide(copy.id)])) referenced.add(id);
  }
  await forEachSnapshotJsonDeviceWide((json) => {
    try {
      for (const id of referencedBlobIds([JSON.parse(json)])) referenced.add(id);
    } catch {
      /* an unreadable snapshot names nothing */
    }
  });
  const db = await database.get();
  return runTransaction(db, BLOB_STORE, 'readwrite', async (tx) => {
    const store = tx.objectStore(BLOB_STORE);
    const records = await requestResult<AttachmentBlob[]>(store.getAll());
    const doomed = records.filter(
      (record) =>
        !referenced.has(record.blobId) &&
        (typeof record.storedAt !== 'number' || now - record.storedAt > ATTACHMENT_SWEEP_AGE_MS),
    );
    await Promise.all(doomed.map((record) => requestResult(store.delete(record.blobId))));
    return doomed.length;
  });
}
