import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { installSyntheticTypes } from '../../project/testFixtures';
import { groupCableRows, paginateItems, scheduleCountLine, scheduleItems, schedulePages, sortCableRows, type ScheduleItem } from './scheduleOrder';
import { numberedCables, rowsOf } from './testRows';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

describe('sorting and grouping', () => {
  it('sorts by the last number of the code whatever the prefix and local tag, and reverses for descending', () => {
    const rows = rowsOf(numberedCables([['B-10', 'Z'], ['A-S-02', 'Z'], ['XYZ', 'Z'], ['C-7', 'Z']]));
    expect(sortCableRows(rows, 'codeNumber', 'asc').map((r) => r.code)).toEqual(['XYZ', 'A-S-02', 'C-7', 'B-10']);
    expect(sortCableRows(rows, 'codeNumber', 'desc').map((r) => r.code)).toEqual(['B-10', 'C-7', 'A-S-02', 'XYZ']);
    expect(sortCableRows(rows, 'code', 'asc').map((r) => r.code)).toEqual(['A-S-02', 'B-10', 'C-7', 'XYZ']);
    expect(sortCableRows(rows, null).map((r) => r.code)).toEqual(['B-10', 'A-S-02', 'XYZ', 'C-7']);
  });

  it('orders zone groups by their smallest number, groups without numbers last', () => {
    const rows = rowsOf(numberedCables([['N-12', 'Nord'], ['X', 'Est'], ['S-3', 'Sud'], ['N-20', 'Nord'], ['S-40', 'Sud']]));
    expect(groupCableRows(rows, 'zone').map((g) => [g.label, g.rows.map((r) => r.code)])).toEqual([
      ['Sud', ['S-3', 'S-40']],
      ['Nord', ['N-12', 'N-20']],
      ['Est', ['X']],
    ]);
    // Other groupings follow their labels.
    expect(groupCableRows(rows, 'installStatus').map((g) => g.label)).toEqual(['Non specificato']);
    expect(scheduleItems(rows, 'zone').map((i) => (i.kind === 'header' ? `# ${i.label} (${i.count})` : i.row.code))).toEqual([
      '# Sud (2)', 'S-3', 'S-40', '# Nord (2)', 'N-12', 'N-20', '# Est (1)', 'X',
    ]);
  });
});

describe('printed pages', () => {
  const header = (label: string): ScheduleItem => ({ kind: 'header', label, count: 1 });
  const items = (n: number, headersAt: number[]) => Array.from({ length: n }, (_, i) => (headersAt.includes(i + 1) ? header(`G${i + 1}`) : { kind: 'row' as const, i }));

  it.each([
    ['49 items with a header 48th', items(49, [1, 48]), [47, 2]],
    ['96 plain items', items(96, []), [48, 48]],
    ['a page that would hold only its header', items(2, [1]), [2]],
    ['nothing', [], []],
  ])('splits %s into pages of at most 48 and never ends a page on a header', (_name, list, sizes) => {
    const pages = paginateItems(list as Array<{ kind: string }>);
    expect(pages.map((p) => p.length)).toEqual(sizes);
    for (const page of pages.slice(0, -1)) expect(page.at(-1)?.kind).toBe('row');
  });

  it('starts a page that continues a group with its header marked as continued, and counts rows and fields', () => {
    const rows = rowsOf(numberedCables(Array.from({ length: 50 }, (_, i) => [`Z-${i + 1}`, 'Sala'] as [string, string])));
    const pages = schedulePages(scheduleItems(rows, 'zone'));
    expect(pages.map((p) => p.length)).toEqual([48, 4]);
    expect(pages[1][0]).toEqual({ kind: 'header', label: 'Sala (continua)', count: null });
    expect(scheduleCountLine(50, 1, 1, 2)).toBe('50 cavi · 1 campo · pag. 1/2');
  });
});
