// Separation of parallel runs: an automatic run that would lie on top of, or right beside, an
// earlier run moves sideways in lanes of 24 units, towards the side with more room.
import { removeBacktracking, removeCollinearPoints, routeSegments } from './cleanup';
import {
  LANE_STEP,
  LANE_STEPS_PER_SIDE,
  MIN_OVERLAP,
  NEIGHBOUR_DISTANCE,
  PORT_KEEP_LENGTH,
  PORT_LINE_CLEARANCE,
  POINT_TOLERANCE,
} from './constants';
import { runEntersBox } from './bodyCrossings';
import type { Axis, Point, Rect } from './types';

/** The runs laid so far, by axis and exact line coordinate. */
export class OccupiedLines {
  private readonly byLine: Record<Axis, Map<number, Array<[number, number]>>> = { H: new Map(), V: new Map() };
  private readonly sortedLines: Record<Axis, number[]> = { H: [], V: [] };

  add(axis: Axis, line: number, lo: number, hi: number): void {
    const map = this.byLine[axis];
    const list = map.get(line);
    if (list) {
      list.push([lo, hi]);
      return;
    }
    map.set(line, [[lo, hi]]);
    const lines = this.sortedLines[axis];
    lines.splice(lowerBound(lines, line), 0, line);
  }

  addRoute(points: ReadonlyArray<Point>): void {
    for (const s of routeSegments(points)) {
      if (s.axis === 'H') this.add('H', s.p1.y, Math.min(s.p1.x, s.p2.x), Math.max(s.p1.x, s.p2.x));
      else this.add('V', s.p1.x, Math.min(s.p1.y, s.p2.y), Math.max(s.p1.y, s.p2.y));
    }
  }

  /** One delta (stored line − line) per stored run within 10 of the line that overlaps [lo, hi] by 4 or more. */
  near(axis: Axis, line: number, lo: number, hi: number): number[] {
    const lines = this.sortedLines[axis];
    const deltas: number[] = [];
    for (let i = lowerBound(lines, line - NEIGHBOUR_DISTANCE); i < lines.length; i++) {
      const stored = lines[i];
      if (stored > line + NEIGHBOUR_DISTANCE) break;
      for (const [a, b] of this.byLine[axis].get(stored)!) {
        if (Math.min(b, hi) - Math.max(a, lo) >= MIN_OVERLAP) deltas.push(stored - line);
      }
    }
    return deltas;
  }
}

