import { describe, expect, it } from 'vitest';
import type { DeviceLibraryTransport } from './deviceLibraryService';
import type { LibraryEntry } from './entries';
import { MemoryLibraryStorage } from './localRecords';
import { mergeWithStored, RecordMirror } from './recordMerge';
import { FakeLibraryBackend, makeEngine, SCOPE } from './testing/engineHarness';

// Two windows of one account share the stored records; each holds its own copy in memory and
// hears of the other's writes only later.

async function twoWindows(merge: boolean) {
  const backend = new FakeLibraryBackend();
  backend.writeDirect(SCOPE, 'custom_device', 'cam', { v: 1 });
  const storage = new MemoryLibraryStorage();
  const a = makeEngine({ storage, transport: backend.connect('user-1'), mergeStoredRecords: merge }).engine;
  a.setScope(SCOPE);
  await a.sync();
  const b = makeEngine({ storage, transport: backend.connect('user-1'), mergeStoredRecords: merge }).engine;
  b.setScope(SCOPE);
  await b.sync();
  return { backend, a, b, storage };
}

/** A transport whose inserts are committed at once and answered only on release. */
function answersHeld(inner: DeviceLibraryTransport) {
  let release = () => undefined as void;
  let committed = () => undefined as void;
  const gate = new Promise<void>((resolve) => (release = resolve));
  const reached = new Promise<void>((resolve) => (committed = resolve));
  const transport: DeviceLibraryTransport = {
    ...inner,
    insertEntry: async (...args) => {
      const answer = await inner.insertEntry(...args);
      committed();
      await gate;
      return answer;
    },
  };
  return { transport, committed: reached, release };
}

describe('windows sharing the library records', () => {
  it.each([true, false])('an edit survives a window that syncs on an older view (merging: %s)', async (merge) => {
    const { backend, a, b } = await twoWindows(merge);
    a.put('custom_device', 'cam', { v: 2 });
    // B has not heard of A's write yet and syncs while the cloud changed another key: it writes
    // its record, then A reloads it.
    backend.writeDirect(SCOPE, 'custom_device', 'other', { v: 9 });
    await b.sync();
    a.reloadFromStorage();
    await a.sync();
    const reached = backend.rowOf(SCOPE, 'custom_device', 'cam')?.data;
    if (merge) {
      expect(reached).toEqual({ v: 2 });
      b.reloadFromStorage();
      expect(b.get('custom_device', 'cam')).toEqual({ v: 2 });
    } else {
      // Without the merge the older record wins and the edit never reaches the cloud.
      expect(reached).toEqual({ v: 1 });
      expect(a.get('custom_device', 'cam')).toEqual({ v: 1 });
    }
  });

  it('a window writing another key keeps the other window\'s new entry and takes it in', async () => {
    const { a, b, storage } = await twoWindows(true);
    a.put('custom_device', 'fresh', { n: 1 });
    b.put('custom_device', 'other', { n: 2 });
    expect(b.get('custom_device', 'fresh')).toEqual({ n: 1 });
    const reread = makeEngine({ storage }).engine;
    expect(reread.list('custom_device').map((i) => i.id).sort()).toEqual(['cam', 'fresh', 'other']);
  });

  it('a removal in one window reaches the other, and is not undone by its next write', async () => {
    const { a, b } = await twoWindows(true);
    a.put('custom_device', 'draft', { n: 1 });
    b.reloadFromStorage();
    expect(b.get('custom_device', 'draft')).toEqual({ n: 1 });
    a.remove('custom_device', 'draft');
    b.put('custom_device', 'other', { n: 2 });
    expect(b.get('custom_device', 'draft')).toBeNull();
    a.reloadFromStorage();
    expect(a.get('custom_device', 'draft')).toBeNull();
    expect(a.get('custom_device', 'other')).toEqual({ n: 2 });
  });

  it('an edit in one window survives the other window dropping the older value the cloud deleted', async () => {
    const { backend, a, b } = await twoWindows(true);
    b.put('custom_device', 'cam', { v: 2 });
    // Another device deletes the row; A syncs before it hears of B's edit.
    backend.writeDirect(SCOPE, 'custom_device', 'cam', null);
    await a.sync();
    expect(a.getArchive()).toMatchObject([{ id: 'cam', data: { v: 1 }, reason: 'remote_deleted' }]);

    b.reloadFromStorage();
    expect(b.get('custom_device', 'cam')).toEqual({ v: 2 });
    await b.sync();
    expect(b.status().conflicts).toMatchObject([{ id: 'cam', type: 'edit_vs_remote_delete', local: { v: 2 } }]);
  });

  it('a removal made while its insert was on the way does not outdate a later write of the other window', async () => {
    const backend = new FakeLibraryBackend();
    const storage = new MemoryLibraryStorage();
    const held = answersHeld(backend.connect('user-1'));
    const a = makeEngine({ storage, transport: held.transport }).engine;
    const b = makeEngine({ storage, transport: backend.connect('user-1') }).engine;
    for (const window of [a, b]) {
      window.setScope(SCOPE);
      await window.sync();
    }
    a.put('custom_device', 'draft', { n: 1 });
    const pass = a.sync();
    await held.committed;
    a.remove('custom_device', 'draft');
    b.reloadFromStorage();
    b.put('custom_device', 'draft', { n: 2 });
    // The insert's answer comes back after the other window's write.
    held.release();
    await pass;

    b.reloadFromStorage();
    expect(b.get('custom_device', 'draft')).toEqual({ n: 2 });
    // The cloud holds the removed value by now: the user chooses between the two.
    await b.sync();
    expect(b.status().conflicts).toMatchObject([{ id: 'draft', type: 'create_create', local: { n: 2 }, remote: { n: 1 } }]);
  });
});

