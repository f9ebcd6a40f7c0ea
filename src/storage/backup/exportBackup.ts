// Exporting a project as a `.quorl` file: the bundle with the snapshots and blobs stored for it.
import { getRevisionSnapshots } from '../revisionSnapshots';
import { getAttachmentBlobs } from '../attachments';
import { isRecord, type AttachmentRef, type RevisionRef } from '../projectTypes';
import { writeProjectBackup } from './buildBackup';
import { backupFileName, type BackupSnapshot, type UnavailableItems } from './format';
import { filesMissingInline, type ProjectFileReference } from './fileReferences';
import { inlineProjectFiles } from './inlineProjectFiles';

export interface BackupExport {
  blob: Blob;
  fileName: string;
  unavailable: UnavailableItems;
  /** Files held by the file service that this backup does not carry. */
  filesLeftOut: ProjectFileReference[];
}

const listOf = <T>(value: unknown): T[] => (Array.isArray(value) ? (value as T[]).filter(isRecord) : []);

export async function exportProjectBackup(input: {
  projectId: string;
  name: string;
  bundle: Record<string, unknown>;
  appVersion?: string | null;
}): Promise<BackupExport> {
  const revisionIds = listOf<RevisionRef>(input.bundle.revisions).map((revision) => revision.id);
  const stored = await getRevisionSnapshots(revisionIds, input.projectId);
  const revisionSnapshots: BackupSnapshot[] = [];
  for (const revisionId of new Set(revisionIds)) {
    const entry = stored.get(revisionId);
    if (entry && isRecord(entry.snapshot)) {
      revisionSnapshots.push({ revisionId, schemaVersion: entry.schemaVersion, snapshot: entry.snapshot });
    }
  }
  const blobIds = [
    ...new Set(
      listOf<AttachmentRef>(input.bundle.attachments)
        .map((attachment) => attachment.blobId)
        .filter((blobId): blobId is string => typeof blobId === 'string' && blobId !== ''),
    ),
  ];
  const blobs = await getAttachmentBlobs(blobIds);
  const attachments = blobIds.flatMap((blobId) => {
    const blob = blobs.get(blobId);
    return blob ? [{ blobId, blob }] : [];
  });
  const { backup, text } = await writeProjectBackup({
    name: input.name,
    bundle: await inlineProjectFiles(input.bundle),
    revisionSnapshots,
    attachments,
    appVersion: input.appVersion ?? null,
  });
  return {
    blob: new Blob([text], { type: 'application/json' }),
    fileName: backupFileName(input.name),
    unavailable: backup.unavailable,
    filesLeftOut: filesMissingInline(backup.bundle),
  };
}
