// The visible grid: lines at multiples of the step, coarsened until at most 120 fit across the
// view, every tenth grid step drawn stronger.

import type { Rect } from '../cad/geometry';

const COARSENING = [2, 2.5, 2, 2, 2.5, 2];

export interface GridLine {
  value: number;
  major: boolean;
}

export function gridLines(rect: Rect, gridStep: number, maxLines = 120, majorEvery = 10): { step: number; xs: GridLine[]; ys: GridLine[] } {
  if (!(gridStep > 0)) return { step: gridStep, xs: [], ys: [] };
  let step = gridStep;
  const width = rect.maxX - rect.minX;
  const height = rect.maxY - rect.minY;
  for (let i = 0; (width / step > maxLines || height / step > maxLines) && i < 200; i += 1) step *= COARSENING[i % COARSENING.length];
  const major = gridStep * majorEvery;
  const lines = (lo: number, hi: number): GridLine[] => {
    const out: GridLine[] = [];
    for (let k = Math.ceil(lo / step); k * step <= hi; k += 1) {
      const value = k * step;
      out.push({ value, major: Math.abs(Math.round(value / major) * major - value) < 1e-6 * Math.max(1, major) });
    }
    return out;
  };
  return { step, xs: lines(rect.minX, rect.maxX), ys: lines(rect.minY, rect.maxY) };
}
