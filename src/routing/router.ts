// Routing one cable: stubs straight out of both ports, the obstacles and earlier runs within the
// search window, then the grid search (or the Z shape while dragging in a crowded window).
import { collapseStraightReversal, dedupePoints, removeCollinearPoints } from './cleanup';
import { END_DEVICE_MARGIN, SPATIAL_CELL } from './constants';
import { growRect, sideDirection } from './geometry';
import { findOrthogonalPathPacked, type PackedObstacles, type PackedRuns } from './orthogonalSearch';
import { KeyDigest, routeCache } from './routeCache';
import { searchWindow, wantedStubLength, type SceneIndex } from './scene';
import { UniformGrid } from './spatial';
import type { Point, Rect, RouteSegment } from './types';

/** The scene's obstacles in typed arrays with a grid over them, built once per scene. */
class PackedScene {
  readonly count: number;
  readonly x1: Float64Array;
  readonly y1: Float64Array;
  readonly x2: Float64Array;
  readonly y2: Float64Array;
  /** Per obstacle, a small number standing for its device id. */
  readonly owner: Int32Array;
  readonly ownerOf = new Map<string, number>();
  readonly grid = new UniformGrid(SPATIAL_CELL);

  constructor(scene: SceneIndex) {
    const n = scene.obstacles.length;
    this.count = n;
    this.x1 = new Float64Array(n);
    this.y1 = new Float64Array(n);
    this.x2 = new Float64Array(n);
    this.y2 = new Float64Array(n);
    this.owner = new Int32Array(n);
    for (let k = 0; k < n; k++) {
      const o = scene.obstacles[k];
      this.x1[k] = o.x1;
      this.y1[k] = o.y1;
      this.x2[k] = o.x2;
      this.y2[k] = o.y2;
      const id = scene.obstacleDeviceIds[k];
      let owner = this.ownerOf.get(id);
      if (owner === undefined) {
        owner = this.ownerOf.size;
        this.ownerOf.set(id, owner);
      }
      this.owner[k] = owner;
      this.grid.add(o);
    }
  }
}

const packedScenes = new WeakMap<SceneIndex, PackedScene>();

function packedScene(scene: SceneIndex): PackedScene {
  let packed = packedScenes.get(scene);
  if (!packed) {
    packed = new PackedScene(scene);
    packedScenes.set(scene, packed);
  }
  return packed;
}

/** Runs of the cables routed so far, with a grid so that a window finds its runs quickly. */
export class RoutedSegmentSet {
  readonly list: RouteSegment[] = [];
  private readonly grid = new UniformGrid(SPATIAL_CELL);
  private readonly bounds: Rect[] = [];

  constructor(segments: ReadonlyArray<RouteSegment> = []) {
    for (const s of segments) this.add(s);
  }

  add(s: RouteSegment): void {
    const b = {
      x1: Math.min(s.p1.x, s.p2.x),
      y1: Math.min(s.p1.y, s.p2.y),
      x2: Math.max(s.p1.x, s.p2.x),
      y2: Math.max(s.p1.y, s.p2.y),
    };
    this.list.push(s);
    this.bounds.push(b);
    this.grid.add(b);
  }

  /** Runs whose bounds overlap the window strictly, in routed order. */
  near(window: Rect, out: PackedRuns): PackedRuns {
    let n = 0;
    for (const k of this.grid.query(window)) {
      const b = this.bounds[k];
      if (!(b.x1 < window.x2 && window.x1 < b.x2 && b.y1 < window.y2 && window.y1 < b.y2)) continue;
      if (n === out.axis.length) out = growRuns(out);
      const s = this.list[k];
      const horizontal = s.axis === 'H';
      out.axis[n] = horizontal ? 0 : 1;
      out.line[n] = horizontal ? s.p1.y : s.p1.x;
      out.lo[n] = horizontal ? b.x1 : b.y1;
      out.hi[n] = horizontal ? b.x2 : b.y2;
      n++;
    }
    out.count = n;
    return out;
  }
}

function growRuns(r: PackedRuns): PackedRuns {
  const size = Math.max(64, r.axis.length * 2);
  const grown: PackedRuns = { count: r.count, axis: new Uint8Array(size), line: new Float64Array(size), lo: new Float64Array(size), hi: new Float64Array(size) };
  grown.axis.set(r.axis);
  grown.line.set(r.line);
  grown.lo.set(r.lo);
  grown.hi.set(r.hi);
  return grown;
}

