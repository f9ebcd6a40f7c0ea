// Cables on one sheet of a multi-sheet plan: the rectangles a sheet draws cables in, code labels
// moved onto a run inside the sheet when their cable leaves it, and the boxes other items avoid.
import { cableLabelRect, measureLabel } from '../../../routing/labelMetrics';
import { LABEL_FONT_SIZE } from '../../../routing/constants';
import type { Point } from '../../../routing/types';

export interface SheetRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface LabelSpot {
  x: number;
  y: number;
  vertical: boolean;
}

export interface SheetCableRender {
  connection: { id: string; code?: string | null };
  points: ReadonlyArray<Point>;
  labelPos: LabelSpot | null;
  extraPaths?: ReadonlyArray<{ branchId: string; points: ReadonlyArray<Point> }>;
}

export interface ExtraLabel {
  key: string;
  code: string;
  position: LabelSpot;
}

export const DEVICE_CLIP_MARGIN = 24;
const RELOCATION_POSITIONS = [0.5, 0.32, 0.68, 0.18, 0.82];
const OVERLAP_WEIGHT = 1000;
const OBSTACLE_PADDING = 2;
const JOIN_TOLERANCE = 1e-6;
const OUTSIDE_TOLERANCE = 1e-9;

const grow = (r: SheetRect, by: number): SheetRect => ({ x: r.x - by, y: r.y - by, width: r.width + 2 * by, height: r.height + 2 * by });
const inside = (r: SheetRect, outer: SheetRect) => r.x >= outer.x && r.y >= outer.y && r.x + r.width <= outer.x + outer.width && r.y + r.height <= outer.y + outer.height;
const overlapArea = (a: SheetRect, b: SheetRect) => Math.max(0, Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x)) * Math.max(0, Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y));
const pointOutside = (p: Point, r: SheetRect) => p.x < r.x - OUTSIDE_TOLERANCE || p.y < r.y - OUTSIDE_TOLERANCE || p.x > r.x + r.width + OUTSIDE_TOLERANCE || p.y > r.y + r.height + OUTSIDE_TOLERANCE;

/** The owned rectangle and the sheet's device boxes grown by 24: cables are drawn only in these. */
export function sheetClipRects(owned: SheetRect, deviceBoxes: ReadonlyArray<SheetRect>): SheetRect[] {
  return [owned, ...deviceBoxes.map((b) => grow(b, DEVICE_CLIP_MARGIN))];
}

/** One segment clipped to a rectangle (Liang–Barsky), or null when it lies outside. */
function clipSegment(a: Point, b: Point, r: SheetRect): [Point, Point] | null {
  let t0 = 0;
  let t1 = 1;
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const edges: Array<[number, number]> = [
    [-dx, a.x - r.x],
    [dx, r.x + r.width - a.x],
    [-dy, a.y - r.y],
    [dy, r.y + r.height - a.y],
  ];
  for (const [p, q] of edges) {
    if (p === 0) {
      if (q < 0) return null;
      continue;
    }
    const t = q / p;
    if (p < 0) t0 = Math.max(t0, t);
    else t1 = Math.min(t1, t);
    if (t0 > t1) return null;
  }
  return [
    { x: a.x + t0 * dx, y: a.y + t0 * dy },
    { x: a.x + t1 * dx, y: a.y + t1 * dy },
  ];
}

/** The parts of a route inside a rectangle, as runs of joined clipped segments. */
export function clipRoute(points: ReadonlyArray<Point>, r: SheetRect): Point[][] {
  const runs: Point[][] = [];
  for (let i = 0; i + 1 < points.length; i += 1) {
    const piece = clipSegment(points[i], points[i + 1], r);
    if (!piece) continue;
    const last = runs[runs.length - 1];
    const end = last?.[last.length - 1];
    if (end && Math.abs(end.x - piece[0].x) <= JOIN_TOLERANCE && Math.abs(end.y - piece[0].y) <= JOIN_TOLERANCE) last.push(piece[1]);
    else runs.push([piece[0], piece[1]]);
  }
  return runs;
}

interface QueuedLabel {
  code: string;
  runs: Point[][];
  /** The main label of this render, else an extra label with this key. */
  renderIndex: number | null;
  key: string;
}

