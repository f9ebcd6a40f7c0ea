// Where to cut a region into tiles so that the cuts run between devices rather than through them.
// Each interior cut may move inside a window around its even position; candidates are scored by
// the devices they would cross (heavily) and their distance from the even cut (lightly), and a
// dynamic programme picks the cheapest chain whose cells all lie between the minimum spacing and
// the largest cell. This runs for every re-tiling, so the inner loops use sorted interval ends and
// a sliding window over the reachable predecessors.

/** A span [lo, hi] that a cut should not fall strictly inside. */
export type Interval = readonly [number, number];

export const CUT_STEPS = 160;
export const MIN_CUT_SPACING_RATIO = 0.4;
export const CROSSING_COST = 1_000_000_000;
const MIN_STEP = 1e-6;

export function evenCuts(a: number, b: number, n: number): number[] {
  const cells = Math.max(1, n);
  const step = (b - a) / cells;
  return Array.from({ length: cells + 1 }, (_, i) => (i === cells ? b : a + i * step));
}

export interface CutWindow {
  lo: number;
  hi: number;
  even: number;
}

/** The feasible window of every interior cut, or null when one is empty. */
export function cutWindows(a: number, b: number, n: number, maxCell: number): CutWindow[] | null {
  const even = (b - a) / n;
  const m = MIN_CUT_SPACING_RATIO * even;
  const windows: CutWindow[] = [];
  for (let k = 1; k < n; k += 1) {
    const lo = Math.max(a + k * m, b - (n - k) * maxCell);
    const hi = Math.min(b - (n - k) * m, a + k * maxCell);
    if (!(lo <= hi)) return null;
    windows.push({ lo, hi, even: a + k * even });
  }
  return windows;
}

/** The range sampled in equal steps, every interval end inside it, then the even cut clamped in. */
export function cutCandidates(window: CutWindow, intervals: ReadonlyArray<Interval>): number[] {
  const { lo, hi } = window;
  const step = Math.max((hi - lo) / CUT_STEPS, MIN_STEP);
  const out: number[] = [];
  for (let i = 0; i <= CUT_STEPS; i += 1) {
    const t = lo + i * step;
    if (t > hi) break;
    out.push(t);
  }
  for (const [s, e] of intervals) {
    if (s >= lo && s <= hi) out.push(s);
    if (e >= lo && e <= hi) out.push(e);
  }
  out.push(Math.min(hi, Math.max(lo, window.even)));
  return out;
}

/** Whether a chain of cuts is needed at all; otherwise the even cuts stand. */
export const cutsNeedSearch = (a: number, b: number, n: number, maxCell: number, intervals: ReadonlyArray<Interval>) =>
  intervals.length > 0 && n >= 2 && maxCell > (b - a) / n;

function upperBound(sorted: Float64Array, value: number, strict: boolean): number {
  // Number of entries < value (strict) or <= value.
  let lo = 0;
  let hi = sorted.length;
  while (lo < hi) {
    const mid = (lo + hi) >>> 1;
    if (strict ? sorted[mid] < value : sorted[mid] <= value) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

/** Counts the intervals that hold a point strictly inside, by binary search on sorted ends. */
export function crossingCounter(intervals: ReadonlyArray<Interval>): (x: number) => number {
  const proper = intervals.filter(([s, e]) => s < e);
  const starts = Float64Array.from(proper.map(([s]) => s)).sort();
  const ends = Float64Array.from(proper.map(([, e]) => e)).sort();
  // Every interval ending at or before x also starts before it, so the difference is exact.
  return (x) => upperBound(starts, x, true) - upperBound(ends, x, false);
}

/** Returns a, the n − 1 interior cuts, b. */
export function optimiseTileCuts(a: number, b: number, n: number, maxCell: number, intervals: ReadonlyArray<Interval>): number[] {
  if (!cutsNeedSearch(a, b, n, maxCell, intervals)) return evenCuts(a, b, n);
  const windows = cutWindows(a, b, n, maxCell);
  if (!windows) return evenCuts(a, b, n);
  const m = MIN_CUT_SPACING_RATIO * ((b - a) / n);
  const crossings = crossingCounter(intervals);

  // Per cut: candidate positions, their chain cost and chosen predecessor (indexes into the cut before).
  const positions: number[][] = [];
  const totals: Float64Array[] = [];
  const parents: Int32Array[] = [];
  for (let k = 0; k < windows.length; k += 1) {
    const xs = cutCandidates(windows[k], intervals);
    const total = new Float64Array(xs.length).fill(Infinity);
    const parent = new Int32Array(xs.length).fill(-1);
    const own = (x: number) => CROSSING_COST * crossings(x) + Math.abs(x - windows[k].even);
    if (k === 0) {
      for (let i = 0; i < xs.length; i += 1) if (xs[i] - a <= maxCell) total[i] = own(xs[i]);
    } else {
      chooseBestPredecessors(positions[k - 1], totals[k - 1], xs, m, maxCell, (i, p) => {
        total[i] = totals[k - 1][p] + own(xs[i]);
        parent[i] = p;
      });
    }
    positions.push(xs);
    totals.push(total);
    parents.push(parent);
  }

  const last = windows.length - 1;
  let best = -1;
  for (let i = 0; i < positions[last].length; i += 1) {
    if (b - positions[last][i] <= maxCell && totals[last][i] < Infinity && (best < 0 || totals[last][i] < totals[last][best])) best = i;
  }
  if (best < 0) return evenCuts(a, b, n);
  const cuts = new Array<number>(windows.length);
  for (let k = last, i = best; k >= 0; k -= 1) {
    cuts[k] = positions[k][i];
    i = parents[k][i];
  }
  return [a, ...cuts, b];
}

/**
 * For each candidate x, the cheapest predecessor p with m <= x − p <= M (ties: the lowest index).
 * Candidates are visited in position order, so the window of valid predecessors only moves forward;
 * a deque keeps its minimum.
 */
function chooseBestPredecessors(prev: ReadonlyArray<number>, prevTotal: Float64Array, xs: ReadonlyArray<number>, m: number, maxCell: number, take: (i: number, p: number) => void): void {
  const prevOrder = Array.from(prev.keys()).filter((p) => prevTotal[p] < Infinity).sort((i, j) => prev[i] - prev[j] || i - j);
  const order = Array.from(xs.keys()).sort((i, j) => xs[i] - xs[j] || i - j);
  const better = (p: number, q: number) => prevTotal[p] < prevTotal[q] || (prevTotal[p] === prevTotal[q] && p < q);
  const deque: number[] = [];
  let head = 0;
  let next = 0;
  for (const i of order) {
    const x = xs[i];
    while (next < prevOrder.length && x - prev[prevOrder[next]] >= m) {
      const p = prevOrder[next++];
      while (deque.length > head && !better(deque[deque.length - 1], p)) deque.pop();
      deque.push(p);
    }
    while (deque.length > head && !(x - prev[deque[head]] <= maxCell)) head += 1;
    if (deque.length > head) take(i, deque[head]);
  }
}
