// SVG path text of a cable: straight runs with small hops over earlier cables, corners rounded.
import { dropRepeatedPoints, removeCollinearPoints } from './cleanup';
import {
  CORNER_HOP_CLEARANCE,
  CORNER_RADIUS,
  HOP_HEIGHT_FACTOR,
  HOP_MAX_HALF_WIDTH,
  HOP_MIN_HALF_WIDTH,
  SHORT_RUN,
} from './constants';
import { numberText } from './numberText';
import type { Point } from './types';

const pt = (p: Point) => `${numberText(p.x)} ${numberText(p.y)}`;
const distance = (a: Point, b: Point) => Math.hypot(b.x - a.x, b.y - a.y);

/** True when h lies on the axis run a–b, strictly between its ends. */
export function hopOnRun(a: Point, b: Point, h: Point): boolean {
  if (a.y === b.y && h.y === a.y) return Math.min(a.x, b.x) < h.x && h.x < Math.max(a.x, b.x);
  if (a.x === b.x && h.x === a.x) return Math.min(a.y, b.y) < h.y && h.y < Math.max(a.y, b.y);
  return false;
}

export function hopSegmentPath(a: Point, b: Point, hops: ReadonlyArray<Point>): string {
  const onRun = hops.filter((h) => hopOnRun(a, b, h));
  if (onRun.length === 0) return ` L ${pt(b)}`;
  const along = onRun.map((h) => ({ h, t: distance(a, h) })).sort((p, q) => p.t - q.t);
  const length = distance(a, b);
  const u = { x: (b.x - a.x) / length, y: (b.y - a.y) / length };
  const n = { x: -u.y, y: u.x };
  let out = '';
  // Hops closer together than their width are narrowed so that the pen never moves backwards.
  let pen = 0;
  for (let k = 0; k < along.length; k++) {
    const { h, t } = along[k];
    const previous = k > 0 ? along[k - 1].t : 0;
    const next = k + 1 < along.length ? along[k + 1].t : length;
    let w = Math.max(HOP_MIN_HALF_WIDTH, Math.min(HOP_MAX_HALF_WIDTH, t - previous - 1, next - t - 1));
    w = Math.min(w, t - pen, k + 1 < along.length ? (next - t) / 2 : next - t);
    if (!(w > 0)) continue;
    const lift = HOP_HEIGHT_FACTOR * w;
    out += ` L ${pt({ x: h.x - u.x * w, y: h.y - u.y * w })}`;
    out += ` Q ${pt({ x: h.x + n.x * lift, y: h.y + n.y * lift })} ${pt({ x: h.x + u.x * w, y: h.y + u.y * w })}`;
    pen = t + w;
  }
  return `${out} L ${pt(b)}`;
}

function reverses(a: Point, corner: Point, b: Point): boolean {
  const inX = corner.x - a.x;
  const inY = corner.y - a.y;
  const outX = b.x - corner.x;
  const outY = b.y - corner.y;
  return inX * outY - inY * outX === 0 && inX * outX + inY * outY < 0;
}

export function cablePathD(points: ReadonlyArray<Point>, hops: ReadonlyArray<Point>): string {
  const route = removeCollinearPoints(dropRepeatedPoints(points));
  if (route.length < 2) return '';
  let d = `M ${pt(route[0])}`;
  if (route.length === 2) return d + hopSegmentPath(route[0], route[1], hops);
  const sharp = new Set<number>();
  for (let k = 1; k + 1 < route.length; k++) {
    if (distance(route[k], route[k + 1]) < SHORT_RUN) {
      sharp.add(k);
      if (k + 1 < route.length - 1) sharp.add(k + 1);
    }
  }
  let pen = route[0];
  for (let i = 1; i < route.length - 1; i++) {
    const corner = route[i];
    const next = route[i + 1];
    let radius = 0;
    if (!sharp.has(i) && !reverses(pen, corner, next)) {
      radius = Math.min(CORNER_RADIUS, distance(pen, corner) / 2, distance(corner, next) / 2);
      for (const h of hops) {
        if (hopOnRun(pen, corner, h) || hopOnRun(corner, next, h)) {
          radius = Math.min(radius, Math.max(0, distance(corner, h) - HOP_MAX_HALF_WIDTH - CORNER_HOP_CLEARANCE));
        }
      }
    }
    if (radius === 0) {
      d += hopSegmentPath(pen, corner, hops);
      pen = corner;
      continue;
    }
    const inLength = distance(pen, corner);
    const outLength = distance(corner, next);
    const before = { x: corner.x - ((corner.x - pen.x) / inLength) * radius, y: corner.y - ((corner.y - pen.y) / inLength) * radius };
    const after = { x: corner.x + ((next.x - corner.x) / outLength) * radius, y: corner.y + ((next.y - corner.y) / outLength) * radius };
    d += `${hopSegmentPath(pen, before, hops)} Q ${pt(corner)} ${pt(after)}`;
    pen = after;
  }
  return d + hopSegmentPath(pen, route[route.length - 1], hops);
}
