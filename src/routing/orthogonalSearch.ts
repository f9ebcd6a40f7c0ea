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
  cost = new Float64Array(768);
  previous = new Int32Array(768);
  // A state's cost is valid, and a state settled, only when its stamp equals the search's own:
  // nothing is cleared between searches.
  costStamp = new Uint32Array(768);
  settledStamp = new Uint32Array(768);
  congestion = new Float64Array(512);
  congestionStamp = new Uint32Array(512);
  generation = 0;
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
    if (this.cost.length < nodes * 3) {
      this.cost = new Float64Array(nodes * 6);
      this.previous = new Int32Array(nodes * 6);
      this.costStamp = new Uint32Array(nodes * 6);
      this.settledStamp = new Uint32Array(nodes * 6);
      this.congestion = new Float64Array(nodes * 4);
      this.congestionStamp = new Uint32Array(nodes * 4);
      this.generation = 0;
    }
  }

  nextGeneration(): number {
    if (++this.generation === 0xffffffff) {
      this.costStamp.fill(0);
      this.settledStamp.fill(0);
      this.congestionStamp.fill(0);
      this.generation = 1;
    }
    return this.generation;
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

/** Routed runs grouped for the congestion cost: per grid line the runs on it, and crossings by binary search. */
class Congestion {
  // Runs lying exactly on each grid row (horizontal) or column (vertical), in routed order.
  rowRuns: Array<number[] | undefined> = [];
  columnRuns: Array<number[] | undefined> = [];
  // Runs of each axis sorted by their line, for the crossing count.
  hSorted = new Int32Array(0);
  vSorted = new Int32Array(0);

  constructor(
    readonly runs: PackedRuns,
    xs: Float64Array,
    nx: number,
    ys: Float64Array,
    ny: number,
  ) {
    const byLine: [Map<number, number[]>, Map<number, number[]>] = [new Map(), new Map()];
    const hs: number[] = [];
    const vs: number[] = [];
    for (let r = 0; r < runs.count; r++) {
      const map = byLine[runs.axis[r]];
      const list = map.get(runs.line[r]);
      if (list) list.push(r);
      else map.set(runs.line[r], [r]);
      (runs.axis[r] === 0 ? hs : vs).push(r);
    }
    for (let j = 0; j < ny; j++) this.rowRuns.push(byLine[0].get(ys[j]));
    for (let i = 0; i < nx; i++) this.columnRuns.push(byLine[1].get(xs[i]));
    const byLineValue = (a: number, b: number) => runs.line[a] - runs.line[b];
    this.hSorted = Int32Array.from(hs.sort(byLineValue));
    this.vSorted = Int32Array.from(vs.sort(byLineValue));
  }

  /** Cost of an edge from a to b (a < b) on a line; `horizontal` tells the edge's axis. */
  cost(horizontal: boolean, onLine: number[] | undefined, line: number, a: number, b: number): number {
    const runs = this.runs;
    let overlap = 0;
    if (onLine) {
      for (let k = 0; k < onLine.length; k++) {
        const r = onLine[k];
        const length = Math.min(runs.hi[r], b) - Math.max(runs.lo[r], a);
        if (length > 0) overlap += OVERLAP_COST * length;
      }
    }
    const across = horizontal ? this.vSorted : this.hSorted;
    let lo = 0;
    let hi = across.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (runs.line[across[mid]] <= a) lo = mid + 1;
      else hi = mid;
    }
    let crossings = 0;
    for (let k = lo; k < across.length; k++) {
      const r = across[k];
      if (!(runs.line[r] < b)) break;
      if (runs.lo[r] < line && line < runs.hi[r]) crossings++;
    }
    return overlap + CROSSING_COST * crossings;
  }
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
    }
  }

  const congestion = runs && runs.count > 0 ? new Congestion(runs, xs, nx, ys, ny) : null;
  const edgeCost = s.congestion;
  const edgeStamp = s.congestionStamp;
  const cost = s.cost;
  const previous = s.previous;
  const costStamp = s.costStamp;
  const settledStamp = s.settledStamp;
  const generation = s.nextGeneration();
  const heap = s.heap;
  heap.clear();
  const startNode = indexOf(xs, nx, start.x + 0) * ny + indexOf(ys, ny, start.y + 0);
  const endNode = indexOf(xs, nx, end.x + 0) * ny + indexOf(ys, ny, end.y + 0);
  const startState = startNode * 3;
  cost[startState] = 0;
  costStamp[startState] = generation;
  previous[startState] = -1;
  heap.push(0, startState);
  let found = -1;

  while (heap.size > 0) {
    const state = heap.pop();
    if (settledStamp[state] === generation) continue;
    settledStamp[state] = generation;
    const node = (state / 3) | 0;
    const axis = state - node * 3;
    if (node === endNode) {
      found = state;
      break;
    }
    const i = (node / ny) | 0;
    const j = node - i * ny;
    const here = cost[state];
    for (let move = 0; move < 4; move++) {
      let ni = i;
      let nj = j;
      let edge: number;
      let stepAxis: number;
      let length: number;
      if (move === 0) {
        if (i === 0) continue;
        ni = i - 1;
        edge = ni * ny + j;
        if (blockH[ni * stride + j] > 0) continue;
        stepAxis = 1;
        length = xs[i] - xs[ni];
      } else if (move === 1) {
        if (i + 1 >= nx) continue;
        ni = i + 1;
        edge = i * ny + j;
        if (blockH[i * stride + j] > 0) continue;
        stepAxis = 1;
        length = xs[ni] - xs[i];
      } else if (move === 2) {
        if (j === 0) continue;
        nj = j - 1;
        edge = i * ny + nj;
        if (blockV[i * stride + nj] > 0) continue;
        stepAxis = 2;
        length = ys[j] - ys[nj];
      } else {
        if (j + 1 >= ny) continue;
        nj = j + 1;
        edge = i * ny + j;
        if (blockV[i * stride + j] > 0) continue;
        stepAxis = 2;
        length = ys[nj] - ys[j];
      }
      const bend = axis !== 0 && axis !== stepAxis ? BEND_COST : 0;
      let edgeCongestion = 0;
      if (congestion) {
        const slot = edge * 2 + (stepAxis - 1);
        if (edgeStamp[slot] === generation) edgeCongestion = edgeCost[slot];
        else {
          const lo = Math.min(i, ni);
          const loJ = Math.min(j, nj);
          edgeCongestion =
            stepAxis === 1
              ? congestion.cost(true, congestion.rowRuns[j], ys[j], xs[lo], xs[lo + 1])
              : congestion.cost(false, congestion.columnRuns[i], xs[i], ys[loJ], ys[loJ + 1]);
          edgeCost[slot] = edgeCongestion;
          edgeStamp[slot] = generation;
        }
      }
      const next = (ni * ny + nj) * 3 + stepAxis;
      const nextCost = here + (length + bend + edgeCongestion);
      if (costStamp[next] !== generation || nextCost < cost[next]) {
        cost[next] = nextCost;
        costStamp[next] = generation;
        previous[next] = state;
        heap.push(nextCost, next);
      }
    }
  }

  if (found < 0) return lShape();
  const path: Point[] = [];
  for (let state = found; state >= 0; state = previous[state]) {
    const node = (state / 3) | 0;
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
