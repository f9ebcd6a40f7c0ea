import { describe, expect, it } from 'vitest';
import { replacedIndexes } from './replacedRecords';
import { removeWhere, updateById, updateWhere } from './util';

type Item = { id: string; n: number };
const list: Item[] = Array.from({ length: 6 }, (_, i) => ({ id: `r${i}`, n: i }));
const bump = (item: Item) => ({ ...item, n: item.n + 100 });

describe('which records an in-place update replaced', () => {
  it.each<[string, () => [ReadonlyArray<Item>, ReadonlyArray<Item>], number[] | null]>([
    ['one update by id', () => [list, updateById(list, 'r4', bump)], [4]],
    ['several updates one after another', () => [list, updateById(updateById(updateById(list, 'r5', bump), 'r1', bump), 'r5', bump)], [1, 5]],
    ['an update matching several records', () => [list, updateWhere(list, (item) => item.n % 2 === 0, bump)], [0, 2, 4]],
    ['an update that handed back the same record', () => [list, updateById(updateById(list, 'r2', bump), 'r3', (item) => item)], [2]],
    ['a list copied by hand', () => [list, [...list]], null],
    ['an update of a copy of the list compared with the original', () => [list, updateById([...list], 'r0', bump)], null],
    ['a removal followed by an update', () => [list, updateById(removeWhere(list, (item) => item.id === 'r0'), 'r1', bump)], null],
    ['a list put together from another update', () => [list, [...updateById(list, 'r0', bump)]], null],
  ])('%s', (_case, make, expected) => {
    const [before, after] = make();
    const known = replacedIndexes(before, after);
    expect(known).toEqual(expected);
    // Wherever the answer is known, every other index holds the very same record.
    if (known) after.forEach((item, index) => known.includes(index) || expect(item).toBe(before[index]));
  });
});
