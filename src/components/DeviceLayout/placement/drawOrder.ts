// How placed devices are laid over each other and turned when mirrored.

import type { CadItem } from '../cad/cadItems';

/**
 * Devices with a higher z above the others (no z lowest, then list order); other items keep
 * their places, so zones and floors stay under or over the devices as before.
 */
export function drawOrder(items: readonly CadItem[]): CadItem[] {
  const slots: number[] = [];
  const devices: Array<{ item: CadItem; index: number }> = [];
  items.forEach((item, index) => {
    if (item.kind !== 'device') return;
    slots.push(index);
    devices.push({ item, index });
  });
  const rank = (z: number | null) => (z === null ? -Infinity : z);
  devices.sort((a, b) => rank(a.item.z) - rank(b.item.z) || a.index - b.index);
  const out = [...items];
  slots.forEach((slot, i) => (out[slot] = devices[i].item));
  return out;
}

export interface DrawnTurn {
  rotation: number;
  flipX: boolean;
  flipY: boolean;
}

/**
 * Mirrored on both axes a symbol is the same as turned half round; mirrored on one axis it is
 * flipped about its centre and turned the other way.
 */
export function mirroredTurn(rotation: number, mirrorX: boolean, mirrorY: boolean): DrawnTurn {
  const r = ((rotation % 360) + 360) % 360;
  if (mirrorX && mirrorY) return { rotation: (r + 180) % 360, flipX: false, flipY: false };
  if (mirrorX || mirrorY) return { rotation: (360 - r) % 360, flipX: mirrorX, flipY: mirrorY };
  return { rotation: r, flipX: false, flipY: false };
}
