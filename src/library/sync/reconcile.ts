// The reconcile table: for one key, the local entry and the cloud's row give the next local
// entry, an optional operation to send and a note. The rows are data, tried in order; a remote
// relation matches only what no earlier row of the same local state took.
import { canonicalEqual } from '../../storage/canonicalJson';
import { syncedFrom, withChanges, type ConflictType, type LibraryEntry, type LibraryEntryKind, type RemoteValue } from './entries';

export type LocalClass = 'none' | 'synced' | 'new' | 'modified' | 'deleted' | 'conflict:delete_vs_remote_edit' | 'conflict:other';
export type RemoteRelation = 'present' | 'absent' | 'equal' | 'equal-base' | 'different';
export type Outcome =
  | 'remote-copy'
  | 'none'
  | 'drop'
  | 'unchanged'
  | 'retoken'
  | 'base-token'
  | 'deleted-base-token'
  | 'conflict:recreate_vs_deleted'
  | 'conflict:create_create'
  | 'conflict:edit_edit'
  | 'conflict:edit_vs_remote_delete'
  | 'conflict:delete_vs_remote_edit'
  | 'remote-refreshed'
  | 'conflict-remote-gone'
  | 'conflict-remote-changed';
export type PushKind = 'insert' | 'update' | 'delete';
export type ReconcileNote = 'pulled' | 'remote_updated' | 'remote_deleted' | 'conflict' | 'converged' | 'already_deleted';

export interface KeyFacts {
  /** The cloud holds a deletion of this key. */
  tombstoned: boolean;
  /** The local data is exactly one of the deleted versions. */
  localMatchesTombstone: boolean;
}

export interface ReconcileRow {
  local: LocalClass;
  remote: RemoteRelation;
  when?: (facts: KeyFacts, local: LibraryEntry) => boolean;
  next: Outcome;
  push?: PushKind;
  note?: ReconcileNote;
}

const recreationOfDeleted = (facts: KeyFacts, local: LibraryEntry): boolean =>
  facts.tombstoned && local.origin !== 'confirmed' && (facts.localMatchesTombstone || local.origin !== 'edit');

export const RECONCILE_TABLE: ReadonlyArray<ReconcileRow> = [
  { local: 'none', remote: 'present', next: 'remote-copy', note: 'pulled' },
  { local: 'none', remote: 'absent', next: 'none' },
  { local: 'synced', remote: 'equal', next: 'retoken' },
  { local: 'synced', remote: 'different', next: 'remote-copy', note: 'remote_updated' },
  { local: 'synced', remote: 'absent', next: 'drop', note: 'remote_deleted' },
  { local: 'new', remote: 'absent', when: recreationOfDeleted, next: 'conflict:recreate_vs_deleted', note: 'conflict' },
  { local: 'new', remote: 'absent', next: 'unchanged', push: 'insert' },
  { local: 'new', remote: 'equal', next: 'remote-copy', note: 'converged' },
  { local: 'new', remote: 'different', next: 'conflict:create_create', note: 'conflict' },
  { local: 'modified', remote: 'equal', next: 'remote-copy', note: 'converged' },
  { local: 'modified', remote: 'equal-base', next: 'base-token', push: 'update' },
  { local: 'modified', remote: 'different', next: 'conflict:edit_edit', note: 'conflict' },
  { local: 'modified', remote: 'absent', next: 'conflict:edit_vs_remote_delete', note: 'conflict' },
  { local: 'deleted', remote: 'equal-base', next: 'base-token', push: 'delete' },
  { local: 'deleted', remote: 'different', next: 'conflict:delete_vs_remote_edit', note: 'conflict' },
  { local: 'deleted', remote: 'absent', next: 'drop', note: 'already_deleted' },
  { local: 'conflict:delete_vs_remote_edit', remote: 'equal-base', next: 'deleted-base-token', push: 'delete' },
  { local: 'conflict:delete_vs_remote_edit', remote: 'different', next: 'remote-refreshed' },
  { local: 'conflict:delete_vs_remote_edit', remote: 'absent', next: 'drop', note: 'already_deleted' },
  { local: 'conflict:other', remote: 'equal', next: 'remote-copy', note: 'converged' },
  { local: 'conflict:other', remote: 'absent', next: 'conflict-remote-gone' },
  { local: 'conflict:other', remote: 'different', next: 'conflict-remote-changed' },
];

export function localClassOf(entry: LibraryEntry | undefined): LocalClass {
  if (!entry) return 'none';
  if (entry.state === 'conflict') return entry.conflict?.type === 'delete_vs_remote_edit' ? 'conflict:delete_vs_remote_edit' : 'conflict:other';
  if (entry.state === 'unassigned') throw new Error('unassigned entries are not reconciled');
  return entry.state;
}

