// The network of the open project as the screens read it, recomputed only when one of the six lists
// (devices, cables, interfaces, subnets, switch ports, VLANs), the zones or the device library
// change: any other edit of the project reuses the last result.
import { getFallbackEpoch } from '../../library/deviceTypes';
import { useLibraryVersion } from '../../library/libraryEntries';
import { useVlans, useZones } from '../../project/catalogue/stores';
import { projectPoeAnalysis } from '../../project/power/useProjectPoeAnalysis';
import { useProject } from '../../project/store';
import { computeNetworkView, type NetworkView } from './networkView';

type Inputs = readonly unknown[];
let last: { inputs: Inputs; view: NetworkView } | null = null;

export function useNetworkModel(): NetworkView {
  const { devices, connections, networkInterfaces, subnets, switchPorts } = useProject();
  const vlans = useVlans();
  const zones = useZones();
  const libraryVersion = useLibraryVersion();
  const inputs: Inputs = [devices, connections, networkInterfaces, subnets, switchPorts, vlans, zones, libraryVersion, getFallbackEpoch()];
  // Shared by every reader of the same project state: the overview and the page pay for one run.
  if (last && last.inputs.length === inputs.length && last.inputs.every((value, i) => value === inputs[i])) return last.view;
  const view = computeNetworkView({ devices, connections, networkInterfaces, subnets, switchPorts, vlans }, zones, (s) => projectPoeAnalysis(s.devices, s.connections));
  last = { inputs, view };
  return view;
}
