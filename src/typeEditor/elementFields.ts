// What the element fields of the drawing editor compute: border widths shown in millimetres of the
// face, their presets, and the point list of a polyline.
import { finiteOr } from './drawingModel';
import type { FacePoint } from './drawPolyline';
import { sourceText } from '../i18n/sourceText';

export const BORDER_MM_MAX = 10;
export const BORDER_MM_STEP = 0.05;
/** A preset shows pressed while the width is this close to it (mm). */
const PRESET_TOLERANCE_MM = 0.03;

export const BORDER_PRESETS = [
  { label: sourceText('Nessuno'), mm: 0 },
  { label: sourceText('Sottile'), mm: 0.25 },
  { label: sourceText('Medio'), mm: 0.5 },
  { label: sourceText('Spesso'), mm: 1 },
] as const;

/** A stored border width (a fraction of the face height) in millimetres, to the field's step. */
export function borderWidthMm(fraction: unknown, faceHeightMm: number): number {
  const mm = Math.max(0, finiteOr(fraction, 0.01)) * faceHeightMm;
  return Math.round(mm / BORDER_MM_STEP) * BORDER_MM_STEP;
}

/** Millimetres typed in the field back to the stored fraction, kept within 0..10 mm. */
export function borderWidthFraction(mm: number, faceHeightMm: number): number {
  if (!(faceHeightMm > 0)) return 0;
  return Math.min(BORDER_MM_MAX, Math.max(0, finiteOr(mm, 0))) / faceHeightMm;
}

export const isPresetPressed = (currentMm: number, presetMm: number): boolean => Math.abs(currentMm - presetMm) <= PRESET_TOLERANCE_MM;

/** "+ Aggiungi punto": a new last point halfway between the last two, a little lower. */
export function withAddedPoint(points: ReadonlyArray<FacePoint>): FacePoint[] {
  const last = points.at(-1) ?? { x: 0.5, y: 0.45 };
  const before = points.at(-2) ?? last;
  return [...points, { x: (before.x + last.x) / 2, y: (before.y + last.y) / 2 + 0.05 }];
}

/** A polyline keeps at least two points: removing one of two does nothing. */
export function withoutPoint(points: ReadonlyArray<FacePoint>, index: number): FacePoint[] {
  if (points.length <= 2 || index < 0 || index >= points.length) return [...points];
  return points.filter((_, i) => i !== index);
}
