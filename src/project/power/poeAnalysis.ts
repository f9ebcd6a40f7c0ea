// Who powers whom over PoE: the role of each device, the watts a cabled device draws from the port
// it is plugged into, and the walk that hands each powered device to the first source reaching it
// and weighs every source's budget.
import type { DeviceOverlayFields } from '../../library/deviceTypes';
import type { Port } from '../../library/types';
import { occupiedPortKeys, portKey } from '../portUse';
import type { Connection, Device } from '../records';
import { wattsOrZero, type EffectiveTypeLookup, type PowerType } from './powerTypes';

/** Watts delivered to a port of each PoE class. */
export const POE_CLASS_WATTS: Readonly<Record<string, number>> = Object.freeze({ PoE: 12.95, 'PoE+': 25.5, 'PoE++': 51, 'PoE Ultra': 71 });

export function poeClassWatts(poeClass: unknown): number {
  return typeof poeClass === 'string' && Object.prototype.hasOwnProperty.call(POE_CLASS_WATTS, poeClass) ? POE_CLASS_WATTS[poeClass] : 0;
}

export type PoeRole = 'source' | 'sink' | 'passthrough' | 'none' | 'unknown';

export interface PoeDeviceRole {
  role: PoeRole;
  type: PowerType | null;
  supply: number;
  draw: number;
}

type PowerDevice = DeviceOverlayFields & { id: string; label?: string };

export function poeDeviceRole(device: PowerDevice, getDeviceType: EffectiveTypeLookup): PoeDeviceRole {
  const type = getDeviceType(device);
  if (!type) return { role: 'unknown', type: null, supply: 0, draw: 0 };
  const supply = wattsOrZero(type.poeSupplyWatts);
  const draw = wattsOrZero(type.poeDrawWatts);
  const role: PoeRole = supply > 0 && draw > 0 ? 'passthrough' : supply > 0 ? 'source' : draw > 0 ? 'sink' : 'none';
  return { role, type, supply, draw };
}

const usedPortsCache = new WeakMap<ReadonlyArray<Connection>, Set<string>>();

/** The ports in use of a cable list, kept while the list itself is unchanged. */
function usedPorts(connections: ReadonlyArray<Connection>): Set<string> {
  let keys = usedPortsCache.get(connections);
  if (!keys) {
    keys = occupiedPortKeys(connections);
    usedPortsCache.set(connections, keys);
  }
  return keys;
}

/** A device with its own power port cabled has local power and draws nothing over PoE. */
function hasCabledPowerPort(type: PowerType, deviceId: string, connections: ReadonlyArray<Connection>): boolean {
  const used = usedPorts(connections);
  return (type.ports ?? []).some((port) => port?.type === 'power' && used.has(portKey(deviceId, port.id)));
}

/** The watts a device draws from the port it is cabled to, through its own port `peerPort`. */
export function peerPoeDrawWatts(peerType: PowerType | null, peerPort: Port | null | undefined, peerDeviceId: string, connections: ReadonlyArray<Connection>): number {
  if (!peerType) return 0;
  if (hasCabledPowerPort(peerType, peerDeviceId, connections)) return 0;
  const draw = wattsOrZero(peerType.poeDrawWatts);
  if (draw > 0) return draw;
  if (peerPort && peerPort.poeClass && peerPort.poeDirection !== 'out') return poeClassWatts(peerPort.poeClass);
  return 0;
}

export interface PoeDeviceRecord {
  deviceId: string;
  role: PoeRole;
  localPowerWatts: number;
  poeSupplyBudgetWatts: number;
  poeRequiredWatts: number;
  poeReceivedWatts: number;
  poeDeliveredWatts: number;
  poweredByDeviceId: string | null;
  rootSourceId: string | null;
  unresolvedType: boolean;
}

export interface PoeSourceRecord {
  deviceId: string;
  budgetWatts: number;
  allocatedWatts: number;
  remainingWatts: number;
  overBudget: boolean;
  consumers: Array<{ deviceId: string; watts: number }>;
}

export type PoeWarning =
  | { code: 'POE_CYCLE'; deviceIds: string[] }
  | { code: 'POE_BUDGET_EXCEEDED'; deviceId: string; budgetWatts: number; allocatedWatts: number }
  | { code: 'POE_NO_SOURCE'; deviceId: string }
  | { code: 'POE_UNRESOLVED_DEVICE'; deviceId: string };

export interface PoeAnalysis {
  devices: Map<string, PoeDeviceRecord>;
  sources: PoeSourceRecord[];
  warnings: PoeWarning[];
}

interface Link {
  cableId: string;
  peerId: string;
  ownPortId: string | null;
  peerPortId: string | null;
}

/** A port of a type by id, as a search of its ports would find it; each port list is indexed once. */
function portFinder(): (type: PowerType | null, portId: string | null) => Port | undefined {
  const byList = new Map<ReadonlyArray<Port>, Map<string, Port>>();
  return (type, portId) => {
    const ports = type?.ports;
    if (portId === null || !ports) return undefined;
    let index = byList.get(ports);
    if (!index) {
      index = new Map();
      for (const port of ports) if (port && !index.has(port.id)) index.set(port.id, port);
      byList.set(ports, index);
    }
    return index.get(portId);
  };
}

