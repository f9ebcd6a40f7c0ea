import { describe, expect, it } from 'vitest';
import type { ConflictType, EntryData, EntryOrigin, LibraryEntry, RemoteValue } from './entries';
import { findReconcileRow, reconcileKey, RECONCILE_TABLE, type KeyFacts, type PushKind, type ReconcileNote } from './reconcile';

const A = { name: 'A', ports: [{ id: 'p1', side: 'left' }] };
const A_REORDERED = { ports: [{ side: 'left', id: 'p1' }], name: 'A', note: undefined };
const B = { name: 'B' };
const C = { name: 'C' };
const D = { name: 'D' };
const R = (data: EntryData, token = 't-remote'): RemoteValue => ({ data, token });

const entry = (state: LibraryEntry['state'], data: EntryData | null, fields: Partial<LibraryEntry> = {}): LibraryEntry => ({
  kind: 'custom_device',
  id: 'cam',
  state,
  data,
  token: fields.base?.token ?? null,
  base: null,
  conflict: null,
  at: 7,
  ...fields,
});
const synced = (data: EntryData) => entry('synced', data, { token: 't-base', base: R(data, 't-base') });
const created = (data: EntryData, origin: EntryOrigin = 'edit') => entry('new', data, { origin });
const modified = (data: EntryData, base: EntryData) => entry('modified', data, { token: 't-base', base: R(base, 't-base') });
const deleted = (base: EntryData) => entry('deleted', null, { token: 't-base', base: R(base, 't-base') });
const conflict = (type: ConflictType, data: EntryData | null, remote: RemoteValue | null, base: EntryData | null = A) =>
  entry('conflict', data, { base: base ? R(base, 't-base') : null, conflict: { type, remote } });

const none: KeyFacts = { tombstoned: false, localMatchesTombstone: false };
const tombstoned: KeyFacts = { tombstoned: true, localMatchesTombstone: false };
const matching: KeyFacts = { tombstoned: true, localMatchesTombstone: true };

interface Expected {
  state?: LibraryEntry['state'];
  data?: EntryData | null;
  token?: string | null;
  baseToken?: string | null;
  conflict?: { type: ConflictType; remote: EntryData | null };
  same?: boolean;
}

type Case = [string, LibraryEntry | undefined, RemoteValue | null, KeyFacts, Expected | null, PushKind | null, ReconcileNote | null];

