// Local writes and removals of one entry, before any sync: the next state of the entry, and what
// the change sets aside in the archive.
import { canonicalEqual } from '../../storage/canonicalJson';
import { withChanges, withoutFlag, type EntryData, type EntryOrigin, type LibraryEntry, type LibraryEntryKind } from './entries';

export interface StagedWrite {
  kind: LibraryEntryKind;
  id: string;
  data: EntryData;
  origin: EntryOrigin;
  now: number;
}

/** The entry after a local write into a scope. */
export function stageWrite(entry: LibraryEntry | undefined, write: StagedWrite): LibraryEntry {
  const { kind, id, data, origin, now } = write;
  if (!entry) return { kind, id, state: 'new', data, token: null, base: null, conflict: null, at: now, origin };
  const flag = withoutFlag(entry.flag, 'failed');
  switch (entry.state) {
    case 'new':
      return withChanges(entry, { data, at: now, flag, origin: origin === 'edit' ? 'edit' : entry.origin });
    case 'conflict':
      if (entry.conflict?.type === 'delete_vs_remote_edit') {
        return withChanges(entry, { data, at: now, flag, conflict: { type: 'edit_edit', remote: entry.conflict.remote } });
      }
      return withChanges(entry, { data, at: now, flag });
    default: {
      // Back at the value the cloud has: nothing left to send.
      if (entry.base && canonicalEqual(data, entry.base.data)) {
        return withChanges(entry, { state: 'synced', data: entry.base.data, token: entry.base.token, at: now, flag, conflict: null });
      }
      return withChanges(entry, { state: 'modified', data, at: now, flag, conflict: null });
    }
  }
}

/** A write while no scope is known: kept aside until the user says where it belongs. */
export function stageUnassigned(write: StagedWrite): LibraryEntry {
  return { kind: write.kind, id: write.id, state: 'unassigned', data: write.data, token: null, base: null, conflict: null, at: write.now, origin: 'no-scope' };
}

export interface StagedRemoval {
  /** The entry after the removal; null when it is dropped. */
  next: LibraryEntry | null;
  /** Local data set aside in the archive, if any. */
  archived: EntryData | null;
}

/** The entry after a local removal in a scope. */
export function stageRemove(entry: LibraryEntry, now: number): StagedRemoval {
  switch (entry.state) {
    case 'new':
      return { next: null, archived: entry.data };
    case 'synced':
    case 'modified':
      return { next: withChanges(entry, { state: 'deleted', data: null, at: now, flag: withoutFlag(entry.flag, 'failed') }), archived: null };
    case 'conflict': {
      const conflict = entry.conflict;
      if (!conflict || conflict.type === 'delete_vs_remote_edit') return { next: entry, archived: null };
      if (conflict.type === 'edit_vs_remote_delete' || conflict.type === 'recreate_vs_deleted' || !conflict.remote) {
        return { next: null, archived: entry.data };
      }
      return {
        next: withChanges(entry, { data: null, at: now, conflict: { type: 'delete_vs_remote_edit', remote: conflict.remote } }),
        archived: entry.data,
      };
    }
    default:
      return { next: entry, archived: null };
  }
}