function placeLabel(label: QueuedLabel, inner: SheetRect, obstacles: ReadonlyArray<SheetRect>, placed: SheetRect[], scale: number): LabelSpot {
  const length = measureLabel(label.code, LABEL_FONT_SIZE * scale).width;
  let best: { score: number; spot: LabelSpot } | null = null;
  let longest: { length: number; a: Point; b: Point } | null = null;
  for (const run of label.runs) {
    for (let i = 0; i + 1 < run.length; i += 1) {
      const a = run[i];
      const b = run[i + 1];
      const segment = Math.hypot(b.x - a.x, b.y - a.y);
      if (!longest || segment > longest.length) longest = { length: segment, a, b };
      if (segment < length + 2) continue;
      const vertical = Math.abs(b.y - a.y) > Math.abs(b.x - a.x);
      for (const t of RELOCATION_POSITIONS) {
        const spot = { x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t, vertical };
        const rect = cableLabelRect(label.code, spot, scale);
        if (!inside(rect, inner)) continue;
        const overlap = obstacles.reduce((sum, o) => sum + overlapArea(rect, o), 0) + placed.reduce((sum, o) => sum + overlapArea(rect, o), 0);
        const score = overlap * OVERLAP_WEIGHT + Math.abs(t - 0.5) * 5 - Math.min(segment, 300) / 300;
        if (!best || score < best.score) best = { score, spot };
      }
    }
  }
  if (best) return best.spot;
  const { a, b } = longest!;
  return { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2, vertical: Math.abs(b.y - a.y) > Math.abs(b.x - a.x) };
}

/**
 * Labels of cables that leave the owned rectangle move onto a run inside it; a cable with no part
 * inside loses its label. Branches that leave get extra labels of their own.
 */
export function relocateSheetCableLabels<R extends SheetCableRender>(owned: SheetRect, renders: ReadonlyArray<R>, obstacles: ReadonlyArray<SheetRect>, scale = 1): { renders: R[]; extraLabels: ExtraLabel[] } {
  const inner = grow(owned, -1);
  const out = renders.map((r) => ({ ...r }));
  const placed: SheetRect[] = [];
  const queue: QueuedLabel[] = [];
  out.forEach((render, index) => {
    const code = render.connection.code ?? '';
    if (code === '') return;
    const runs = clipRoute(render.points, owned);
    if (runs.length === 0) {
      render.labelPos = null;
      return;
    }
    const leaves = render.points.some((p) => pointOutside(p, owned));
    const rect = render.labelPos ? cableLabelRect(code, render.labelPos, scale) : null;
    if (leaves && !(rect && inside(rect, inner))) {
      render.labelPos = null;
      queue.push({ code, runs, renderIndex: index, key: render.connection.id });
    } else if (rect) {
      placed.push(rect);
    }
    for (const branch of render.extraPaths ?? []) {
      const branchRuns = clipRoute(branch.points, owned);
      if (branchRuns.length > 0 && branch.points.some((p) => pointOutside(p, owned))) queue.push({ code, runs: branchRuns, renderIndex: null, key: `${render.connection.id}:${branch.branchId}` });
    }
  });
  const extraLabels: ExtraLabel[] = [];
  for (const label of queue) {
    const spot = placeLabel(label, inner, obstacles, placed, scale);
    placed.push(cableLabelRect(label.code, spot, scale));
    if (label.renderIndex !== null) out[label.renderIndex].labelPos = spot;
    else extraLabels.push({ key: label.key, code: label.code, position: spot });
  }
  return { renders: out, extraLabels };
}

function boundsOf(points: ReadonlyArray<Point>): SheetRect {
  const xs = points.map((p) => p.x);
  const ys = points.map((p) => p.y);
  const x = Math.min(...xs);
  const y = Math.min(...ys);
  return { x, y, width: Math.max(...xs) - x, height: Math.max(...ys) - y };
}

/** The padded boxes of every clipped piece of every route within the clip rectangles, and every label box. */
export function sheetLabelObstacles(clipRects: ReadonlyArray<SheetRect>, renders: ReadonlyArray<SheetCableRender>, extraLabels: ReadonlyArray<ExtraLabel>, scale = 1): SheetRect[] {
  const out: SheetRect[] = [];
  for (const render of renders) {
    const routes = [render.points, ...(render.extraPaths ?? []).map((b) => b.points)];
    for (const rect of clipRects) for (const route of routes) for (const run of clipRoute(route, rect)) for (let i = 0; i + 1 < run.length; i += 1) out.push(grow(boundsOf([run[i], run[i + 1]]), OBSTACLE_PADDING));
    const code = render.connection.code ?? '';
    if (render.labelPos && code !== '') out.push(cableLabelRect(code, render.labelPos, scale));
  }
  for (const label of extraLabels) out.push(cableLabelRect(label.code, label.position, scale));
  return out;
}
