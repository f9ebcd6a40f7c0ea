// The type lookups the power figures read: a device's effective type (its overrides laid over the
// library type) and the library type alone, each null when the library does not know the type.
import { getDeviceType, getEffectiveDeviceTypeCached, type DeviceOverlayFields } from '../../library/deviceTypes';
import type { DeviceType, Port } from '../../library/types';

/** What the power computations read of a type. */
export type PowerType = Pick<DeviceType, 'wattsMax' | 'poeSupplyWatts' | 'poeDrawWatts'> & { ports?: ReadonlyArray<Port> | null };

export type EffectiveTypeLookup = (device: DeviceOverlayFields) => PowerType | null;
export type LibraryTypeLookup = (typeId: string) => PowerType | null;

export const effectivePowerType: EffectiveTypeLookup = (device) => {
  const type = getEffectiveDeviceTypeCached(device);
  return type.unresolved ? null : type;
};

export const libraryPowerType: LibraryTypeLookup = (typeId) => {
  const type = getDeviceType(typeId);
  return type.unresolved ? null : type;
};

/** A stored figure as a number, or null when it is absent or not a number. */
export function wattsOrNull(value: unknown): number | null {
  if (value === null || value === undefined || value === '') return null;
  const n = Number(value);
  return Number.isFinite(n) ? n : null;
}

export const wattsOrZero = (value: unknown): number => wattsOrNull(value) ?? 0;
