// The custom device type the new-device form creates: whole, non-negative figures, physical sizes
// only where they apply, and one generic port to start from.
import { translate } from '../i18n';
import type { DeviceType } from '../library/types';
import { slugOf } from '../utils/slug';

export const NEW_DEVICE_DEFAULTS = Object.freeze({ width: 120, height: 60, color: '#334155', ru: 0 });
const MIN_SIDE = 30;

/** What the form holds; numbers as typed, so an emptied field is simply not a number. */
export interface CustomDeviceDraft {
  name: string;
  width: string;
  height: string;
  color: string;
  icon?: string;
  ru: string;
  wattsMax: string;
  poeSupplyWatts: string;
  poeDrawWatts: string;
  physicalWidthMm: string;
  physicalHeightMm: string;
  physicalDepthMm: string;
}

export const emptyCustomDeviceDraft = (): CustomDeviceDraft => ({
  name: '',
  width: String(NEW_DEVICE_DEFAULTS.width),
  height: String(NEW_DEVICE_DEFAULTS.height),
  color: NEW_DEVICE_DEFAULTS.color,
  ru: String(NEW_DEVICE_DEFAULTS.ru),
  wattsMax: '',
  poeSupplyWatts: '',
  poeDrawWatts: '',
  physicalWidthMm: '',
  physicalHeightMm: '',
  physicalDepthMm: '',
});

/** A typed number, rounded and kept at or above the floor; a text that is no number gives the fallback. */
function wholeAtLeast(text: string, floor: number, fallback: number): number {
  const value = Number(text.trim().replace(',', '.'));
  if (text.trim() === '' || !Number.isFinite(value)) return fallback;
  return Math.max(floor, Math.round(value));
}

const typedNumber = (text: string) => (text.trim() === '' ? Number.NaN : Number(text.trim().replace(',', '.')));

/**
 * What in the draft cannot make a type, one message per field in the form's order: a side must be
 * a number of at least 30, every other figure empty or a number of 0 or more.
 */
export function customDeviceDraftProblems(draft: CustomDeviceDraft): string[] {
  const problems: string[] = [];
  for (const [label, text] of [[translate('Larghezza'), draft.width], [translate('Altezza'), draft.height]] as const) {
    const value = typedNumber(text);
    if (!(Number.isFinite(value) && value >= MIN_SIDE)) problems.push(translate('{0}: scrivi un numero da {1} in su.', [label, MIN_SIDE]));
  }
  const rack = wholeAtLeast(draft.ru, 0, 0) > 0;
  const optional: Array<readonly [string, string]> = [
    [translate('RU (rack)'), draft.ru],
    [translate('Watt max'), draft.wattsMax],
    [translate('PoE erogato (W)'), draft.poeSupplyWatts],
    [translate('PoE assorbito (W)'), draft.poeDrawWatts],
    ...(rack
      ? [[translate('Larghezza rack (mm)'), draft.physicalWidthMm] as const]
      : [
          [translate('Larghezza fisica (mm)'), draft.physicalWidthMm] as const,
          [translate('Altezza fisica (mm)'), draft.physicalHeightMm] as const,
          [translate('Profondità fisica (mm)'), draft.physicalDepthMm] as const,
        ]),
  ];
  for (const [label, text] of optional) {
    const value = typedNumber(text);
    if (text.trim() !== '' && !(Number.isFinite(value) && value >= 0)) problems.push(translate('{0}: scrivi un numero da 0 in su, oppure lascia vuoto.', [label]));
  }
  return problems;
}

// Two types created in the same millisecond still get different ids.
let createdCount = 0;

export function customDeviceId(name: string, now: number): string {
  createdCount += 1;
  return `custom-${slugOf(name) || 'device'}-${now.toString(36)}-${createdCount}`;
}

export function customDeviceFromDraft(draft: CustomDeviceDraft, now: number = Date.now()): DeviceType {
  const ru = wholeAtLeast(draft.ru, 0, 0);
  const type: DeviceType = {
    id: customDeviceId(draft.name, now),
    name: draft.name.trim(),
    category: 'custom',
    manufacturer: translate('Personalizzato'),
    partNumber: '',
    width: wholeAtLeast(draft.width, MIN_SIDE, NEW_DEVICE_DEFAULTS.width),
    height: wholeAtLeast(draft.height, MIN_SIDE, NEW_DEVICE_DEFAULTS.height),
    color: draft.color,
    ru,
    wattsMax: wholeAtLeast(draft.wattsMax, 0, 0),
    ports: [{ id: 'p1', label: 'P1', type: 'any', side: 'right', offset: 0.5 }],
  };
  const positive = (text: string) => wholeAtLeast(text, 0, 0) || undefined;
  const figures: Partial<DeviceType> = {
    poeSupplyWatts: positive(draft.poeSupplyWatts),
    poeDrawWatts: positive(draft.poeDrawWatts),
    physicalWidthMm: positive(draft.physicalWidthMm),
    // A rack device takes its height from its units and its depth from the rack.
    physicalHeightMm: ru === 0 ? positive(draft.physicalHeightMm) : undefined,
    physicalDepthMm: ru === 0 ? positive(draft.physicalDepthMm) : undefined,
    icon: draft.icon || undefined,
  };
  for (const [key, value] of Object.entries(figures)) if (value !== undefined) Object.assign(type, { [key]: value });
  return type;
}