function relationHolds(relation: RemoteRelation, local: LibraryEntry | undefined, remote: RemoteValue | null): boolean {
  switch (relation) {
    case 'absent':
      return remote === null;
    case 'present':
    case 'different':
      return remote !== null;
    case 'equal':
      return remote !== null && !!local && (unchangedSince(local.state === 'synced' ? local.token : null, remote) || canonicalEqual(remote.data, local.data));
    case 'equal-base':
      return remote !== null && !!local?.base && (unchangedSince(local.base.token, remote) || canonicalEqual(remote.data, local.base.data));
  }
}

// Every write of a row gives it a later token, so a row still on the token its data was seen at
// holds that data: most keys of a pass need no comparison at all.
const unchangedSince = (token: string | null, remote: RemoteValue): boolean => token !== null && token === remote.token;

export interface ReconcileResult {
  next: LibraryEntry | null;
  push: PushKind | null;
  note: ReconcileNote | null;
}

export function findReconcileRow(local: LibraryEntry | undefined, remote: RemoteValue | null, facts: KeyFacts): ReconcileRow {
  const localClass = localClassOf(local);
  const row = RECONCILE_TABLE.find(
    (r) => r.local === localClass && relationHolds(r.remote, local, remote) && (!r.when || (local !== undefined && r.when(facts, local))),
  );
  if (!row) throw new Error(`no reconcile row for ${localClass}`);
  return row;
}

function conflictOf(local: LibraryEntry, type: ConflictType, remote: RemoteValue | null): LibraryEntry {
  return withChanges(local, { state: 'conflict', conflict: { type, remote } });
}

function outcomeEntry(outcome: Outcome, kind: LibraryEntryKind, id: string, local: LibraryEntry | undefined, remote: RemoteValue | null): LibraryEntry | null {
  const at = local?.at ?? 0;
  const need = <T>(value: T | null | undefined): T => {
    if (value === null || value === undefined) throw new Error(`outcome ${outcome} needs a value it does not have`);
    return value;
  };
  switch (outcome) {
    case 'none':
    case 'drop':
      return null;
    case 'remote-copy':
      return syncedFrom(kind, id, need(remote), at);
    case 'unchanged':
      return need(local);
    case 'retoken': {
      const l = need(local);
      const token = need(remote).token;
      return l.token === token && l.base?.token === token ? l : withChanges(l, { token, base: { data: need(l.base).data, token } });
    }
    case 'base-token': {
      const l = need(local);
      const token = need(remote).token;
      return l.base?.token === token ? l : withChanges(l, { base: { data: need(l.base).data, token } });
    }
    case 'deleted-base-token': {
      const l = need(local);
      return withChanges(l, { state: 'deleted', data: null, conflict: null, base: { data: need(l.base).data, token: need(remote).token } });
    }
    case 'conflict:recreate_vs_deleted':
      return conflictOf(need(local), 'recreate_vs_deleted', null);
    case 'conflict:edit_vs_remote_delete':
      return conflictOf(need(local), 'edit_vs_remote_delete', null);
    case 'conflict:create_create':
      return conflictOf(need(local), 'create_create', need(remote));
    case 'conflict:edit_edit':
      return conflictOf(need(local), 'edit_edit', need(remote));
    case 'conflict:delete_vs_remote_edit':
      return conflictOf(need(local), 'delete_vs_remote_edit', need(remote));
    case 'remote-refreshed': {
      const l = need(local);
      return sameRemote(l.conflict?.remote ?? null, need(remote)) ? l : conflictOf(l, need(l.conflict).type, remote);
    }
    case 'conflict-remote-gone': {
      const l = need(local);
      const type = l.conflict?.type === 'recreate_vs_deleted' ? 'recreate_vs_deleted' : 'edit_vs_remote_delete';
      return l.conflict?.type === type && l.conflict.remote === null ? l : conflictOf(l, type, null);
    }
    case 'conflict-remote-changed': {
      const l = need(local);
      const was = need(l.conflict).type;
      const type = was === 'edit_vs_remote_delete' || was === 'recreate_vs_deleted' ? 'create_create' : was;
      return type === was && sameRemote(l.conflict?.remote ?? null, need(remote)) ? l : conflictOf(l, type, remote);
    }
  }
}

const sameRemote = (a: RemoteValue | null, b: RemoteValue): boolean => a !== null && a.token === b.token && canonicalEqual(a.data, b.data);

/** Reconciles one key. The same entry object comes back when nothing changed. */
export function reconcileKey(
  kind: LibraryEntryKind,
  id: string,
  local: LibraryEntry | undefined,
  remote: RemoteValue | null,
  facts: KeyFacts,
): ReconcileResult {
  const row = findReconcileRow(local, remote, facts);
  return { next: outcomeEntry(row.next, kind, id, local, remote), push: row.push ?? null, note: row.note ?? null };
}
