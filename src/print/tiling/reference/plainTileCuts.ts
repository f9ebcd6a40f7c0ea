// The tile-cut search written the direct way: every candidate against every interval, every
// candidate against every candidate of the cut before. The shipped search must give the same cuts;
// tests and the print-plan benchmark hold them side by side.
import { CROSSING_COST, MIN_CUT_SPACING_RATIO, cutCandidates, cutWindows, cutsNeedSearch, evenCuts, type Interval } from '../tileCuts';

export function plainOptimiseTileCuts(a: number, b: number, n: number, maxCell: number, intervals: ReadonlyArray<Interval>): number[] {
  if (!cutsNeedSearch(a, b, n, maxCell, intervals)) return evenCuts(a, b, n);
  const windows = cutWindows(a, b, n, maxCell);
  if (!windows) return evenCuts(a, b, n);
  const m = MIN_CUT_SPACING_RATIO * ((b - a) / n);
  type Node = { x: number; total: number; parent: Node | null };
  let layer: Node[] = [];
  windows.forEach((window, k) => {
    const own = (x: number) => CROSSING_COST * intervals.filter(([s, e]) => s < x && x < e).length + Math.abs(x - window.even);
    const before = layer;
    layer = cutCandidates(window, intervals).map((x) => {
      if (k === 0) return { x, total: x - a <= maxCell ? own(x) : Infinity, parent: null };
      let parent: Node | null = null;
      for (const p of before) {
        const d = x - p.x;
        if (p.total < Infinity && d >= m && d <= maxCell && (!parent || p.total < parent.total)) parent = p;
      }
      return { x, total: parent ? parent.total + own(x) : Infinity, parent };
    });
  });
  let best: Node | null = null;
  for (const node of layer) if (b - node.x <= maxCell && node.total < Infinity && (!best || node.total < best.total)) best = node;
  if (!best) return evenCuts(a, b, n);
  const cuts: number[] = [];
  for (let node: Node | null = best; node; node = node.parent) cuts.unshift(node.x);
  return [a, ...cuts, b];
}
