// Where ports sit on a device box, which side they face after rotation, and where new ports go.

import type { Port } from './types';

export interface Box {
  width: number;
  height: number;
}
export interface Point {
  x: number;
  y: number;
}
export interface PlacedBox extends Point {
  rotation?: number;
}
/** What placing a port needs: callers outside the library carry ports without labels or types. */
export type PortPlacement = Pick<Port, 'side' | 'offset'> & { imageAnchor?: Port['imageAnchor'] | null };

const EDGE_START = 0.08;
const EDGE_END = 0.92;

/** Midpoint of the widest gap among the side's offsets (first of equal gaps), kept off the corners. */
export function offsetForNewPort(ports: ReadonlyArray<Port>, side: string): number {
  const offsets = ports
    .filter((p) => p.side === side && Number.isFinite(p.offset))
    .map((p) => p.offset)
    .sort((a, b) => a - b);
  if (offsets.length === 0) return 0.5;
  const stops = [EDGE_START, ...offsets, EDGE_END];
  let best = -1;
  let mid = 0.5;
  for (let i = 0; i + 1 < stops.length; i += 1) {
    const gap = stops[i + 1] - stops[i];
    if (gap > best + 1e-9) {
      best = gap;
      mid = (stops[i] + stops[i + 1]) / 2;
    }
  }
  return Math.min(0.97, Math.max(0.03, mid));
}

export function redistributePortOffsets(ports: ReadonlyArray<Port>, sides?: ReadonlyArray<string>): Port[] {
  const selected = (side: string) => !sides || sides.length === 0 || sides.includes(side);
  const counts = new Map<string, number>();
  for (const p of ports) if (selected(p.side)) counts.set(p.side, (counts.get(p.side) ?? 0) + 1);
  const seen = new Map<string, number>();
  return ports.map((p) => {
    if (!selected(p.side)) return p;
    const n = counts.get(p.side) ?? 1;
    const i = seen.get(p.side) ?? 0;
    seen.set(p.side, i + 1);
    return { ...p, offset: n === 1 ? 0.5 : EDGE_START + ((EDGE_END - EDGE_START) * i) / (n - 1) };
  });
}

export function fitImageRect(w: number, h: number, aspect: number): { x: number; y: number; width: number; height: number } {
  if (!(w > 0) || !(h > 0) || !(aspect > 0)) return { x: 0, y: 0, width: Math.max(0, w), height: Math.max(0, h) };
  if (aspect >= w / h) {
    const height = w / aspect;
    return { x: 0, y: (h - height) / 2, width: w, height };
  }
  const width = h * aspect;
  return { x: (w - width) / 2, y: 0, width, height: h };
}

export function portAnchorPoint(box: Box, port: PortPlacement): Point {
  if (port.imageAnchor) {
    const rect = fitImageRect(box.width, box.height, port.imageAnchor.aspect);
    return { x: rect.x + port.imageAnchor.x * rect.width, y: rect.y + port.imageAnchor.y * rect.height };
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

function nearestSide(box: Box, p: Point): string {
  const candidates: Array<[string, number]> = [
    ['top', p.y],
    ['bottom', box.height - p.y],
    ['left', p.x],
    ['right', box.width - p.x],
  ];
  let best = candidates[0];
  for (const c of candidates) if (c[1] < best[1]) best = c;
  return best[0];
}

export function portEffectiveSide(box: Box, port: PortPlacement): string {
  if (!port.imageAnchor) return port.side;
  return nearestSide(box, portAnchorPoint(box, port));
}

const SIDE_CYCLE = ['top', 'right', 'bottom', 'left'];
export function rotateSide(side: string, degrees: number): string {
  const i = SIDE_CYCLE.indexOf(side);
  if (i < 0 || !Number.isFinite(degrees) || degrees % 90 !== 0) return side;
  const steps = (((degrees / 90) % 4) + 4) % 4;
  return SIDE_CYCLE[(i + steps) % 4];
}

/** cos and sin of a rotation, exact for quarter turns so that ports land exactly on box edges. */
function rotationTerms(degrees: number): [number, number] {
  if (degrees % 90 === 0) {
    const quarter = (((degrees / 90) % 4) + 4) % 4;
    return ([[1, 0], [0, 1], [-1, 0], [0, -1]] as const)[quarter] as [number, number];
  }
  const rad = (degrees * Math.PI) / 180;
  return [Math.cos(rad), Math.sin(rad)];
}

export function rotateAboutCenter(point: Point, box: Box, degrees: number): Point {
  const cx = box.width / 2;
  const cy = box.height / 2;
  const [cos, sin] = rotationTerms(degrees);
  const dx = point.x - cx;
  const dy = point.y - cy;
  return { x: cx + dx * cos - dy * sin, y: cy + dx * sin + dy * cos };
}

export function localToWorld(point: Point, device: PlacedBox, box: Box): Point {
  const r = rotateAboutCenter(point, box, device.rotation ?? 0);
  return { x: r.x + device.x, y: r.y + device.y };
}

export function worldToLocal(point: Point, device: PlacedBox, box: Box): Point {
  return rotateAboutCenter({ x: point.x - device.x, y: point.y - device.y }, box, -(device.rotation ?? 0));
}

export function portWorldPoint(device: PlacedBox, box: Box, port: PortPlacement): Point {
  return localToWorld(portAnchorPoint(box, port), device, box);
}

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

export function nearestSideOffset(point: Point, device: PlacedBox, box: Box): { side: string; offset: number } {
  const local = worldToLocal(point, device, box);
  const p = { x: clamp(local.x, 0, box.width), y: clamp(local.y, 0, box.height) };
  const side = nearestSide(box, p);
  const offset = side === 'top' || side === 'bottom' ? p.x / box.width : p.y / box.height;
  return { side, offset: clamp(Number.isFinite(offset) ? offset : 0, 0, 1) };
}

export function resizeFromHandle(point: Point, device: PlacedBox, box: Box, axis?: string): Box {
  const local = worldToLocal(point, device, box);
  return {
    width: axis === 'height' ? box.width : Math.max(30, Math.round(local.x)),
    height: axis === 'width' ? box.height : Math.max(30, Math.round(local.y)),
  };
}

export function portGroupsBySideAndType(_type: unknown, ports: ReadonlyArray<Port>) {
  const groups: Array<{ side: string; type: string; count: number; min: number; max: number }> = [];
  for (const p of ports) {
    let g = groups.find((x) => x.side === p.side && x.type === p.type);
    if (!g) groups.push((g = { side: p.side, type: p.type, count: 0, min: p.offset, max: p.offset }));
    g.count += 1;
    g.min = Math.min(g.min, p.offset);
    g.max = Math.max(g.max, p.offset);
  }
  return groups.map(({ side, type, count, min, max }) => ({ side, type, count, centerOffset: (min + max) / 2 }));
}

export function sideNormal(side: string): Point {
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

export function bezierPreviewPath(from: Point, fromSide: string, to: Point, toSide: string): string {
  const n1 = sideNormal(fromSide);
  const n2 = sideNormal(toSide);
  const c1 = { x: from.x + n1.x * 28, y: from.y + n1.y * 28 };
  const c2 = { x: to.x + n2.x * 28, y: to.y + n2.y * 28 };
  return `M ${from.x} ${from.y} C ${c1.x} ${c1.y}, ${c2.x} ${c2.y}, ${to.x} ${to.y}`;
}
