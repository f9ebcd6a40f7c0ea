// Writing a backup object: members in their fixed order, the digest over all of them last.
import { canonicalJson } from '../canonicalJson';
import { blobBytes, bytesToBase64, sha256Hex } from '../bytes';
import { isRecord, type AttachmentRef, type RevisionRef } from '../projectTypes';
import {
  BACKUP_FORMAT,
  BACKUP_FORMAT_VERSION,
  STRIPPED_BUNDLE_MEMBERS,
  type BackupAttachment,
  type BackupSnapshot,
  type ProjectBackup,
} from './format';

export interface BackupInput {
  name: string;
  bundle: Record<string, unknown>;
  revisionSnapshots: ReadonlyArray<BackupSnapshot>;
  attachments: ReadonlyArray<{ blobId: string; blob: Blob }>;
  appVersion?: string | null;
  exportedAt?: string;
}

const listOf = <T>(value: unknown): T[] => (Array.isArray(value) ? (value as T[]) : []);

async function backupBody(input: BackupInput): Promise<Omit<ProjectBackup, 'integrity'>> {
  const bundle: Record<string, unknown> = { ...input.bundle };
  for (const member of STRIPPED_BUNDLE_MEMBERS) delete bundle[member];
  const bundleAttachments = listOf<AttachmentRef>(bundle.attachments).filter(isRecord);

  const attachments: BackupAttachment[] = [];
  for (const { blobId, blob } of input.attachments) {
    const bytes = await blobBytes(blob);
    const named = bundleAttachments.find((attachment) => attachment.blobId === blobId);
    attachments.push({
      blobId,
      mime: blob.type || (typeof named?.mime === 'string' ? named.mime : '') || 'application/octet-stream',
      size: bytes.length,
      sha256: await sha256Hex(bytes),
      data: bytesToBase64(bytes),
    });
  }
  const includedBlobs = new Set(attachments.map((attachment) => attachment.blobId));
  const includedRevisions = new Set(input.revisionSnapshots.map((snapshot) => snapshot.revisionId));

  return {
    format: BACKUP_FORMAT,
    formatVersion: BACKUP_FORMAT_VERSION,
    appVersion: input.appVersion ?? null,
    exportedAt: input.exportedAt ?? new Date().toISOString(),
    project: { name: input.name.trim() || 'Progetto' },
    bundle,
    revisionSnapshots: input.revisionSnapshots.map(({ revisionId, schemaVersion, snapshot }) => ({
      revisionId,
      schemaVersion,
      snapshot,
    })),
    attachments,
    unavailable: {
      attachments: bundleAttachments
        .filter((attachment) => typeof attachment.blobId === 'string' && attachment.blobId && !includedBlobs.has(attachment.blobId))
        .map((attachment) => String(attachment.id)),
      revisions: listOf<RevisionRef>(bundle.revisions)
        .filter((revision) => isRecord(revision) && !includedRevisions.has(revision.id))
        .map((revision) => revision.id),
    },
  };
}

export async function buildProjectBackup(input: BackupInput): Promise<ProjectBackup> {
  return (await writeProjectBackup(input)).backup;
}

/**
 * The backup and its file text. Each member is serialised once, canonically; the digest input
 * (members sorted) and the file (members in their fixed order) are both joined from those
 * pieces, so a large bundle is written out only once.
 */
export async function writeProjectBackup(input: BackupInput): Promise<{ backup: ProjectBackup; text: string }> {
  const body = await backupBody(input);
  const pieces = Object.entries(body).map(([key, value]) => [key, `${JSON.stringify(key)}:${canonicalJson(value)}`]);
  const digestInput = `{${[...pieces].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)).map(([, piece]) => piece).join(',')}}`;
  const integrity = { algorithm: 'SHA-256' as const, sha256: await sha256Hex(digestInput) };
  const text = `{${pieces.map(([, piece]) => piece).join(',')},"integrity":${canonicalJson(integrity)}}`;
  return { backup: { ...body, integrity }, text };
}
