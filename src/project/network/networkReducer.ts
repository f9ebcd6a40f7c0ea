// The reducer of the network actions: interfaces, subnets, switch port records and VLAN removal.

import { actionTypesOfRoute } from '../actionTypes';
import type { NetworkInterface, ProjectState, Subnet, SwitchPort } from '../records';
import { nextAvailableIpv4, parseIpv4 } from './ipv4';
import {
  SWITCH_PORT_MODES,
  defaultInterface,
  defaultSubnet,
  networkPortsOf,
  sanitizeInterfacePatch,
  sanitizeSubnetPatch,
  switchPortId,
} from './records';

export const networkActionTypes: ReadonlySet<string> = actionTypesOfRoute('network');

type Payload = Record<string, unknown>;
type NetState = Pick<ProjectState, 'devices' | 'networkInterfaces' | 'subnets' | 'switchPorts'>;

const list = <T>(v: unknown): T[] => (Array.isArray(v) ? (v as T[]) : []);
const stamp = (a: Payload) => ({ updatedAt: typeof a.at === 'string' ? a.at : null, updatedBy: a.by ?? null });

function changesSomething<T extends object>(record: T, patch: Partial<T>): boolean {
  return Object.entries(patch).some(([k, v]) => JSON.stringify((record as Record<string, unknown>)[k]) !== JSON.stringify(v));
}

function replaceById<T extends { id: string }>(items: T[], id: string, next: T): T[] {
  return items.map((x) => (x.id === id ? next : x));
}

function addInterface<S extends NetState>(state: S, a: Payload): S {
  const iface = a.iface as Payload | undefined;
  if (!iface || typeof iface !== 'object' || typeof iface.id !== 'string') return state;
  const interfaces = list<NetworkInterface>(state.networkInterfaces);
  if (interfaces.some((i) => i.id === iface.id)) return state;
  const deviceId = iface.deviceId;
  if (typeof deviceId !== 'string' || !state.devices.some((d) => d.id === deviceId)) return state;
  const record: NetworkInterface = { ...defaultInterface(iface.id, deviceId), ...sanitizeInterfacePatch(iface), ...stamp(a) };
  return { ...state, networkInterfaces: [...interfaces, record] };
}

function updateInterface<S extends NetState>(state: S, a: Payload): S {
  const interfaces = list<NetworkInterface>(state.networkInterfaces);
  const current = interfaces.find((i) => i.id === a.id);
  if (!current) return state;
  const patch = sanitizeInterfacePatch(a.patch);
  if (Object.keys(patch).length === 0 || !changesSomething(current, patch)) return state;
  return { ...state, networkInterfaces: replaceById(interfaces, current.id, { ...current, ...patch, ...stamp(a) }) };
}

function assignNextIpv4<S extends NetState>(state: S, a: Payload): S {
  const interfaces = list<NetworkInterface>(state.networkInterfaces);
  const current = interfaces.find((i) => i.id === a.id);
  if (!current) return state;
  const subnetId = typeof a.subnetId === 'string' && a.subnetId !== '' ? a.subnetId : current.subnetId;
  const subnet = list<Subnet>(state.subnets).find((s) => s.id === subnetId);
  if (!subnet) return state;
  if (current.mode === 'static' && parseIpv4(current.ipv4) !== null) return state;
  const address = nextAvailableIpv4(subnet, interfaces);
  if (!address) return state;
  const next: NetworkInterface = { ...current, mode: 'static', ipv4: address, subnetId: subnet.id, ...stamp(a) };
  return { ...state, networkInterfaces: replaceById(interfaces, current.id, next) };
}

function addSubnet<S extends NetState>(state: S, a: Payload): S {
  const subnet = a.subnet as Payload | undefined;
  if (!subnet || typeof subnet !== 'object' || typeof subnet.id !== 'string') return state;
  const subnets = list<Subnet>(state.subnets);
  if (subnets.some((s) => s.id === subnet.id)) return state;
  return { ...state, subnets: [...subnets, { ...defaultSubnet(subnet.id), ...sanitizeSubnetPatch(subnet) }] };
}

function updateSubnet<S extends NetState>(state: S, a: Payload): S {
  const subnets = list<Subnet>(state.subnets);
  const current = subnets.find((s) => s.id === a.id);
  if (!current) return state;
  const patch = sanitizeSubnetPatch(a.patch);
  if (Object.keys(patch).length === 0 || !changesSomething(current, patch)) return state;
  return { ...state, subnets: replaceById(subnets, current.id, { ...current, ...patch }) };
}

function removeSubnet<S extends NetState>(state: S, a: Payload): S {
  const subnets = list<Subnet>(state.subnets);
  if (!subnets.some((s) => s.id === a.id)) return state;
  const interfaces = list<NetworkInterface>(state.networkInterfaces);
  const touched = interfaces.some((i) => i.subnetId === a.id);
  return {
    ...state,
    subnets: subnets.filter((s) => s.id !== a.id),
    networkInterfaces: touched ? interfaces.map((i) => (i.subnetId === a.id ? { ...i, subnetId: null } : i)) : state.networkInterfaces,
  };
}

