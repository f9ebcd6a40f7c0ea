// Attachment bytes: kept outside the project bundle in a blob store, named by `blobId`.
import { lazyDatabase, requestResult, runTransaction } from './idb';
import { randomUuid } from './ids';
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
  const record: AttachmentBlob = { blobId: `blob-${randomUuid()}`, blob, projectId, storedAt: Date.now() };
  const db = await database.get();
  await runTransaction(db, BLOB_STORE, 'readwrite', async (tx) => {
    await requestResult(tx.objectStore(BLOB_STORE).add(record));
  });
  return record.blobId;
}

export async function getAttachmentBlob(blobId: string | null | undefined): Promise<Blob | null> {
  if (!blobId) return null;
  try {
    const db = await database.get();
    const record = await runTransaction(db, BLOB_STORE, 'readonly', (tx) =>
      requestResult<AttachmentBlob | undefined>(tx.objectStore(BLOB_STORE).get(blobId)),
    );
    return record?.blob ?? null;
  } catch {
    return null;
  }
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