function lowerBound(sorted: ReadonlyArray<number>, value: number): number {
  let lo = 0;
  let hi = sorted.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (sorted[mid] < value) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

/** Device boxes whose extent along an axis overlaps an open interval; any superset will do. */
export interface BoxesAlong {
  along(axis: Axis, lo: number, hi: number): ReadonlyArray<Rect>;
}

export function boxesAlongByScan(boxes: ReadonlyArray<Rect>): BoxesAlong {
  return { along: () => boxes };
}

/** Boxes bucketed by their extent on each axis, for long lists of devices. */
export function boxesAlongByBuckets(boxes: ReadonlyArray<Rect>, bucket = 256): BoxesAlong {
  const buckets: Record<Axis, Map<number, number[]>> = { H: new Map(), V: new Map() };
  boxes.forEach((box, index) => {
    for (const axis of ['H', 'V'] as const) {
      const lo = axis === 'H' ? box.x1 : box.y1;
      const hi = axis === 'H' ? box.x2 : box.y2;
      for (let c = Math.floor(lo / bucket); c <= Math.floor(hi / bucket); c++) {
        const list = buckets[axis].get(c);
        if (list) list.push(index);
        else buckets[axis].set(c, [index]);
      }
    }
  });
  // A box spanning several buckets is answered once: it is stamped with the query's number.
  const stamps = new Uint32Array(boxes.length);
  let stamp = 0;
  return {
    along(axis, lo, hi) {
      if (++stamp === 0xffffffff) {
        stamps.fill(0);
        stamp = 1;
      }
      const out: Rect[] = [];
      for (let c = Math.floor(lo / bucket); c <= Math.floor(hi / bucket); c++) {
        const list = buckets[axis].get(c);
        if (!list) continue;
        for (const index of list) {
          if (stamps[index] === stamp) continue;
          stamps[index] = stamp;
          out.push(boxes[index]);
        }
      }
      return out;
    },
  };
}

/** Distance from a moved line to the nearest box beside the run: −1 inside a box, Infinity with none. */
function freeDistance(axis: Axis, movedLine: number, lo: number, hi: number, boxes: ReadonlyArray<Rect>): number {
  const horizontal = axis === 'H';
  let nearest = Infinity;
  for (const b of boxes) {
    const alongLo = horizontal ? b.x1 : b.y1;
    const alongHi = horizontal ? b.x2 : b.y2;
    if (!(alongLo < hi && alongHi > lo)) continue;
    const across1 = horizontal ? b.y1 : b.x1;
    const across2 = horizontal ? b.y2 : b.x2;
    if (across1 <= movedLine && movedLine <= across2) return -1;
    nearest = Math.min(nearest, movedLine < across1 ? across1 - movedLine : movedLine - across2);
  }
  return nearest;
}

export function nudgeOffset(
  occupied: OccupiedLines,
  axis: Axis,
  line: number,
  lo: number,
  hi: number,
  devices: BoxesAlong,
  min: number,
  max: number,
  fits: (offset: number) => boolean = () => true,
): number {
  const neighbours = occupied.near(axis, line, lo, hi);
  if (neighbours.length === 0) return 0;
  const boxes = devices.along(axis, lo, hi);
  let preferred = freeDistance(axis, line + LANE_STEP, lo, hi, boxes) >= freeDistance(axis, line - LANE_STEP, lo, hi, boxes) ? 1 : -1;
  const meanDelta = neighbours.reduce((sum, d) => sum + d, 0) / neighbours.length;
  if (Math.abs(meanDelta) > POINT_TOLERANCE) preferred = meanDelta < 0 ? 1 : -1;
  let best = 0;
  let bestCount = Infinity;
  for (let k = 1; k <= LANE_STEPS_PER_SIDE; k++) {
    for (const side of [preferred, -preferred]) {
      const offset = side * k * LANE_STEP;
      if (offset < min || offset > max) continue;
      if (freeDistance(axis, line + offset, lo, hi, boxes) < 0) continue;
      if (!fits(offset)) continue;
      const count = occupied.near(axis, line + offset, lo, hi).length;
      if (count === 0) return offset;
      if (count < bestCount) {
        bestCount = count;
        best = offset;
      }
    }
  }
  return best;
}

interface SegmentPlan {
  axis: Axis | null;
  offset: number;
  cutStart: Point | null;
  cutEnd: Point | null;
}

function moveAcross(p: Point, axis: Axis | null, offset: number): Point {
  if (offset === 0 || axis === null) return p;
  return axis === 'H' ? { x: p.x, y: p.y + offset } : { x: p.x + offset, y: p.y };
}

/** Point `length` along from a towards b on an axis run. */
function along(a: Point, b: Point, length: number): Point {
  const total = Math.abs(b.x - a.x) + Math.abs(b.y - a.y);
  if (total === 0) return a;
  return { x: a.x + ((b.x - a.x) / total) * length, y: a.y + ((b.y - a.y) / total) * length };
}

export function nudgeRoute(points: ReadonlyArray<Point>, occupied: OccupiedLines, devices: BoxesAlong): Point[] {
  const route = removeCollinearPoints(points);
  const last = route.length - 2;
  if (last < 0) return route;
  const plans: SegmentPlan[] = [];
  // A lane moves its run and stretches the runs joined to it (and the jog beside a port): the
  // moved route may enter no device body the route did not already pass through. Offsets are
  // chosen run by run, each checked with the ones before it, the later ones still at 0; a later
  // choice is checked again with this one, so an offset of 0 always keeps the route clear.
  let unmoved: Set<string> | null = null;
  const runKey = (a: Point, b: Point) => `${a.x},${a.y},${b.x},${b.y}`;
  const enteredBefore = (box: Rect) => route.some((p, i) => i + 1 < route.length && runEntersBox(p, route[i + 1], box));
  const fits = (k: number) => (offset: number) => {
    if (!unmoved) {
      unmoved = new Set();
      for (let i = 0; i + 1 < route.length; i++) unmoved.add(runKey(route[i], route[i + 1]));
    }
    const before = plans[k].offset;
    plans[k].offset = offset;
    const moved = rebuildRoute(route, plans, last);
    plans[k].offset = before;
    for (let i = 0; i + 1 < moved.length; i++) {
      const a = moved[i];
      const b = moved[i + 1];
      if (unmoved.has(runKey(a, b))) continue;
      const horizontal = a.y === b.y;
      const lo = horizontal ? Math.min(a.x, b.x) : Math.min(a.y, b.y);
      const hi = horizontal ? Math.max(a.x, b.x) : Math.max(a.y, b.y);
      for (const box of devices.along(horizontal ? 'H' : 'V', lo, hi)) {
        if (runEntersBox(a, b, box) && !enteredBefore(box)) return false;
      }
    }
    return true;
  };
  for (let k = 0; k <= last; k++) {
    const p1 = route[k];
    const p2 = route[k + 1];
    const axis: Axis | null = p1.y === p2.y ? 'H' : p1.x === p2.x ? 'V' : null;
    const plan: SegmentPlan = { axis, offset: 0, cutStart: null, cutEnd: null };
    plans.push(plan);
    if (axis === null) continue;
    const coord = (p: Point) => (axis === 'H' ? p.x : p.y);
    let a = coord(p1);
    let b = coord(p2);
    const direction = Math.sign(b - a);
    if (k === 0) {
      a += direction * PORT_KEEP_LENGTH;
      plan.cutStart = along(p1, p2, PORT_KEEP_LENGTH);
    }
    if (k === last) {
      b -= direction * PORT_KEEP_LENGTH;
      plan.cutEnd = along(p2, p1, PORT_KEEP_LENGTH);
    }
    const lo = Math.min(a, b);
    const hi = Math.max(a, b);
    if (direction === 0 || (b - a) * direction < MIN_OVERLAP) continue;
    const line = axis === 'H' ? p1.y : p1.x;
    let min = -Infinity;
    let max = Infinity;
    const bound = (endPoint: Point) => {
      const d = line - (axis === 'H' ? endPoint.y : endPoint.x);
      if (d > 0) min = Math.max(min, PORT_LINE_CLEARANCE - d);
      else if (d < 0) max = Math.min(max, -PORT_LINE_CLEARANCE - d);
    };
    if (k === 1) bound(route[0]);
    if (k === last - 1) bound(route[route.length - 1]);
    plan.offset = nudgeOffset(occupied, axis, line, lo, hi, devices, min, max, fits(k));
  }
  return rebuildRoute(route, plans, last);
}

/** The route with every planned run moved; runs not planned yet stay where they are. */
function rebuildRoute(route: ReadonlyArray<Point>, plans: ReadonlyArray<SegmentPlan>, last: number): Point[] {
  const out: Point[] = [];
  const push = (p: Point) => {
    const prev = out[out.length - 1];
    if (prev && Math.abs(prev.x - p.x) < POINT_TOLERANCE && Math.abs(prev.y - p.y) < POINT_TOLERANCE) return;
    out.push(p);
  };
  for (let i = 0; i < route.length; i++) {
    const before = i > 0 ? (plans[i - 1] ?? null) : null;
    const after = i <= last ? (plans[i] ?? null) : null;
    if (after?.cutStart && after.offset !== 0) {
      push(route[i]);
      push(after.cutStart);
      push(moveAcross(after.cutStart, after.axis, after.offset));
      continue;
    }
    if (before?.cutEnd && before.offset !== 0) {
      push(moveAcross(before.cutEnd, before.axis, before.offset));
      push(before.cutEnd);
      push(route[i]);
      continue;
    }
    let p = route[i];
    if (before) p = moveAcross(p, before.axis, before.offset);
    if (after) p = moveAcross(p, after.axis, after.offset);
    push(p);
  }
  return out;
}
