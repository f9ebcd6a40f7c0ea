// The heat a device gives off, in watts and BTU per hour: its stated maximum power when it has
// one, else what it draws over PoE, else unknown.
import type { DeviceOverlayFields } from '../../library/deviceTypes';
import { effectivePowerType, libraryPowerType, wattsOrNull, type EffectiveTypeLookup, type LibraryTypeLookup } from './powerTypes';

export const btuPerWatt = 3.412141633;

export const round2 = (n: number): number => Math.round(n * 100) / 100;

export type HeatSource = 'EXPLICIT_WATTS_MAX' | 'POE_DRAW_FALLBACK' | 'UNKNOWN';

export interface HeatLoad {
  heatWatts: number | null;
  btuPerHour: number | null;
  source: HeatSource;
}

const known = (watts: number, source: HeatSource): HeatLoad => ({ heatWatts: watts, btuPerHour: watts * btuPerWatt, source });

export function deviceHeatLoad(device: DeviceOverlayFields, getDeviceType: LibraryTypeLookup = libraryPowerType, getEffectiveDeviceType: EffectiveTypeLookup = effectivePowerType): HeatLoad {
  // A stored 0 is a statement (a passive device), not a missing figure.
  const stated = wattsOrNull(device.customWattsMax) ?? wattsOrNull(getDeviceType(device.typeId)?.wattsMax);
  if (stated !== null) return known(stated, 'EXPLICIT_WATTS_MAX');
  const draw = wattsOrNull(getEffectiveDeviceType(device)?.poeDrawWatts);
  if (draw !== null) return known(draw, 'POE_DRAW_FALLBACK');
  return { heatWatts: null, btuPerHour: null, source: 'UNKNOWN' };
}

export interface HeatResolvers {
  getDeviceType?: LibraryTypeLookup;
  getEffectiveDeviceType?: EffectiveTypeLookup;
}

export interface HeatLoadSummary {
  knownWatts: number;
  knownBtuPerHour: number;
  knownDeviceCount: number;
  unknownDeviceCount: number;
  devices: Array<{ deviceId: string; label: string } & HeatLoad>;
}

export function heatLoadSummary(devices: ReadonlyArray<DeviceOverlayFields & { id: string; label?: string }>, resolvers: HeatResolvers = {}): HeatLoadSummary {
  const summary: HeatLoadSummary = { knownWatts: 0, knownBtuPerHour: 0, knownDeviceCount: 0, unknownDeviceCount: 0, devices: [] };
  for (const device of devices) {
    const load = deviceHeatLoad(device, resolvers.getDeviceType, resolvers.getEffectiveDeviceType);
    summary.devices.push({ deviceId: device.id, label: device.label ?? '', ...load });
    if (load.heatWatts === null) {
      summary.unknownDeviceCount += 1;
    } else {
      summary.knownWatts += load.heatWatts;
      summary.knownDeviceCount += 1;
    }
  }
  summary.knownBtuPerHour = summary.knownWatts * btuPerWatt;
  return summary;
}
