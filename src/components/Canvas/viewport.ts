// The schematic's viewport: how world units map to the canvas's pixels, and the operations that
// move it (zoom about a point, wheel zoom, fit, framing, centring). All pure.
import type { Rect } from '../../routing/types';

/** A world point (wx, wy) is drawn at (wx × scale + x, wy × scale + y) on the canvas. */
export interface Viewport {
  x: number;
  y: number;
  scale: number;
}

export const MIN_SCALE = 0.3;
export const MAX_SCALE = 2.5;
export const ZOOM_STEP = 1.2;
export const FIT_PADDING = 40;
export const FRAME_PADDING = 80;
export const INITIAL_VIEWPORT: Viewport = Object.freeze({ x: 0, y: 0, scale: 1 });

export function clampScale(scale: number): number {
  if (!Number.isFinite(scale)) return 1;
  return Math.min(MAX_SCALE, Math.max(MIN_SCALE, scale));
}

/** The zoom percentage shown beside the zoom buttons. */
export const zoomPercent = (viewport: Viewport): number => Math.round(viewport.scale * 100);

export function clientToWorld(viewport: Viewport, origin: { left: number; top: number }, clientX: number, clientY: number) {
  return { x: (clientX - origin.left - viewport.x) / viewport.scale, y: (clientY - origin.top - viewport.y) / viewport.scale };
}

/** The new scale is clamped; the world point under the canvas point (px, py) stays under it. */
export function zoomAt(viewport: Viewport, px: number, py: number, newScale: number): Viewport {
  const scale = clampScale(newScale);
  const wx = (px - viewport.x) / viewport.scale;
  const wy = (py - viewport.y) / viewport.scale;
  return { x: px - wx * scale, y: py - wy * scale, scale };
}

const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));
const LINE_PIXELS = 100 / 3;
const PAGE_PIXELS = 800;
const NOTCH_FACTOR = 1.07;

/** The scale factor of one wheel event; 1 for a zero delta. Ctrl marks a trackpad pinch. */
export function wheelZoomFactor(event: { deltaY: number; deltaMode: number; ctrlKey: boolean }): number {
  const unit = event.deltaMode === 1 ? LINE_PIXELS : event.deltaMode === 2 ? PAGE_PIXELS : 1;
  const delta = event.deltaY * unit;
  if (!Number.isFinite(delta) || delta === 0) return 1;
  if (event.ctrlKey) return Math.exp(-clamp(delta, -10, 10) * 0.01);
  return Math.exp((-clamp(delta, -100, 100) / 100) * Math.log(NOTCH_FACTOR));
}

/** The zoom buttons: one step in or out about the canvas centre. */
export function zoomByStep(viewport: Viewport, width: number, height: number, direction: 1 | -1): Viewport {
  const scale = direction > 0 ? viewport.scale * ZOOM_STEP : viewport.scale / ZOOM_STEP;
  return zoomAt(viewport, width / 2, height / 2, scale);
}

/** The viewport that shows the bounds, padded, centred in a canvas of the given size. */
export function fitViewport(bounds: Rect | null, width: number, height: number, padding = FIT_PADDING): Viewport {
  if (!bounds) return { x: width / 2, y: height / 2, scale: 1 };
  const x1 = bounds.x1 - padding;
  const y1 = bounds.y1 - padding;
  const boundsWidth = Math.max(1, bounds.x2 + padding - x1);
  const boundsHeight = Math.max(1, bounds.y2 + padding - y1);
  const scale = clampScale(Math.min(width / boundsWidth, height / boundsHeight));
  const cx = (bounds.x1 + bounds.x2) / 2;
  const cy = (bounds.y1 + bounds.y2) / 2;
  return { x: width / 2 - cx * scale, y: height / 2 - cy * scale, scale };
}

/** Keeps the scale and puts the world point at the canvas centre. */
export function centerViewportOn(viewport: Viewport, point: { x: number; y: number }, width: number, height: number): Viewport {
  return { x: width / 2 - point.x * viewport.scale, y: height / 2 - point.y * viewport.scale, scale: viewport.scale };
}

/** The world rectangle the canvas shows. */
export function screenToWorldRect(viewport: Viewport, width: number, height: number): Rect {
  return {
    x1: (0 - viewport.x) / viewport.scale,
    y1: (0 - viewport.y) / viewport.scale,
    x2: (width - viewport.x) / viewport.scale,
    y2: (height - viewport.y) / viewport.scale,
  };
}

/** The smallest rectangle around all given ones; null for none. */
export function unionRects(rects: Iterable<Rect | null | undefined>): Rect | null {
  let out: Rect | null = null;
  for (const r of rects) {
    if (!r) continue;
    out = out ? { x1: Math.min(out.x1, r.x1), y1: Math.min(out.y1, r.y1), x2: Math.max(out.x2, r.x2), y2: Math.max(out.y2, r.y2) } : { ...r };
  }
  return out;
}

export const viewportAttribute = (viewport: Viewport): string => `${viewport.x},${viewport.y},${viewport.scale}`;
