// Views that list devices without drawing them (the zones panel, pickers) need not redo their work
// while a drag rewrites one device's schematic position on every pointer move.
import { useRef } from 'react';
import type { Device } from './records';

/** Where a device sits on the schematic: what a move changes and a list of devices does not show. */
const PLACEMENT_FIELDS: ReadonlySet<string> = new Set(['x', 'y', 'extraPositions']);

function differsOnlyInPlacement(a: Device, b: Device): boolean {
  if (a === b) return true;
  const keysA = Object.keys(a);
  if (keysA.length !== Object.keys(b).length) return false;
  const recordA = a as unknown as Record<string, unknown>;
  const recordB = b as unknown as Record<string, unknown>;
  return keysA.every((key) => PLACEMENT_FIELDS.has(key) || (key in recordB && recordA[key] === recordB[key]));
}

/** True when `next` holds the same devices, in the same order, as `previous` but for their positions. */
export function sameDevicesButPlacement(previous: ReadonlyArray<Device>, next: ReadonlyArray<Device>): boolean {
  if (previous === next) return true;
  if (previous.length !== next.length) return false;
  for (let i = 0; i < next.length; i += 1) if (!differsOnlyInPlacement(previous[i], next[i])) return false;
  return true;
}

/** True when `next` differs from `previous` only in where the devices of `ids` sit. */
export function sameDevicesButPlacementOf(previous: ReadonlyArray<Device>, next: ReadonlyArray<Device>, ids: ReadonlySet<string>): boolean {
  if (previous === next) return true;
  if (previous.length !== next.length) return false;
  for (let i = 0; i < next.length; i += 1) {
    const [a, b] = [previous[i], next[i]];
    if (a !== b && !(a.id === b.id && ids.has(b.id) && differsOnlyInPlacement(a, b))) return false;
  }
  return true;
}

/**
 * The device list as last returned while only positions have changed since, so that memoised work
 * keyed on it is kept through a drag. Its devices may carry an older position: read none from it.
 */
export function usePlacementFreeDevices(devices: ReadonlyArray<Device>): ReadonlyArray<Device> {
  const kept = useRef(devices);
  if (!sameDevicesButPlacement(kept.current, devices)) kept.current = devices;
  return kept.current;
}

/** One device as last returned while only its position has changed since (see above). */
export function usePlacementFreeDevice(device: Device): Device {
  const kept = useRef(device);
  if (!differsOnlyInPlacement(kept.current, device)) kept.current = device;
  return kept.current;
}
