// Writing a library backup: the five sections, a resolved copy of the whole library for other
// tools, and the photos the entries reference as long as they fit the file's size limit; the
// photos left out are listed in the file.
import { readFileBytes } from '../../components/files/fileService';
import { bytesToBase64 } from '../../storage/bytes';
import type { EntryData, LibraryEntryKind } from '../sync/entries';
import {
  BACKUP_FREE_ROOM_BYTES,
  BACKUP_SECTIONS,
  BACKUP_TYPE,
  BACKUP_VERSION,
  estimatedImageCost,
  MAX_BACKUP_BYTES,
  photoReferences,
  type BackupImage,
  type LibraryBackupFile,
  type MissingImage,
} from './backupSections';

export interface BackupSource {
  /** The library's current entries of one kind, unassigned ones included. */
  list(kind: LibraryEntryKind): ReadonlyArray<{ id: string; data: EntryData }>;
  resolvedLibrary(generatedAt: string): unknown;
  /** The photo's bytes from the library in use, or null. */
  fetchImage(assetId: string): Promise<Blob | null>;
}

const withOwnId = (id: string, data: EntryData): EntryData => (data.id === id ? data : { ...data, id });

function sectionsOf(source: BackupSource): { sections: Record<string, string>; entries: Array<{ kind: LibraryEntryKind; id: string; data: EntryData }> } {
  const sections: Record<string, string> = {};
  const entries: Array<{ kind: LibraryEntryKind; id: string; data: EntryData }> = [];
  for (const section of BACKUP_SECTIONS) {
    const items = source.list(section.kind);
    for (const item of items) entries.push({ kind: section.kind, id: item.id, data: item.data });
    const value = section.shape === 'array' ? items.map((item) => withOwnId(item.id, item.data)) : Object.fromEntries(items.map((item) => [item.id, item.data]));
    sections[section.key] = JSON.stringify(value);
  }
  return { sections, entries };
}

const byteLength = (text: string): number => new TextEncoder().encode(text).length;
const serialise = (file: LibraryBackupFile): string => JSON.stringify(file, null, 2);

export interface BuiltBackup {
  text: string;
  createdAt: string;
  missingImages: number;
}

export async function buildLibraryBackup(source: BackupSource, { includeImages = true, now = new Date() }: { includeImages?: boolean; now?: Date } = {}): Promise<BuiltBackup> {
  const createdAt = now.toISOString();
  const { sections, entries } = sectionsOf(source);
  const base: LibraryBackupFile = { backupType: BACKUP_TYPE, backupVersion: BACKUP_VERSION, createdAt, localStorage: sections, resolvedLibrary: source.resolvedLibrary(createdAt) };
  if (!includeImages) return { text: serialise(base), createdAt, missingImages: 0 };

  const references = photoReferences(entries);
  const baseSize = byteLength(serialise(base));
  const fetched = new Map<string, BackupImage | null>();
  let budget = Math.max(0, MAX_BACKUP_BYTES - baseSize - BACKUP_FREE_ROOM_BYTES);
  for (const { assetId } of references) {
    if (fetched.has(assetId)) continue;
    const blob = await source.fetchImage(assetId).catch(() => null);
    const cost = blob ? estimatedImageCost(blob.size) : Infinity;
    if (!blob || cost > budget) {
      fetched.set(assetId, null);
      continue;
    }
    budget -= cost;
    fetched.set(assetId, { assetId, mimeType: blob.type || 'image/jpeg', data: bytesToBase64(await readFileBytes(blob)) });
  }

  const assemble = (withPhotos: boolean) => {
    const images = withPhotos ? [...fetched.values()].filter((image): image is BackupImage => image !== null) : [];
    const included = new Set(images.map((image) => image.assetId));
    const missing: MissingImage[] = references.filter((reference) => !included.has(reference.assetId));
    const file: LibraryBackupFile = { ...base };
    if (images.length > 0) file.images = images;
    if (missing.length > 0) file.missingImages = missing;
    return { text: serialise(file), missing: missing.length };
  };
  let built = assemble(true);
  // The estimate was short: the file is written again with every photo listed as missing.
  if (byteLength(built.text) > MAX_BACKUP_BYTES) built = assemble(false);
  return { text: built.text, createdAt, missingImages: built.missing };
}

/** The file name of a backup made at that time. */
export const backupFileName = (createdAt: string): string => `quorl-device-library-backup-${createdAt.replace(/[:.]/g, '-')}.json`;
