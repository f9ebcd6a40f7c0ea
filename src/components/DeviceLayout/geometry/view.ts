// The drawing canvas's view: a drawing point (x, y) is shown at (x × scale + vx, y × scale + vy).
// Plans span from a few millimetres to kilometres of drawing units, hence the wide zoom range.
import type { Viewport } from '../../Canvas/viewport';
import type { Bounds } from '../drawing/model';

export const VIEW_MAX_SCALE = 128;
export const FIT_MARGIN = 64;
export const ZOOM_BUTTON_STEP = 1.2;

export function fitScale(width: number, height: number, viewWidth: number, viewHeight: number): number {
  const scale = Math.min(VIEW_MAX_SCALE, (viewWidth - FIT_MARGIN) / width, (viewHeight - FIT_MARGIN) / height);
  return Number.isFinite(scale) && scale > 0 ? scale : 1;
}

/** The view centring the bounds at the fit scale. */
export function fitView(bounds: Bounds, viewWidth: number, viewHeight: number): Viewport {
  const width = Math.max(1e-9, bounds.maxX - bounds.minX);
  const height = Math.max(1e-9, bounds.maxY - bounds.minY);
  const scale = fitScale(width, height, viewWidth, viewHeight);
  const cx = (bounds.minX + bounds.maxX) / 2;
  const cy = (bounds.minY + bounds.maxY) / 2;
  return { x: viewWidth / 2 - cx * scale, y: viewHeight / 2 - cy * scale, scale };
}

/** The least scale: never below a tenth, and a little below what shows the whole drawing. */
export function minViewScale(drawingWidth: number, drawingHeight: number, viewWidth: number, viewHeight: number): number {
  return Math.max(1e-6, Math.min(0.1, 0.9 * fitScale(drawingWidth, drawingHeight, viewWidth, viewHeight)));
}

export function zoomViewAt(view: Viewport, px: number, py: number, newScale: number, minScale: number): Viewport {
  const scale = Math.min(VIEW_MAX_SCALE, Math.max(minScale, newScale));
  const wx = (px - view.x) / view.scale;
  const wy = (py - view.y) / view.scale;
  return { x: px - wx * scale, y: py - wy * scale, scale };
}

/** The zoom read-out: whole percents from 1 %, more decimals the further below it. */
export function formatZoomPercent(scale: number): string {
  const percent = scale * 100;
  if (!Number.isFinite(percent) || percent <= 0) return '0%';
  if (percent >= 1) return `${Math.round(percent)}%`;
  const decimals = Math.max(0, 1 - Math.floor(Math.log10(percent)));
  return `${String(Number(percent.toFixed(decimals)))}%`;
}

export interface PinchStart {
  view: Viewport;
  /** The fingers' midpoint in canvas coordinates, and their distance, when the pinch began. */
  midX: number;
  midY: number;
  distance: number;
}

/** Two fingers zoom about where they began by the change of their distance, and pan with their midpoint. */
export function pinchView(start: PinchStart, midX: number, midY: number, distance: number, minScale: number): Viewport {
  if (start.distance === 0) return start.view;
  const zoomed = zoomViewAt(start.view, start.midX, start.midY, (start.view.scale * distance) / start.distance, minScale);
  return { ...zoomed, x: zoomed.x + midX - start.midX, y: zoomed.y + midY - start.midY };
}

/** The view centring a drawing point, at the same scale. */
export const centreViewOn = (view: Viewport, x: number, y: number, width: number, height: number): Viewport => ({
  ...view,
  x: width / 2 - x * view.scale,
  y: height / 2 - y * view.scale,
});
