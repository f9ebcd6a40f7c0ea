// Where each cable code sits: on a straight run, at the spot that collides least with devices,
// other cables, crossings and the labels placed before it.
import { removeCollinearPoints } from './cleanup';
import {
  LABEL_BODY_OVERLAP_WEIGHT,
  LABEL_BOX_HEIGHT,
  LABEL_FINE_STEP,
  LABEL_CENTRE_PENALTY,
  LABEL_CROSSING_NEAR,
  LABEL_CROSSING_PENALTY,
  LABEL_FRACTIONS,
  LABEL_MIN_WIDTH,
  LABEL_OWN_POINT_NEAR,
  LABEL_OWN_POINT_PENALTY,
  LABEL_SEGMENT_NEAR,
  LABEL_SEGMENT_PENALTY,
  LABEL_SHORTFALL_PENALTY,
  SPATIAL_CELL,
  SPATIAL_SEGMENT_MARGIN,
} from './constants';
import { growRect } from './geometry';
import { codeLabelWidth } from './labelMetrics';
import { UniformGrid } from './spatial';
import type { LabelPosition, Point, Rect, RouteSegment } from './types';

/** Answers the items that may lie near a rectangle (any superset, ascending insertion order). */
export interface NearIndex {
  add(bounds: Rect): number;
  query(r: Rect): ReadonlyArray<number>;
}

export const gridIndex = (): NearIndex => new UniformGrid(SPATIAL_CELL);

interface AnchorSegment {
  p1: Point;
  p2: Point;
  vertical: boolean;
  length: number;
}

const segmentLength = (p1: Point, p2: Point) => Math.hypot(p2.x - p1.x, p2.y - p1.y);

function asAnchor(p1: Point, p2: Point): AnchorSegment {
  const vertical = p1.x === p2.x && p1.y !== p2.y ? true : p1.y === p2.y ? false : Math.abs(p2.x - p1.x) < Math.abs(p2.y - p1.y);
  return { p1, p2, vertical, length: segmentLength(p1, p2) };
}

/** The segment a label falls back to: the longest axis run, else the longest run of any slope. */
export function labelAnchorSegment(points: ReadonlyArray<Point>): AnchorSegment | null {
  const route = removeCollinearPoints(points);
  if (route.length < 2) return null;
  let bestAxis: AnchorSegment | null = null;
  let bestAny: AnchorSegment | null = null;
  for (let i = 0; i + 1 < route.length; i++) {
    const s = asAnchor(route[i], route[i + 1]);
    const axis = route[i].x === route[i + 1].x || route[i].y === route[i + 1].y;
    if (axis && (!bestAxis || s.length > bestAxis.length)) bestAxis = s;
    if (!bestAny || s.length > bestAny.length) bestAny = s;
  }
  return bestAxis ?? bestAny;
}

export function labelBoxWidth(code: string | null | undefined): number {
  // Without a code the label still keeps the room of a two-character one free.
  if (!code) return 6 * 2 + 10;
  return Math.max(LABEL_MIN_WIDTH, codeLabelWidth(code));
}

function labelBox(centre: Point, width: number, vertical: boolean): Rect {
  const w = vertical ? LABEL_BOX_HEIGHT : width;
  const h = vertical ? width : LABEL_BOX_HEIGHT;
  return { x1: centre.x - w / 2, y1: centre.y - h / 2, x2: centre.x + w / 2, y2: centre.y + h / 2 };
}

function overlapArea(a: Rect, b: Rect): number {
  const w = Math.min(a.x2, b.x2) - Math.max(a.x1, b.x1);
  const h = Math.min(a.y2, b.y2) - Math.max(a.y1, b.y1);
  return w > 0 && h > 0 ? w * h : 0;
}

/** Distance of a gap (dx, dy); exact along an axis, which is nearly every case here. */
function gapLength(dx: number, dy: number): number {
  if (dx === 0) return dy;
  if (dy === 0) return dx;
  return Math.sqrt(dx * dx + dy * dy);
}

function pointBoxDistance(p: Point, r: Rect): number {
  return gapLength(Math.max(0, r.x1 - p.x, p.x - r.x2), Math.max(0, r.y1 - p.y, p.y - r.y2));
}

function segmentBoxDistance(s: RouteSegment, r: Rect): number {
  const dx = Math.max(0, r.x1 - Math.max(s.p1.x, s.p2.x), Math.min(s.p1.x, s.p2.x) - r.x2);
  const dy = Math.max(0, r.y1 - Math.max(s.p1.y, s.p2.y), Math.min(s.p1.y, s.p2.y) - r.y2);
  return gapLength(dx, dy);
}

const segmentBounds = (s: RouteSegment): Rect => ({
  x1: Math.min(s.p1.x, s.p2.x),
  y1: Math.min(s.p1.y, s.p2.y),
  x2: Math.max(s.p1.x, s.p2.x),
  y2: Math.max(s.p1.y, s.p2.y),
});

export interface LabelInput {
  code: string | null | undefined;
  route: ReadonlyArray<Point>;
  segments: ReadonlyArray<RouteSegment>;
}

