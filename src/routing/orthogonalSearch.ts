// The grid search behind every automatic route. Grid lines are the x and y values of the ends and
// of the obstacle edges; a route may run along a box's outline but never through its inside.
// Each step costs its length, 60 per bend, 1.5 per unit run on top of an earlier route and 70 per
// earlier route crossed. All working memory is typed and reused from one search to the next.
import { BEND_COST, CROSSING_COST, OVERLAP_COST, SEARCH_NODE_BUDGET } from './constants';
import { MinHeap } from './minHeap';
import type { Point, Rect, RouteSegment } from './types';

/** Obstacles and routed runs packed in typed arrays, as the router hands them over. */
export interface PackedObstacles {
  count: number;
  x1: Float64Array;
  y1: Float64Array;
  x2: Float64Array;
  y2: Float64Array;
}

export interface PackedRuns {
  count: number;
  /** 0 horizontal, 1 vertical */
  axis: Uint8Array;
  line: Float64Array;
  lo: Float64Array;
  hi: Float64Array;
}

class Scratch {
  xs = new Float64Array(256);
  ys = new Float64Array(256);
  blockH = new Int32Array(256);
  blockV = new Int32Array(256);
  /**
   * Step prices out of each node: east to the next column, south to the next row, each straight
   * on and after a bend. A blocked edge, or a step off the grid, is priced at infinity.
   */
  eastStraight = new Float64Array(256);
  eastBent = new Float64Array(256);
  southStraight = new Float64Array(256);
  southBent = new Float64Array(256);
  /** Per state (node × 4 + arrival axis): the best cost so far and the state it came from. */
  cost = new Float64Array(1024);
  previous = new Int32Array(1024);
  /** Congestion cost per edge and axis, priced before the search. */
  congestion = new Float64Array(512);
  crossings = new Int32Array(512);
  heap = new MinHeap();

  ensureLines(n: number): void {
    if (this.xs.length < n) {
      this.xs = new Float64Array(n * 2);
      this.ys = new Float64Array(n * 2);
    }
  }

  ensureNodes(nodes: number, gridCells: number): void {
    if (this.blockH.length < gridCells) {
      this.blockH = new Int32Array(gridCells * 2);
      this.blockV = new Int32Array(gridCells * 2);
    }
    if (this.eastStraight.length < nodes) {
      const size = nodes * 2;
      this.eastStraight = new Float64Array(size);
      this.eastBent = new Float64Array(size);
      this.southStraight = new Float64Array(size);
      this.southBent = new Float64Array(size);
      this.cost = new Float64Array(size * 4);
      this.previous = new Int32Array(size * 4);
      this.congestion = new Float64Array(size * 2);
      this.crossings = new Int32Array(size * 2);
    }
  }
}

const scratch = new Scratch();

/** Sorts the first n values and drops repeats; answers the distinct count. */
function sortDistinct(values: Float64Array, n: number): number {
  const view = values.subarray(0, n);
  view.sort();
  let k = 0;
  for (let i = 0; i < n; i++) if (i === 0 || view[i] !== view[k - 1]) view[k++] = view[i];
  return k;
}

function indexOf(sorted: Float64Array, n: number, value: number): number {
  let lo = 0;
  let hi = n - 1;
  while (lo <= hi) {
    const mid = (lo + hi) >> 1;
    const v = sorted[mid];
    if (v < value) lo = mid + 1;
    else if (v > value) hi = mid - 1;
    else return mid;
  }
  return -1;
}

