// Straightening a hand-drawn cable route into horizontal and vertical runs between its own ends,
// with short jogs between runs on the other axis taken out.
import { dedupePoints, removeBacktracking, removeCollinearPoints } from '../../../routing/cleanup';
import type { Point } from '../../../routing/types';

const MAX_PASSES = 32;

const sharesAxis = (a: Point, b: Point) => a.x === b.x || a.y === b.y;

function distanceToLine(p: Point, a: Point, b: Point): number {
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const length = Math.hypot(dx, dy);
  if (length === 0) return Math.hypot(p.x - a.x, p.y - a.y);
  return Math.abs(dy * p.x - dx * p.y + b.x * a.y - b.y * a.x) / length;
}

/** Douglas–Peucker: inner points farther than the tolerance from the chord survive. */
export function simplifyRoute(points: ReadonlyArray<Point>, tolerance: number): Point[] {
  if (points.length <= 2) return points.slice();
  const first = points[0];
  const last = points[points.length - 1];
  let farthest = -1;
  let distance = 0;
  for (let i = 1; i < points.length - 1; i += 1) {
    const d = distanceToLine(points[i], first, last);
    if (d > distance) {
      distance = d;
      farthest = i;
    }
  }
  if (farthest < 0 || distance <= tolerance) return [first, last];
  return [...simplifyRoute(points.slice(0, farthest + 1), tolerance).slice(0, -1), ...simplifyRoute(points.slice(farthest), tolerance)];
}

/** An elbow between every pair that shares neither coordinate: along the longer distance first. */
function withElbows(points: ReadonlyArray<Point>): Point[] {
  const out: Point[] = [points[0]];
  for (let i = 1; i < points.length; i += 1) {
    const a = out[out.length - 1];
    const b = points[i];
    if (!sharesAxis(a, b)) out.push(Math.abs(b.x - a.x) >= Math.abs(b.y - a.y) ? { x: b.x, y: a.y } : { x: a.x, y: b.y });
    out.push(b);
  }
  return out;
}

const clean = (points: ReadonlyArray<Point>) => removeCollinearPoints(removeBacktracking(dedupePoints(points)));

/** Takes out the first short inner run between two runs on the other axis; null when there is none. */
function removeOneJog(points: ReadonlyArray<Point>, minimumJog: number): Point[] | null {
  const runs = points.length - 1;
  for (let k = 1; k < runs - 1; k += 1) {
    const a = points[k];
    const b = points[k + 1];
    const length = Math.hypot(b.x - a.x, b.y - a.y);
    if (length >= minimumJog) continue;
    const vertical = a.x === b.x;
    const before = points[k - 1];
    const after = points[k + 2];
    // Both neighbours must run on the other axis.
    const neighboursAcross = vertical ? before.y === a.y && after.y === b.y : before.x === a.x && after.x === b.x;
    if (!neighboursAcross) continue;
    const beforeIsFirst = k - 1 === 0;
    const afterIsLast = k + 2 === points.length - 1;
    const out = points.map((p) => ({ ...p }));
    if (!beforeIsFirst) {
      // The run before moves onto the line of the run after.
      if (vertical) out[k - 1].y = out[k].y = b.y;
      else out[k - 1].x = out[k].x = b.x;
      return out;
    }
    if (!afterIsLast) {
      if (vertical) out[k + 1].y = out[k + 2].y = a.y;
      else out[k + 1].x = out[k + 2].x = a.x;
      return out;
    }
  }
  return null;
}

const samePoints = (a: ReadonlyArray<Point>, b: ReadonlyArray<Point>) => a.length === b.length && a.every((p, i) => p.x === b[i].x && p.y === b[i].y);

export function orthogonalizeRoute(points: ReadonlyArray<Point>, tolerance = 12, minimumJog = 12): Point[] {
  if (points.length < 2) return points.slice();
  const first = points[0];
  const last = points[points.length - 1];
  let route = dedupePoints(points);
  if (route.some((p, i) => i > 0 && !sharesAxis(route[i - 1], p))) route = simplifyRoute(route, tolerance);
  route = withElbows(route);
  for (let pass = 0; pass < MAX_PASSES; pass += 1) {
    const cleaned = clean(route);
    const next = clean(removeOneJog(cleaned, minimumJog) ?? cleaned);
    const changed = !samePoints(next, route);
    route = next;
    if (!changed) break;
  }
  route = route.length >= 2 ? route : [first, last];
  return [first, ...route.slice(1, -1), last];
}
