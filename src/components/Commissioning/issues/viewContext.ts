// The lists the issue screens title links and parents from.
import { useMemo } from 'react';
import { useRacks, useZones } from '../../../project/catalogue/stores';
import { useProject } from '../../../project/store';
import { zoneRows } from '../../../project/zones';
import type { ObjectLists } from '../objectRefs';

export type IssueViewContext = ObjectLists;

export function useIssueViewContext(): IssueViewContext {
  const { devices, connections, issues } = useProject();
  const racks = useRacks();
  const zones = useZones();
  const rows = useMemo(() => zoneRows(devices, zones), [devices, zones]);
  return useMemo(() => ({ devices, connections, racks, zoneRows: rows, issues: issues as unknown as ObjectLists['issues'] }), [devices, connections, racks, rows, issues]);
}
