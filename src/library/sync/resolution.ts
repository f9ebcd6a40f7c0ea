// The user's choice on a conflict: keep this device's value or take the cloud's. The value not
// chosen goes to the archive.
import { canonicalEqual } from '../../storage/canonicalJson';
import { syncedFrom, withChanges, type EntryData, type LibraryEntry } from './entries';

export type ConflictChoice = 'local' | 'remote';

export interface Resolution {
  /** The entry after the choice; null when it is dropped. */
  next: LibraryEntry | null;
  archived: EntryData | null;
}

export function resolveConflictEntry(entry: LibraryEntry, choice: ConflictChoice, now: number): Resolution | null {
  if (entry.state !== 'conflict' || !entry.conflict) return null;
  if (choice !== 'local' && choice !== 'remote') return null;
  const { type, remote } = entry.conflict;
  const needsRemote = type === 'edit_edit' || type === 'create_create' || type === 'delete_vs_remote_edit';
  // Nothing to compare with any more: the local value is set aside and the entry forgotten.
  if (needsRemote && !remote) return { next: null, archived: entry.data };

  if (choice === 'remote') {
    if (type === 'edit_vs_remote_delete' || type === 'recreate_vs_deleted') return { next: null, archived: entry.data };
    return { next: syncedFrom(entry.kind, entry.id, remote!, now), archived: entry.data };
  }
  switch (type) {
    case 'edit_edit':
    case 'create_create':
      if (canonicalEqual(entry.data, remote!.data)) return { next: syncedFrom(entry.kind, entry.id, remote!, now), archived: null };
      return { next: withChanges(entry, { state: 'modified', base: remote, token: remote!.token, conflict: null, at: now }), archived: null };
    case 'edit_vs_remote_delete':
    case 'recreate_vs_deleted':
      // The next push re-creates the row, lifting the cloud's deletion.
      return { next: withChanges(entry, { state: 'new', base: null, token: null, conflict: null, origin: 'confirmed', at: now }), archived: null };
    case 'delete_vs_remote_edit':
      return { next: withChanges(entry, { state: 'deleted', data: null, base: remote, token: remote!.token, conflict: null, at: now }), archived: null };
  }
}
