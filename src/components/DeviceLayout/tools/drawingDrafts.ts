// The drafts of the drawing-level tools, kept apart from React: two-point picks for calibration and
// measure, the crop rectangle, and the numbers the panel shows and stores.
import { currentLocale, parseLocaleNumber } from '../../../i18n';
import type { Bounds, Point } from '../drawing/model';

/** Two points picked one click at a time; a third click starts again at A. */
export interface PointPair {
  a: Point | null;
  b: Point | null;
}

export const EMPTY_PAIR: PointPair = { a: null, b: null };

export function clickPair(pair: PointPair, point: Point): PointPair {
  if (!pair.a || pair.b) return { a: point, b: null };
  return { a: pair.a, b: point };
}

export const pairLength = (pair: PointPair): number | null => (pair.a && pair.b ? Math.hypot(pair.b.x - pair.a.x, pair.b.y - pair.a.y) : null);

/** The rectangle between the press and the pointer, kept on the drawing; null while it has no area. */
export function cropRectangle(start: Point, end: Point, width: number, height: number): Bounds | null {
  const clamp = (v: number, max: number) => Math.min(max, Math.max(0, v));
  const minX = clamp(Math.min(start.x, end.x), width);
  const maxX = clamp(Math.max(start.x, end.x), width);
  const minY = clamp(Math.min(start.y, end.y), height);
  const maxY = clamp(Math.max(start.y, end.y), height);
  return maxX > minX && maxY > minY ? { minX, minY, maxX, maxY } : null;
}

/** A typed number that can scale the drawing, or null (empty, not a number, zero or less). */
export function positiveNumber(text: string): number | null {
  const parsed = parseLocaleNumber(text);
  if (parsed === '') return null;
  const value = Number(parsed);
  return Number.isFinite(value) && value > 0 ? value : null;
}

/** Both points and a positive distance: what `calibrateDrawing` needs to set a real scale. */
export function calibrationToSave(pair: PointPair, distanceText: string, unit: string) {
  const distance = positiveNumber(distanceText);
  const length = pairLength(pair);
  if (distance === null || length === null || length === 0) return null;
  return { pointA: pair.a!, pointB: pair.b!, realDistance: distance, unit };
}

/** A measured length in the drawing's units: at most 2 decimals in the interface language, then the unit. */
export function formatMeasure(lengthInUnits: number, scale: number, unit: string): string {
  const value = Math.round(lengthInUnits * scale * 100) / 100;
  return `${new Intl.NumberFormat(currentLocale(), { maximumFractionDigits: 2, useGrouping: false }).format(value)} ${unit}`;
}

/** The factors that bring content sized for the previous file onto the current one, or null until both sizes are positive. */
export function rescaleFactors(current: { width: number; height: number }, previousWidth: string, previousHeight: string): { fx: number; fy: number; width: number; height: number } | null {
  const width = positiveNumber(previousWidth);
  const height = positiveNumber(previousHeight);
  if (width === null || height === null) return null;
  return { fx: current.width / width, fy: current.height / height, width, height };
}
