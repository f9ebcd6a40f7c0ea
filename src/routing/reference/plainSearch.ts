// The grid search written plainly, line for line from its description: objects, text keys and
// linear scans. Tests and benchmarks compare the shipped engine against it; nothing ships it.
import { BEND_COST, CROSSING_COST, HEAP_INITIAL_CAPACITY, OVERLAP_COST, SEARCH_NODE_BUDGET } from '../constants';
import type { Point, Rect, RouteSegment } from '../types';

type ArrivalAxis = 0 | 1 | 2; // none, H, V

/** The priority queue with the exact tie rules that decide between routes of equal cost. */
export class PlainMinHeap {
  costs: number[] = new Array(HEAP_INITIAL_CAPACITY);
  states: number[] = new Array(HEAP_INITIAL_CAPACITY);
  size = 0;

  push(cost: number, state: number): void {
    if (this.size === this.costs.length) {
      this.costs.length *= 2;
      this.states.length *= 2;
    }
    let i = this.size++;
    this.costs[i] = cost;
    this.states[i] = state;
    while (i > 0) {
      const parent = (i - 1) >> 1;
      if (!(this.costs[parent] > this.costs[i])) break;
      this.swap(i, parent);
      i = parent;
    }
  }

  pop(): { cost: number; state: number } {
    const top = { cost: this.costs[0], state: this.states[0] };
    this.size--;
    if (this.size > 0) {
      this.costs[0] = this.costs[this.size];
      this.states[0] = this.states[this.size];
      let i = 0;
      for (;;) {
        const left = 2 * i + 1;
        const right = left + 1;
        let chosen = i;
        if (left < this.size && this.costs[left] < this.costs[i]) chosen = left;
        if (right < this.size && this.costs[right] < this.costs[chosen]) chosen = right;
        if (chosen === i) break;
        this.swap(i, chosen);
        i = chosen;
      }
    }
    return top;
  }

  private swap(a: number, b: number): void {
    [this.costs[a], this.costs[b]] = [this.costs[b], this.costs[a]];
    [this.states[a], this.states[b]] = [this.states[b], this.states[a]];
  }
}

interface CongestionIndex {
  horizontalByY: Map<number, Array<[number, number]>>;
  verticalByX: Map<number, Array<[number, number]>>;
  horizontalRuns: Array<{ line: number; lo: number; hi: number }>;
  verticalRuns: Array<{ line: number; lo: number; hi: number }>;
}

function congestionIndex(routed: ReadonlyArray<RouteSegment>): CongestionIndex {
  const index: CongestionIndex = { horizontalByY: new Map(), verticalByX: new Map(), horizontalRuns: [], verticalRuns: [] };
  for (const s of routed) {
    const horizontal = s.axis === 'H';
    const line = horizontal ? s.p1.y : s.p1.x;
    const lo = horizontal ? Math.min(s.p1.x, s.p2.x) : Math.min(s.p1.y, s.p2.y);
    const hi = horizontal ? Math.max(s.p1.x, s.p2.x) : Math.max(s.p1.y, s.p2.y);
    const byLine = horizontal ? index.horizontalByY : index.verticalByX;
    if (!byLine.has(line)) byLine.set(line, []);
    byLine.get(line)!.push([lo, hi]);
    (horizontal ? index.horizontalRuns : index.verticalRuns).push({ line, lo, hi });
  }
  index.horizontalRuns.sort((a, b) => a.line - b.line);
  index.verticalRuns.sort((a, b) => a.line - b.line);
  return index;
}

function congestionCost(index: CongestionIndex, horizontal: boolean, line: number, a: number, b: number): number {
  let overlap = 0;
  for (const [lo, hi] of (horizontal ? index.horizontalByY : index.verticalByX).get(line) ?? []) {
    const length = Math.min(hi, b) - Math.max(lo, a);
    if (length > 0) overlap += OVERLAP_COST * length;
  }
  let crossings = 0;
  for (const run of horizontal ? index.verticalRuns : index.horizontalRuns) {
    if (a < run.line && run.line < b && run.lo < line && line < run.hi) crossings++;
  }
  return overlap + CROSSING_COST * crossings;
}

function distinctSorted(values: number[]): number[] {
  const sorted = values.map((v) => v + 0).sort((a, b) => a - b);
  return sorted.filter((v, i) => i === 0 || v !== sorted[i - 1]);
}

