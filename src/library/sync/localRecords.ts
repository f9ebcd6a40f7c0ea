// Where the library lives on this device: one record per scope, the unassigned entries, the
// archive and a small meta record, all under the prefix of the signed-in account (or in memory
// when nobody is signed in).
import { decodeArchiveRecord, trimArchive, type ArchiveRecord } from './archive';
import { decodeEntry } from './compactCodec';
import { entryKey, type LibraryEntry } from './entries';
import { entryFragment } from './recordMerge';

export const LIBRARY_STORAGE_PREFIX = 'quorl-library-v2';
export const RECORD_VERSION = 2;

/** The part of the Storage interface the library uses. */
export interface LibraryStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}

/** Signed out, the library is kept for this page only: nothing reaches the device. */
export class MemoryLibraryStorage implements LibraryStorage {
  private readonly items = new Map<string, string>();
  getItem(key: string): string | null {
    return this.items.get(key) ?? null;
  }
  setItem(key: string, value: string): void {
    this.items.set(key, String(value));
  }
  removeItem(key: string): void {
    this.items.delete(key);
  }
}

export const storagePrefix = (owner: string | null): string => (owner ? `${LIBRARY_STORAGE_PREFIX}:user:${owner}` : `${LIBRARY_STORAGE_PREFIX}:signed-out`);

export const recordKeys = (prefix: string) => ({
  scope: (scope: string) => `${prefix}:scope:${scope}`,
  unassigned: `${prefix}:unassigned`,
  archive: `${prefix}:archive`,
  meta: `${prefix}:meta`,
  adopted: `${prefix}:shared-adopted`,
});

function parseObject(text: string | null): Record<string, unknown> | null {
  if (text === null) return null;
  try {
    const value: unknown = JSON.parse(text);
    return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : null;
  } catch {
    return null;
  }
}

function readEntries(raw: unknown, unassigned: boolean): Map<string, LibraryEntry> {
  const entries = new Map<string, LibraryEntry>();
  if (!Array.isArray(raw)) return entries;
  for (const item of raw) {
    const entry = decodeEntry(item, unassigned);
    if (entry) entries.set(entryKey(entry.kind, entry.id), entry);
  }
  return entries;
}

export interface ScopeRecord {
  entries: Map<string, LibraryEntry>;
  /** Tombstone fingerprints by key. */
  deleted: Map<string, string[]>;
}

export function readScopeRecord(text: string | null): ScopeRecord {
  const record = parseObject(text);
  const deleted = new Map<string, string[]>();
  const rawDeleted = record?.deleted;
  if (typeof rawDeleted === 'object' && rawDeleted !== null && !Array.isArray(rawDeleted)) {
    for (const [key, list] of Object.entries(rawDeleted)) {
      if (Array.isArray(list)) deleted.set(key, list.filter((item): item is string => typeof item === 'string'));
    }
  }
  return { entries: readEntries(record?.entries, false), deleted };
}

export const readUnassignedRecord = (text: string | null): Map<string, LibraryEntry> => readEntries(parseObject(text)?.entries, true);

export function readArchiveRecord(text: string | null): ArchiveRecord[] {
  const raw = parseObject(text)?.entries;
  if (!Array.isArray(raw)) return [];
  return trimArchive(raw.map(decodeArchiveRecord).filter((record): record is ArchiveRecord => record !== null));
}

export interface MetaRecord {
  lastScope: string | null;
  legacyMigratedAt: string | null;
}

export function readMetaRecord(text: string | null): MetaRecord {
  const record = parseObject(text);
  const textOf = (value: unknown) => (typeof value === 'string' && value !== '' ? value : null);
  return { lastScope: textOf(record?.lastScope), legacyMigratedAt: textOf(record?.legacyMigratedAt) };
}

// Entry texts are joined a block at a time and the blocks linked, as JSON.stringify builds its own
// output: one flat text of a large library would be a fresh large allocation on every write,
// costing more than the copy itself, and the storage copies the text once anyway.
const ENTRIES_PER_BLOCK = 64;

const entriesText = (entries: Iterable<LibraryEntry>): string => {
  let text = '';
  let block: string[] = [];
  const link = () => {
    text += (text === '' ? '' : ',') + block.join(',');
    block = [];
  };
  for (const entry of entries) {
    block.push(entryFragment(entry));
    if (block.length === ENTRIES_PER_BLOCK) link();
  }
  if (block.length > 0) link();
  return `[${text}]`;
};

export const deletedText = (deleted: ReadonlyMap<string, ReadonlyArray<string>>): string => JSON.stringify(Object.fromEntries(deleted));

/** Written from the entries' cached texts: a write after one change costs a join, not a full serialisation. */
export const scopeRecordText = (scope: string, entries: Iterable<LibraryEntry>, deleted: ReadonlyMap<string, ReadonlyArray<string>>): string =>
  `{"v":${RECORD_VERSION},"scope":${JSON.stringify(scope)},"entries":${entriesText(entries)},"deleted":${deletedText(deleted)}}`;

export const unassignedRecordText = (entries: Iterable<LibraryEntry>): string => `{"v":${RECORD_VERSION},"entries":${entriesText(entries)}}`;

export const archiveRecordText = (records: ReadonlyArray<ArchiveRecord>): string => JSON.stringify({ v: RECORD_VERSION, entries: records });

export const metaRecordText = (meta: MetaRecord): string => JSON.stringify(meta);