/** First index whose value is strictly greater than v. */
function upperBound(sorted: Float64Array, n: number, v: number): number {
  let lo = 0;
  let hi = n;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (sorted[mid] <= v) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

/**
 * Prices every edge of the grid at once, run by run, instead of looking each edge's runs up when
 * the search first reaches it. Per edge the overlaps are added in routed order and the crossings
 * counted, then combined as overlap + 70 × crossings: the same sums as edge by edge.
 * Slots: edge index (lower node) × 2, plus 1 for vertical edges.
 */
function priceEdges(runs: PackedRuns, xs: Float64Array, nx: number, ys: Float64Array, ny: number, price: Float64Array, crossings: Int32Array): void {
  const slots = nx * ny * 2;
  price.fill(0, 0, slots);
  crossings.fill(0, 0, slots);
  for (let r = 0; r < runs.count; r++) {
    const horizontal = runs.axis[r] === 0;
    const line = runs.line[r];
    const lo = runs.lo[r];
    const hi = runs.hi[r];
    // Along its own line: the edges lying on it, overlapped for a positive length.
    const along = horizontal ? ys : xs;
    const alongCount = horizontal ? ny : nx;
    const at = indexOf(along, alongCount, line);
    const steps = horizontal ? xs : ys;
    const stepCount = horizontal ? nx : ny;
    if (at >= 0) {
      for (let k = Math.max(0, upperBound(steps, stepCount, lo) - 1); k + 1 < stepCount && steps[k] < hi; k++) {
        const length = Math.min(hi, steps[k + 1]) - Math.max(lo, steps[k]);
        if (length > 0) {
          const edge = horizontal ? k * ny + at : at * ny + k;
          price[edge * 2 + (horizontal ? 0 : 1)] += OVERLAP_COST * length;
        }
      }
    }
    // Across: the one edge per crossed line whose span holds the run's line strictly inside.
    const k = upperBound(along, alongCount, line) - 1;
    if (k < 0 || k + 1 >= alongCount || !(along[k] < line && line < along[k + 1])) continue;
    for (let c = upperBound(steps, stepCount, lo); c < stepCount && steps[c] < hi; c++) {
      // A horizontal run crosses vertical edges (column c, rows k..k+1) and the other way round.
      const edge = horizontal ? c * ny + k : k * ny + c;
      crossings[edge * 2 + (horizontal ? 1 : 0)]++;
    }
  }
  for (let slot = 0; slot < slots; slot++) if (crossings[slot] !== 0) price[slot] = price[slot] + CROSSING_COST * crossings[slot];
}

export function findOrthogonalPathPacked(start: Point, end: Point, obstacles: PackedObstacles, runs: PackedRuns | null): Point[] {
  const lShape = (): Point[] => [start, { x: end.x, y: start.y }, end];
  const s = scratch;
  const m = obstacles.count;
  s.ensureLines(2 + 2 * m);
  const xs = s.xs;
  const ys = s.ys;
  xs[0] = start.x + 0;
  xs[1] = end.x + 0;
  ys[0] = start.y + 0;
  ys[1] = end.y + 0;
  for (let k = 0; k < m; k++) {
    xs[2 + 2 * k] = obstacles.x1[k] + 0;
    xs[3 + 2 * k] = obstacles.x2[k] + 0;
    ys[2 + 2 * k] = obstacles.y1[k] + 0;
    ys[3 + 2 * k] = obstacles.y2[k] + 0;
  }
  const nx = sortDistinct(xs, 2 + 2 * m);
  const ny = sortDistinct(ys, 2 + 2 * m);
  const nodes = nx * ny;
  if (nodes > SEARCH_NODE_BUDGET) return lShape();
  const stride = ny + 1;
  const gridCells = (nx + 1) * stride;
  s.ensureNodes(nodes, gridCells);

  // Blocked edges by a two-dimensional sweep: each obstacle marks the corners of the block of
  // edges it blocks, and running sums over the grid fill the blocks in, in one pass for all.
  const blockH = s.blockH;
  const blockV = s.blockV;
  blockH.fill(0, 0, gridCells);
  blockV.fill(0, 0, gridCells);
  for (let k = 0; k < m; k++) {
    const ix1 = indexOf(xs, nx, obstacles.x1[k] + 0);
    const ix2 = indexOf(xs, nx, obstacles.x2[k] + 0);
    const iy1 = indexOf(ys, ny, obstacles.y1[k] + 0);
    const iy2 = indexOf(ys, ny, obstacles.y2[k] + 0);
    if (ix1 < ix2 && iy1 + 1 < iy2) {
      blockH[ix1 * stride + iy1 + 1]++;
      blockH[ix2 * stride + iy1 + 1]--;
      blockH[ix1 * stride + iy2]--;
      blockH[ix2 * stride + iy2]++;
    }
    if (iy1 < iy2 && ix1 + 1 < ix2) {
      blockV[(ix1 + 1) * stride + iy1]++;
      blockV[ix2 * stride + iy1]--;
      blockV[(ix1 + 1) * stride + iy2]--;
      blockV[ix2 * stride + iy2]++;
    }
  }
  const congestion = runs !== null && runs.count > 0;
  const edgeCost = s.congestion;
  if (congestion) priceEdges(runs, xs, nx, ys, ny, edgeCost, s.crossings);

  // One pass turns the blocked-edge corner marks into running sums and prices every step. The sum
  // is length, then bend, then congestion, in that order, so costs match step-by-step pricing.
  const eastStraight = s.eastStraight;
  const eastBent = s.eastBent;
  const southStraight = s.southStraight;
  const southBent = s.southBent;
  for (let i = 0; i < nx; i++) {
    for (let j = 0; j < ny; j++) {
      const at = i * stride + j;
      let h = blockH[at];
      let v = blockV[at];
      if (i > 0) {
        h += blockH[at - stride];
        v += blockV[at - stride];
      }
      if (j > 0) {
        h += blockH[at - 1];
        v += blockV[at - 1];
      }
      if (i > 0 && j > 0) {
        h -= blockH[at - stride - 1];
        v -= blockV[at - stride - 1];
      }
      blockH[at] = h;
      blockV[at] = v;
      const node = i * ny + j;
      if (h > 0 || i + 1 >= nx) {
        eastStraight[node] = Infinity;
        eastBent[node] = Infinity;
      } else {
        const length = xs[i + 1] - xs[i];
        const extra = congestion ? edgeCost[node * 2] : 0;
        eastStraight[node] = length + extra;
        eastBent[node] = length + BEND_COST + extra;
      }
      if (v > 0 || j + 1 >= ny) {
        southStraight[node] = Infinity;
        southBent[node] = Infinity;
      } else {
        const length = ys[j + 1] - ys[j];
        const extra = congestion ? edgeCost[node * 2 + 1] : 0;
        southStraight[node] = length + extra;
        southBent[node] = length + BEND_COST + extra;
      }
    }
  }

  // States are node × 4 + arrival axis (0 none, 1 horizontal, 2 vertical). A state is pushed only
  // when its cost strictly drops, so an entry dearer than its state's cost is a stale one: that
  // test stands in for a settled flag.
  const cost = s.cost;
  const previous = s.previous;
  cost.fill(Infinity, 0, nodes * 4);
  const heap = s.heap;
  heap.clear();
  const startNode = indexOf(xs, nx, start.x + 0) * ny + indexOf(ys, ny, start.y + 0);
  const endNode = indexOf(xs, nx, end.x + 0) * ny + indexOf(ys, ny, end.y + 0);
  const startState = startNode * 4;
  cost[startState] = 0;
  previous[startState] = -1;
  heap.push(0, startState);
  let found = -1;

  while (heap.size > 0) {
    const state = heap.pop();
    const here = heap.poppedCost;
    if (here > cost[state]) continue;
    const node = state >> 2;
    if (node === endNode) {
      found = state;
      break;
    }
    const axis = state & 3;
    // The first step after the start bends nothing; after that a change of axis is a bend.
    const east = axis === 2 ? eastBent : eastStraight;
    const south = axis === 1 ? southBent : southStraight;
    // Neighbours in the order left, right, up, down: with the heap's tie rules this decides
    // between routes of equal cost.
    if (node >= ny) {
      const nextCost = here + east[node - ny];
      const next = (node - ny) * 4 + 1;
      if (nextCost < cost[next]) {
        cost[next] = nextCost;
        previous[next] = state;
        heap.push(nextCost, next);
      }
    }
    {
      const nextCost = here + east[node];
      const next = (node + ny) * 4 + 1;
      if (nextCost < cost[next]) {
        cost[next] = nextCost;
        previous[next] = state;
        heap.push(nextCost, next);
      }
    }
    if (node > 0) {
      // From the top row this reads the previous column's bottom node, priced at infinity.
      const nextCost = here + south[node - 1];
      const next = (node - 1) * 4 + 2;
      if (nextCost < cost[next]) {
        cost[next] = nextCost;
        previous[next] = state;
        heap.push(nextCost, next);
      }
    }
    {
      const nextCost = here + south[node];
      const next = (node + 1) * 4 + 2;
      if (nextCost < cost[next]) {
        cost[next] = nextCost;
        previous[next] = state;
        heap.push(nextCost, next);
      }
    }
  }

  if (found < 0) return lShape();
  const path: Point[] = [];
  for (let state = found; state >= 0; state = previous[state]) {
    const node = state >> 2;
    const i = (node / ny) | 0;
    path.push({ x: xs[i], y: ys[node - i * ny] });
  }
  return path.reverse();
}

export function packObstacles(obstacles: ReadonlyArray<Rect>): PackedObstacles {
  const n = obstacles.length;
  const packed: PackedObstacles = { count: n, x1: new Float64Array(n), y1: new Float64Array(n), x2: new Float64Array(n), y2: new Float64Array(n) };
  obstacles.forEach((o, k) => {
    packed.x1[k] = o.x1;
    packed.y1[k] = o.y1;
    packed.x2[k] = o.x2;
    packed.y2[k] = o.y2;
  });
  return packed;
}

export function packRuns(segments: ReadonlyArray<RouteSegment>): PackedRuns {
  const n = segments.length;
  const packed: PackedRuns = { count: n, axis: new Uint8Array(n), line: new Float64Array(n), lo: new Float64Array(n), hi: new Float64Array(n) };
  segments.forEach((s, k) => {
    const horizontal = s.axis === 'H';
    packed.axis[k] = horizontal ? 0 : 1;
    packed.line[k] = horizontal ? s.p1.y : s.p1.x;
    packed.lo[k] = horizontal ? Math.min(s.p1.x, s.p2.x) : Math.min(s.p1.y, s.p2.y);
    packed.hi[k] = horizontal ? Math.max(s.p1.x, s.p2.x) : Math.max(s.p1.y, s.p2.y);
  });
  return packed;
}

/** The search for callers with plain lists (the floor-plan router among them). */
export function findOrthogonalPath(start: Point, end: Point, obstacles: ReadonlyArray<Rect>, routedSegments: ReadonlyArray<RouteSegment> = []): Point[] {
  return findOrthogonalPathPacked(start, end, packObstacles(obstacles), routedSegments.length > 0 ? packRuns(routedSegments) : null);
}
