// Analyses of port usage over the cable list: ends on missing ports or devices, shared ports,
// the impact of port edits, and the usage of types.

import { getDeviceType, getEffectiveDeviceTypeCached } from '../library/deviceTypes';
import type { Port } from '../library/types';
import { connectionEndpoints, occupiedPortKeys, portKey } from './portUse';
import type { Connection, Device, DeviceTypeFallback, KitInstance } from './records';

export interface MissingPortEnd {
  connectionId: string;
  code: string;
  field: string;
  deviceId: string;
  deviceName: string;
  typeId: string;
  missingPortId: string | null;
}

export interface PortCandidate {
  id: string;
  label: string;
  type: string;
  suggested: boolean;
}

export type DescribedMissingPortEnd = MissingPortEnd & {
  status: 'historical' | 'unknown' | 'type-unavailable';
  historical: { label: string | null; type: string | null } | null;
  candidates: PortCandidate[];
};

export interface MissingDeviceEnd {
  connectionId: string;
  code: string;
  field: string;
  missingDeviceId: string | null;
}

export interface SharedPort {
  deviceId: string;
  portId: string;
  uses: Array<{ connectionId: string; code: string; field: string }>;
}

const isRecord = (value: unknown): value is Record<string, unknown> => !!value && typeof value === 'object';
/** Imported or synchronised lists may hold anything: checks look only at records. */
const records = <T,>(list: ReadonlyArray<T> | null | undefined): T[] => (Array.isArray(list) ? list.filter((item: T) => isRecord(item)) : []);
const codeOf = (cable: Connection): string => (typeof cable.code === 'string' ? cable.code : '');

/** Port ids of each device's effective type, worked out once per device for a whole run. */
function portIdsByDevice(devices: ReadonlyArray<Device>): (device: Device) => Set<string> {
  const cache = new Map<Device, Set<string>>();
  return (device) => {
    let ids = cache.get(device);
    if (!ids) {
      ids = new Set(getEffectiveDeviceTypeCached(device).ports.filter(isRecord).map((p) => p.id));
      cache.set(device, ids);
    }
    return ids;
  };
}

function deviceIndex(devices: ReadonlyArray<Device>): Map<string, Device> {
  const byId = new Map<string, Device>();
  for (const d of records(devices)) if (typeof d.id === 'string' && !byId.has(d.id)) byId.set(d.id, d);
  return byId;
}

export function findMissingPortEndpoints(devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>): MissingPortEnd[] {
  const byId = deviceIndex(devices);
  const portIds = portIdsByDevice(devices);
  const out: MissingPortEnd[] = [];
  for (const c of records(connections)) {
    for (const end of connectionEndpoints(c)) {
      const d = typeof end.deviceId === 'string' ? byId.get(end.deviceId) : undefined;
      if (!d) continue;
      if (typeof end.portId === 'string' && portIds(d).has(end.portId)) continue;
      out.push({ connectionId: c.id, code: codeOf(c), field: end.field, deviceId: d.id, deviceName: typeof d.label === 'string' ? d.label : '', typeId: d.typeId, missingPortId: end.portId ?? null });
    }
  }
  return out;
}

export function describeMissingPortEndpoints(devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>, fallbacks: ReadonlyArray<DeviceTypeFallback>): DescribedMissingPortEnd[] {
  return describeMissingPorts(findMissingPortEndpoints(devices, connections), devices, connections, fallbacks);
}

/** Status, historical definition and free candidates of ends already found missing. */
export function describeMissingPorts(
  ends: ReadonlyArray<MissingPortEnd>,
  devices: ReadonlyArray<Device>,
  connections: ReadonlyArray<Connection>,
  fallbacks: ReadonlyArray<DeviceTypeFallback>,
): DescribedMissingPortEnd[] {
  if (ends.length === 0) return [];
  const byId = deviceIndex(devices);
  const fallbackById = new Map(records(fallbacks).map((f) => [f.id, f]));
  // One scan of the cables answers every "is this port free" of the run.
  const occupied = occupiedPortKeys(records(connections));
  const freePorts = new Map<string, Port[]>();
  const freePortsOf = (d: Device): Port[] => {
    let free = freePorts.get(d.id);
    if (!free) {
      free = getEffectiveDeviceTypeCached(d).ports.filter((p) => isRecord(p) && typeof p.id === 'string' && !occupied.has(portKey(d.id, p.id)));
      freePorts.set(d.id, free);
    }
    return free;
  };
  return ends.map((entry) => {
    const d = byId.get(entry.deviceId)!;
    if (getDeviceType(d.typeId).unresolved) return { ...entry, status: 'type-unavailable', historical: null, candidates: [] };
    const fallback = Array.isArray(d.customPorts) ? undefined : fallbackById.get(d.typeId);
    const oldPorts = [...(Array.isArray(fallback?.ports) ? fallback.ports : []), ...(Array.isArray(fallback?.retiredPorts) ? fallback.retiredPorts : [])];
    const found = oldPorts.find((p) => isRecord(p) && p.id === entry.missingPortId);
    const historical = found ? { label: typeof found.label === 'string' ? found.label : null, type: typeof found.type === 'string' ? found.type : null } : null;
    const candidates = freePortsOf(d).map((p) => ({
      id: p.id,
      label: p.label,
      type: p.type,
      suggested: !!historical && p.label === historical.label && p.type === historical.type,
    }));
    return { ...entry, status: historical ? 'historical' : 'unknown', historical, candidates };
  });
}

