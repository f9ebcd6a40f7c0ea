// How much detail the schematic draws at a scale: port numbers, port dots, captions and cable
// codes drop out as they become unreadable. The level moves with a little hysteresis so that a
// zoom resting on a threshold does not flicker.
import type { RenderQuality } from './renderQuality';

export type DetailLevel = 'far' | 'medium' | 'near';

export interface DetailFlags {
  portDots: boolean;
  portNumbers: boolean;
  portCaptions: boolean;
  cableCodes: boolean;
}

const HYSTERESIS = 0.04;
const CROWDED_DEVICES = 250;
const CROWDED_FACTOR = 1.25;

const THRESHOLDS: Readonly<Record<Exclude<RenderQuality, 'full'>, { far: number; medium: number }>> = {
  auto: { far: 0.35, medium: 0.6 },
  performance: { far: 0.55, medium: 0.95 },
};

export function levelOfDetail(scale: number, previous: DetailLevel | null, quality: RenderQuality, visibleDeviceCount: number): DetailLevel {
  if (quality === 'full') return 'near';
  const base = THRESHOLDS[quality] ?? THRESHOLDS.auto;
  const factor = quality === 'auto' && visibleDeviceCount > CROWDED_DEVICES ? CROWDED_FACTOR : 1;
  const far = base.far * factor;
  const medium = base.medium * factor;
  const raw: DetailLevel = scale < far ? 'far' : scale < medium ? 'medium' : 'near';
  if (previous === null || previous === raw) return raw;
  if (previous === 'far') {
    if (scale < far + HYSTERESIS) return 'far';
    return scale < medium ? 'medium' : 'near';
  }
  if (previous === 'near') {
    if (scale >= medium - HYSTERESIS) return 'near';
    return scale < far ? 'far' : 'medium';
  }
  if (scale < far - HYSTERESIS) return 'far';
  if (scale >= medium + HYSTERESIS) return 'near';
  return 'medium';
}

/** While the user is connecting or editing ports, far is read as medium so that ports stay drawn. */
export function lodFlags(level: DetailLevel, interactive: boolean): DetailFlags {
  const effective = interactive && level === 'far' ? 'medium' : level;
  return {
    portDots: effective !== 'far',
    portNumbers: effective === 'near',
    portCaptions: effective !== 'far',
    cableCodes: effective !== 'far',
  };
}

export const FULL_DETAIL: DetailFlags = Object.freeze({ portDots: true, portNumbers: true, portCaptions: true, cableCodes: true });
