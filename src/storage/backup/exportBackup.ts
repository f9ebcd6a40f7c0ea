// Exporting a project as a `.quorl` file: the bundle with the snapshots and blobs stored for it.
import { getRevisionSnapshot } from '../revisionSnapshots';
import { getAttachmentBlob } from '../attachments';
import { isRecord, type AttachmentRef, type RevisionRef } from '../projectTypes';
import { buildProjectBackup } from './buildBackup';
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
  const revisionSnapshots: BackupSnapshot[] = [];
  for (const revision of listOf<RevisionRef>(input.bundle.revisions)) {
    const stored = await getRevisionSnapshot(revision.id, input.projectId);
    if (stored && isRecord(stored.snapshot)) {
      revisionSnapshots.push({ revisionId: revision.id, schemaVersion: stored.schemaVersion, snapshot: stored.snapshot });
    }
  }
  const attachments: Array<{ blobId: string; blob: Blob }> = [];
  const seen = new Set<string>();
  for (const attachment of listOf<AttachmentRef>(input.bundle.attachments)) {
    const blobId = attachment.blobId;
    if (typeof blobId !== 'string' || !blobId || seen.has(blobId)) continue;
    seen.add(blobId);
    const blob = await getAttachmentBlob(blobId);
    if (blob) attachments.push({ blobId, blob });
  }
  const backup = await buildProjectBackup({
    name: input.name,
    bundle: await inlineProjectFiles(input.bundle),
    revisionSnapshots,
    attachments,
    appVersion: input.appVersion ?? null,
  });
  return {
    blob: new Blob([JSON.stringify(backup)], { type: 'application/json' }),
    fileName: backupFileName(input.name),
    unavailable: backup.unavailable,
    filesLeftOut: filesMissingInline(backup.bundle),
  };
}
