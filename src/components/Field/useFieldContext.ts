// The field view context of the open project, rebuilt only when one of its lists changes.
import { useMemo } from 'react';
import { useFloors, useRacks, useVlans, useZones } from '../../project/catalogue/stores';
import { useProject } from '../../project/store';
import { zoneRows } from '../../project/zones';
import { useCableRows } from '../CableList/useCableRows';
import { useCommissioningProgress } from '../Commissioning/cards/useCommissioningProgress';
import { useNetworkModel } from '../Network/useNetworkModel';
import { buildFieldContext, type FieldContext, type LooseIssue } from './fieldContext';

export function useFieldContext(): FieldContext {
  const { devices, connections, rackAccessories, titleBlock, issues, lifecycle, revisions, auditEvents } = useProject();
  const racks = useRacks();
  const zones = useZones();
  const floors = useFloors();
  const vlans = useVlans();
  const cableRows = useCableRows();
  const progress = useCommissioningProgress();
  const network = useNetworkModel();
  const rows = useMemo(() => zoneRows(devices, zones), [devices, zones]);
  return useMemo(
    () =>
      buildFieldContext({
        devices,
        connections,
        rackAccessories: rackAccessories ?? [],
        titleBlock: titleBlock ?? null,
        racks,
        zones,
        floors,
        vlans,
        zoneRows: rows,
        cableRows,
        issues: (issues ?? []) as unknown as LooseIssue[],
        progress,
        network,
        lifecycle: lifecycle ?? null,
        revisions: revisions ?? [],
        auditEvents: auditEvents ?? [],
      }),
    [devices, connections, rackAccessories, titleBlock, racks, zones, floors, vlans, rows, cableRows, issues, progress, network, lifecycle, revisions, auditEvents],
  );
}
