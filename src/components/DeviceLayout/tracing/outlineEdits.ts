// Edits of a traced outline (a closed polygon of drawing points): the draft's clicks, the removal
// and insertion of vertices by double click, and whether an outline encloses anything.
import type { XY } from '../cad/geometry';

const same = (a: XY, b: XY) => a.x === b.x && a.y === b.y;

/** A click on the last point again (both clicks of a double click) adds nothing. */
export function appendDraftPoint(points: readonly XY[], point: XY): XY[] {
  const last = points[points.length - 1];
  if (last && same(last, point)) return [...points];
  return [...points, { x: point.x, y: point.y }];
}

const doubleArea = (points: readonly XY[]) => {
  let sum = 0;
  for (let i = 0; i < points.length; i += 1) {
    const a = points[i];
    const b = points[(i + 1) % points.length];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
};

/** Three points or more that enclose an area: repeated or collinear points make no room or floor. */
export const canCloseOutline = (points: readonly XY[]): boolean => points.length >= 3 && Math.abs(doubleArea(points)) > 1e-9;

/** A vertex goes only while more than three remain. */
export function removeVertex(points: readonly XY[], index: number): XY[] {
  if (points.length <= 3 || index < 0 || index >= points.length) return [...points];
  return points.filter((_, i) => i !== index);
}

export function distanceToSegment(p: XY, a: XY, b: XY): number {
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const length2 = dx * dx + dy * dy;
  const t = length2 === 0 ? 0 : Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2));
  return Math.hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

/** The point goes after the nearest edge of the closed outline (the first of equal distances). */
export function insertVertex(points: readonly XY[], point: XY): XY[] {
  if (points.length < 2) return [...points, point];
  let best = 0;
  let bestDistance = Infinity;
  for (let i = 0; i < points.length; i += 1) {
    const d = distanceToSegment(point, points[i], points[(i + 1) % points.length]);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return [...points.slice(0, best + 1), { x: point.x, y: point.y }, ...points.slice(best + 1)];
}

export const outlineBounds = (points: readonly XY[]) => ({
  minX: Math.min(...points.map((p) => p.x)),
  minY: Math.min(...points.map((p) => p.y)),
  maxX: Math.max(...points.map((p) => p.x)),
  maxY: Math.max(...points.map((p) => p.y)),
});

export const meanPoint = (points: readonly XY[]): XY => ({
  x: points.reduce((s, p) => s + p.x, 0) / points.length,
  y: points.reduce((s, p) => s + p.y, 0) / points.length,
});
