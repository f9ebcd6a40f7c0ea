// The IP Plan's filters, combined: free text, subnet, VLAN, zone, addressing and "problems only".
import type { NetworkScheduleRow, RowMode } from './scheduleRows';

/** "" for every value, NONE for rows without one, else an id (a zone label for zones). */
export const NONE = '\u0000none';

export interface IpPlanFilters {
  search: string;
  subnet: string;
  vlan: string;
  zone: string;
  mode: '' | RowMode;
  problemsOnly: boolean;
}

export const NO_FILTERS: IpPlanFilters = Object.freeze({ search: '', subnet: '', vlan: '', zone: '', mode: '', problemsOnly: false });

const matchesChoice = (choice: string, value: string | null) => choice === '' || (choice === NONE ? !value : value === choice);

export const hasBlockingProblem = (row: NetworkScheduleRow): boolean => row.problems.some((p) => p.level !== 'info');

export function filterIpPlanRows(rows: ReadonlyArray<NetworkScheduleRow>, filters: IpPlanFilters): NetworkScheduleRow[] {
  const needle = filters.search.trim().toLowerCase();
  return rows.filter((row) => {
    if (!matchesChoice(filters.subnet, row.subnetId) || !matchesChoice(filters.vlan, row.vlanId) || !matchesChoice(filters.zone, row.zone)) return false;
    if (filters.mode !== '' && row.mode !== filters.mode) return false;
    if (filters.problemsOnly && !hasBlockingProblem(row)) return false;
    if (needle === '') return true;
    return [row.device, row.code, row.name, row.mac, row.hostname, row.ipv4, row.observedIp, row.switch].some((text) => text.toLowerCase().includes(needle));
  });
}

export function countByMode(rows: ReadonlyArray<NetworkScheduleRow>): Record<RowMode, number> {
  const counts: Record<RowMode, number> = { static: 0, dhcp: 0, unassigned: 0, none: 0 };
  for (const row of rows) counts[row.mode] += 1;
  return counts;
}

export const PAGE_SIZE = 200;
