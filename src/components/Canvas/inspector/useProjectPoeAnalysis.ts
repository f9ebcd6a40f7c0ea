// The PoE analysis of the open project, worked out again only when its devices, its cables or the
// device library change.
import { useMemo } from 'react';
import { useLibraryVersion } from '../../../library/libraryEntries';
import { getFallbackEpoch } from '../../../library/deviceTypes';
import { analyzePoeGraph, effectivePowerType, type PoeAnalysis } from '../../../project/power';
import { useProject } from '../../../project/store';

export function useProjectPoeAnalysis(): PoeAnalysis {
  const { devices, connections } = useProject();
  const libraryVersion = useLibraryVersion();
  const fallbackEpoch = getFallbackEpoch();
  return useMemo(() => analyzePoeGraph(devices, connections, effectivePowerType), [devices, connections, libraryVersion, fallbackEpoch]);
}
