// The PoE analysis of the open project, shared by every reader: the device's PoE card, the network
// page and its switch panel get the same result, worked out again only when the cables, the device
// library or a power figure of the devices change (a device dragged across the canvas keeps it).
import { getFallbackEpoch } from '../../library/deviceTypes';
import { getLibraryVersion, useLibraryVersion } from '../../library/libraryEntries';
import type { Connection, Device } from '../records';
import { useProjectListing } from '../store';
import { analyzePoeGraph, type PoeAnalysis } from './poeAnalysis';
import { samePowerInputs } from './powerInputs';
import { effectivePowerType } from './powerTypes';

interface Computed {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  libraryVersion: number;
  fallbackEpoch: number;
  analysis: PoeAnalysis;
}

let last: Computed | null = null;

export function projectPoeAnalysis(devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>): PoeAnalysis {
  const libraryVersion = getLibraryVersion();
  const fallbackEpoch = getFallbackEpoch();
  const previous = last;
  if (previous && previous.connections === connections && previous.libraryVersion === libraryVersion && previous.fallbackEpoch === fallbackEpoch && samePowerInputs(previous.devices, devices)) {
    previous.devices = devices;
    return previous.analysis;
  }
  const analysis = analyzePoeGraph(devices, connections, effectivePowerType);
  last = { devices, connections, libraryVersion, fallbackEpoch, analysis };
  return analysis;
}

export function useProjectPoeAnalysis(): PoeAnalysis {
  const { devices, connections } = useProjectListing();
  // Subscribes the reader to library changes; the memo compares the version itself.
  useLibraryVersion();
  return projectPoeAnalysis(devices, connections);
}
