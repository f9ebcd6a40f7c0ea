// Where cables cross: the later cable draws a hop there, and labels keep clear of those points.
import { routeSegments } from './cleanup';
import { SPATIAL_CELL } from './constants';
import { UniformGrid } from './spatial';
import type { Point, Rect, RouteSegment } from './types';

export function routeBounds(points: ReadonlyArray<Point>): Rect | null {
  if (points.length === 0) return null;
  let x1 = Infinity;
  let y1 = Infinity;
  let x2 = -Infinity;
  let y2 = -Infinity;
  for (const p of points) {
    x1 = Math.min(x1, p.x);
    y1 = Math.min(y1, p.y);
    x2 = Math.max(x2, p.x);
    y2 = Math.max(y2, p.y);
  }
  return { x1, y1, x2, y2 };
}

export const boundsTouch = (a: Rect | null, b: Rect | null): boolean =>
  a !== null && b !== null && a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;

/** Appends, in segment order, every point where a run of one route crosses a run of the other. */
export function pairCrossings(a: ReadonlyArray<RouteSegment>, b: ReadonlyArray<RouteSegment>, out: Point[]): void {
  for (const s of a) {
    for (const t of b) {
      if (s.axis === t.axis) continue;
      const h = s.axis === 'H' ? s : t;
      const v = s.axis === 'H' ? t : s;
      const x = v.p1.x;
      const y = h.p1.y;
      if (Math.min(h.p1.x, h.p2.x) < x && x < Math.max(h.p1.x, h.p2.x) && Math.min(v.p1.y, v.p2.y) < y && y < Math.max(v.p1.y, v.p2.y)) {
        out.push({ x, y });
      }
    }
  }
}

/**
 * pairCrossings for the layout, which calls it for every pair of neighbouring routes: a run of
 * the first route that stays clear of the second route's bounds cannot cross any of its runs, and
 * is passed over without comparing it with each of them. The points come out in the same order.
 */
function pairCrossingsNear(a: ReadonlyArray<RouteSegment>, b: ReadonlyArray<RouteSegment>, boundsB: Rect | null, out: Point[]): void {
  if (!boundsB) return;
  for (const s of a) {
    if (Math.max(s.p1.x, s.p2.x) < boundsB.x1 || Math.min(s.p1.x, s.p2.x) > boundsB.x2) continue;
    if (Math.max(s.p1.y, s.p2.y) < boundsB.y1 || Math.min(s.p1.y, s.p2.y) > boundsB.y2) continue;
    pairCrossings([s], b, out);
  }
}

/** Route neighbours by bounds: for each route, the routes whose bounds touch its own, ascending. */
export class RouteNeighbours {
  readonly segments: RouteSegment[][];
  readonly bounds: Array<Rect | null>;
  private readonly grid = new UniformGrid(SPATIAL_CELL);

  constructor(routes: ReadonlyArray<ReadonlyArray<Point>>) {
    this.segments = routes.map((r) => routeSegments(r));
    this.bounds = routes.map((r) => routeBounds(r));
    for (const b of this.bounds) this.grid.add(b ?? { x1: 0, y1: 0, x2: 0, y2: 0 });
  }

  private readonly touchingOf: Array<number[] | undefined> = [];

  /** The answer is kept: hops and label crossings both ask for every route. */
  touching(i: number): ReadonlyArray<number> {
    const known = this.touchingOf[i];
    if (known) return known;
    const b = this.bounds[i];
    const found = b ? this.grid.query(b).filter((j) => j !== i && boundsTouch(b, this.bounds[j])) : [];
    this.touchingOf[i] = found;
    return found;
  }
}

export function crossingHops(routes: ReadonlyArray<ReadonlyArray<Point>>, neighbours = new RouteNeighbours(routes)): Point[][] {
  return routes.map((_, j) => {
    const hops: Point[] = [];
    for (const i of neighbours.touching(j)) {
      if (i < j) pairCrossingsNear(neighbours.segments[i], neighbours.segments[j], neighbours.bounds[j], hops);
    }
    return hops;
  });
}

const sortsFirst = (ids: ReadonlyArray<string>, i: number, j: number) => ids[i] < ids[j] || (ids[i] === ids[j] && i < j);

/** Every crossing between two cables once, recorded from the cable whose id sorts first. */
export function labelCrossingPoints(ids: ReadonlyArray<string>, neighbours: RouteNeighbours): Point[] {
  const points: Point[] = [];
  for (let i = 0; i < ids.length; i++) {
    for (const j of neighbours.touching(i)) {
      if (sortsFirst(ids, i, j)) pairCrossingsNear(neighbours.segments[i], neighbours.segments[j], neighbours.bounds[j], points);
    }
  }
  return points;
}
