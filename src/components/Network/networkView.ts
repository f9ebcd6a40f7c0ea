// Everything the network screens read, worked out in one pass from the six lists: the model, its
// validation, the PoE analysis, the issues of each device and interface, and the schedule rows.
import type { Vlan } from '../../project/catalogue/stores';
import { buildNetworkModel, type NetworkModel, type NetworkSources } from '../../project/network/networkModel';
import { NETWORK_ISSUE_LEVELS, validateNetwork, type NetworkHealth, type NetworkIssue } from '../../project/network/validateNetwork';
import type { PoeAnalysis } from '../../project/power';
import type { NetworkInterface, Subnet, SwitchPort } from '../../project/records';
import type { ZoneRecord } from '../../project/zones';
import { buildNetworkScheduleRows, type NetworkScheduleRow, type RowProblem } from './scheduleRows';

export interface NetworkView {
  networkInterfaces: ReadonlyArray<NetworkInterface>;
  subnets: ReadonlyArray<Subnet>;
  vlans: ReadonlyArray<Vlan>;
  switchPorts: ReadonlyArray<SwitchPort>;
  model: NetworkModel;
  health: NetworkHealth;
  poe: PoeAnalysis;
  problemsByDevice: ReadonlyMap<string, readonly RowProblem[]>;
  problemsByInterface: ReadonlyMap<string, readonly RowProblem[]>;
  rows: readonly NetworkScheduleRow[];
}

function indexProblems(health: NetworkHealth) {
  const byDevice = new Map<string, RowProblem[]>();
  const byInterface = new Map<string, RowProblem[]>();
  const add = (map: Map<string, RowProblem[]>, key: string, problem: RowProblem) => {
    const list = map.get(key);
    if (list) list.push(problem);
    else map.set(key, [problem]);
  };
  const all: NetworkIssue[] = [...health.errors, ...health.warnings, ...health.info];
  for (const issue of all) {
    const ref = issue.ref;
    if (!ref || ref.type !== 'device') continue;
    const problem: RowProblem = { level: NETWORK_ISSUE_LEVELS[issue.code], code: issue.code, message: issue.message };
    add(byDevice, ref.id, problem);
    if ('interfaceId' in ref) add(byInterface, ref.interfaceId, problem);
  }
  return { byDevice, byInterface };
}

export function computeNetworkView(sources: NetworkSources, zones: ReadonlyArray<ZoneRecord>, analysePoe: (sources: NetworkSources) => PoeAnalysis): NetworkView {
  const model = buildNetworkModel(sources);
  const health = validateNetwork(sources, model);
  const { byDevice, byInterface } = indexProblems(health);
  return {
    networkInterfaces: sources.networkInterfaces,
    subnets: sources.subnets,
    vlans: sources.vlans,
    switchPorts: sources.switchPorts,
    model,
    health,
    poe: analysePoe(sources),
    problemsByDevice: byDevice,
    problemsByInterface: byInterface,
    rows: buildNetworkScheduleRows(model, sources.networkInterfaces, sources.devices, byInterface, zones),
  };
}
