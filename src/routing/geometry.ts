// Device boxes and port positions in schematic world units. Rotation turns a device about its
// box centre in steps of 90 degrees, clockwise on a screen whose y grows downward.
import type { Point, Rect, RoutingDevice, RoutingDeviceType, RoutingPort, Side } from './types';

const SIDE_CYCLE: ReadonlyArray<Side> = ['top', 'right', 'bottom', 'left'];

export function rotateSide(side: string, degrees: number): string {
  const at = SIDE_CYCLE.indexOf(side as Side);
  if (at < 0 || !Number.isFinite(degrees) || degrees % 90 !== 0) return side;
  const steps = (((degrees / 90) % 4) + 4) % 4;
  return SIDE_CYCLE[(at + steps) % 4];
}

/** cos and sin of a rotation, exact for quarter turns so that ports land exactly on box edges. */
function rotationTerms(degrees: number): [number, number] {
  if (degrees % 90 === 0) {
    const quarter = (((degrees / 90) % 4) + 4) % 4;
    return ([[1, 0], [0, 1], [-1, 0], [0, -1]] as const)[quarter] as [number, number];
  }
  const radians = (degrees * Math.PI) / 180;
  return [Math.cos(radians), Math.sin(radians)];
}

export function localToWorld(point: Point, device: RoutingDevice, box: { width: number; height: number }): Point {
  const cx = box.width / 2;
  const cy = box.height / 2;
  const [cos, sin] = rotationTerms(device.rotation ?? 0);
  const dx = point.x - cx;
  const dy = point.y - cy;
  return { x: device.x + cx + dx * cos - dy * sin, y: device.y + cy + dx * sin + dy * cos };
}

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

function fitImageRect(w: number, h: number, aspect: number): Rect {
  if (!(w > 0) || !(h > 0) || !(aspect > 0)) return { x1: 0, y1: 0, x2: Math.max(0, w), y2: Math.max(0, h) };
  if (aspect >= w / h) {
    const height = w / aspect;
    const top = (h - height) / 2;
    return { x1: 0, y1: top, x2: w, y2: top + height };
  }
  const width = h * aspect;
  const left = (w - width) / 2;
  return { x1: left, y1: 0, x2: left + width, y2: h };
}

export function portAnchorPoint(box: { width: number; height: number }, port: RoutingPort): Point {
  if (port.imageAnchor) {
    const fit = fitImageRect(box.width, box.height, port.imageAnchor.aspect);
    return { x: fit.x1 + port.imageAnchor.x * (fit.x2 - fit.x1), y: fit.y1 + port.imageAnchor.y * (fit.y2 - fit.y1) };
  }
  switch (port.side) {
    case 'top':
      return { x: port.offset * box.width, y: 0 };
    case 'bottom':
      return { x: port.offset * box.width, y: box.height };
    case 'left':
      return { x: 0, y: port.offset * box.height };
    case 'right':
      return { x: box.width, y: port.offset * box.height };
    default:
      return { x: 0, y: 0 };
  }
}

export function portEffectiveSide(box: { width: number; height: number }, port: RoutingPort): string {
  if (!port.imageAnchor) return port.side;
  const p = portAnchorPoint(box, port);
  const distances: Array<[Side, number]> = [
    ['top', p.y],
    ['bottom', box.height - p.y],
    ['left', p.x],
    ['right', box.width - p.x],
  ];
  let best = distances[0];
  for (const entry of distances) if (entry[1] < best[1]) best = entry;
  return best[0];
}

export function portWorldPoint(device: RoutingDevice, box: RoutingDeviceType, port: RoutingPort): Point {
  return localToWorld(portAnchorPoint(box, port), device, box);
}

export function sideDirection(side: string): Point {
  switch (side) {
    case 'top':
      return { x: 0, y: -1 };
    case 'bottom':
      return { x: 0, y: 1 };
    case 'left':
      return { x: -1, y: 0 };
    case 'right':
      return { x: 1, y: 0 };
    default:
      return { x: 0, y: 0 };
  }
}

/** Strict overlap: touching edges do not count. */
export function rectsOverlap(a: Rect, b: Rect): boolean {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}
