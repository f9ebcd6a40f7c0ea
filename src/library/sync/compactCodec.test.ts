import { describe, expect, it } from 'vitest';
import { decodeEntry, encodeEntry } from './compactCodec';
import type { LibraryEntry } from './entries';

const D = { name: 'Box' };
const base = { d: { name: 'Old' }, t: 't1' };

describe('reading stored entries back', () => {
  // [case, stored item, which record it comes from, the entry read back (null: dropped)]
  const cases: Array<[string, unknown, boolean, Partial<LibraryEntry> | null]> = [
    ['an unknown kind', { k: 'gadget', i: 'x', s: 'new', at: 1, d: D }, false, null],
    ['an unknown state', { k: 'custom_device', i: 'x', s: 'pending', at: 1, d: D }, false, null],
    ['the id __proto__', JSON.parse('{"k":"custom_device","i":"__proto__","s":"new","at":1,"d":{"name":"Box"}}'), false, null],
    ['an empty id', { k: 'custom_device', i: '', s: 'new', at: 1, d: D }, false, null],
    ['not an object', 'custom_device|x', false, null],
    ['a synced entry, whose base is its own data and token', { k: 'custom_device', i: 'x', s: 'synced', at: 1, d: D, t: 't9' }, false, { state: 'synced', data: D, token: 't9', base: { data: D, token: 't9' } }],
    ['a modified entry without base, offered as a new edit', { k: 'custom_device', i: 'x', s: 'modified', at: 1, d: D, t: 't9', o: 'import' }, false, { state: 'new', data: D, token: null, base: null, origin: 'edit' }],
    ['a modified entry with base', { k: 'custom_device', i: 'x', s: 'modified', at: 1, d: D, t: 't1', b: base }, false, { state: 'modified', base: { data: { name: 'Old' }, token: 't1' } }],
    ['a deleted entry without base', { k: 'custom_device', i: 'x', s: 'deleted', at: 1 }, false, null],
    ['a deleted entry with base', { k: 'custom_device', i: 'x', s: 'deleted', at: 1, b: base }, false, { state: 'deleted', data: null }],
    ['a conflict of unknown type', { k: 'custom_device', i: 'x', s: 'conflict', at: 1, d: D, c: { type: 'mess', r: null } }, false, null],
    ['a conflict without its conflict record', { k: 'custom_device', i: 'x', s: 'conflict', at: 1, d: D }, false, null],
    ['a remote-edit conflict without the remote value', { k: 'custom_device', i: 'x', s: 'conflict', at: 1, b: base, c: { type: 'delete_vs_remote_edit', r: null } }, false, null],
    ['an edit conflict without local data', { k: 'custom_device', i: 'x', s: 'conflict', at: 1, b: base, c: { type: 'edit_edit', r: { d: D, t: 't2' } } }, false, null],
    ['a remote-edit conflict with its remote value', { k: 'custom_device', i: 'x', s: 'conflict', at: 1, b: base, c: { type: 'delete_vs_remote_edit', r: { d: D, t: 't2' } } }, false, { state: 'conflict', data: null, conflict: { type: 'delete_vs_remote_edit', remote: { data: D, token: 't2' } } }],
    ['an unassigned entry in a scope record', { k: 'custom_device', i: 'x', s: 'unassigned', at: 1, d: D }, false, null],
    ['a scope entry in the unassigned record', { k: 'custom_device', i: 'x', s: 'new', at: 1, d: D }, true, null],
    ['an unassigned entry with its flag', { k: 'custom_device', i: 'x', s: 'unassigned', at: 1, d: D, o: 'no-scope', f: { differsFrom: 'acct:u', junk: 1 } }, true, { state: 'unassigned', origin: 'no-scope', flag: { differsFrom: 'acct:u' } }],
    ['a time that is no number', { k: 'custom_device', i: 'x', s: 'new', at: 'yesterday', d: D }, false, { state: 'new', at: 0 }],
  ];

  it.each(cases)('%s', (_case, stored, unassigned, expected) => {
    const entry = decodeEntry(stored, unassigned);
    if (expected === null) expect(entry).toBeNull();
    else expect(entry).toMatchObject(expected);
  });

  it('reads back what it wrote, omitting empty members and the base of synced entries', () => {
    const entries: LibraryEntry[] = [
      { kind: 'custom_device', id: 'a', state: 'synced', data: D, token: 't1', base: { data: D, token: 't1' }, conflict: null, at: 3 },
      { kind: 'port_type_override', id: 'b', state: 'modified', data: D, token: 't1', base: { data: { name: 'Old' }, token: 't1' }, conflict: null, at: 4, flag: { failed: { code: '22P02', message: 'bad', at: 5 } } },
      { kind: 'device_type_history', id: 'c', state: 'conflict', data: D, token: null, base: null, conflict: { type: 'create_create', remote: { data: { name: 'R' }, token: 't2' } }, at: 6, origin: 'import' },
    ];
    expect(encodeEntry(entries[0])).toEqual({ k: 'custom_device', i: 'a', s: 'synced', at: 3, d: D, t: 't1' });
    for (const entry of entries) expect(decodeEntry(JSON.parse(JSON.stringify(encodeEntry(entry))))).toEqual(entry);
  });
});
