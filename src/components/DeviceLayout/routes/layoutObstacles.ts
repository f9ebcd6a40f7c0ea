// What an automatic plan route keeps clear of: the walls of the layers flagged as obstacles and the
// boxes of the placed devices. Walls of one plan are worked out once per entity and kept with its
// geometry, and a route asks only for those inside its window, through the entity grid.

import type { Rect } from '../../../routing/types';
import type { Device } from '../../../project/records';
import { sizeOnDrawing, type CadDrawing, type CadTypeSize } from '../cad/cadItems';
import { arcSweep } from '../drawing/bounds';
import { queryEntityGrid, type EntityGrid } from '../drawing/grid';
import { metresPerUnit, type Bounds, type DrawingLayer, type Point, type VectorEntity } from '../drawing/model';

export const LAYOUT_DEVICE_OBSTACLE_MARGIN = 20;
export const WALL_THICKNESS_M = 0.05;
export const DEFAULT_WALL_THICKNESS = 6;
export const LAYOUT_ROUTE_WINDOW = 400;
const ARC_STEPS = 12;

export interface LayoutObstacles {
  wallRects: Rect[];
  deviceRects: Rect[];
}

/** The plan's imported entities as a route reads them; `deleted` null counts deleted entities too. */
export interface WallSource {
  entities: readonly VectorEntity[];
  grid: EntityGrid | null;
  layers: ReadonlyArray<Pick<DrawingLayer, 'name' | 'obstacle'>>;
  deleted: ReadonlySet<number> | null;
}

/** Wall thickness in drawing units: 5 cm on a calibrated plan, else a fixed width. */
export function wallThickness(drawing: Pick<CadDrawing, 'scale' | 'units'>): number {
  const scale = drawing.scale;
  if (typeof scale !== 'number' || !Number.isFinite(scale) || scale <= 0) return DEFAULT_WALL_THICKNESS;
  return WALL_THICKNESS_M / (scale * metresPerUnit(drawing.units));
}

/** One segment's rectangle: a straight band along an axis-parallel segment, else its grown box. */
export function segmentRect(a: Point, b: Point, t: number): Rect {
  const h = t / 2;
  if (a.y === b.y) return { x1: Math.min(a.x, b.x), y1: a.y - h, x2: Math.max(a.x, b.x), y2: a.y + h };
  if (a.x === b.x) return { x1: a.x - h, y1: Math.min(a.y, b.y), x2: a.x + h, y2: Math.max(a.y, b.y) };
  return { x1: Math.min(a.x, b.x) - h, y1: Math.min(a.y, b.y) - h, x2: Math.max(a.x, b.x) + h, y2: Math.max(a.y, b.y) + h };
}

/** Points of an arc as drawn: from its start through increasing angles to its end. */
export function arcPoints(cx: number, cy: number, r: number, startAngle: number, endAngle: number): Point[] {
  const sweep = arcSweep(startAngle, endAngle) || Math.PI * 2;
  return Array.from({ length: ARC_STEPS + 1 }, (_, i) => {
    const angle = startAngle + (sweep * i) / ARC_STEPS;
    return { x: cx + r * Math.cos(angle), y: cy + r * Math.sin(angle) };
  });
}

function polylineRects(points: readonly Point[], closed: boolean, t: number): Rect[] {
  const rects: Rect[] = [];
  for (let i = 1; i < points.length; i += 1) rects.push(segmentRect(points[i - 1], points[i], t));
  if (closed && points.length > 2) rects.push(segmentRect(points[points.length - 1], points[0], t));
  return rects;
}

/** The wall rectangles of one entity; texts and circles are no walls. */
export function entityWallRects(entity: VectorEntity, t: number): Rect[] {
  switch (entity.kind) {
    case 'line':
      return [segmentRect({ x: entity.x1, y: entity.y1 }, { x: entity.x2, y: entity.y2 }, t)];
    case 'polyline':
      return polylineRects(entity.points, entity.closed, t);
    case 'arc':
      return polylineRects(arcPoints(entity.cx, entity.cy, entity.r, entity.startAngle, entity.endAngle), false, t);
    default:
      return [];
  }
}

/** Rectangles per entity of one geometry at one thickness, filled in as windows reach them. */
interface WallCache {
  thickness: number;
  rects: Array<Rect[] | undefined>;
}
const wallCaches = new WeakMap<readonly VectorEntity[], WallCache[]>();

function wallCache(entities: readonly VectorEntity[], t: number): WallCache {
  let list = wallCaches.get(entities);
  if (!list) wallCaches.set(entities, (list = []));
  let cache = list.find((c) => c.thickness === t);
  if (!cache) list.push((cache = { thickness: t, rects: new Array(entities.length) }));
  return cache;
}

