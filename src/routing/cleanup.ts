// Clean-ups of routes: near-identical points, straight runs split in pieces, and runs that double
// back. Every route passes through them before it is compared, drawn or stored.
import { POINT_TOLERANCE } from './constants';
import type { Point, RouteSegment } from './types';

export function dedupePoints(points: ReadonlyArray<Point>): Point[] {
  if (points.length === 0) return [];
  const kept: Point[] = [points[0]];
  for (let i = 1; i < points.length; i++) {
    const last = kept[kept.length - 1];
    const p = points[i];
    if (Math.abs(p.x - last.x) > POINT_TOLERANCE || Math.abs(p.y - last.y) > POINT_TOLERANCE) kept.push(p);
  }
  return kept;
}

export function dropRepeatedPoints(points: ReadonlyArray<Point> | null | undefined): Point[] {
  if (!points) return [];
  if (points.length < 2) return points.slice();
  const kept: Point[] = [points[0]];
  for (let i = 1; i < points.length; i++) {
    const last = kept[kept.length - 1];
    if (points[i].x !== last.x || points[i].y !== last.y) kept.push(points[i]);
  }
  return kept;
}

/** True when the run prev → cur → next keeps its direction along one line (a reversal is not). */
function continuesStraight(a1: number, a2: number, a3: number): boolean {
  const first = Math.sign(a2 - a1);
  const second = Math.sign(a3 - a2);
  return first === 0 || second === 0 || first === second;
}

export function removeCollinearPoints(points: ReadonlyArray<Point>): Point[] {
  if (points.length <= 2) return points.slice();
  const kept: Point[] = [points[0]];
  for (let i = 1; i < points.length - 1; i++) {
    const prev = kept[kept.length - 1];
    const cur = points[i];
    const next = points[i + 1];
    const vertical = prev.x === cur.x && cur.x === next.x && continuesStraight(prev.y, cur.y, next.y);
    const horizontal = prev.y === cur.y && cur.y === next.y && continuesStraight(prev.x, cur.x, next.x);
    if (!vertical && !horizontal) kept.push(cur);
  }
  kept.push(points[points.length - 1]);
  return kept;
}

export function collapseStraightReversal(points: ReadonlyArray<Point>): Point[] {
  if (points.length < 3) return points.slice();
  const first = points[0];
  const onRow = points.every((p) => p.y === first.y);
  const onColumn = points.every((p) => p.x === first.x);
  if (!onRow && !onColumn) return points.slice();
  const coord = (p: Point) => (onRow ? p.x : p.y);
  for (let i = 1; i < points.length - 1; i++) {
    const before = Math.sign(coord(points[i]) - coord(points[i - 1]));
    const after = Math.sign(coord(points[i + 1]) - coord(points[i]));
    if (before !== 0 && after !== 0 && before !== after) return [first, points[points.length - 1]];
  }
  return points.slice();
}

export function removeBacktracking(points: ReadonlyArray<Point>): Point[] {
  const out = points.slice();
  let i = 1;
  while (i < out.length - 1) {
    const inX = out[i].x - out[i - 1].x;
    const inY = out[i].y - out[i - 1].y;
    const outX = out[i + 1].x - out[i].x;
    const outY = out[i + 1].y - out[i].y;
    const incomingEmpty = inX === 0 && inY === 0;
    const opposite = inX * outY - inY * outX === 0 && inX * outX + inY * outY < 0;
    if (!incomingEmpty && opposite) {
      out.splice(i, 1);
      i = Math.max(1, i - 1);
    } else {
      i++;
    }
  }
  return out;
}

/** The horizontal and vertical runs of a route; a slanted run (manual routes only) is left out. */
export function routeSegments(points: ReadonlyArray<Point>): RouteSegment[] {
  const clean = removeCollinearPoints(points);
  const segments: RouteSegment[] = [];
  for (let i = 0; i + 1 < clean.length; i++) {
    const p1 = clean[i];
    const p2 = clean[i + 1];
    if (p1.y === p2.y) segments.push({ axis: 'H', p1, p2 });
    else if (p1.x === p2.x) segments.push({ axis: 'V', p1, p2 });
  }
  return segments;
}
