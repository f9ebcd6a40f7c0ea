// Automatic tracing on a plan: the orthogonal router between two points, with the walls and
// devices near them as obstacles, and the result thinned to the bends that matter.

import { findOrthogonalPath } from '../../../routing/orthogonalSearch';
import type { Point, Rect } from '../../../routing/types';
import { overlapsStrictly, routeWindow, type LayoutObstacles } from './layoutObstacles';

const NEAR = 0.01;

const containsStrictly = (r: Rect, p: Point) => r.x1 < p.x && p.x < r.x2 && r.y1 < p.y && p.y < r.y2;

/** The obstacles the router gets for a route from a to b: those in its window, none around an end. */
export function routeObstacles(a: Point, b: Point, obstacles: LayoutObstacles): Rect[] {
  const window = routeWindow(a, b);
  const kept: Rect[] = [];
  for (const list of [obstacles.wallRects, obstacles.deviceRects]) {
    for (const r of list) if (overlapsStrictly(r, window) && !containsStrictly(r, a) && !containsStrictly(r, b)) kept.push(r);
  }
  return kept;
}

/** Drops points next to the one kept before them, and middle points that only continue a straight run. */
export function thinRoute(points: readonly Point[]): Point[] {
  if (points.length < 2) return [...points];
  const last = points[points.length - 1];
  const near = (p: Point, q: Point) => Math.abs(p.x - q.x) < NEAR && Math.abs(p.y - q.y) < NEAR;
  const distinct: Point[] = [points[0]];
  for (let i = 1; i < points.length - 1; i += 1) if (!near(points[i], distinct[distinct.length - 1])) distinct.push(points[i]);
  // The end always stays: a bend next to it gives way instead.
  while (distinct.length > 1 && near(last, distinct[distinct.length - 1])) distinct.pop();
  distinct.push(last);
  const out: Point[] = [distinct[0]];
  for (let i = 1; i < distinct.length - 1; i += 1) {
    const before = out[out.length - 1];
    const here = distinct[i];
    const after = distinct[i + 1];
    const vertical = before.x === here.x && here.x === after.x && Math.sign(here.y - before.y) === Math.sign(after.y - here.y);
    const horizontal = before.y === here.y && here.y === after.y && Math.sign(here.x - before.x) === Math.sign(after.x - here.x);
    if (!vertical && !horizontal) out.push(here);
  }
  out.push(distinct[distinct.length - 1]);
  return out;
}

export function routeLayoutCable(a: Point, b: Point, obstacles: LayoutObstacles): Point[] {
  const path = findOrthogonalPath(a, b, routeObstacles(a, b, obstacles));
  return thinRoute(path.length >= 2 ? path : [a, b]);
}
