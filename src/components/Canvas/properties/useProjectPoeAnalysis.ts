// The PoE analysis of the open project. It is worked out again only when the cables, the device
// library or a power figure of the devices change: a device dragged across the canvas keeps it.
import { useRef } from 'react';
import { getFallbackEpoch } from '../../../library/deviceTypes';
import { useLibraryVersion } from '../../../library/libraryEntries';
import { analyzePoeGraph, effectivePowerType, samePowerInputs, type PoeAnalysis } from '../../../project/power';
import type { Connection, Device } from '../../../project/records';
import { useProjectListing } from '../../../project/store';

interface Computed {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  libraryVersion: number;
  fallbackEpoch: number;
  analysis: PoeAnalysis;
}

export function useProjectPoeAnalysis(): PoeAnalysis {
  const { devices, connections } = useProjectListing();
  const libraryVersion = useLibraryVersion();
  const fallbackEpoch = getFallbackEpoch();
  const last = useRef<Computed | null>(null);
  const previous = last.current;
  if (previous && previous.connections === connections && previous.libraryVersion === libraryVersion && previous.fallbackEpoch === fallbackEpoch && samePowerInputs(previous.devices, devices)) {
    previous.devices = devices;
    return previous.analysis;
  }
  const analysis = analyzePoeGraph(devices, connections, effectivePowerType);
  last.current = { devices, connections, libraryVersion, fallbackEpoch, analysis };
  return analysis;
}
