// The stored work statuses of a set of cables as counts: laying (with the fully laid ones),
// termination and test. The view and the printed report show the same lines.
import { installStatusCounts, type InstallStatusCount } from '../../CableList/installStatusCounts';
import type { PhysicalCableType } from '../../../project/catalogue/stores';
import { TERMINATION_STATUS_OPTIONS, TEST_STATUS_OPTIONS, type StatusOption } from '../../../project/cables/statuses';
import type { Connection } from '../../../project/records';

export interface StatusCount {
  value: string;
  label: string;
  count: number;
  title?: string;
}

export interface CableStatusCounts {
  install: InstallStatusCount[];
  installed: number;
  termination: StatusCount[];
  test: StatusCount[];
  total: number;
}

function storedCounts(cables: ReadonlyArray<Connection>, field: 'terminationStatus' | 'testStatus', options: ReadonlyArray<StatusOption>): StatusCount[] {
  const counts = new Map<unknown, number>();
  for (const cable of cables) counts.set(cable[field], (counts.get(cable[field]) ?? 0) + 1);
  return options.filter((o) => o.value !== '').map((o) => ({ value: o.value, label: o.label, count: counts.get(o.value) ?? 0 }));
}

export function cableStatusCounts(cables: ReadonlyArray<Connection>, physicalCableTypes: ReadonlyArray<PhysicalCableType>): CableStatusCounts {
  const install = installStatusCounts(cables, physicalCableTypes);
  return {
    install: install.counts,
    installed: install.installedCount,
    termination: storedCounts(cables, 'terminationStatus', TERMINATION_STATUS_OPTIONS),
    test: storedCounts(cables, 'testStatus', TEST_STATUS_OPTIONS),
    total: cables.length,
  };
}