// One case per line of the table, and more where a line has conditions.
const CASES: Case[] = [
  ['an unknown row is pulled', undefined, R(A), none, { state: 'synced', data: A, token: 't-remote', baseToken: 't-remote' }, null, 'pulled'],
  ['nothing on either side stays nothing', undefined, null, none, null, null, null],
  ['a synced entry equal to the cloud takes its token', synced(A), R(A_REORDERED), none, { state: 'synced', data: A, token: 't-remote', baseToken: 't-remote' }, null, null],
  ['a synced entry changed in the cloud follows it', synced(A), R(B), none, { state: 'synced', data: B, token: 't-remote' }, null, 'remote_updated'],
  ['a synced entry deleted in the cloud goes', synced(A), null, none, null, null, 'remote_deleted'],
  ['a new entry from a backup on a deleted key waits for a choice', created(A, 'import'), null, tombstoned, { state: 'conflict', conflict: { type: 'recreate_vs_deleted', remote: null } }, null, 'conflict'],
  ['a new edit equal to a deleted version waits for a choice', created(A), null, matching, { state: 'conflict', conflict: { type: 'recreate_vs_deleted', remote: null } }, null, 'conflict'],
  ['a new edit of a deleted key that differs from every deleted version is sent', created(B), null, tombstoned, { same: true }, 'insert', null],
  ['a confirmed re-creation is sent even when it matches', created(A, 'confirmed'), null, matching, { same: true }, 'insert', null],
  ['a new entry on a free key is sent', created(A, 'import'), null, none, { same: true }, 'insert', null],
  ['a new entry the cloud already has converges', created(A), R(A_REORDERED), none, { state: 'synced', data: A_REORDERED, token: 't-remote' }, null, 'converged'],
  ['a new entry the cloud has differently conflicts', created(A), R(B), none, { state: 'conflict', data: A, conflict: { type: 'create_create', remote: B } }, null, 'conflict'],
  ['a modified entry the cloud caught up with converges', modified(B, A), R(B), none, { state: 'synced', data: B, token: 't-remote' }, null, 'converged'],
  ['a modified entry on an unchanged row is sent against its token', modified(B, A), R(A), none, { state: 'modified', data: B, token: 't-base', baseToken: 't-remote' }, 'update', null],
  ['a modified entry on a changed row conflicts', modified(B, A), R(C), none, { state: 'conflict', data: B, conflict: { type: 'edit_edit', remote: C } }, null, 'conflict'],
  ['a modified entry on a deleted row conflicts', modified(B, A), null, none, { state: 'conflict', data: B, conflict: { type: 'edit_vs_remote_delete', remote: null } }, null, 'conflict'],
  ['a deletion of an unchanged row is sent against its token', deleted(A), R(A), none, { state: 'deleted', data: null, baseToken: 't-remote' }, 'delete', null],
  ['a deletion of a changed row conflicts', deleted(A), R(C), none, { state: 'conflict', data: null, conflict: { type: 'delete_vs_remote_edit', remote: C } }, null, 'conflict'],
  ['a deletion the cloud already made is done', deleted(A), null, none, null, null, 'already_deleted'],
  ['a deletion waiting on a row back at its base is sent again', conflict('delete_vs_remote_edit', null, R(C)), R(A), none, { state: 'deleted', data: null, baseToken: 't-remote' }, 'delete', null],
  ['a deletion waiting on a changed row gets the new remote', conflict('delete_vs_remote_edit', null, R(C, 't-old')), R(D), none, { state: 'conflict', conflict: { type: 'delete_vs_remote_edit', remote: D } }, null, null],
  ['a deletion waiting on a row deleted meanwhile is done', conflict('delete_vs_remote_edit', null, R(C)), null, none, null, null, 'already_deleted'],
  ['a conflict the cloud resolved the same way converges', conflict('edit_edit', B, R(C)), R(B), none, { state: 'synced', data: B }, null, 'converged'],
  ['an edit conflict on a row deleted meanwhile becomes a deletion conflict', conflict('edit_edit', B, R(C)), null, none, { state: 'conflict', data: B, conflict: { type: 'edit_vs_remote_delete', remote: null } }, null, null],
  ['a re-creation conflict stays one while the row stays deleted', conflict('recreate_vs_deleted', B, null, null), null, none, { same: true }, null, null],
  ['a deletion conflict whose row came back becomes a creation conflict', conflict('edit_vs_remote_delete', B, null), R(C), none, { state: 'conflict', conflict: { type: 'create_create', remote: C } }, null, null],
  ['an edit conflict on a row changed again keeps its type with the new remote', conflict('edit_edit', B, R(C, 't-old')), R(D), none, { state: 'conflict', conflict: { type: 'edit_edit', remote: D } }, null, null],
];

describe('the reconcile table', () => {
  it.each(CASES)('%s', (_name, local, remote, facts, expected, push, note) => {
    const result = reconcileKey('custom_device', 'cam', local, remote, facts);
    expect(result.push).toBe(push);
    expect(result.note).toBe(note);
    if (expected === null) return expect(result.next).toBeNull();
    const next = result.next as LibraryEntry;
    if (expected.same) return expect(next).toBe(local);
    if (expected.state) expect(next.state).toBe(expected.state);
    if (expected.data !== undefined) expect(next.data).toEqual(expected.data);
    if (expected.token !== undefined) expect(next.token).toBe(expected.token);
    if (expected.baseToken !== undefined) expect(next.base?.token).toBe(expected.baseToken);
    if (expected.conflict) expect({ type: next.conflict?.type, remote: next.conflict?.remote?.data ?? null }).toEqual(expected.conflict);
    else expect(next.conflict).toBeNull();
    // Sync outcomes keep the time of the last local change.
    expect(next.at).toBe(local?.at ?? 0);
  });

  it('has a case above for every line', () => {
    const used = new Set(CASES.map(([, local, remote, facts]) => findReconcileRow(local, remote, facts)));
    expect(RECONCILE_TABLE.filter((row) => !used.has(row))).toEqual([]);
  });

  it('gives back the very same entry when a listing brings nothing new', () => {
    const entry = synced(A);
    expect(reconcileKey('custom_device', 'cam', entry, R(A, 't-base'), none).next).toBe(entry);
  });
});