export const overlapsStrictly = (r: Rect, w: Bounds): boolean => r.x1 < w.maxX && r.x2 > w.minX && r.y1 < w.maxY && r.y2 > w.minY;

/** The box a route from a to b looks in for obstacles. */
export function routeWindow(a: Point, b: Point): Bounds {
  return {
    minX: Math.min(a.x, b.x) - LAYOUT_ROUTE_WINDOW,
    minY: Math.min(a.y, b.y) - LAYOUT_ROUTE_WINDOW,
    maxX: Math.max(a.x, b.x) + LAYOUT_ROUTE_WINDOW,
    maxY: Math.max(a.y, b.y) + LAYOUT_ROUTE_WINDOW,
  };
}

/** Walls of the obstacle layers overlapping the window (all of them without a window). */
export function wallRectsIn(source: WallSource, t: number, window: Bounds | null): Rect[] {
  const obstacleLayers = new Set(source.layers.filter((l) => l.obstacle === true).map((l) => l.name));
  if (obstacleLayers.size === 0 || source.entities.length === 0) return [];
  const cache = wallCache(source.entities, t);
  const h = t / 2;
  const indexes =
    window && source.grid
      ? queryEntityGrid(source.grid, { minX: window.minX - h, minY: window.minY - h, maxX: window.maxX + h, maxY: window.maxY + h })
      : source.entities.map((_, i) => i);
  const out: Rect[] = [];
  for (const index of indexes) {
    const entity = source.entities[index];
    if (!entity || !obstacleLayers.has(entity.layer) || source.deleted?.has(index)) continue;
    let rects = cache.rects[index];
    if (!rects) cache.rects[index] = rects = entityWallRects(entity, t);
    for (const r of rects) if (!window || overlapsStrictly(r, window)) out.push(r);
  }
  return out;
}

type PlacedDevice = Pick<Device, 'id' | 'layoutDrawingId' | 'layoutX' | 'layoutY' | 'layoutRotation' | 'layoutWidthMm' | 'layoutHeightMm'>;

/** The device's box on the plan, turned about its centre, grown by the obstacle margin. */
export function deviceObstacleRect(device: PlacedDevice, type: CadTypeSize, drawing: CadDrawing): Rect {
  const { width, height } = sizeOnDrawing(device, type, drawing);
  const x = device.layoutX ?? 0;
  const y = device.layoutY ?? 0;
  const angle = ((device.layoutRotation ?? 0) * Math.PI) / 180;
  const cos = Math.abs(Math.cos(angle));
  const sin = Math.abs(Math.sin(angle));
  const halfW = (width * cos + height * sin) / 2;
  const halfH = (width * sin + height * cos) / 2;
  const cx = x + width / 2;
  const cy = y + height / 2;
  const m = LAYOUT_DEVICE_OBSTACLE_MARGIN;
  return { x1: cx - halfW - m, y1: cy - halfH - m, x2: cx + halfW + m, y2: cy + halfH + m };
}

// Device records are immutable: a box is worked out again only when the record, its type or the
// plan's calibration changes, so a route on a plan of thousands of devices stays cheap.
const deviceRects = new WeakMap<object, { type: CadTypeSize; scale: number | null; units: string; rect: Rect }>();

function keptDeviceRect(device: PlacedDevice, type: CadTypeSize, drawing: CadDrawing): Rect {
  const hit = deviceRects.get(device);
  if (hit && hit.type === type && hit.scale === drawing.scale && hit.units === drawing.units) return hit.rect;
  const rect = deviceObstacleRect(device, type, drawing);
  deviceRects.set(device, { type, scale: drawing.scale, units: drawing.units, rect });
  return rect;
}

const placedOn = (device: PlacedDevice, drawingId: string) =>
  device.layoutDrawingId === drawingId && typeof device.layoutX === 'number' && Number.isFinite(device.layoutX) && typeof device.layoutY === 'number' && Number.isFinite(device.layoutY);

/** Walls and the boxes of the plan's placed devices but those left out, inside the window when one is given. */
export function layoutObstacles<D extends PlacedDevice>(
  drawing: CadDrawing,
  devices: ReadonlyArray<D>,
  leftOut: ReadonlySet<string>,
  walls: WallSource,
  typeOf: (device: D) => CadTypeSize,
  window: Bounds | null = null,
): LayoutObstacles {
  const deviceRects: Rect[] = [];
  for (const d of devices) {
    if (leftOut.has(d.id) || !placedOn(d, drawing.id)) continue;
    const r = keptDeviceRect(d, typeOf(d), drawing);
    if (!window || overlapsStrictly(r, window)) deviceRects.push(r);
  }
  return { wallRects: wallRectsIn(walls, wallThickness(drawing), window), deviceRects };
}
