// Which part of a drawing prints: its crop; else the whole sheet of a raster; else its traced
// floors with a margin, kept inside the drawing; else the main content of its geometry when known
// (loaded ahead for the drawings that need it); else the whole drawing (the print canvas then
// frames the drawing's main content itself once its geometry has loaded).
import type { LayoutFloor } from '../../../project/catalogue/stores';
import type { Bounds, Drawing } from '../drawing/model';

export const FLOOR_MARGIN_UNITS = 40;

export interface PrintBounds {
  bounds: Bounds;
  /** True when the page is fitted to these bounds; false when the canvas frames the content itself. */
  fixed: boolean;
}

const hasRaster = (drawing: Drawing) => !!drawing.rasterBackground?.dataUrl || !!drawing.rasterFileId;
const extent = (drawing: Drawing): Bounds => ({ minX: 0, minY: 0, maxX: drawing.width, maxY: drawing.height });

export function tracedPoints(shape: { points?: unknown }): Array<{ x: number; y: number }> {
  const points = Array.isArray(shape.points) ? (shape.points as Array<{ x: unknown; y: unknown }>) : [];
  return points.filter((p): p is { x: number; y: number } => !!p && Number.isFinite(p.x) && Number.isFinite(p.y));
}

export function boundsOfPoints(points: ReadonlyArray<{ x: number; y: number }>): Bounds | null {
  if (points.length === 0) return null;
  let b: Bounds = { minX: Infinity, minY: Infinity, maxX: -Infinity, maxY: -Infinity };
  for (const p of points) b = { minX: Math.min(b.minX, p.x), minY: Math.min(b.minY, p.y), maxX: Math.max(b.maxX, p.x), maxY: Math.max(b.maxY, p.y) };
  return b;
}

/** Drawing id → the main content of its geometry. */
export type PrimaryBounds = ReadonlyMap<string, { bounds: Bounds }>;

export function drawingPrintBounds(drawing: Drawing, floors: ReadonlyArray<LayoutFloor>, primary?: PrimaryBounds): PrintBounds {
  const crop = drawing.crop;
  if (crop && crop.maxX > crop.minX && crop.maxY > crop.minY) return { bounds: { ...crop }, fixed: true };
  if (hasRaster(drawing)) return { bounds: extent(drawing), fixed: true };
  const traced = floors.filter((f) => f.drawingId === drawing.id).map(tracedPoints).filter((points) => points.length >= 3);
  const union = boundsOfPoints(traced.flat());
  if (union) {
    return {
      bounds: {
        minX: Math.max(0, union.minX - FLOOR_MARGIN_UNITS),
        minY: Math.max(0, union.minY - FLOOR_MARGIN_UNITS),
        maxX: Math.min(drawing.width, union.maxX + FLOOR_MARGIN_UNITS),
        maxY: Math.min(drawing.height, union.maxY + FLOOR_MARGIN_UNITS),
      },
      fixed: true,
    };
  }
  const main = primary?.get(drawing.id);
  if (main) return { bounds: { ...main.bounds }, fixed: true };
  return { bounds: extent(drawing), fixed: false };
}

/** Drawings whose print bounds wait for their geometry's main content. */
export const needsPrimaryBounds = (drawing: Drawing, floors: ReadonlyArray<LayoutFloor>): boolean =>
  !!drawing.geometryFileId && !drawingPrintBounds(drawing, floors).fixed;
