import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { installSyntheticTypes } from '../../project/testFixtures';
import { columnByKey } from './cableColumns';
import { distinctCellTexts, filterRows, toggleFilterValue } from './scheduleFilters';
import { numberedCables, rowsOf } from './testRows';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

const rows = () => {
  const f = numberedCables([['A-1', 'Sala 10'], ['A-2', 'Sala 2'], ['A-3', 'Sala 2'], ['B-1', '']]);
  f.connections[1].notes = 'Passerella Nord';
  return rowsOf(f);
};
const toZone = columnByKey('toZone')!;

describe('schedule filters', () => {
  it('lists the distinct cell texts in natural order, an empty cell as a dash', () => {
    expect(distinctCellTexts(rows(), toZone)).toEqual(['Sala 2', 'Sala 10', 'Senza zona']);
    expect(distinctCellTexts(rows(), columnByKey('notes')!)).toEqual(['—', 'Passerella Nord']);
  });

  it('removes a column filter once every value is ticked again', () => {
    const all = distinctCellTexts(rows(), toZone);
    const one = toggleFilterValue(undefined, all, 'Sala 2', false);
    expect([...one!]).toEqual(['Sala 10', 'Senza zona']);
    expect(toggleFilterValue(one!, all, 'Sala 2', true)).toBeNull();
  });

  it.each([
    ['the search alone, case-insensitive, in notes too', 'passerella', {}, ['A-2']],
    ['a column filter alone', '', { toZone: new Set(['Sala 2']) }, ['A-2', 'A-3']],
    ['both together', 'a-3', { toZone: new Set(['Sala 2']) }, ['A-3']],
    ['an empty accepted set', '', { toZone: new Set<string>() }, []],
  ])('applies %s', (_name, search, filters, codes) => {
    expect(filterRows(rows(), search, filters, [toZone]).map((r) => r.code)).toEqual(codes);
  });
});