export function placeLabels(
  cables: ReadonlyArray<LabelInput>,
  deviceBoxes: ReadonlyArray<Rect>,
  crossings: ReadonlyArray<Point>,
  makeIndex: () => NearIndex = gridIndex,
): Array<LabelPosition | null> {
  const devices = makeIndex();
  for (const b of deviceBoxes) devices.add(b);
  const segmentIndex = makeIndex();
  const segmentList: RouteSegment[] = [];
  const segmentOwner: number[] = [];
  cables.forEach((cable, owner) => {
    for (const s of cable.segments) {
      segmentIndex.add(growRect(segmentBounds(s), SPATIAL_SEGMENT_MARGIN));
      segmentList.push(s);
      segmentOwner.push(owner);
    }
  });
  const crossingIndex = makeIndex();
  for (const p of crossings) crossingIndex.add({ x1: p.x, y1: p.y, x2: p.x, y2: p.y });
  const placedIndex = makeIndex();
  const placed: Rect[] = [];

  // Every term is non-negative: a candidate whose running total reaches the best score so far can
  // never win, so it is dropped early (the terms are still added in their fixed order).
  const crossingReach: Rect = { x1: 0, y1: 0, x2: 0, y2: 0 };
  const score = (owner: number, route: ReadonlyArray<Point>, box: Rect, centre: Point, segment: AnchorSegment, width: number, best: number) => {
    let total = 0;
    for (const k of devices.query(box)) total += overlapArea(box, deviceBoxes[k]);
    // Covering a device or a caption loses to any spot that covers none, whatever else that spot costs.
    if (total > 0) total += LABEL_BODY_OVERLAP_WEIGHT;
    for (const k of placedIndex.query(box)) total += overlapArea(box, placed[k]);
    if (total >= best) return Infinity;
    for (const k of segmentIndex.query(box)) {
      if (segmentOwner[k] === owner) continue;
      const d = segmentBoxDistance(segmentList[k], box);
      if (d <= LABEL_SEGMENT_NEAR) total += LABEL_SEGMENT_PENALTY * (LABEL_SEGMENT_NEAR - d + 1);
    }
    if (total >= best) return Infinity;
    crossingReach.x1 = box.x1 - LABEL_CROSSING_NEAR;
    crossingReach.y1 = box.y1 - LABEL_CROSSING_NEAR;
    crossingReach.x2 = box.x2 + LABEL_CROSSING_NEAR;
    crossingReach.y2 = box.y2 + LABEL_CROSSING_NEAR;
    for (const k of crossingIndex.query(crossingReach)) {
      const d = pointBoxDistance(crossings[k], box);
      if (d <= LABEL_CROSSING_NEAR) total += LABEL_CROSSING_PENALTY * (LABEL_CROSSING_NEAR - d + 1);
    }
    if (total >= best) return Infinity;
    for (const p of route) {
      const d = pointBoxDistance(p, box);
      if (d <= LABEL_OWN_POINT_NEAR) total += LABEL_OWN_POINT_PENALTY * (LABEL_OWN_POINT_NEAR - d + 1);
    }
    if (segment.length < width) total += LABEL_SHORTFALL_PENALTY * (width - segment.length);
    const mx = (segment.p1.x + segment.p2.x) / 2;
    const my = (segment.p1.y + segment.p2.y) / 2;
    total += LABEL_CENTRE_PENALTY * Math.hypot(centre.x - mx, centre.y - my);
    return total;
  };

  return cables.map((cable, owner) => {
    const anchor = labelAnchorSegment(cable.route);
    if (!anchor) return null;
    const candidates = cable.segments
      .map((s) => asAnchor(s.p1, s.p2))
      .filter((s) => s.length > 0)
      .map((s, order) => ({ s, order }))
      .sort((a, b) => b.s.length - a.s.length || a.order - b.order)
      .map((c) => c.s);
    if (candidates.length === 0) candidates.push(anchor);
    const width = labelBoxWidth(cable.code);
    let best: { box: Rect; centre: Point; vertical: boolean; score: number } | null = null;
    search: for (const segment of candidates) {
      for (const f of LABEL_FRACTIONS) {
        const centre = { x: segment.p1.x + (segment.p2.x - segment.p1.x) * f, y: segment.p1.y + (segment.p2.y - segment.p1.y) * f };
        const box = labelBox(centre, width, segment.vertical);
        const value = score(owner, cable.route, box, centre, segment, width, best ? best.score : Infinity);
        if (!best || value < best.score) best = { box, centre, vertical: segment.vertical, score: value };
        if (value === 0) break search;
      }
    }
    if (best!.score >= LABEL_BODY_OVERLAP_WEIGHT) {
      // Every usual spot covers a device or a port caption: look along the runs more finely.
      for (const segment of candidates) {
        const steps = Math.floor(segment.length / LABEL_FINE_STEP);
        for (let step = 1; step < steps; step++) {
          const f = step / steps;
          const centre = { x: segment.p1.x + (segment.p2.x - segment.p1.x) * f, y: segment.p1.y + (segment.p2.y - segment.p1.y) * f };
          const box = labelBox(centre, width, segment.vertical);
          const value = score(owner, cable.route, box, centre, segment, width, best!.score);
          if (value < best!.score) best = { box, centre, vertical: segment.vertical, score: value };
        }
      }
    }
    placed.push(best!.box);
    placedIndex.add(best!.box);
    return { x: best!.centre.x, y: best!.centre.y, vertical: best!.vertical };
  });
}

/** A label for a route that is not finished yet: the middle of its anchor segment. */
export function provisionalLabel(points: ReadonlyArray<Point>): LabelPosition | null {
  const anchor = labelAnchorSegment(points);
  if (!anchor) return null;
  return { x: (anchor.p1.x + anchor.p2.x) / 2, y: (anchor.p1.y + anchor.p2.y) / 2, vertical: anchor.vertical };
}
