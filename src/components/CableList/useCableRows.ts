// The schedule rows of the open project, computed again only when one of their inputs changes:
// the project's devices and cables, the catalogues they name, the plans' routes, floors and
// junctions the length estimates read, or the device library.
import { useMemo } from 'react';
import { useLibraryVersion } from '../../library/libraryEntries';
import { usePortTypes } from '../../library/portTypes';
import { useDeviceLayoutFloors, useDeviceLayoutJunctions, useDeviceLayoutRoutes, useDrawings, useFloors, usePhysicalCableTypes, useRacks, useZones } from '../../project/catalogue/stores';
import { layoutEstimator } from '../DeviceLayout/routes/cableEstimates';
import { usePlacementFreeDevices } from '../../project/placementFreeDevices';
import { useProjectListing } from '../../project/store';
import { buildCableRows, type CableScheduleRow } from './cableRows';

export function useCableRows(): CableScheduleRow[] {
  const project = useProjectListing();
  const { connections, deviceTypeFallbacks } = project;
  // The rows show no position: a drag, which rewrites one on every move, leaves them as they are.
  const devices = usePlacementFreeDevices(project.devices);
  const portTypes = usePortTypes();
  const racks = useRacks();
  const zones = useZones();
  const floors = useFloors();
  const physicalCableTypes = usePhysicalCableTypes();
  const libraryVersion = useLibraryVersion();
  const drawings = useDrawings();
  const layoutRoutes = useDeviceLayoutRoutes();
  const layoutFloors = useDeviceLayoutFloors();
  const junctions = useDeviceLayoutJunctions();
  const estimator = useMemo(() => layoutEstimator({ drawings, routes: layoutRoutes, floors: layoutFloors, junctions }), [drawings, layoutRoutes, layoutFloors, junctions]);
  return useMemo(
    () => buildCableRows(devices, connections, portTypes, racks, zones, floors, physicalCableTypes, estimator),
    // The library version and the project's type fallbacks change what the device types say.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [devices, connections, portTypes, racks, zones, floors, physicalCableTypes, estimator, libraryVersion, deviceTypeFallbacks],
  );
}
