// Snapshots of the library types a project uses, saved with it so that its devices still resolve
// when the library loses or changes a type, and so that ports still in use keep their definition.

import { getLiveDeviceType } from '../library/deviceTypes';
import { TYPE_SNAPSHOT_FIELDS } from '../library/typeSnapshots';
import type { DeviceType, Port } from '../library/types';
import { connectionEndpoints } from './portUse';
import type { Connection, Device, DeviceTypeFallback, KitInstance } from './records';

// A fallback keeps the fields of a type's version snapshot.
export const FALLBACK_TYPE_FIELDS = TYPE_SNAPSHOT_FIELDS;

/** Structural equality of plain values; a missing key equals only an undefined one. */
export function deepEqualValues(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (Array.isArray(a) || Array.isArray(b)) {
    if (!Array.isArray(a) || !Array.isArray(b) || a.length !== b.length) return false;
    return a.every((x, i) => deepEqualValues(x, b[i]));
  }
  if (a && b && typeof a === 'object' && typeof b === 'object') {
    const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
    for (const k of keys) if (!deepEqualValues((a as Record<string, unknown>)[k], (b as Record<string, unknown>)[k])) return false;
    return true;
  }
  return false;
}

export function fallbackPortDefinition(fallback: DeviceTypeFallback | null | undefined, portId: string): Port | null {
  if (!fallback) return null;
  for (const list of [fallback.divergedPorts, fallback.ports, fallback.retiredPorts]) {
    const hit = Array.isArray(list) ? list.find((p) => p && p.id === portId) : undefined;
    if (hit) return hit;
  }
  return null;
}

export interface FallbackInputs {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  kitInstances: ReadonlyArray<KitInstance>;
  currentFallbacks: ReadonlyArray<DeviceTypeFallback>;
  resolveLiveType?: (id: string) => DeviceType | null;
}

export function computeTypeFallbacks(inputs: FallbackInputs): DeviceTypeFallback[] {
  const resolve = inputs.resolveLiveType ?? getLiveDeviceType;
  const ids: string[] = [];
  const seen = new Set<string>();
  const add = (id: unknown) => {
    if (typeof id === 'string' && id !== '' && !seen.has(id)) {
      seen.add(id);
      ids.push(id);
    }
  };
  for (const d of inputs.devices) add(d?.typeId);
  for (const k of inputs.kitInstances) add(k?.productTypeId);

  const typeOfDevice = new Map<string, string>();
  for (const d of inputs.devices) if (d && !Array.isArray(d.customPorts)) typeOfDevice.set(d.id, d.typeId);
  const usedPorts = new Map<string, Set<string>>();
  for (const cable of inputs.connections) {
    for (const end of connectionEndpoints(cable)) {
      const typeId = end.deviceId ? typeOfDevice.get(end.deviceId) : undefined;
      if (!typeId || typeof end.portId !== 'string') continue;
      const set = usedPorts.get(typeId) ?? new Set<string>();
      set.add(end.portId);
      usedPorts.set(typeId, set);
    }
  }
  const present = new Map(inputs.currentFallbacks.filter((f) => f && typeof f.id === 'string').map((f) => [f.id, f]));
  const out: DeviceTypeFallback[] = [];
  for (const id of ids) {
    const live = resolve(id);
    const previous = present.get(id);
    if (!live) {
      if (previous) out.push(previous);
      continue;
    }
    const fallback: DeviceTypeFallback = { id };
    for (const field of FALLBACK_TYPE_FIELDS) {
      const value = (live as unknown as Record<string, unknown>)[field];
      if (value !== undefined) (fallback as Record<string, unknown>)[field] = value;
    }
    const retired: Port[] = [];
    const diverged: Port[] = [];
    const livePorts = Array.isArray(live.ports) ? live.ports : [];
    for (const portId of [...(usedPorts.get(id) ?? [])].sort()) {
      const earlier = fallbackPortDefinition(previous, portId);
      if (!earlier) continue;
      const current = livePorts.find((p) => p.id === portId);
      if (!current) retired.push(earlier);
      else if (!deepEqualValues(current, earlier)) diverged.push(earlier);
    }
    if (retired.length) fallback.retiredPorts = retired;
    if (diverged.length) fallback.divergedPorts = diverged;
    out.push(previous && deepEqualValues(previous, fallback) ? previous : fallback);
  }
  return out;
}

export function acceptLivePorts(fallback: DeviceTypeFallback, livePorts: ReadonlyArray<unknown>, portIds: ReadonlyArray<string>): DeviceTypeFallback {
  const accepted = new Set(portIds);
  const live = livePorts.filter((p): p is Port => !!p && typeof p === 'object' && accepted.has((p as Port).id));
  if (accepted.size === 0) return fallback;
  const ports = Array.isArray(fallback.ports) ? [...fallback.ports] : [];
  for (const port of live) {
    const i = ports.findIndex((p) => p && p.id === port.id);
    if (i >= 0) ports[i] = port;
    else ports.push(port);
  }
  const next: DeviceTypeFallback = { ...fallback, ports };
  for (const key of ['divergedPorts', 'retiredPorts'] as const) {
    const list = Array.isArray(fallback[key]) ? fallback[key]!.filter((p) => !accepted.has(p.id)) : undefined;
    if (!list || list.length === 0) delete next[key];
    else next[key] = list;
  }
  return deepEqualValues(next, fallback) ? fallback : next;
}
