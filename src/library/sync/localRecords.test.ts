import { describe, expect, it } from 'vitest';
import { encodeEntry } from './compactCodec';
import type { LibraryEntry } from './entries';
import { readScopeRecord, readUnassignedRecord, scopeRecordText, unassignedRecordText } from './localRecords';

const synced = (i: number): LibraryEntry => {
  const data = { name: `Box ${i}`, ports: [{ id: 'p1' }] };
  return { kind: 'custom_device', id: `t${i}`, state: 'synced', data, token: `tok${i}`, base: { data, token: `tok${i}` }, conflict: null, at: i };
};
const loose = (i: number): LibraryEntry => ({ kind: 'custom_device', id: `u${i}`, state: 'unassigned', data: { name: `Loose ${i}` }, token: null, base: null, conflict: null, at: i, origin: 'no-scope' });

describe('record texts', () => {
  // Sizes around the blocks the texts are joined in: empty, one, a full block, and past it.
  const sizes = [0, 1, 63, 64, 65, 128, 200];

  it.each(sizes)('a scope record of %i entries is the JSON of the record and reads back in order', (count) => {
    const entries = Array.from({ length: count }, (_, i) => synced(i));
    const deleted = new Map([['custom_device|gone', ['tok-a']]]);
    const text = scopeRecordText('acct:u1', entries, deleted);
    expect(text).toBe(JSON.stringify({ v: 2, scope: 'acct:u1', entries: entries.map(encodeEntry), deleted: Object.fromEntries(deleted) }));
    const read = readScopeRecord(text);
    expect([...read.entries.values()]).toEqual(entries);
    expect(read.deleted).toEqual(deleted);
  });

  it.each(sizes)('an unassigned record of %i entries reads back in order', (count) => {
    const entries = Array.from({ length: count }, (_, i) => loose(i));
    const text = unassignedRecordText(entries);
    expect(text).toBe(JSON.stringify({ v: 2, entries: entries.map(encodeEntry) }));
    expect([...readUnassignedRecord(text).values()]).toEqual(entries);
  });
});