function growObstacles(o: PackedObstacles): PackedObstacles {
  const size = Math.max(64, o.x1.length * 2);
  const grown: PackedObstacles = { count: o.count, x1: new Float64Array(size), y1: new Float64Array(size), x2: new Float64Array(size), y2: new Float64Array(size) };
  grown.x1.set(o.x1);
  grown.y1.set(o.y1);
  grown.x2.set(o.x2);
  grown.y2.set(o.y2);
  return grown;
}

// Working buffers reused by every call on this thread.
let windowObstacles: PackedObstacles = growObstacles({ count: 0, x1: new Float64Array(0), y1: new Float64Array(0), x2: new Float64Array(0), y2: new Float64Array(0) });
let nearbyRuns: PackedRuns = growRuns({ count: 0, axis: new Uint8Array(0), line: new Float64Array(0), lo: new Float64Array(0), hi: new Float64Array(0) });
const digest = new KeyDigest();

function stubEnd(packed: PackedScene, port: Point, side: string, otherEnd: Point, skipA: number, skipB: number): Point {
  const direction = sideDirection(side);
  let length = wantedStubLength(port, direction, otherEnd);
  if (direction.x !== 0 || direction.y !== 0) {
    // Only obstacles within a stub's length of the port can shorten it.
    const reach = growRect({ x1: port.x, y1: port.y, x2: port.x, y2: port.y }, length);
    for (const k of packed.grid.query(reach)) {
      const owner = packed.owner[k];
      if (owner === skipA || owner === skipB) continue;
      const x1 = packed.x1[k];
      const y1 = packed.y1[k];
      const x2 = packed.x2[k];
      const y2 = packed.y2[k];
      if (direction.x === 0) {
        if (!(x1 < port.x && port.x < x2)) continue;
        if (direction.y < 0 ? y1 < port.y : y2 > port.y) length = Math.min(length, direction.y < 0 ? port.y - y2 : y1 - port.y);
      } else {
        if (!(y1 < port.y && port.y < y2)) continue;
        if (direction.x < 0 ? x1 < port.x : x2 > port.x) length = Math.min(length, direction.x < 0 ? port.x - x2 : x1 - port.x);
      }
    }
  }
  length = Math.max(0, length);
  return { x: port.x + direction.x * length, y: port.y + direction.y * length };
}

function pushObstacle(r: Rect, window: Rect): void {
  if (!(r.x1 < window.x2 && window.x1 < r.x2 && r.y1 < window.y2 && window.y1 < r.y2)) return;
  if (windowObstacles.count === windowObstacles.x1.length) windowObstacles = growObstacles(windowObstacles);
  const n = windowObstacles.count++;
  windowObstacles.x1[n] = r.x1;
  windowObstacles.y1[n] = r.y1;
  windowObstacles.x2[n] = r.x2;
  windowObstacles.y2[n] = r.y2;
}

function searchDigest(start: Point, end: Point, obstacles: PackedObstacles, runs: PackedRuns): number {
  const d = digest.reset();
  d.number(start.x);
  d.number(start.y);
  d.number(end.x);
  d.number(end.y);
  d.word(obstacles.count);
  for (let k = 0; k < obstacles.count; k++) {
    d.number(obstacles.x1[k]);
    d.number(obstacles.y1[k]);
    d.number(obstacles.x2[k]);
    d.number(obstacles.y2[k]);
  }
  d.word(runs.count);
  for (let k = 0; k < runs.count; k++) {
    d.word(runs.axis[k]);
    d.number(runs.line[k]);
    d.number(runs.lo[k]);
    d.number(runs.hi[k]);
  }
  return d.value();
}

/** Everything a cable's route needs before its grid search runs. */
interface RoutePlan {
  fromStub: Point;
  toStub: Point;
  /** Window obstacles and nearby runs in this thread's working buffers, valid until the next plan. */
  obstacles: PackedObstacles;
  runs: PackedRuns | null;
  /** Digest of the search's inputs, the route cache's key. */
  key: number;
  /** True when the window is too crowded for a search: the route is the Z shape. */
  crowded: boolean;
}

