// Which imported entities a click or a dragged box picks. The render worker and the page's own
// fallback both run these rules, so a plan answers the same whether or not workers exist.
// Texts are never in the entity grid: the page measures them, so their rules take a measure.
import { angleWithinSweep, entityBounds } from '../drawing/bounds';
import { queryEntityGrid, type EntityGrid } from '../drawing/grid';
import type { Bounds, TextEntity, VectorEntity } from '../drawing/model';

export type AreaMode = 'window' | 'crossing';

/** Layer name → visible; a layer not listed is visible. */
export type LayerVisibility = Readonly<Record<string, boolean>>;

export interface HitSource {
  entities: readonly VectorEntity[];
  grid: EntityGrid | null;
  deleted: ReadonlySet<number> | null;
  visibleLayers: LayerVisibility;
}

export interface EntityHit {
  entityIndex: number;
  distance: number;
}

const isShown = (source: HitSource, index: number) =>
  !source.deleted?.has(index) && source.visibleLayers[source.entities[index].layer] !== false;

function candidates(source: HitSource, box: Bounds): number[] {
  const found = source.grid ? queryEntityGrid(source.grid, box) : source.entities.map((_, i) => i);
  return found.filter((i) => source.entities[i].kind !== 'text' && isShown(source, i));
}

const distanceToSegment = (px: number, py: number, ax: number, ay: number, bx: number, by: number) => {
  const dx = bx - ax;
  const dy = by - ay;
  const len = dx * dx + dy * dy;
  const t = len === 0 ? 0 : Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / len));
  return Math.hypot(px - (ax + t * dx), py - (ay + t * dy));
};

/** The closing segment counts only for a closed polyline of more than two points. */
function polylineSegments(points: ReadonlyArray<{ x: number; y: number }>, closed: boolean): Array<[number, number, number, number]> {
  const segments: Array<[number, number, number, number]> = [];
  for (let i = 1; i < points.length; i += 1) segments.push([points[i - 1].x, points[i - 1].y, points[i].x, points[i].y]);
  if (closed && points.length > 2) segments.push([points[points.length - 1].x, points[points.length - 1].y, points[0].x, points[0].y]);
  return segments;
}

function entityDistance(entity: VectorEntity, x: number, y: number): number {
  switch (entity.kind) {
    case 'line':
      return distanceToSegment(x, y, entity.x1, entity.y1, entity.x2, entity.y2);
    case 'polyline':
      return polylineSegments(entity.points, !!entity.closed).reduce((best, s) => Math.min(best, distanceToSegment(x, y, ...s)), Infinity);
    case 'circle':
      return Math.abs(Math.hypot(x - entity.cx, y - entity.cy) - entity.r);
    case 'arc': {
      if (angleWithinSweep(Math.atan2(y - entity.cy, x - entity.cx), entity.startAngle, entity.endAngle)) {
        return Math.abs(Math.hypot(x - entity.cx, y - entity.cy) - entity.r);
      }
      const end = (a: number) => Math.hypot(x - (entity.cx + entity.r * Math.cos(a)), y - (entity.cy + entity.r * Math.sin(a)));
      return Math.min(end(entity.startAngle), end(entity.endAngle));
    }
    default:
      return Infinity;
  }
}

/** The drawn entity nearest the point within the tolerance; on equal distances the first found. */
export function nearestEntity(source: HitSource, x: number, y: number, tolerance: number): EntityHit | null {
  let best: EntityHit | null = null;
  for (const i of candidates(source, { minX: x - tolerance, minY: y - tolerance, maxX: x + tolerance, maxY: y + tolerance })) {
    const distance = entityDistance(source.entities[i], x, y);
    if (distance <= tolerance && (!best || distance < best.distance)) best = { entityIndex: i, distance };
  }
  return best;
}

const inside = (box: Bounds, x: number, y: number) => x >= box.minX && x <= box.maxX && y >= box.minY && y <= box.maxY;
const boundsInside = (b: Bounds, box: Bounds) => b.minX >= box.minX && b.maxX <= box.maxX && b.minY >= box.minY && b.maxY <= box.maxY;

