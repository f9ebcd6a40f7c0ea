// The open project's equipment rows, built again only when devices, kits, racks, zones, floors or
// the device library change.
import { useMemo } from 'react';
import { getDeviceType, getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { useLibraryVersion } from '../../library/libraryEntries';
import { buildEquipmentScheduleRows, type EquipmentScheduleRow } from '../../project/equipmentSchedule';
import { useFloors, useRacks, useZones } from '../../project/catalogue/stores';
import { useProjectOptional } from '../../project/store';
import { zoneDisplayWithFloor } from '../../project/zones';

export function useEquipmentRows(): EquipmentScheduleRow[] {
  const project = useProjectOptional();
  const devices = project?.devices ?? [];
  const kitInstances = project?.kitInstances ?? [];
  const racks = useRacks();
  const zones = useZones();
  const floors = useFloors();
  const libraryVersion = useLibraryVersion();
  return useMemo(
    () =>
      buildEquipmentScheduleRows({
        devices,
        kitInstances,
        racks,
        zonesCatalog: zones,
        floorsCatalog: floors,
        getEffectiveDeviceType: getEffectiveDeviceTypeCached,
        getDeviceType,
        zoneLabelWithFloorCode: zoneDisplayWithFloor,
      }),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [devices, kitInstances, racks, zones, floors, libraryVersion],
  );
}
