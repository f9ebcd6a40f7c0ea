// A cable route as DXF vertices: near-duplicate points dropped, each corner rounded with a
// quarter-arc fillet, and each crossing hop drawn as a small arc over the other cable. Bulges are
// the DXF way to write arcs on a polyline: tan(angle / 4), signed by the turning direction in the
// file's y-up axes.
import type { Point } from '../../routing/types';
import type { DxfPoint } from './dxfWriter';

const MIN_STEP = 0.5;
const MAX_FILLET = 8;
const MIN_FILLET = 0.5;
const QUARTER_ARC_BULGE = 0.4142135624;
const HOP_HALF_WIDTH = 4;
const HOP_BULGE = 0.6;
const ON_SEGMENT = 0.01;
/** Far wider than the on-segment tolerance, so no rounding lets the box test drop a hop that lies on the segment. */
const BOX_MARGIN = 1;

/** Points closer than the minimum step to the one before are dropped. */
export function dropNearPoints(points: ReadonlyArray<Point>): Point[] {
  const out: Point[] = [];
  for (const p of points) {
    const last = out[out.length - 1];
    if (last && Math.hypot(p.x - last.x, p.y - last.y) < MIN_STEP) continue;
    out.push({ x: p.x, y: p.y });
  }
  return out;
}

const distance = (a: Point, b: Point) => Math.hypot(b.x - a.x, b.y - a.y);
const toward = (from: Point, to: Point, by: number): Point => {
  const d = distance(from, to);
  return d > 0 ? { x: from.x + ((to.x - from.x) / d) * by, y: from.y + ((to.y - from.y) / d) * by } : { ...from };
};

/** Hops lying on the segment a→b, by their distance from a, each with room for its arc. */
function hopsOnSegment(a: Point, b: Point, hops: ReadonlyArray<Point>): number[] {
  const length = distance(a, b);
  if (length <= 2 * HOP_HALF_WIDTH) return [];
  // A route has few hops on each segment among many on the whole cable: those clearly off the
  // segment's box are passed over before any projection.
  const minX = Math.min(a.x, b.x) - BOX_MARGIN;
  const maxX = Math.max(a.x, b.x) + BOX_MARGIN;
  const minY = Math.min(a.y, b.y) - BOX_MARGIN;
  const maxY = Math.max(a.y, b.y) + BOX_MARGIN;
  const found: number[] = [];
  for (const hop of hops) {
    if (hop.x < minX || hop.x > maxX || hop.y < minY || hop.y > maxY) continue;
    const along = ((hop.x - a.x) * (b.x - a.x) + (hop.y - a.y) * (b.y - a.y)) / length;
    if (along < HOP_HALF_WIDTH || along > length - HOP_HALF_WIDTH) continue;
    const foot = toward(a, b, along);
    if (distance(foot, hop) <= ON_SEGMENT) found.push(along);
  }
  found.sort((x, y) => x - y);
  // Arcs that would overlap keep the first.
  return found.filter((along, i) => i === 0 || along - found[i - 1] >= 2 * HOP_HALF_WIDTH);
}

/**
 * The DXF vertices of a route: corners filleted by min(8, half of each adjacent run) when that
 * exceeds 0.5, and an arc over every hop. Units are those of the points.
 */
export function routeVertices(route: ReadonlyArray<Point>, hops: ReadonlyArray<Point> = []): DxfPoint[] {
  const points = dropNearPoints(route);
  if (points.length < 2) return points;
  // Where each corner's fillet starts and ends; the corner point itself when it is not rounded.
  const corners = points.map((p, i) => {
    if (i === 0 || i === points.length - 1) return null;
    const before = points[i - 1];
    const after = points[i + 1];
    const radius = Math.min(MAX_FILLET, distance(before, p) / 2, distance(p, after) / 2);
    const cross = (p.x - before.x) * (after.y - p.y) - (p.y - before.y) * (after.x - p.x);
    if (!(radius > MIN_FILLET) || Math.abs(cross) < 1e-9) return null;
    // A clockwise turn on the sheet (y down) is clockwise in the file too: a negative bulge.
    return { start: toward(p, before, radius), end: toward(p, after, radius), bulge: cross > 0 ? -QUARTER_ARC_BULGE : QUARTER_ARC_BULGE };
  });

  // Vertices are written out as literals: spreading a point and adding a bulge is several times slower in V8.
  const out: DxfPoint[] = [{ x: points[0].x, y: points[0].y }];
  for (let i = 1; i < points.length; i++) {
    const from = corners[i - 1]?.end ?? points[i - 1];
    const corner = corners[i];
    const to = corner?.start ?? points[i];
    for (const along of hopsOnSegment(from, to, hops)) {
      const before = toward(from, to, along - HOP_HALF_WIDTH);
      const after = toward(from, to, along + HOP_HALF_WIDTH);
      out.push({ x: before.x, y: before.y, bulge: HOP_BULGE }, { x: after.x, y: after.y });
    }
    if (corner) out.push({ x: corner.start.x, y: corner.start.y, bulge: corner.bulge }, { x: corner.end.x, y: corner.end.y });
    else out.push({ x: points[i].x, y: points[i].y });
  }
  return out;
}

export function mapVertices(points: ReadonlyArray<DxfPoint>, map: (p: Point) => Point): DxfPoint[] {
  return points.map((p) => {
    const at = map(p);
    return p.bulge ? { x: at.x, y: at.y, bulge: p.bulge } : at;
  });
}