/** Whether the segment touches the closed box (clipped against each side in turn). */
function segmentMeetsBox(ax: number, ay: number, bx: number, by: number, box: Bounds): boolean {
  let t0 = 0;
  let t1 = 1;
  const dx = bx - ax;
  const dy = by - ay;
  const sides: Array<[number, number]> = [
    [-dx, ax - box.minX],
    [dx, box.maxX - ax],
    [-dy, ay - box.minY],
    [dy, box.maxY - ay],
  ];
  for (const [p, q] of sides) {
    if (p === 0) {
      if (q < 0) return false;
      continue;
    }
    const t = q / p;
    if (p < 0) t0 = Math.max(t0, t);
    else t1 = Math.min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

/** Angles at which the circle meets the box's four edges. */
function circleEdgeAngles(cx: number, cy: number, r: number, box: Bounds): number[] {
  const angles: number[] = [];
  const onVertical = (x: number) => {
    const d = r * r - (x - cx) ** 2;
    if (d < 0) return;
    for (const y of [cy - Math.sqrt(d), cy + Math.sqrt(d)]) if (y >= box.minY && y <= box.maxY) angles.push(Math.atan2(y - cy, x - cx));
  };
  const onHorizontal = (y: number) => {
    const d = r * r - (y - cy) ** 2;
    if (d < 0) return;
    for (const x of [cx - Math.sqrt(d), cx + Math.sqrt(d)]) if (x >= box.minX && x <= box.maxX) angles.push(Math.atan2(y - cy, x - cx));
  };
  onVertical(box.minX);
  onVertical(box.maxX);
  onHorizontal(box.minY);
  onHorizontal(box.maxY);
  return angles;
}

function entityInArea(entity: VectorEntity, box: Bounds, mode: AreaMode): boolean {
  switch (entity.kind) {
    case 'line':
      if (mode === 'window') return inside(box, entity.x1, entity.y1) && inside(box, entity.x2, entity.y2);
      return segmentMeetsBox(entity.x1, entity.y1, entity.x2, entity.y2, box);
    case 'polyline':
      if (entity.points.length < 2) return false;
      if (mode === 'window') return entity.points.every((p) => inside(box, p.x, p.y));
      return polylineSegments(entity.points, !!entity.closed).some((s) => segmentMeetsBox(...s, box));
    case 'circle':
    case 'arc': {
      const bounds = entityBounds(entity);
      if (bounds && boundsInside(bounds, box)) return true;
      if (mode === 'window') return false;
      const angles = circleEdgeAngles(entity.cx, entity.cy, entity.r, box);
      return entity.kind === 'circle' ? angles.length > 0 : angles.some((a) => angleWithinSweep(a, entity.startAngle, entity.endAngle));
    }
    default:
      return false;
  }
}

/** The drawn entities (texts aside) a box selects, in ascending index order. */
export function selectEntitiesInArea(source: HitSource, box: Bounds, mode: AreaMode): number[] {
  return candidates(source, box).filter((i) => entityInArea(source.entities[i], box, mode));
}

// ---- Texts ----

export interface TextMetrics {
  width: number;
  ascent: number;
  descent: number;
}

/** Measures a value in a sans-serif font of the given pixel size. */
export type MeasureText = (value: string, size: number) => TextMetrics;

const measured = new WeakMap<TextEntity, TextMetrics>();

function textMetrics(text: TextEntity, measure: MeasureText): TextMetrics {
  let metrics = measured.get(text);
  if (!metrics) {
    const m = measure(text.value, text.height);
    metrics = {
      width: m.width,
      ascent: m.ascent > 0 ? m.ascent : 0.8 * text.height,
      descent: m.descent > 0 ? m.descent : 0.2 * text.height,
    };
    measured.set(text, metrics);
  }
  return metrics;
}

/** The four corners of a text's box, turned by its rotation about the insertion point. */
function textCorners(text: TextEntity, measure: MeasureText): Array<{ x: number; y: number }> {
  const { width, ascent, descent } = textMetrics(text, measure);
  const a = ((text.rotation || 0) * Math.PI) / 180;
  const cos = Math.cos(a);
  const sin = Math.sin(a);
  return [
    [0, -ascent],
    [width, -ascent],
    [width, descent],
    [0, descent],
  ].map(([dx, dy]) => ({ x: text.x + dx * cos - dy * sin, y: text.y + dx * sin + dy * cos }));
}

function textContains(text: TextEntity, measure: MeasureText, x: number, y: number): boolean {
  const { width, ascent, descent } = textMetrics(text, measure);
  const a = (-(text.rotation || 0) * Math.PI) / 180;
  const dx = x - text.x;
  const dy = y - text.y;
  const lx = dx * Math.cos(a) - dy * Math.sin(a);
  const ly = dx * Math.sin(a) + dy * Math.cos(a);
  return lx >= 0 && lx <= width && ly >= -ascent && ly <= descent;
}

/** Separating axes: the box's two and the text box's two. */
function polygonMeetsBox(corners: ReadonlyArray<{ x: number; y: number }>, box: Bounds): boolean {
  const boxCorners = [
    { x: box.minX, y: box.minY },
    { x: box.maxX, y: box.minY },
    { x: box.maxX, y: box.maxY },
    { x: box.minX, y: box.maxY },
  ];
  const axes = [
    { x: 1, y: 0 },
    { x: 0, y: 1 },
    { x: corners[1].x - corners[0].x, y: corners[1].y - corners[0].y },
    { x: corners[3].x - corners[0].x, y: corners[3].y - corners[0].y },
  ];
  return axes.every((axis) => {
    const project = (points: ReadonlyArray<{ x: number; y: number }>) => points.map((p) => p.x * axis.x + p.y * axis.y);
    const a = project(corners);
    const b = project(boxCorners);
    return Math.max(...a) >= Math.min(...b) && Math.max(...b) >= Math.min(...a);
  });
}

export interface TextSource {
  entities: readonly VectorEntity[];
  /** Indexes of the text entities, in drawing order. */
  textIndexes: readonly number[];
  deleted: ReadonlySet<number> | null;
  visibleLayers: LayerVisibility;
  measure: MeasureText;
}

const shownTexts = (source: TextSource) =>
  source.textIndexes.filter((i) => !source.deleted?.has(i) && source.visibleLayers[source.entities[i].layer] !== false);

/** The first shown text whose box holds the point. */
export function textAt(source: TextSource, x: number, y: number): number | null {
  return shownTexts(source).find((i) => textContains(source.entities[i] as TextEntity, source.measure, x, y)) ?? null;
}

export function selectTextsInArea(source: TextSource, box: Bounds, mode: AreaMode): number[] {
  return shownTexts(source).filter((i) => {
    const corners = textCorners(source.entities[i] as TextEntity, source.measure);
    return mode === 'window' ? corners.every((p) => inside(box, p.x, p.y)) : polygonMeetsBox(corners, box);
  });
}

export const textIndexesOf = (entities: readonly VectorEntity[]): number[] =>
  entities.reduce<number[]>((out, e, i) => (e.kind === 'text' ? (out.push(i), out) : out), []);

export const layerVisibility = (layers: ReadonlyArray<{ name: string; visible?: boolean }>): LayerVisibility =>
  Object.fromEntries(layers.map((l) => [l.name, l.visible !== false]));
