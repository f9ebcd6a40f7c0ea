import { describe, expect, it } from 'vitest';
import { mergeStoreChanges, recordDelete, recordUpsert, storeChangesBetween, type StoreChanges } from './storeChanges';

const r = (id: string, v: number) => ({ id, v });

describe('recording store changes', () => {
  it('keeps the state before the first upsert of an id and the latest record after', () => {
    const pair = { before: {} as StoreChanges, after: {} as StoreChanges };
    recordUpsert(pair, 'zone', r('a', 1), r('a', 0));
    recordUpsert(pair, 'zone', r('a', 2), r('a', 1));
    recordUpsert(pair, 'zone', r('n', 5), undefined);
    recordDelete(pair, 'dimension', r('d', 3));
    recordDelete(pair, 'dimension', undefined);
    expect(pair).toEqual({
      before: { zone: { upserts: [r('a', 0)], deletes: ['n'] }, dimension: { upserts: [r('d', 3)], deletes: [] } },
      after: { zone: { upserts: [r('a', 2), r('n', 5)], deletes: [] }, dimension: { upserts: [], deletes: ['d'] } },
    });
  });

  it.each([
    [
      'the earlier before wins; the later adds only ids not yet named',
      { before: { zone: { upserts: [r('a', 0)], deletes: [] } }, after: { zone: { upserts: [r('a', 1)], deletes: [] } } },
      { before: { zone: { upserts: [r('a', 1), r('b', 0)], deletes: ['c'] } }, after: { zone: { upserts: [r('a', 2), r('b', 1), r('c', 1)], deletes: [] } } },
      { before: { zone: { upserts: [r('a', 0), r('b', 0)], deletes: ['c'] } }, after: { zone: { upserts: [r('a', 2), r('b', 1), r('c', 1)], deletes: [] } } },
    ],
    [
      'a later upsert cancels an earlier delete; a later delete drops an earlier upsert',
      { before: { zone: { upserts: [r('x', 0)], deletes: ['y'] } }, after: { zone: { upserts: [r('y', 1)], deletes: ['x'] } } },
      { before: { zone: { upserts: [r('y', 1)], deletes: ['x'] } }, after: { zone: { upserts: [r('x', 2)], deletes: ['y'] } } },
      { before: { zone: { upserts: [r('x', 0)], deletes: ['y'] } }, after: { zone: { upserts: [r('x', 2)], deletes: ['y'] } } },
    ],
  ])('merging two steps of a gesture: %s', (_name, earlier, later, merged) => {
    expect(mergeStoreChanges(earlier as never, later as never)).toEqual(merged);
  });

  it('the difference of two lists names only the records that changed', () => {
    const same = r('s', 0);
    const changes = storeChangesBetween({ route: { from: [same, r('m', 0), r('gone', 0)], to: [same, r('m', 1), r('added', 0)] } });
    expect(changes).toEqual({
      before: { route: { upserts: [r('m', 0), r('gone', 0)], deletes: ['added'] } },
      after: { route: { upserts: [r('m', 1), r('added', 0)], deletes: ['gone'] } },
    });
  });
});