export function findMissingDeviceEndpoints(devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>): MissingDeviceEnd[] {
  const ids = deviceIndex(devices);
  const out: MissingDeviceEnd[] = [];
  for (const c of records(connections)) {
    for (const end of connectionEndpoints(c)) {
      const deviceId = end.deviceId ?? null;
      const isMainEnd = end.field === 'fromPortId' || end.field === 'toPortId';
      // An unconnected end of a spare cable is what a spare is, not a fault.
      if (c.spare === true && isMainEnd && deviceId === null && (end.portId ?? null) === null) continue;
      if (typeof deviceId !== 'string' || !ids.has(deviceId)) out.push({ connectionId: c.id, code: codeOf(c), field: end.field, missingDeviceId: typeof deviceId === 'string' ? deviceId : null });
    }
  }
  return out;
}

export function findSharedPortEndpoints(connections: ReadonlyArray<Connection>): SharedPort[] {
  const uses = new Map<string, SharedPort>();
  for (const c of records(connections)) {
    for (const end of connectionEndpoints(c)) {
      if (typeof end.deviceId !== 'string' || typeof end.portId !== 'string' || !end.deviceId || !end.portId) continue;
      const key = `${end.deviceId}\u0000${end.portId}`;
      const entry = uses.get(key) ?? { deviceId: end.deviceId, portId: end.portId, uses: [] };
      entry.uses.push({ connectionId: c.id, code: codeOf(c), field: end.field });
      uses.set(key, entry);
    }
  }
  return [...uses.values()].filter((e) => e.uses.length > 1);
}

export function portChangeImpact(devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>, target: { kind: string; deviceId?: string; typeId?: string }, portId: string) {
  const affected =
    target.kind === 'instance'
      ? devices.filter((d) => d.id === target.deviceId)
      : devices.filter((d) => d.typeId === target.typeId && !Array.isArray(d.customPorts));
  const ids = new Set(affected.map((d) => d.id));
  const affectedConnections: Array<{ connectionId: string; code: string; fields: string[] }> = [];
  for (const c of connections) {
    const fields = connectionEndpoints(c)
      .filter((e) => e.deviceId && ids.has(e.deviceId) && e.portId === portId)
      .map((e) => e.field);
    if (fields.length) affectedConnections.push({ connectionId: c.id, code: c.code, fields });
  }
  return { affectedDeviceIds: [...ids], affectedConnections, connectionCount: affectedConnections.length };
}

export function portRemovalImpact(devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>, typeId: string, ports: ReadonlyArray<Port>) {
  const ids = new Set(devices.filter((d) => d.typeId === typeId && !Array.isArray(d.customPorts)).map((d) => d.id));
  const keep = new Set(ports.map((p) => p.id));
  const affectedConnections: Array<{ connectionId: string; code: string; field: string; portId: string | null }> = [];
  for (const c of connections) {
    for (const e of connectionEndpoints(c)) {
      if (e.deviceId && ids.has(e.deviceId) && !keep.has(e.portId ?? '')) affectedConnections.push({ connectionId: c.id, code: c.code, field: e.field, portId: e.portId });
    }
  }
  return { affectedConnections, connectionCount: affectedConnections.length };
}

export function deviceTypeUsage(devices: ReadonlyArray<Device>, kitInstances: ReadonlyArray<KitInstance>, typeId: string) {
  return { deviceCount: devices.filter((d) => d.typeId === typeId).length, kitInstanceCount: kitInstances.filter((k) => k.productTypeId === typeId).length };
}

export function physicalCableTypeUsage(connections: ReadonlyArray<Connection>, typeId: string) {
  let baseCount = 0;
  let overrideCount = 0;
  const affectedConnectionIds: string[] = [];
  const affectedCodes: string[] = [];
  for (const c of connections) {
    const own = c.physicalCableTypeId === typeId ? 1 : 0;
    const segs = [...(c.segments ?? []), ...(c.toEndpoints ?? []).flatMap((b) => b?.segments ?? [])];
    const overrides = segs.filter((s) => s?.overrides?.physicalCableTypeId === typeId).length;
    baseCount += own;
    overrideCount += overrides;
    if (own || overrides) {
      affectedConnectionIds.push(c.id);
      affectedCodes.push(c.code);
    }
  }
  return { physicalCableTypeId: typeId, baseCount, overrideCount, usageCount: baseCount + overrideCount, affectedConnectionIds, affectedCodes };
}
