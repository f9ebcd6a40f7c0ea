// The stored form of library entries: short keys, no empty members, and every reading rule that
// turns an odd record from an older version or another window into a usable entry, or drops it.
import {
  isConflictType,
  isEntryData,
  isEntryId,
  isEntryKind,
  isEntryOrigin,
  isEntryState,
  type EntryData,
  type EntryFlag,
  type LibraryEntry,
  type RemoteValue,
} from './entries';

export interface CompactRemote {
  d: EntryData;
  t?: string;
}

export interface CompactEntry {
  k: string;
  i: string;
  s: string;
  at: number;
  d?: EntryData;
  t?: string;
  b?: CompactRemote;
  c?: { type: string; r: CompactRemote | null };
  o?: string;
  f?: EntryFlag;
}

function compactRemote(remote: RemoteValue): CompactRemote {
  return remote.token ? { d: remote.data, t: remote.token } : { d: remote.data };
}

export function encodeEntry(entry: LibraryEntry): CompactEntry {
  const out: CompactEntry = { k: entry.kind, i: entry.id, s: entry.state, at: entry.at };
  if (entry.data !== null) out.d = entry.data;
  if (entry.token) out.t = entry.token;
  if (entry.state !== 'synced' && entry.base) out.b = compactRemote(entry.base);
  if (entry.conflict) out.c = { type: entry.conflict.type, r: entry.conflict.remote ? compactRemote(entry.conflict.remote) : null };
  if (entry.origin) out.o = entry.origin;
  if (entry.flag) out.f = entry.flag;
  return out;
}

const text = (value: unknown): string | null => (typeof value === 'string' && value !== '' ? value : null);

function readRemote(raw: unknown): RemoteValue | null {
  if (typeof raw !== 'object' || raw === null) return null;
  const { d, t } = raw as { d?: unknown; t?: unknown };
  return isEntryData(d) ? { data: d, token: text(t) } : null;
}

function readFlag(raw: unknown): EntryFlag | undefined {
  if (typeof raw !== 'object' || raw === null) return undefined;
  const source = raw as Record<string, unknown>;
  const flag: EntryFlag = {};
  const failed = source.failed as Record<string, unknown> | undefined;
  if (typeof failed === 'object' && failed !== null) {
    flag.failed = {
      code: typeof failed.code === 'string' ? failed.code : 'unknown',
      message: typeof failed.message === 'string' ? failed.message : '',
      at: typeof failed.at === 'number' && Number.isFinite(failed.at) ? failed.at : 0,
    };
  }
  if (text(source.differsFrom)) flag.differsFrom = source.differsFrom as string;
  if (text(source.staleDeleted)) flag.staleDeleted = source.staleDeleted as string;
  return Object.keys(flag).length > 0 ? flag : undefined;
}

/**
 * Reads one stored entry back, or null when it must be dropped. `unassigned` tells which record
 * it comes from: the unassigned record holds only unassigned entries, a scope record none.
 */
export function decodeEntry(raw: unknown, unassigned = false): LibraryEntry | null {
  if (typeof raw !== 'object' || raw === null) return null;
  const r = raw as Record<string, unknown>;
  if (!isEntryKind(r.k) || !isEntryState(r.s) || !isEntryId(r.i)) return null;
  if ((r.s === 'unassigned') !== unassigned) return null;
  const data = isEntryData(r.d) ? r.d : null;
  const token = text(r.t);
  const at = typeof r.at === 'number' && Number.isFinite(r.at) ? r.at : 0;
  const origin = isEntryOrigin(r.o) ? r.o : undefined;
  const flag = readFlag(r.f);
  const base = readRemote(r.b);
  const entry = (fields: Pick<LibraryEntry, 'state' | 'data' | 'token' | 'base' | 'conflict'> & { origin?: LibraryEntry['origin'] }): LibraryEntry => {
    const out: LibraryEntry = { kind: r.k as LibraryEntry['kind'], id: r.i as string, at, ...fields };
    const withOrigin = fields.origin ?? origin;
    return { ...out, ...(withOrigin ? { origin: withOrigin } : {}), ...(flag ? { flag } : {}) } as LibraryEntry;
  };

  switch (r.s) {
    case 'synced':
      return data ? entry({ state: 'synced', data, token, base: { data, token }, conflict: null }) : null;
    case 'new':
    case 'unassigned':
      return data ? entry({ state: r.s, data, token: null, base: null, conflict: null }) : null;
    case 'modified':
      if (!data) return null;
      // An edit whose starting point was lost can only be offered to the cloud as a new value.
      return base ? entry({ state: 'modified', data, token, base, conflict: null }) : entry({ state: 'new', data, token: null, base: null, conflict: null, origin: 'edit' });
    case 'deleted':
      return base ? entry({ state: 'deleted', data: null, token, base, conflict: null }) : null;
    case 'conflict': {
      const c = r.c as { type?: unknown; r?: unknown } | undefined;
      if (typeof c !== 'object' || c === null || !isConflictType(c.type)) return null;
      const remote = readRemote(c.r);
      if (c.type === 'delete_vs_remote_edit' ? !remote : !data) return null;
      return entry({ state: 'conflict', data, token, base, conflict: { type: c.type, remote } });
    }
    default:
      return null;
  }
}