export function plainFindOrthogonalPath(
  start: Point,
  end: Point,
  obstacles: ReadonlyArray<Rect>,
  routed: ReadonlyArray<RouteSegment> = [],
): Point[] {
  const lShape = [start, { x: end.x, y: start.y }, end];
  const index = routed.length > 0 ? congestionIndex(routed) : null;
  const xs = distinctSorted([start.x, end.x, ...obstacles.flatMap((o) => [o.x1, o.x2])]);
  const ys = distinctSorted([start.y, end.y, ...obstacles.flatMap((o) => [o.y1, o.y2])]);
  if (xs.length * ys.length > SEARCH_NODE_BUDGET) return lShape;

  const blocked = new Set<string>();
  for (const o of obstacles) {
    const ix1 = xs.indexOf(o.x1 + 0);
    const ix2 = xs.indexOf(o.x2 + 0);
    const iy1 = ys.indexOf(o.y1 + 0);
    const iy2 = ys.indexOf(o.y2 + 0);
    for (let i = ix1; i < ix2; i++) for (let j = iy1 + 1; j < iy2; j++) blocked.add(`H ${i} ${j}`);
    for (let j = iy1; j < iy2; j++) for (let i = ix1 + 1; i < ix2; i++) blocked.add(`V ${i} ${j}`);
  }

  const ny = ys.length;
  const nodeOf = (i: number, j: number) => i * ny + j;
  const startNode = nodeOf(xs.indexOf(start.x + 0), ys.indexOf(start.y + 0));
  const endNode = nodeOf(xs.indexOf(end.x + 0), ys.indexOf(end.y + 0));
  const cost = new Map<number, number>();
  const previous = new Map<number, number>();
  const settled = new Set<number>();
  const congestion = new Map<string, number>();
  const heap = new PlainMinHeap();
  const startState = startNode * 3;
  cost.set(startState, 0);
  heap.push(0, startState);
  let found = -1;

  while (heap.size > 0) {
    const { state } = heap.pop();
    if (settled.has(state)) continue;
    settled.add(state);
    const node = Math.floor(state / 3);
    const axis = (state % 3) as ArrivalAxis;
    if (node === endNode) {
      found = state;
      break;
    }
    const i = Math.floor(node / ny);
    const j = node % ny;
    const moves: Array<[number, number, 1 | 2]> = [
      [i - 1, j, 1],
      [i + 1, j, 1],
      [i, j - 1, 2],
      [i, j + 1, 2],
    ];
    for (const [ni, nj, stepAxis] of moves) {
      if (ni < 0 || nj < 0 || ni >= xs.length || nj >= ny) continue;
      const horizontal = stepAxis === 1;
      const edgeKey = horizontal ? `H ${Math.min(i, ni)} ${j}` : `V ${i} ${Math.min(j, nj)}`;
      if (blocked.has(edgeKey)) continue;
      const length = horizontal ? Math.abs(xs[ni] - xs[i]) : Math.abs(ys[nj] - ys[j]);
      const bend = axis !== 0 && axis !== stepAxis ? BEND_COST : 0;
      let edgeCongestion = 0;
      if (index) {
        if (!congestion.has(edgeKey)) {
          congestion.set(
            edgeKey,
            horizontal
              ? congestionCost(index, true, ys[j], Math.min(xs[i], xs[ni]), Math.max(xs[i], xs[ni]))
              : congestionCost(index, false, xs[i], Math.min(ys[j], ys[nj]), Math.max(ys[j], ys[nj])),
          );
        }
        edgeCongestion = congestion.get(edgeKey)!;
      }
      const next = nodeOf(ni, nj) * 3 + stepAxis;
      const nextCost = cost.get(state)! + (length + bend + edgeCongestion);
      if (nextCost < (cost.get(next) ?? Infinity)) {
        cost.set(next, nextCost);
        previous.set(next, state);
        heap.push(nextCost, next);
      }
    }
  }

  if (found < 0) return lShape;
  const path: Point[] = [];
  for (let s = found; s !== undefined && s >= 0; s = previous.get(s) ?? -1) {
    const node = Math.floor(s / 3);
    path.push({ x: xs[Math.floor(node / ny)], y: ys[node % ny] });
    if (s === startState) break;
  }
  return path.reverse();
}
