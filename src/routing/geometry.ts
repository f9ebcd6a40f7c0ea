// Device boxes in schematic world units; where ports sit on them is the library's port geometry.
import type { Rect, RoutingDevice, RoutingDeviceType } from './types';

export { localToWorld, portEffectiveSide, portWorldPoint, rotateSide, sideNormal as sideDirection } from '../library/portGeometry';

/** The box a device covers: rotation turns it about its centre in steps of 90 degrees. */
export function deviceRect(device: RoutingDevice, type: RoutingDeviceType): Rect {
  const rotation = device.rotation ?? 0;
  const turned = rotation === 90 || rotation === 270;
  const width = turned ? type.height : type.width;
  const height = turned ? type.width : type.height;
  const cx = device.x + type.width / 2;
  const cy = device.y + type.height / 2;
  return { x1: cx - width / 2, y1: cy - height / 2, x2: cx + width / 2, y2: cy + height / 2 };
}

export function growRect(r: Rect, by: number): Rect {
  return { x1: r.x1 - by, y1: r.y1 - by, x2: r.x2 + by, y2: r.y2 + by };
}

/** Strict overlap: touching edges do not count. */
export function rectsOverlap(a: Rect, b: Rect): boolean {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}
