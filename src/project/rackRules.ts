// Rack placement rules: a device's rack units, when it may stay in a rack, occupancy, overlaps
// and the findings the rack views and the type replacement planner read.

import { getDeviceType, getEffectiveDeviceTypeCached, getLiveDeviceType } from '../library/deviceTypes';
import type { Device, DeviceTypeFallback, RackAccessory, RackColumn } from './records';

export type FallbackMap = ReadonlyMap<string, DeviceTypeFallback>;

const finiteOr = (value: unknown, fallback: number): number => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);

export function deviceRackUnits(device: Device, fallbacks?: FallbackMap): { ru: number; known: boolean } {
  if (device.customRu !== null && device.customRu !== undefined && Number.isFinite(Number(device.customRu))) {
    return { ru: Math.max(0, Number(device.customRu)), known: true };
  }
  if (fallbacks) {
    const type = getLiveDeviceType(device.typeId) ?? fallbacks.get(device.typeId);
    if (!type) return { ru: 0, known: false };
    return { ru: Math.max(0, finiteOr(type.ru, 0)), known: true };
  }
  const effective = getEffectiveDeviceTypeCached(device);
  return { ru: Math.max(0, finiteOr(effective.ru, 0)), known: !effective.unresolved };
}

/** A racked device (not in a container) whose known units are 0 leaves the rack; anything else is returned as it is. */
export function normalizeRackAssignment(device: Device, fallbacks?: FallbackMap): Device {
  if (!device || !device.rackId || device.containerId) return device;
  const { ru, known } = deviceRackUnits(device, fallbacks);
  if (!known || ru > 0) return device;
  return { ...device, rackId: null, rackPosition: null, rackColumn: 'full' };
}

export function assignRackSlot(
  devices: ReadonlyArray<Device>,
  id: string,
  rackId: string | null | undefined,
  rackPosition: number | null | undefined,
  rackColumn: RackColumn | null | undefined,
): Device[] {
  let changed = false;
  const out = devices.map((d) => {
    if (d.id !== id) return d;
    const rack = rackId ?? null;
    const next: Device = {
      ...d,
      rackId: rack,
      rackPosition: rack ? (rackPosition ?? null) : null,
      rackColumn: rack && rackColumn ? rackColumn : 'full',
      containerId: null,
    };
    const normalized = normalizeRackAssignment(next);
    if (sameRackFields(d, normalized)) return d;
    changed = true;
    return normalized;
  });
  return changed ? out : (devices as Device[]);
}

function sameRackFields(a: Device, b: Device): boolean {
  return (
    (a.rackId ?? null) === (b.rackId ?? null) &&
    (a.rackPosition ?? null) === (b.rackPosition ?? null) &&
    (a.rackColumn ?? 'full') === (b.rackColumn ?? 'full') &&
    (a.containerId ?? null) === (b.containerId ?? null)
  );
}

export function parseRackUnitOverride(text: string, typeRu: number | null | undefined): number | null {
  if (typeof text !== 'string' || text.trim() === '') return null;
  const value = Number(text);
  if (!Number.isFinite(value)) return null;
  const rounded = Math.max(0, Math.round(value));
  return rounded === (typeRu ?? 0) ? null : rounded;
}

export interface RackOccupant {
  kind: 'device' | 'accessory';
  id: string;
  rackPosition: number | null;
  ru: number;
  column: RackColumn;
}

export function rackOccupants(devices: ReadonlyArray<Device>, accessories: ReadonlyArray<RackAccessory>, rackId: string): RackOccupant[] {
  const out: RackOccupant[] = [];
  for (const d of devices) {
    if (d.rackId !== rackId || d.containerId) continue;
    const ru = deviceRackUnits(d).ru;
    if (ru > 0) out.push({ kind: 'device', id: d.id, rackPosition: d.rackPosition, ru, column: d.rackColumn ?? 'full' });
  }
  for (const a of accessories) {
    if (a.rackId === rackId) out.push({ kind: 'accessory', id: a.id, rackPosition: a.rackPosition, ru: finiteOr(a.ru, 0), column: a.rackColumn ?? 'full' });
  }
  return out;
}

export function occupantsAtPosition(occupants: ReadonlyArray<RackOccupant>, unit: number): RackOccupant[] {
  return occupants.filter((o) => o.rackPosition !== null && o.rackPosition <= unit && unit < o.rackPosition + o.ru);
}

const isHalf = (o: RackOccupant) => o.column !== 'full';