describe('merging a record with the stored one', () => {
  const e = (at: number, v: number | null, state: LibraryEntry['state'] = v === null ? 'deleted' : 'synced'): LibraryEntry => ({
    kind: 'custom_device',
    id: 'k',
    state,
    data: v === null ? null : { v },
    token: 't',
    base: { data: { v: 0 }, token: 't' },
    conflict: null,
    at,
  });
  const SEEN = e(10, 1);
  const dropTrace = { kind: 'custom_device', id: 'k', data: { v: 1 }, reason: 'reset', scope: SCOPE, at: 11 } as const;

  // [case, ours, stored, last seen, archive, dropped here at, keep unstored, result, written back]
  const cases: Array<[string, LibraryEntry | null, LibraryEntry | null, LibraryEntry | null, boolean, number | null, boolean, LibraryEntry | null, boolean]> = [
    ['the later local change is ours', e(20, 2), e(15, 3), SEEN, false, null, false, e(20, 2), true],
    ['the later local change is theirs', e(15, 2), e(20, 3), SEEN, false, null, false, e(20, 3), false],
    ['a tie where only we changed it since (a sync outcome) keeps ours', e(10, 2), SEEN, SEEN, false, null, false, e(10, 2), false],
    ['a tie where they changed it keeps the stored one', e(10, 2), e(10, 3), SEEN, false, null, false, e(10, 3), false],
    ['ours alone, never stored: kept and written back', e(20, 2), null, null, false, null, false, e(20, 2), true],
    ['ours alone, dropped elsewhere with a trace in the archive', SEEN, null, SEEN, true, null, false, null, false],
    ['ours alone, written over by a window that never saw it: kept', SEEN, null, SEEN, false, null, false, SEEN, false],
    ['ours alone, and another value of the key set aside elsewhere: kept', e(10, 5), null, e(10, 5), true, null, false, e(10, 5), false],
    ['ours alone and deleted, gone elsewhere: gone', e(10, null), null, e(10, null), false, null, false, null, false],
    ['theirs alone, as we last saw it before dropping it: stays dropped', null, SEEN, SEEN, false, null, false, null, false],
    ['theirs alone, older than our drop: stays dropped', null, e(10, 4), null, false, 12, false, null, false],
    ['theirs alone, new elsewhere: taken', null, e(30, 4), null, false, 12, false, e(30, 4), false],
    ['a failed write keeps our unstored change over a later stored one', e(15, 2), e(20, 3), SEEN, false, null, true, e(15, 2), true],
  ];

  it.each(cases)('%s', (_case, ours, stored, seen, trace, droppedAt, keepUnstored, expected, writtenBack) => {
    const mirror = new RecordMirror();
    mirror.remember('seen', seen ? [seen] : []);
    if (droppedAt !== null) mirror.droppedAt.set('custom_device|k', droppedAt);
    const map = (entry: LibraryEntry | null) => new Map(entry ? [['custom_device|k', entry]] : []);
    const result = mergeWithStored({ ours: map(ours), stored: map(stored), mirror, archive: trace ? [dropTrace] : [], scope: SCOPE, keepUnstored });
    expect(result.entries.get('custom_device|k') ?? null).toEqual(expected);
    expect(result.keptNewer > 0).toBe(writtenBack);
  });
});