function planRoute(
  fromPos: Point,
  fromSide: string,
  toPos: Point,
  toSide: string,
  scene: SceneIndex,
  fromDeviceId: string | null,
  toDeviceId: string | null,
  routedSegments: ReadonlyArray<RouteSegment> | RoutedSegmentSet,
  obstacleLimit: number,
): RoutePlan {
  const packed = packedScene(scene);
  const skipA = fromDeviceId === null ? -1 : packed.ownerOf.get(fromDeviceId) ?? -1;
  const skipB = toDeviceId === null ? -1 : packed.ownerOf.get(toDeviceId) ?? -1;
  const fromStub = stubEnd(packed, fromPos, fromSide, toPos, skipA, skipB);
  const toStub = stubEnd(packed, toPos, toSide, fromPos, skipA, skipB);
  const window = searchWindow(fromStub, toStub);
  windowObstacles.count = 0;
  for (const k of packed.grid.query(window)) {
    const owner = packed.owner[k];
    if (owner === skipA || owner === skipB) continue;
    pushObstacle({ x1: packed.x1[k], y1: packed.y1[k], x2: packed.x2[k], y2: packed.y2[k] }, window);
  }
  const fromBox = fromDeviceId === null ? undefined : scene.byId.get(fromDeviceId)?.box;
  const toBox = toDeviceId === null ? undefined : scene.byId.get(toDeviceId)?.box;
  if (fromBox) pushObstacle(growRect(fromBox, Math.min(END_DEVICE_MARGIN, Math.hypot(fromStub.x - fromPos.x, fromStub.y - fromPos.y))), window);
  if (toBox) pushObstacle(growRect(toBox, Math.min(END_DEVICE_MARGIN, Math.hypot(toStub.x - toPos.x, toStub.y - toPos.y))), window);

  if (windowObstacles.count > obstacleLimit) {
    return { fromStub, toStub, obstacles: windowObstacles, runs: null, key: 0, crowded: true };
  }
  const routed = routedSegments instanceof RoutedSegmentSet ? routedSegments : new RoutedSegmentSet(routedSegments);
  nearbyRuns = routed.near(window, nearbyRuns);
  const key = searchDigest(fromStub, toStub, windowObstacles, nearbyRuns);
  return { fromStub, toStub, obstacles: windowObstacles, runs: nearbyRuns.count > 0 ? nearbyRuns : null, key, crowded: false };
}

const cleanRoute = (points: Point[]): Point[] => collapseStraightReversal(removeCollinearPoints(dedupePoints(points)));

export function routeCable(
  fromPos: Point,
  fromSide: string,
  toPos: Point,
  toSide: string,
  scene: SceneIndex,
  fromDeviceId: string | null,
  toDeviceId: string | null,
  routedSegments: ReadonlyArray<RouteSegment> | RoutedSegmentSet = [],
  obstacleLimit = Infinity,
): Point[] {
  const plan = planRoute(fromPos, fromSide, toPos, toSide, scene, fromDeviceId, toDeviceId, routedSegments, obstacleLimit);
  const { fromStub, toStub } = plan;
  if (plan.crowded) return cleanRoute([fromPos, fromStub, { x: toStub.x, y: fromStub.y }, toStub, toPos]);
  const path = routeCache.route(plan.key, () => findOrthogonalPathPacked(fromStub, toStub, plan.obstacles, plan.runs));
  return cleanRoute([fromPos, ...path, toPos]);
}

/** A grid search another thread can run: its inputs copied out of the working buffers. */
export interface SearchTask {
  key: number;
  start: Point;
  end: Point;
  obstacles: PackedObstacles;
}

/**
 * The search a route without congestion (a branch route) would run, unless the route cache
 * already answers it; null then. Whoever runs it stores the path under the task's key.
 */
export function uncachedSearchTask(
  fromPos: Point,
  fromSide: string,
  toPos: Point,
  toSide: string,
  scene: SceneIndex,
  fromDeviceId: string | null,
  toDeviceId: string | null,
): SearchTask | null {
  const plan = planRoute(fromPos, fromSide, toPos, toSide, scene, fromDeviceId, toDeviceId, [], Infinity);
  if (routeCache.has(plan.key)) return null;
  const n = plan.obstacles.count;
  const copy = (values: Float64Array) => values.slice(0, n);
  const { x1, y1, x2, y2 } = plan.obstacles;
  return { key: plan.key, start: plan.fromStub, end: plan.toStub, obstacles: { count: n, x1: copy(x1), y1: copy(y1), x2: copy(x2), y2: copy(y2) } };
}