/** Units shared by two occupants; half-width neighbours side by side must match exactly to share none. */
function overlapUnits(a: RackOccupant, b: RackOccupant): number {
  const pa = finiteOr(a.rackPosition, NaN);
  const pb = finiteOr(b.rackPosition, NaN);
  if (!Number.isFinite(pa) || !Number.isFinite(pb)) return 0;
  const shared = Math.min(pa + a.ru, pb + b.ru) - Math.max(pa, pb);
  if (shared <= 0) return 0;
  if (isHalf(a) && isHalf(b) && a.column !== b.column && pa === pb && a.ru === b.ru) return 0;
  return shared;
}

const occupantKey = (o: RackOccupant) => `${o.kind}:${o.id}`;

export function rackOverlaps(devices: ReadonlyArray<Device>, accessories: ReadonlyArray<RackAccessory>, rackId: string, totalU?: number | null) {
  const occupants = rackOccupants(devices, accessories, rackId);
  const overlapping = new Set<RackOccupant>();
  for (let i = 0; i < occupants.length; i += 1) {
    for (let j = i + 1; j < occupants.length; j += 1) {
      if (overlapUnits(occupants[i], occupants[j]) > 0) {
        overlapping.add(occupants[i]);
        overlapping.add(occupants[j]);
      }
    }
  }
  const outOfBounds = occupants.filter((o) => {
    const p = finiteOr(o.rackPosition, NaN);
    if (!Number.isFinite(p)) return false;
    if (p < 1) return true;
    return typeof totalU === 'number' && Number.isFinite(totalU) && p + o.ru - 1 > totalU;
  });
  return { overlapping: [...overlapping], outOfBounds };
}

export function rackOccupancyFindings(devices: ReadonlyArray<Device>, accessories: ReadonlyArray<RackAccessory>, rackId: string, totalU: number) {
  const occupants = rackOccupants(devices, accessories, rackId);
  const capacity = new Map<string, number>();
  const overlap = new Map<string, number>();
  for (const o of occupants) {
    const p = finiteOr(o.rackPosition, 0);
    let outside = 0;
    for (let u = p; u < p + o.ru; u += 1) if (u < 1 || u > totalU) outside += 1;
    if (outside > 0) capacity.set(`${rackId}|${occupantKey(o)}`, outside);
  }
  for (let i = 0; i < occupants.length; i += 1) {
    for (let j = i + 1; j < occupants.length; j += 1) {
      const units = overlapUnits(occupants[i], occupants[j]);
      if (units > 0) {
        const keys = [occupantKey(occupants[i]), occupantKey(occupants[j])].sort();
        overlap.set(`${rackId}|${keys.join('|')}`, units);
      }
    }
  }
  return { capacity, overlap };
}

export function collidesInRack(device: RackOccupant, occupants: ReadonlyArray<RackOccupant>): boolean {
  if (device.rackPosition === null) return false;
  return occupantsAtPosition(occupants, device.rackPosition).some(
    (o) => o.column === 'full' || device.column === 'full' || o.column === device.column || o.rackPosition !== device.rackPosition,
  );
}

export function unresolvedZeroRuRackDevices(devices: ReadonlyArray<Device>): Device[] {
  return devices.filter((d) => d.rackId && !d.containerId && getDeviceType(d.typeId).unresolved && deviceRackUnits(d).ru <= 0);
}

export type RackSlot = { column: RackColumn } | null;

/**
 * Where an occupant of `ru` units dropped at `unit` goes: the whole row when nothing else is
 * there, the free half beside a half-width occupant of the same start and height, else nowhere.
 * The moving occupant is ignored so that a block can be dropped onto its own place.
 */
export function rackPlacementSlot(
  occupants: ReadonlyArray<RackOccupant>,
  totalU: number,
  unit: number,
  ru: number,
  moving?: { kind: RackOccupant['kind']; id: string } | null,
): RackSlot {
  if (!Number.isInteger(unit) || unit < 1 || !(ru > 0) || !Number.isFinite(totalU)) return null;
  if (unit + ru - 1 > totalU) return null;
  const others = occupants.filter((o) => !(moving && o.kind === moving.kind && o.id === moving.id));
  const hit = others.filter((o) => {
    const p = finiteOr(o.rackPosition, NaN);
    return Number.isFinite(p) && o.ru > 0 && p < unit + ru && unit < p + o.ru;
  });
  if (hit.length === 0) return { column: 'full' };
  if (hit.length === 1) {
    const [only] = hit;
    if (only.column !== 'full' && only.rackPosition === unit && only.ru === ru) return { column: only.column === 'left' ? 'right' : 'left' };
  }
  return null;
}
