// The library as a backup file holds it: one section per entry kind, under the names of the
// program's earliest local storage keys (older backups still read), and the photo references
// of the entries.
import type { EntryData, LibraryEntryKind } from '../sync/entries';
import { IMAGE_SLOTS, normaliseTypeImages, type ImageSlotName, type TypeImages } from '../typeImages';

export const BACKUP_TYPE = 'quorl-device-library';
export const BACKUP_VERSION = 1;
export const MAX_BACKUP_BYTES = 157_286_400;
export const MAX_IMAGE_BASE64 = 5_600_000;
export const BACKUP_FREE_ROOM_BYTES = 1_048_576;

export interface BackupSection {
  kind: LibraryEntryKind;
  key: string;
  shape: 'array' | 'object';
}

export const BACKUP_SECTIONS: ReadonlyArray<BackupSection> = [
  { kind: 'custom_device', key: 'ra-rivedirud-custom-devices', shape: 'array' },
  { kind: 'device_type_override', key: 'ra-rivedirud-device-type-overrides', shape: 'object' },
  { kind: 'port_type_override', key: 'ra-rivedirud-port-type-overrides', shape: 'object' },
  { kind: 'rack_accessory_type_override', key: 'ra-rivedirud-rack-accessory-type-overrides', shape: 'object' },
  { kind: 'device_type_history', key: 'ra-rivedirud-device-type-history', shape: 'array' },
];

export interface BackupImage {
  assetId: string;
  mimeType: string;
  data: string;
}

export interface MissingImage {
  entryKind: LibraryEntryKind;
  entryId: string;
  slot: ImageSlotName;
  assetId: string;
}

export interface LibraryBackupFile {
  backupType: typeof BACKUP_TYPE;
  backupVersion: typeof BACKUP_VERSION;
  createdAt: string;
  localStorage: Record<string, string>;
  resolvedLibrary: unknown;
  images?: BackupImage[];
  missingImages?: MissingImage[];
}

/** Where an entry keeps its photos: history entries in their snapshot, types on themselves. */
export function entryImages(kind: string, data: EntryData): TypeImages | null {
  if (kind === 'device_type_history') {
    const snapshot = data.snapshot;
    return typeof snapshot === 'object' && snapshot !== null ? normaliseTypeImages((snapshot as EntryData).images) : null;
  }
  if (kind === 'custom_device' || kind === 'device_type_override') return normaliseTypeImages(data.images);
  return null;
}

/** The entry with other photos: the type's own for types, its snapshot's for history (null removes them). */
export function withEntryImages(kind: string, data: EntryData, images: TypeImages | null): EntryData {
  const put = (target: EntryData): EntryData => {
    const { images: _old, ...rest } = target;
    return images ? { ...rest, images } : rest;
  };
  if (kind === 'device_type_history') {
    const snapshot = data.snapshot;
    return typeof snapshot === 'object' && snapshot !== null ? { ...data, snapshot: put(snapshot as EntryData) } : data;
  }
  return put(data);
}

/** The photo references of the entries, slots front then rear, in list order. */
export function photoReferences(entries: ReadonlyArray<{ kind: LibraryEntryKind; id: string; data: EntryData }>): MissingImage[] {
  const references: MissingImage[] = [];
  for (const entry of entries) {
    const images = entryImages(entry.kind, entry.data);
    for (const slot of IMAGE_SLOTS) {
      const assetId = images?.[slot]?.assetId;
      if (assetId) references.push({ entryKind: entry.kind, entryId: entry.id, slot, assetId });
    }
  }
  return references;
}

/** What one photo costs in the file: its base64 text and the record around it. */
export const estimatedImageCost = (bytes: number): number => Math.ceil(bytes / 3) * 4 + 256;
