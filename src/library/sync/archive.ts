// The local archive: every value a choice or a deletion set aside, so that nothing the user made
// is lost without a trace on this device.
import { canonicalJson } from '../../storage/canonicalJson';
import { isEntryData, isEntryId, isEntryKind, type EntryData, type LibraryEntryKind } from './entries';

export const ARCHIVE_REASONS = ['remote_deleted', 'reset', 'replaced_by_assign', 'discarded', 'conflict_discarded_local'] as const;
export type ArchiveReason = (typeof ARCHIVE_REASONS)[number];

export interface ArchiveRecord {
  kind: LibraryEntryKind;
  id: string;
  data: EntryData;
  reason: ArchiveReason;
  scope: string | null;
  at: number;
}

/** Cloud deletions are frequent and recoverable from elsewhere, so they get their own smaller share. */
export const ARCHIVE_REMOTE_DELETED_LIMIT = 50;
export const ARCHIVE_OTHER_LIMIT = 200;

const REASONS: ReadonlySet<string> = new Set(ARCHIVE_REASONS);

export function decodeArchiveRecord(raw: unknown): ArchiveRecord | null {
  if (typeof raw !== 'object' || raw === null) return null;
  const r = raw as Record<string, unknown>;
  if (!isEntryKind(r.kind) || !isEntryId(r.id) || !isEntryData(r.data) || typeof r.reason !== 'string' || !REASONS.has(r.reason)) return null;
  return {
    kind: r.kind,
    id: r.id,
    data: r.data,
    reason: r.reason as ArchiveReason,
    scope: typeof r.scope === 'string' ? r.scope : null,
    at: typeof r.at === 'number' && Number.isFinite(r.at) ? r.at : 0,
  };
}

/** Newest first; the 50 newest cloud deletions and the 200 newest of the other reasons. */
export function trimArchive(records: ReadonlyArray<ArchiveRecord>): ArchiveRecord[] {
  const sorted = [...records].sort((a, b) => b.at - a.at);
  let remoteDeleted = 0;
  let others = 0;
  return sorted.filter((record) => {
    if (record.reason === 'remote_deleted') return ++remoteDeleted <= ARCHIVE_REMOTE_DELETED_LIMIT;
    return ++others <= ARCHIVE_OTHER_LIMIT;
  });
}

/** Two windows' archives together: every record of either, each once, then trimmed. */
export function mergeArchives(ours: ReadonlyArray<ArchiveRecord>, stored: ReadonlyArray<ArchiveRecord>): ArchiveRecord[] {
  const seen = new Set<string>();
  const union: ArchiveRecord[] = [];
  for (const record of [...stored, ...ours]) {
    const identity = canonicalJson(record);
    if (seen.has(identity)) continue;
    seen.add(identity);
    union.push(record);
  }
  return trimArchive(union);
}
