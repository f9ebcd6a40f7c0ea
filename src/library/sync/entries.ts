// Library entries: what a user or an organization adds to the device library, addressed by kind
// and id, with the sync state that tells what the cloud has of them.

export const LIBRARY_ENTRY_KINDS = [
  'custom_device',
  'device_type_override',
  'port_type_override',
  'rack_accessory_type_override',
  'device_type_history',
] as const;
export type LibraryEntryKind = (typeof LIBRARY_ENTRY_KINDS)[number];

export const ENTRY_STATES = ['synced', 'new', 'modified', 'deleted', 'conflict', 'unassigned'] as const;
export type EntryState = (typeof ENTRY_STATES)[number];

export const CONFLICT_TYPES = ['edit_edit', 'edit_vs_remote_delete', 'delete_vs_remote_edit', 'create_create', 'recreate_vs_deleted'] as const;
export type ConflictType = (typeof CONFLICT_TYPES)[number];

export const ENTRY_ORIGINS = ['edit', 'import', 'assign', 'confirmed', 'no-scope'] as const;
export type EntryOrigin = (typeof ENTRY_ORIGINS)[number];

export type EntryData = Record<string, unknown>;

/** A value as the cloud holds it: the data and the row's `updated_at` text. */
export interface RemoteValue {
  data: EntryData;
  token: string | null;
}

export interface EntryConflict {
  type: ConflictType;
  remote: RemoteValue | null;
}

export interface FailedFlag {
  code: string;
  message: string;
  at: number;
}

export interface EntryFlag {
  failed?: FailedFlag;
  differsFrom?: string;
  staleDeleted?: string;
}

/**
 * One entry in memory. Entries are never changed in place: every change makes a new object, so
 * that the persisted text of an unchanged entry can be reused and compared by identity.
 */
export interface LibraryEntry {
  readonly kind: LibraryEntryKind;
  readonly id: string;
  readonly state: EntryState;
  /** The local value; null for a deleted entry. */
  readonly data: EntryData | null;
  /** `updated_at` of the remote row last seen. */
  readonly token: string | null;
  /** The remote value a local edit started from; null for a new entry. */
  readonly base: RemoteValue | null;
  readonly conflict: EntryConflict | null;
  /** Epoch milliseconds of the last local change; sync outcomes keep it. */
  readonly at: number;
  readonly origin?: EntryOrigin;
  readonly flag?: EntryFlag;
}

const KIND_SET: ReadonlySet<string> = new Set(LIBRARY_ENTRY_KINDS);
const STATE_SET: ReadonlySet<string> = new Set(ENTRY_STATES);
const CONFLICT_SET: ReadonlySet<string> = new Set(CONFLICT_TYPES);
const ORIGIN_SET: ReadonlySet<string> = new Set(ENTRY_ORIGINS);

export const isEntryKind = (value: unknown): value is LibraryEntryKind => typeof value === 'string' && KIND_SET.has(value);
export const isEntryState = (value: unknown): value is EntryState => typeof value === 'string' && STATE_SET.has(value);
export const isConflictType = (value: unknown): value is ConflictType => typeof value === 'string' && CONFLICT_SET.has(value);
export const isEntryOrigin = (value: unknown): value is EntryOrigin => typeof value === 'string' && ORIGIN_SET.has(value);

/** A non-empty text that can never reach an object's prototype when used as a key. */
export const isEntryId = (value: unknown): value is string => typeof value === 'string' && value !== '' && value !== '__proto__';

export const isEntryData = (value: unknown): value is EntryData =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

export const entryKey = (kind: string, id: string): string => `${kind}|${id}`;

/** Library scopes: "acct:" or "org:" and a lower-case UUID. */
const SCOPE_PATTERN = /^(acct|org):[0-9a-f-]{36}$/;
export const isLibraryScope = (value: unknown): value is string => typeof value === 'string' && SCOPE_PATTERN.test(value);
export const isOrganizationScope = (scope: string | null): boolean => scope !== null && scope.startsWith('org:');

/** Entry data is written as JSON: a deep copy keeps later changes of the caller's object out. */
export function copyData(data: EntryData): EntryData {
  return JSON.parse(JSON.stringify(data)) as EntryData;
}

/** What readers see of an entry: nothing once deleted, the cloud's value while a deletion waits. */
export function visibleValue(entry: LibraryEntry): EntryData | null {
  if (entry.state === 'deleted') return null;
  if (entry.state === 'conflict' && entry.conflict?.type === 'delete_vs_remote_edit') return entry.conflict.remote?.data ?? null;
  return entry.data;
}

/** The entry with some fields replaced; a flag left without members is removed. */
export function withChanges(entry: LibraryEntry, changes: Partial<LibraryEntry>): LibraryEntry {
  const next: { -readonly [K in keyof LibraryEntry]?: LibraryEntry[K] } = { ...entry, ...changes };
  if (next.flag && Object.keys(next.flag).length === 0) delete next.flag;
  if (next.origin === undefined) delete next.origin;
  if (next.flag === undefined) delete next.flag;
  return next as LibraryEntry;
}

/** A synced entry holding a remote value; `at` carries over from the entry it replaces. */
export function syncedFrom(kind: LibraryEntryKind, id: string, remote: RemoteValue, at: number, flag?: EntryFlag): LibraryEntry {
  const entry: LibraryEntry = { kind, id, state: 'synced', data: remote.data, token: remote.token, base: remote, conflict: null, at };
  return flag ? withChanges(entry, { flag }) : entry;
}

export function withoutFlag(flag: EntryFlag | undefined, member: keyof EntryFlag): EntryFlag | undefined {
  if (!flag || !(member in flag)) return flag;
  const { [member]: _dropped, ...rest } = flag;
  return Object.keys(rest).length > 0 ? rest : undefined;
}
