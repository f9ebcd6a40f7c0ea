// Importing a `.quorl` file as a new project of the signed-in account, with fresh revision and
// blob ids so that importing the same file twice never makes two projects share anything.
import { createProject, mintProjectId } from '../projectStore';
import { putRevisionSnapshots, deleteProjectSnapshots } from '../revisionSnapshots';
import { putAttachmentBlobs, deleteAttachmentBlobs } from '../attachments';
import { randomUuid } from '../../utils/randomIds';
import { requireLocalDataOwner } from '../localDataOwner';
import { isRecord } from '../projectTypes';
import { sanitizeBundleArrays } from './sanitizeBundle';
import { validateProjectBackup } from './validateBackup';
import type { BackupSnapshot, ProjectBackup, UnavailableItems } from './format';

export type BackupImport =
  | { ok: true; projectId: string; unavailable: UnavailableItems }
  | { ok: false; error: string };

type Rec = Record<string, unknown>;

const records = (value: unknown): Rec[] => (Array.isArray(value) ? value.filter(isRecord) : []);
const textList = (value: unknown): string[] => (Array.isArray(value) ? value.filter((v) => typeof v === 'string') : []);

/** A copy of the bundle whose revisions carry new ids, with every reference to them following. */
export function remapRevisionIds(bundle: Rec): { bundle: Rec; revisionIds: Map<string, string> } {
  const revisionIds = new Map<string, string>();
  for (const revision of records(bundle.revisions)) {
    if (typeof revision.id === 'string') revisionIds.set(revision.id, `rev-${randomUuid()}`);
  }
  const follow = (id: unknown) => (typeof id === 'string' && revisionIds.has(id) ? revisionIds.get(id) : id);
  const next: Rec = { ...bundle };
  if (Array.isArray(bundle.revisions)) {
    next.revisions = bundle.revisions.map((revision) =>
      isRecord(revision)
        ? { ...revision, id: follow(revision.id), ...('restoredFrom' in revision ? { restoredFrom: follow(revision.restoredFrom) } : {}) }
        : revision,
    );
  }
  if (Array.isArray(bundle.auditEvents)) {
    next.auditEvents = bundle.auditEvents.map((event) => {
      if (!isRecord(event)) return event;
      const copy: Rec = { ...event };
      if (isRecord(event.target) && event.target.type === 'revision') copy.target = { ...event.target, id: follow(event.target.id) };
      if (isRecord(event.meta) && 'preRestoreRevisionId' in event.meta) {
        copy.meta = { ...event.meta, preRestoreRevisionId: follow(event.meta.preRestoreRevisionId) };
      }
      return copy;
    });
  }
  return { bundle: next, revisionIds };
}

function keptSnapshots(backup: ProjectBackup, revisionIds: Map<string, string>): BackupSnapshot[] {
  return records(backup.revisionSnapshots).flatMap((entry) => {
    const newId = typeof entry.revisionId === 'string' ? revisionIds.get(entry.revisionId) : undefined;
    if (!newId || !isRecord(entry.snapshot)) return [];
    const schemaVersion = typeof entry.schemaVersion === 'number' ? entry.schemaVersion : 1;
    return [{ revisionId: newId, schemaVersion, snapshot: entry.snapshot }];
  });
}

export async function importProjectBackup(text: string): Promise<BackupImport> {
  const validation = await validateProjectBackup(text);
  if (!validation.ok) return validation;
  const { backup, attachmentBytes } = validation;
  requireLocalDataOwner();

  // The parsed file is this call's own copy: nothing else holds the objects it changes.
  const { bundle: remapped, revisionIds } = remapRevisionIds(sanitizeBundleArrays(backup.bundle));
  const snapshots = keptSnapshots(backup, revisionIds);
  const mimeOf = new Map(records(backup.attachments).map((entry) => [String(entry.blobId), String(entry.mime ?? '')]));

  // Blobs and snapshots go in first and the project last, so a failure part-way leaves no
  // project pointing at missing pieces; what was stored is then removed again.
  const projectId = mintProjectId();
  const storedBlobs = new Map<string, string>();
  let snapshotsStored = false;
  try {
    const oldIds = [...attachmentBytes.keys()];
    const newIds = await putAttachmentBlobs(
      oldIds.map((oldId) => new Blob([attachmentBytes.get(oldId) as Uint8Array<ArrayBuffer>], { type: mimeOf.get(oldId) ?? '' })),
      null,
    );
    oldIds.forEach((oldId, i) => storedBlobs.set(oldId, newIds[i]));
    remapped.attachments = Array.isArray(remapped.attachments)
      ? remapped.attachments.map((attachment) =>
          isRecord(attachment) && typeof attachment.blobId === 'string' && storedBlobs.has(attachment.blobId)
            ? { ...attachment, blobId: storedBlobs.get(attachment.blobId) }
            : attachment,
        )
      : remapped.attachments;
    await putRevisionSnapshots(snapshots.map((snapshot) => ({ ...snapshot, projectId })));
    snapshotsStored = true;
    const name = isRecord(backup.project) && typeof backup.project.name === 'string' ? backup.project.name.trim() : '';
    await createProject(name || 'Progetto importato', remapped, { id: projectId });
  } catch (error) {
    if (snapshotsStored) await deleteProjectSnapshots(projectId).catch(() => undefined);
    await deleteAttachmentBlobs(storedBlobs.values()).catch(() => undefined);
    throw error;
  }
  const unavailable: Rec = isRecord(backup.unavailable) ? backup.unavailable : {};
  return {
    ok: true,
    projectId,
    unavailable: { attachments: textList(unavailable.attachments), revisions: textList(unavailable.revisions) },
  };
}
