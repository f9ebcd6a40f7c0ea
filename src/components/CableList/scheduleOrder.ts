// Sorting and grouping the schedule's rows, the items that tables, exports and prints walk (group
// headers and rows), and the split of those items into printed pages.

import { translate, translatePlural } from '../../i18n';
import { installStatusLabel } from '../../project/cables/statuses';
import { NO_ZONE } from '../../project/zones';
import { naturalCompare } from '../../utils/naturalOrder';
import type { CableScheduleRow } from './cableRows';
import { rowValue } from './cableColumns';

export type SortDir = 'asc' | 'desc';
export type GroupBy = 'none' | 'zone' | 'zoneRoute' | 'rack' | 'signalType' | 'toDevice' | 'installStatus';

const groupOption = (value: GroupBy, label: () => string) => Object.freeze({ value, get label() { return label(); } });

export const GROUP_BY_OPTIONS: ReadonlyArray<{ value: GroupBy; label: string }> = Object.freeze([
  groupOption('none', () => translate('Nessuno')),
  groupOption('zone', () => translate('Zona')),
  groupOption('zoneRoute', () => translate('Tratta (zona → zona)')),
  groupOption('rack', () => translate('Rack (origine)')),
  groupOption('signalType', () => translate('Tipo cavo')),
  groupOption('toDevice', () => translate('Destinazione')),
  groupOption('installStatus', () => translate('Stato posa')),
]);

export const isGroupBy = (value: unknown): value is GroupBy => GROUP_BY_OPTIONS.some((o) => o.value === value);

export const DEFAULT_SORT_KEY = 'codeNumber';

function compareValues(a: unknown, b: unknown): number {
  if (typeof a === 'number' || typeof b === 'number') {
    const x = typeof a === 'number' ? a : 0;
    const y = typeof b === 'number' ? b : 0;
    return x - y;
  }
  return naturalCompare(a ?? '', b ?? '');
}

/** A stable sort by one key; descending reverses the ascending order. Without a key the rows stay. */
export function sortCableRows(rows: ReadonlyArray<CableScheduleRow>, key: string | null | undefined, dir: SortDir = 'asc'): CableScheduleRow[] {
  if (!key) return [...rows];
  const keyed = rows.map((row) => ({ row, value: rowValue(row, key) }));
  keyed.sort((a, b) => compareValues(a.value, b.value));
  const sorted = keyed.map((k) => k.row);
  return dir === 'desc' ? sorted.reverse() : sorted;
}

export interface RowGroup {
  label: string;
  rows: CableScheduleRow[];
}

function groupLabel(row: CableScheduleRow, groupBy: GroupBy): string {
  switch (groupBy) {
    case 'zone':
      return row.zone || NO_ZONE;
    case 'zoneRoute':
      return row.zoneRoute;
    case 'rack':
      return row.fromRackName || translate('Nessun rack');
    case 'signalType':
      return row.signalLabel;
    case 'toDevice':
      return row.to.deviceLabel;
    case 'installStatus':
      return installStatusLabel(row.installStatus);
    default:
      return '';
  }
}

const smallestNumber = (rows: ReadonlyArray<CableScheduleRow>): number | null =>
  rows.reduce<number | null>((min, r) => (r.codeNumber === null ? min : min === null ? r.codeNumber : Math.min(min, r.codeNumber)), null);

/** Rows keep their order inside each group. */
export function groupCableRows(rows: ReadonlyArray<CableScheduleRow>, groupBy: GroupBy): RowGroup[] {
  if (groupBy === 'none') return [{ label: '', rows: [...rows] }];
  const groups = new Map<string, CableScheduleRow[]>();
  for (const row of rows) {
    const label = groupLabel(row, groupBy);
    const list = groups.get(label);
    if (list) list.push(row);
    else groups.set(label, [row]);
  }
  const out = [...groups].map(([label, list]) => ({ label, rows: list }));
  if (groupBy === 'zone' || groupBy === 'zoneRoute') {
    // Zones follow their cables' numbers, so the schedule reads in the order cables were laid out.
    const keyed = out.map((g) => ({ g, min: smallestNumber(g.rows), rank: g.rows[0].zoneFloorRank }));
    keyed.sort((a, b) => {
      if (a.min !== b.min) {
        if (a.min === null) return 1;
        if (b.min === null) return -1;
        return a.min - b.min;
      }
      return a.rank - b.rank || naturalCompare(a.g.label, b.g.label);
    });
    return keyed.map((k) => k.g);
  }
  return out.sort((a, b) => naturalCompare(a.label, b.label));
}

export type ScheduleItem = { kind: 'header'; label: string; count: number | null } | { kind: 'row'; row: CableScheduleRow };

/** The rows sorted and grouped, each group introduced by its header with its row count. */
export function scheduleItems(rows: ReadonlyArray<CableScheduleRow>, groupBy: GroupBy, key: string = DEFAULT_SORT_KEY, dir: SortDir = 'asc'): ScheduleItem[] {
  const sorted = sortCableRows(rows, key, dir);
  if (groupBy === 'none') return sorted.map((row) => ({ kind: 'row', row }));
  const items: ScheduleItem[] = [];
  for (const group of groupCableRows(sorted, groupBy)) {
    items.push({ kind: 'header', label: group.label, count: group.rows.length });
    for (const row of group.rows) items.push({ kind: 'row', row });
  }
  return items;
}

// ---- printed pages ----

export const ITEMS_PER_PAGE = 48;

/** Pages of at most `size` items; a group header never closes a page that holds more than it. */
export function paginateItems<T extends { kind: string }>(items: ReadonlyArray<T>, size = ITEMS_PER_PAGE): T[][] {
  const pages: T[][] = [];
  let start = 0;
  while (start < items.length) {
    let end = Math.min(items.length, start + size);
    if (end < items.length && end - start > 1 && items[end - 1].kind === 'header') end -= 1;
    pages.push(items.slice(start, end));
    start = end;
  }
  return pages;
}

/** Each page's items; a page that continues a group starts with "<group> (continua)" without count. */
export function schedulePages(items: ReadonlyArray<ScheduleItem>, size = ITEMS_PER_PAGE): ScheduleItem[][] {
  let group: string | null = null;
  return paginateItems(items, size).map((page) => {
    const continued = page[0]?.kind === 'row' && group !== null ? group : null;
    for (const item of page) if (item.kind === 'header') group = item.label;
    return continued === null ? page : [{ kind: 'header', label: translate('{0} (continua)', [continued]), count: null }, ...page];
  });
}

/** The first page's line: the rows, the columns and the page of the total. */
export function scheduleCountLine(rows: number, columns: number, page: number, pages: number): string {
  return `${translatePlural(rows, '{n} cavo', '{n} cavi')} · ${translatePlural(columns, '{n} campo · pag. {0}/{1}', '{n} campi · pag. {0}/{1}', [page, pages])}`;
}
