// The `.quorl` project backup: one JSON file with the bundle, its revision snapshots and its
// attachment bytes, protected by a SHA-256 digest over canonical JSON.
import { sourceText } from '../../i18n/sourceText';

export const BACKUP_FORMAT = 'quorl-project-backup' as const;
export const BACKUP_FORMAT_VERSION = 1;
export const BACKUP_LIST_CAP = 200_000;

/** Members that tie a bundle to one account's cloud link or session; never written to a file. */
export const STRIPPED_BUNDLE_MEMBERS = [
  'cloudProjectId',
  'cloudRevision',
  'cloudOwnerId',
  'cloudOrganizationId',
  'cloudClientId',
  'cloudLinkedUserId',
  'cloudAccessRole',
  'cloudSavedAt',
  'cloudDirty',
  'syncStatus',
  'lastSyncError',
  'accessToken',
  'refreshToken',
] as const;

export interface BackupSnapshot {
  revisionId: string;
  schemaVersion: number;
  snapshot: Record<string, unknown>;
}

export interface BackupAttachment {
  blobId: string;
  mime: string;
  size: number;
  sha256: string;
  data: string;
}

export interface UnavailableItems {
  attachments: string[];
  revisions: string[];
}

export interface ProjectBackup {
  format: typeof BACKUP_FORMAT;
  formatVersion: number;
  appVersion: string | null;
  exportedAt: string;
  project: { name: string };
  bundle: Record<string, unknown>;
  revisionSnapshots: BackupSnapshot[];
  attachments: BackupAttachment[];
  unavailable: UnavailableItems;
  integrity: { algorithm: 'SHA-256'; sha256: string };
}

export const BACKUP_TEXTS = {
  unreadable: sourceText('File non valido: non è un backup Quorl leggibile (file corrotto o troncato).'),
  notABackup: sourceText('File non valido: non è un backup di progetto Quorl (.quorl).'),
  noVersion: sourceText('Backup non valido: versione del formato mancante.'),
  newerVersion: sourceText('Backup creato da una versione più recente di Quorl: aggiorna l’app per importarlo.'),
  noProject: sourceText('Backup non valido: il progetto è mancante o incompleto.'),
  integrity: sourceText('Backup danneggiato: il controllo di integrità non corrisponde. Nulla è stato importato.'),
  attachmentUnreadable: sourceText('Backup danneggiato: un allegato non è leggibile. Nulla è stato importato.'),
  attachmentMismatch:
    sourceText('Backup danneggiato: un allegato non corrisponde al suo controllo di integrità. Nulla è stato importato.'),
} as const;

/** The file name of a backup: the project name without characters that file systems refuse. */
export function backupFileName(name: string): string {
  // eslint-disable-next-line no-control-regex
  const cleaned = name.trim().replace(/[\\/:*?"<>|\u0000-\u001f\u007f]+/g, '-');
  return `${cleaned || 'progetto'}.quorl`;
}