function applySwitchPort(state: NetState, switchPorts: SwitchPort[], entry: Payload): SwitchPort[] {
  const { deviceId, portId } = entry;
  if (typeof deviceId !== 'string' || typeof portId !== 'string') return switchPorts;
  const device = state.devices.find((d) => d.id === deviceId);
  if (!device || !networkPortsOf(device).some((p) => p.id === portId)) return switchPorts;
  const patch = entry.patch && typeof entry.patch === 'object' ? (entry.patch as Payload) : {};
  const existing = switchPorts.find((r) => r.deviceId === deviceId && r.portId === portId);
  const base: SwitchPort = existing ?? { id: switchPortId(deviceId, portId), deviceId, portId, mode: '', untaggedVlanId: null, taggedVlanIds: [], notes: '' };
  const next: SwitchPort = { ...base };
  if ((SWITCH_PORT_MODES as ReadonlyArray<unknown>).includes(patch.mode)) next.mode = patch.mode as SwitchPort['mode'];
  if ('untaggedVlanId' in patch) next.untaggedVlanId = typeof patch.untaggedVlanId === 'string' && patch.untaggedVlanId !== '' ? patch.untaggedVlanId : null;
  if ('taggedVlanIds' in patch) {
    const ids: string[] = [];
    for (const v of Array.isArray(patch.taggedVlanIds) ? patch.taggedVlanIds : []) {
      const t = typeof v === 'string' ? v.trim() : '';
      if (t !== '' && !ids.includes(t)) ids.push(t);
    }
    next.taggedVlanIds = ids;
  }
  if (typeof patch.notes === 'string') next.notes = patch.notes;
  if (next.mode === 'access') next.taggedVlanIds = [];
  if (existing) {
    if (JSON.stringify(existing) === JSON.stringify({ ...existing, ...next })) return switchPorts;
    return switchPorts.map((r) => (r === existing ? next : r));
  }
  return [...switchPorts, next];
}

function unassignVlan<S extends NetState>(state: S, a: Payload): S {
  const vlanId = a.vlanId;
  if (typeof vlanId !== 'string') return state;
  const interfaces = list<NetworkInterface>(state.networkInterfaces);
  const subnets = list<Subnet>(state.subnets);
  const ports = list<SwitchPort>(state.switchPorts);
  const nextInterfaces = interfaces.some((i) => i.vlanId === vlanId) ? interfaces.map((i) => (i.vlanId === vlanId ? { ...i, vlanId: null } : i)) : state.networkInterfaces;
  const nextSubnets = subnets.some((s) => s.vlanId === vlanId) ? subnets.map((s) => (s.vlanId === vlanId ? { ...s, vlanId: null } : s)) : state.subnets;
  const touches = (r: SwitchPort) => r.untaggedVlanId === vlanId || (Array.isArray(r.taggedVlanIds) && r.taggedVlanIds.includes(vlanId));
  const nextPorts = ports.some(touches)
    ? ports.map((r) =>
        touches(r)
          ? { ...r, untaggedVlanId: r.untaggedVlanId === vlanId ? null : r.untaggedVlanId, taggedVlanIds: (r.taggedVlanIds ?? []).filter((v) => v !== vlanId) }
          : r,
      )
    : state.switchPorts;
  if (nextInterfaces === state.networkInterfaces && nextSubnets === state.subnets && nextPorts === state.switchPorts) return state;
  return { ...state, networkInterfaces: nextInterfaces, subnets: nextSubnets, switchPorts: nextPorts };
}

export function networkReducer<S extends NetState>(state: S, action: { type: string; [key: string]: unknown }): S {
  const a = action as Payload;
  switch (action.type) {
    case 'ADD_NETWORK_INTERFACE':
      return addInterface(state, a);
    case 'UPDATE_NETWORK_INTERFACE':
      return updateInterface(state, a);
    case 'REMOVE_NETWORK_INTERFACE': {
      const interfaces = list<NetworkInterface>(state.networkInterfaces);
      if (!interfaces.some((i) => i.id === a.id)) return state;
      return { ...state, networkInterfaces: interfaces.filter((i) => i.id !== a.id) };
    }
    case 'ASSIGN_NEXT_IPV4':
      return assignNextIpv4(state, a);
    case 'ADD_SUBNET':
      return addSubnet(state, a);
    case 'UPDATE_SUBNET':
      return updateSubnet(state, a);
    case 'REMOVE_SUBNET':
      return removeSubnet(state, a);
    case 'SET_SWITCH_PORT': {
      const ports = list<SwitchPort>(state.switchPorts);
      const next = applySwitchPort(state, ports, a);
      return next === ports ? state : { ...state, switchPorts: next };
    }
    case 'SET_SWITCH_PORTS': {
      const ports = list<SwitchPort>(state.switchPorts);
      let next = ports;
      for (const entry of Array.isArray(a.entries) ? a.entries : []) if (entry && typeof entry === 'object') next = applySwitchPort(state, next, entry as Payload);
      return next === ports ? state : { ...state, switchPorts: next };
    }
    case 'UNASSIGN_VLAN':
      return unassignVlan(state, a);
    default:
      return state;
  }
}

/** After a step that removed devices: their interfaces and switch port records go too. */
export function pruneNetworkForDeletedDevices<S extends NetState>(state: S): S {
  const ids = new Set(state.devices.map((d) => d.id));
  const interfaces = list<NetworkInterface>(state.networkInterfaces);
  const ports = list<SwitchPort>(state.switchPorts);
  const keptInterfaces = interfaces.every((i) => ids.has(i.deviceId)) ? state.networkInterfaces : interfaces.filter((i) => ids.has(i.deviceId));
  const keptPorts = ports.every((r) => ids.has(r.deviceId)) ? state.switchPorts : ports.filter((r) => ids.has(r.deviceId));
  if (keptInterfaces === state.networkInterfaces && keptPorts === state.switchPorts) return state;
  return { ...state, networkInterfaces: keptInterfaces, switchPorts: keptPorts };
}
