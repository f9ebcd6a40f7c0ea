// The rules behind the device properties' fields: what a typed value stores, and the custom
// library type a device is saved as.
import { translate } from '../../../i18n';
import type { EffectiveDeviceType } from '../../../library/deviceTypes';
import type { DeviceType } from '../../../library/types';
import { slugOf } from '../../../utils/slug';

export const MIN_DEVICE_SIDE = 30;

/** A typed width or height: at least 30 and whole; null when the text is no number (the field reverts). */
export function sideFromText(text: string): number | null {
  const value = Number(text.trim().replace(',', '.'));
  if (text.trim() === '' || !Number.isFinite(value)) return null;
  return Math.max(MIN_DEVICE_SIDE, Math.round(value));
}

/** A typed physical size or power: empty removes the override, other numbers are kept non-negative. */
export function overrideFromText(text: string): { value: number | null } | null {
  if (text.trim() === '') return { value: null };
  const value = Number(text.trim().replace(',', '.'));
  return Number.isFinite(value) ? { value: Math.max(0, value) } : null;
}

/** "A rack" keeps the rack units a device already has, else gives it one; "Libero" sets none. */
export function rackUnitsFor(mode: 'free' | 'rack', currentUnits: number): number {
  if (mode === 'free') return 0;
  return currentUnits > 0 ? currentUnits : 1;
}

/** "custom-", the name reduced to lower-case letters, digits and single dashes, "-" and the time in base 36. */
export function customTypeId(name: string, now: number): string {
  return `custom-${slugOf(name)}-${now.toString(36)}`;
}

/** The custom library type a device is saved as: its effective type's values, ports copied. */
export function customTypeFrom(name: string, type: EffectiveDeviceType, now: number): DeviceType {
  const saved: DeviceType = {
    id: customTypeId(name, now),
    name,
    category: 'custom',
    manufacturer: type.manufacturer || translate('Personalizzato'),
    model: type.model,
    description: type.description,
    partNumber: type.partNumber,
    width: type.width,
    height: type.height,
    color: type.color,
    icon: type.icon,
    ru: type.ru ?? 0,
    wattsMax: type.wattsMax ?? 0,
    ports: type.ports.map((p) => ({ ...p })),
  };
  if (type.poeSupplyWatts !== undefined && type.poeSupplyWatts !== null) saved.poeSupplyWatts = type.poeSupplyWatts;
  if (type.poeDrawWatts !== undefined && type.poeDrawWatts !== null) saved.poeDrawWatts = type.poeDrawWatts;
  if (type.physicalWidthMm !== undefined && type.physicalWidthMm !== null) saved.physicalWidthMm = type.physicalWidthMm;
  if (type.physicalHeightMm !== undefined && type.physicalHeightMm !== null) saved.physicalHeightMm = type.physicalHeightMm;
  if (type.physicalDepthMm !== undefined && type.physicalDepthMm !== null) saved.physicalDepthMm = type.physicalDepthMm;
  return saved;
}

export const PROFILE_OVERRIDES = ['customRu', 'customWattsMax', 'customPoeSupplyWatts', 'customPoeDrawWatts', 'customPhysicalWidthMm', 'customPhysicalHeightMm', 'customPhysicalDepthMm'] as const;
export const APPEARANCE_OVERRIDES = ['customColor', 'customTextColor', 'customBorderColor', 'customBorderWidth', 'customIcon'] as const;

/** A patch that removes each listed override. */
export const clearedOverrides = (keys: ReadonlyArray<string>): Record<string, null> => Object.fromEntries(keys.map((k) => [k, null]));
