// Analyses of port usage over the cable list: ends on missing ports or devices, shared ports,
// the impact of port edits, and the usage of types.

import { getDeviceType, getEffectiveDeviceTypeCached } from '../library/deviceTypes';
import type { Port } from '../library/types';
import { connectionEndpoints, isPortOccupied } from './portUse';
import type { Connection, Device, DeviceTypeFallback, KitInstance } from './records';

export function findMissingPortEndpoints(devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>) {
  const byId = new Map(devices.map((d) => [d.id, d]));
  const out: Array<{ connectionId: string; code: string; field: string; deviceId: string; deviceName: string; typeId: string; missingPortId: string | null }> = [];
  for (const c of connections) {
    for (const end of connectionEndpoints(c)) {
      const d = end.deviceId ? byId.get(end.deviceId) : undefined;
      if (!d) continue;
      const ports = getEffectiveDeviceTypeCached(d).ports;
      if (!ports.some((p) => p.id === end.portId)) {
        out.push({ connectionId: c.id, code: c.code, field: end.field, deviceId: d.id, deviceName: d.label, typeId: d.typeId, missingPortId: end.portId });
      }
    }
  }
  return out;
}

export function describeMissingPortEndpoints(devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>, fallbacks: ReadonlyArray<DeviceTypeFallback>) {
  const byId = new Map(devices.map((d) => [d.id, d]));
  const fallbackById = new Map(fallbacks.map((f) => [f.id, f]));
  return findMissingPortEndpoints(devices, connections).map((entry) => {
    const d = byId.get(entry.deviceId)!;
    if (getDeviceType(d.typeId).unresolved) return { ...entry, status: 'type-unavailable' as const };
    const fallback = Array.isArray(d.customPorts) ? undefined : fallbackById.get(d.typeId);
    const historical = [...(fallback?.ports ?? []), ...(fallback?.retiredPorts ?? [])].find((p) => p && p.id === entry.missingPortId);
    const free = getEffectiveDeviceTypeCached(d).ports.filter((p) => !isPortOccupied(connections, d.id, p.id));
    const candidates = free.map((p) => ({
      id: p.id,
      label: p.label,
      type: p.type,
      suggested: !!historical && p.label === historical.label && p.type === historical.type,
    }));
    return historical
      ? { ...entry, status: 'historical' as const, historical: { label: historical.label, type: historical.type }, candidates }
      : { ...entry, status: 'unknown' as const, candidates };
  });
}

export function findMissingDeviceEndpoints(devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>) {
  const ids = new Set(devices.map((d) => d.id));
  const out: Array<{ connectionId: string; code: string; field: string; missingDeviceId: string | null }> = [];
  for (const c of connections) {
    for (const end of connectionEndpoints(c)) {
      if (c.spare && (end.field === 'fromPortId' || end.field === 'toPortId') && end.deviceId === null) continue;
      if (end.deviceId === null || !ids.has(end.deviceId)) out.push({ connectionId: c.id, code: c.code, field: end.field, missingDeviceId: end.deviceId });
    }
  }
  return out;
}

export function findSharedPortEndpoints(connections: ReadonlyArray<Connection>) {
  const uses = new Map<string, { deviceId: string; portId: string; uses: Array<{ connectionId: string; code: string; field: string }> }>();
  for (const c of connections) {
    for (const end of connectionEndpoints(c)) {
      if (!end.deviceId || !end.portId) continue;
      const key = `${end.deviceId}\u0000${end.portId}`;
      const entry = uses.get(key) ?? { deviceId: end.deviceId, portId: end.portId, uses: [] };
      entry.uses.push({ connectionId: c.id, code: c.code, field: end.field });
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