/** Cables without branch ends and with a known device at both ends link their two devices both ways. */
function linksOf(connections: ReadonlyArray<Connection>, known: ReadonlyMap<string, unknown>): Map<string, Link[]> {
  const links = new Map<string, Link[]>();
  const add = (deviceId: string, link: Link) => {
    const list = links.get(deviceId);
    if (list) list.push(link);
    else links.set(deviceId, [link]);
  };
  for (const cable of connections) {
    if (!cable || (Array.isArray(cable.toEndpoints) && cable.toEndpoints.length > 0)) continue;
    const { fromDeviceId: from, toDeviceId: to } = cable;
    if (typeof from !== 'string' || typeof to !== 'string' || !known.has(from) || !known.has(to)) continue;
    add(from, { cableId: cable.id, peerId: to, ownPortId: cable.fromPortId ?? null, peerPortId: cable.toPortId ?? null });
    add(to, { cableId: cable.id, peerId: from, ownPortId: cable.toPortId ?? null, peerPortId: cable.fromPortId ?? null });
  }
  return links;
}

const LAN_LIKE = new Set(['lan', 'dante']);
const feeds = (role: PoeRole) => role === 'source' || role === 'passthrough';

export function analyzePoeGraph(devices: ReadonlyArray<PowerDevice>, connections: ReadonlyArray<Connection>, getDeviceType: EffectiveTypeLookup): PoeAnalysis {
  const roles = new Map<string, PoeDeviceRole>();
  const records = new Map<string, PoeDeviceRecord>();
  for (const device of devices) {
    if (!device || records.has(device.id)) continue;
    const role = poeDeviceRole(device, getDeviceType);
    roles.set(device.id, role);
    records.set(device.id, {
      deviceId: device.id,
      role: role.role,
      localPowerWatts: wattsOrZero(role.type?.wattsMax),
      poeSupplyBudgetWatts: role.supply,
      poeRequiredWatts: role.draw,
      poeReceivedWatts: 0,
      poeDeliveredWatts: 0,
      poweredByDeviceId: null,
      rootSourceId: null,
      unresolvedType: role.role === 'unknown',
    });
  }
  const links = linksOf(connections, records);
  const cycles: PoeWarning[] = [];
  const consumers = new Map<string, Array<{ deviceId: string; watts: number }>>();
  const portOf = portFinder();

  const walk = (deviceId: string, root: string, path: string[], arrivedBy: string | null) => {
    const own = roles.get(deviceId)!;
    for (const link of links.get(deviceId) ?? []) {
      // The cable that brought power here leads back up the chain, not round a loop.
      if (link.cableId === arrivedBy) continue;
      if (path.includes(link.peerId)) {
        cycles.push({ code: 'POE_CYCLE', deviceIds: [...path, link.peerId] });
        continue;
      }
      const peer = roles.get(link.peerId)!;
      if (peer.role === 'unknown' || peer.role === 'source') continue;
      const ownPort = portOf(own.type, link.ownPortId);
      const peerPort = portOf(peer.type, link.peerPortId);
      if (ownPort?.poeDirection === 'in' || peerPort?.poeDirection === 'out') continue;
      if (peerPort && !LAN_LIKE.has(peerPort.type)) continue;
      const watts = peerPoeDrawWatts(peer.type, peerPort, link.peerId, connections);
      if (watts <= 0) continue;
      const peerRecord = records.get(link.peerId)!;
      if (peerRecord.poweredByDeviceId !== null) continue;
      peerRecord.poeReceivedWatts = watts;
      peerRecord.poeRequiredWatts = peer.draw > 0 ? peer.draw : watts;
      peerRecord.poweredByDeviceId = deviceId;
      peerRecord.rootSourceId = root;
      records.get(deviceId)!.poeDeliveredWatts += watts;
      const list = consumers.get(root) ?? [];
      list.push({ deviceId: link.peerId, watts });
      consumers.set(root, list);
      if (peer.role === 'passthrough') walk(link.peerId, root, [...path, link.peerId], link.cableId);
    }
  };
  for (const [deviceId, role] of roles) if (feeds(role.role)) walk(deviceId, deviceId, [deviceId], null);

  const sources: PoeSourceRecord[] = [];
  const budgets: PoeWarning[] = [];
  const missing: PoeWarning[] = [];
  const unresolved: PoeWarning[] = [];
  for (const [deviceId, role] of roles) {
    const record = records.get(deviceId)!;
    if (feeds(role.role)) {
      const allocated = record.poeDeliveredWatts;
      const overBudget = allocated > role.supply;
      sources.push({ deviceId, budgetWatts: role.supply, allocatedWatts: allocated, remainingWatts: role.supply - allocated, overBudget, consumers: consumers.get(deviceId) ?? [] });
      if (overBudget) budgets.push({ code: 'POE_BUDGET_EXCEEDED', deviceId, budgetWatts: role.supply, allocatedWatts: allocated });
    }
    if ((role.role === 'sink' || role.role === 'passthrough') && role.draw > 0 && record.poweredByDeviceId === null) {
      missing.push({ code: 'POE_NO_SOURCE', deviceId });
    }
    if (role.role === 'unknown' && (links.get(deviceId) ?? []).some((link) => ['source', 'sink', 'passthrough'].includes(roles.get(link.peerId)!.role))) {
      unresolved.push({ code: 'POE_UNRESOLVED_DEVICE', deviceId });
    }
  }
  return { devices: records, sources, warnings: [...cycles, ...budgets, ...missing, ...unresolved] };
}
