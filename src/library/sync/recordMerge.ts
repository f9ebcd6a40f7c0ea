// Windows of one account share the library's stored records. Before a window writes a record,
// and when it reloads one another window wrote, it merges key by key: the later local change
// wins and a tie keeps the stored entry, so that a window writing an older view never wipes
// another window's edit before it reached the cloud.
import { canonicalEqual } from '../../storage/canonicalJson';
import { encodeEntry } from './compactCodec';
import { entryKey, type LibraryEntry } from './entries';
import type { ArchiveRecord } from './archive';

const fragments = new WeakMap<LibraryEntry, string>();

/** The stored JSON text of one entry; entries are immutable, so it is written once per object. */
export function entryFragment(entry: LibraryEntry): string {
  let text = fragments.get(entry);
  if (text === undefined) {
    text = JSON.stringify(encodeEntry(entry));
    fragments.set(entry, text);
  }
  return text;
}

/** What this window knows of one stored record: the texts it last read or wrote, and its drops. */
export class RecordMirror {
  /** The whole record text as last read or written; an unchanged record needs no merge. */
  lastText: string | null = null;
  /** Entry texts by key as last read or written. */
  lastSeen = new Map<string, string>();
  /** Per key this window dropped: the time of the latest local change its drops stand for. */
  readonly droppedAt = new Map<string, number>();
  /** The last write of this record failed: what is in memory is newer than what is stored. */
  persistFailed = false;

  remember(text: string | null, entries: Iterable<LibraryEntry>): void {
    this.lastText = text;
    const seen = new Map<string, string>();
    for (const entry of entries) seen.set(entryKey(entry.kind, entry.id), entryFragment(entry));
    this.lastSeen = seen;
  }
}

export interface MergeInput {
  ours: ReadonlyMap<string, LibraryEntry>;
  stored: ReadonlyMap<string, LibraryEntry>;
  mirror: RecordMirror;
  /** Records that another window set aside; a stored record without a key it had means a drop only with one. */
  archive: ReadonlyArray<ArchiveRecord>;
  /** The scope the record belongs to (null for the unassigned record), as written in the archive. */
  scope: string | null;
  /** Keep every entry changed here since the record was last stored (its last write failed). */
  keepUnstored?: boolean;
}

export interface MergeResult {
  entries: Map<string, LibraryEntry>;
  /** Keys whose entry differs from ours. */
  tookStored: number;
  /** Keys where ours was kept over a different stored entry because it is the later change. */
  keptNewer: number;
}

export function mergeWithStored({ ours, stored, mirror, archive, scope, keepUnstored = false }: MergeInput): MergeResult {
  const entries = new Map<string, LibraryEntry>();
  let tookStored = 0;
  let keptNewer = 0;
  const take = (key: string, entry: LibraryEntry | undefined, fromStored: boolean) => {
    if (entry) entries.set(key, entry);
    if (fromStored) tookStored += 1;
  };
  // The trace must hold this very value: a window that set aside another value of the key (one it
  // held instead of ours) dropped what it knew, not ours, and ours would be lost without a trace.
  const droppedElsewhere = (entry: LibraryEntry): boolean =>
    entry.data === null ||
    archive.some(
      (record) => record.kind === entry.kind && record.id === entry.id && record.scope === scope && record.at >= entry.at && canonicalEqual(record.data, entry.data),
    );

  for (const key of new Set([...ours.keys(), ...stored.keys()])) {
    const o = ours.get(key);
    const s = stored.get(key);
    const oText = o && entryFragment(o);
    const sText = s && entryFragment(s);
    const lText = mirror.lastSeen.get(key);
    if (oText === sText) {
      take(key, o, false);
    } else if (keepUnstored && oText !== lText) {
      take(key, o, false);
      keptNewer += 1;
    } else if (o && s) {
      if (o.at > s.at || (o.at === s.at && sText === lText)) {
        take(key, o, false);
        if (o.at > s.at) keptNewer += 1;
      } else {
        take(key, s, true);
      }
    } else if (o) {
      // Missing from the stored record: dropped by another window, or written over by one that
      // never saw it. Only a drop leaves its trace in the archive (or concerns no data at all).
      const dropped = lText !== undefined && oText === lText && droppedElsewhere(o);
      if (dropped) take(key, undefined, true);
      else {
        take(key, o, false);
        // Written over by a window that never saw it: put it back. A keep only for want of a
        // trace is not written back, so two windows never answer each other's writes forever.
        if (oText !== lText) keptNewer += 1;
      }
    } else if (s) {
      const weDroppedIt = sText === lText || (mirror.droppedAt.get(key) ?? -Infinity) >= s.at;
      if (!weDroppedIt) take(key, s, true);
    }
  }
  return { entries, tookStored, keptNewer };
}
