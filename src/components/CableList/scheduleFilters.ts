// What the Cable Schedule page shows of its rows: the search, the per-column filters and, on the
// phone, the install-status filter, applied in that order.
import { naturalCompare } from '../../utils/naturalOrder';
import type { CableScheduleRow } from './cableRows';
import { cableCellText, type CableColumn } from './cableColumns';

/** The text a filter lists for an empty cell. */
export const EMPTY_CELL = '—';

export type ColumnFilters = Readonly<Record<string, ReadonlySet<string>>>;
export type PhoneStatusFilter = 'all' | 'da_posare' | 'posato' | 'mixed' | '';

export const filterCellText = (row: CableScheduleRow, column: CableColumn): string => cableCellText(row, column) || EMPTY_CELL;

export function matchesSearch(row: CableScheduleRow, search: string): boolean {
  const needle = search.trim().toLowerCase();
  if (needle === '') return true;
  const texts = [row.code, row.from.deviceLabel, row.to.deviceLabel, row.fromZone, row.toZone, row.fromUniqueCode, row.toUniqueCode, row.signalLabel, row.notes];
  return texts.some((t) => t.toLowerCase().includes(needle));
}

export function filterRows(
  rows: ReadonlyArray<CableScheduleRow>,
  search: string,
  filters: ColumnFilters,
  columns: ReadonlyArray<CableColumn>,
  phoneStatus: PhoneStatusFilter = 'all',
): CableScheduleRow[] {
  const active = columns.filter((c) => filters[c.key] !== undefined);
  return rows.filter(
    (row) =>
      matchesSearch(row, search) &&
      active.every((c) => filters[c.key].has(filterCellText(row, c))) &&
      (phoneStatus === 'all' || row.effectiveStatus === phoneStatus),
  );
}

/** The distinct cell texts of a column over all rows, in natural order. */
export function distinctCellTexts(rows: ReadonlyArray<CableScheduleRow>, column: CableColumn): string[] {
  const seen = new Set<string>();
  for (const row of rows) seen.add(filterCellText(row, column));
  return [...seen].sort(naturalCompare);
}

/**
 * A column filter after one value is ticked or unticked. Unticking with no filter starts from all
 * values; ticking the last missing value again removes the filter (null).
 */
export function toggleFilterValue(current: ReadonlySet<string> | undefined, allValues: readonly string[], value: string, checked: boolean): ReadonlySet<string> | null {
  const next = new Set(current ?? allValues);
  if (checked) next.add(value);
  else next.delete(value);
  return allValues.every((v) => next.has(v)) ? null : next;
}
