// One cable routed plainly: every obstacle and every earlier run tested one by one, cache keys
// written out as text and then digested.
import { CACHE_GENERATION_SIZE, END_DEVICE_MARGIN } from '../constants';
import { collapseStraightReversal, dedupePoints, removeCollinearPoints } from '../cleanup';
import { growRect, rectsOverlap } from '../geometry';
import { keyNumberText } from '../numberText';
import { obstaclesExcept, portStubEnd, searchWindow, type SceneIndex } from '../scene';
import type { Point, Rect, RouteSegment } from '../types';
import { plainFindOrthogonalPath } from './plainSearch';

export function plainRouteCacheKey(start: Point, end: Point, obstacles: ReadonlyArray<Rect>, routed: ReadonlyArray<RouteSegment>): string {
  const n = keyNumberText;
  let key = `${n(start.x)},${n(start.y)}>${n(end.x)},${n(end.y)}|`;
  for (const o of obstacles) key += `${n(o.x1)},${n(o.y1)},${n(o.x2)},${n(o.y2)};`;
  key += '|';
  for (const s of routed) key += `${s.axis}${n(s.p1.x)},${n(s.p1.y)},${n(s.p2.x)},${n(s.p2.y)};`;
  return key;
}

/** FNV-1a over the key text in two 32-bit lanes: the cache keeps digests, not the long texts. */
function digest(text: string): string {
  let a = 0x811c9dc5;
  let b = 0x01000193 ^ text.length;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    a = Math.imul(a ^ c, 0x01000193);
    b = Math.imul(b ^ c, 0x5bd1e995) ^ (b >>> 15);
  }
  return `${(a >>> 0).toString(16)}:${(b >>> 0).toString(16)}`;
}

let current = new Map<string, Point[]>();
let old = new Map<string, Point[]>();

export function resetPlainRouteCache(): void {
  current = new Map();
  old = new Map();
}

export function plainCachedOrthogonalPath(
  start: Point,
  end: Point,
  obstacles: ReadonlyArray<Rect>,
  routed: ReadonlyArray<RouteSegment>,
): Point[] {
  const key = digest(plainRouteCacheKey(start, end, obstacles, routed));
  let points = current.get(key) ?? old.get(key);
  if (!points) points = plainFindOrthogonalPath(start, end, obstacles, routed);
  if (!current.has(key)) {
    if (current.size >= CACHE_GENERATION_SIZE) {
      old = current;
      current = new Map();
    }
    current.set(key, points);
  }
  return points.map((p) => ({ x: p.x, y: p.y }));
}

function segmentBounds(s: RouteSegment): Rect {
  return {
    x1: Math.min(s.p1.x, s.p2.x),
    y1: Math.min(s.p1.y, s.p2.y),
    x2: Math.max(s.p1.x, s.p2.x),
    y2: Math.max(s.p1.y, s.p2.y),
  };
}

export function plainRouteCable(
  fromPos: Point,
  fromSide: string,
  toPos: Point,
  toSide: string,
  scene: SceneIndex,
  fromDeviceId: string | null,
  toDeviceId: string | null,
  routedSegments: ReadonlyArray<RouteSegment> = [],
  obstacleLimit = Infinity,
): Point[] {
  const others = obstaclesExcept(scene, fromDeviceId, toDeviceId);
  const fromStub = portStubEnd(fromPos, fromSide, others, toPos);
  const toStub = portStubEnd(toPos, toSide, others, fromPos);
  const all = others.slice();
  const fromBox = fromDeviceId === null ? undefined : scene.byId.get(fromDeviceId)?.box;
  const toBox = toDeviceId === null ? undefined : scene.byId.get(toDeviceId)?.box;
  const fromStubLength = Math.hypot(fromStub.x - fromPos.x, fromStub.y - fromPos.y);
  const toStubLength = Math.hypot(toStub.x - toPos.x, toStub.y - toPos.y);
  if (fromBox) all.push(growRect(fromBox, Math.min(END_DEVICE_MARGIN, fromStubLength)));
  if (toBox) all.push(growRect(toBox, Math.min(END_DEVICE_MARGIN, toStubLength)));
  const window = searchWindow(fromStub, toStub);
  const windowObstacles = all.filter((o) => rectsOverlap(o, window));
  let points: Point[];
  if (windowObstacles.length > obstacleLimit) {
    points = [fromPos, fromStub, { x: toStub.x, y: fromStub.y }, toStub, toPos];
  } else {
    const nearby = routedSegments.filter((s) => rectsOverlap(segmentBounds(s), window));
    points = [fromPos, ...plainCachedOrthogonalPath(fromStub, toStub, windowObstacles, nearby), toPos];
  }
  return collapseStraightReversal(removeCollinearPoints(dedupePoints(points)));
}
