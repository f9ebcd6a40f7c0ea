// The drawing editor's surface: the face in canvas units, the surface's size, the region the view
// may roam, the fitted view and the zoom limits. The face sits at (0, 0) with size W × H.
import { finiteOr, RACK_PX_PER_MM, type DrawingElement } from './drawingModel';
import { elementBounds, type Bounds } from './elementGeometry';

export const SURFACE_WIDTH = 640;
const SURFACE_MIN_HEIGHT = 280;
const SURFACE_MAX_HEIGHT = 480;
const MIN_ZOOM_DIVISOR = 8;

export interface ViewBox {
  x: number;
  y: number;
  w: number;
  h: number;
}

/** The face in canvas units: millimetres scaled for the front, schematic units for the top; at least 1 each. */
export function faceCanvasSize(view: 'front' | 'top', size: { width: number; height: number }): { W: number; H: number } {
  const scale = view === 'top' ? 1 : RACK_PX_PER_MM;
  return { W: Math.max(1, finiteOr(size.width, 1) * scale), H: Math.max(1, finiteOr(size.height, 1) * scale) };
}

const paddingOf = (W: number, H: number) => 0.08 * Math.max(W, H);

export function surfaceHeight(W: number, H: number): number {
  const p = paddingOf(W, H);
  return Math.round(Math.min(SURFACE_MAX_HEIGHT, Math.max(SURFACE_MIN_HEIGHT, (SURFACE_WIDTH * (H + 2 * p)) / (W + 2 * p))));
}

/** The union of the elements' bounds in canvas units, widened for circles, lights and texts; null without elements. */
export function contentExtent(elements: ReadonlyArray<DrawingElement>, W: number, H: number): Bounds | null {
  let extent: Bounds | null = null;
  for (const el of elements) {
    const b = elementBounds(el);
    let padX = 0;
    let padY = 0;
    if (el.kind === 'circle') padX = padY = finiteOr(el.r, 0.1) * H;
    if (el.kind === 'led') padX = padY = finiteOr(el.size, 0.08) * H;
    if (el.kind === 'text') {
      const font = finiteOr(el.size, 0.09) * H;
      padX = ([...(el.text ?? '')].length * 0.6 * font) / 2;
      padY = font / 2;
    }
    const box = { x1: b.x1 * W - padX, y1: b.y1 * H - padY, x2: b.x2 * W + padX, y2: b.y2 * H + padY };
    extent = extent ? { x1: Math.min(extent.x1, box.x1), y1: Math.min(extent.y1, box.y1), x2: Math.max(extent.x2, box.x2), y2: Math.max(extent.y2, box.y2) } : box;
  }
  return extent;
}

const grow = (b: Bounds, m: number): Bounds => ({ x1: b.x1 - m, y1: b.y1 - m, x2: b.x2 + m, y2: b.y2 + m });
const union = (a: Bounds, b: Bounds | null): Bounds => (b ? { x1: Math.min(a.x1, b.x1), y1: Math.min(a.y1, b.y1), x2: Math.max(a.x2, b.x2), y2: Math.max(a.y2, b.y2) } : a);

/** Where the view may go: the face grown by half its larger side, also around the content. */
export function workspaceBounds(W: number, H: number, extent: Bounds | null): Bounds {
  const margin = 0.5 * Math.max(W, H);
  return union(grow({ x1: 0, y1: 0, x2: W, y2: H }, margin), extent ? grow(extent, margin) : null);
}

/** The view that shows the face and all content with a margin, at the surface's width-to-height ratio. */
export function fittedView(W: number, H: number, extent: Bounds | null, widthToHeight: number): ViewBox {
  const p = paddingOf(W, H);
  const cx = W / 2;
  const cy = H / 2;
  let halfW = W / 2 + p;
  let halfH = H / 2 + p;
  if (extent) {
    const e = grow(extent, p);
    halfW = Math.max(halfW, cx - e.x1, e.x2 - cx);
    halfH = Math.max(halfH, cy - e.y1, e.y2 - cy);
  }
  if (halfW / halfH < widthToHeight) halfW = halfH * widthToHeight;
  else halfH = halfW / widthToHeight;
  return { x: cx - halfW, y: cy - halfH, w: 2 * halfW, h: 2 * halfH };
}

export interface ZoomLimits {
  fitted: number;
  min: number;
  max: number;
}

export const zoomLimits = (fitted: ViewBox, workspace: Bounds): ZoomLimits => ({ fitted: fitted.w, min: fitted.w / MIN_ZOOM_DIVISOR, max: Math.max(fitted.w, workspace.x2 - workspace.x1) });

export const zoomPercent = (limits: ZoomLimits, view: ViewBox) => Math.round((limits.fitted / view.w) * 100);

/** Keeps a view inside the workspace: centred on an axis where it is larger, else pushed inside. */
export function keepInWorkspace(view: ViewBox, workspace: Bounds): ViewBox {
  const axis = (start: number, size: number, lo: number, hi: number) => (size >= hi - lo ? (lo + hi) / 2 - size / 2 : Math.min(hi - size, Math.max(lo, start)));
  return { ...view, x: axis(view.x, view.w, workspace.x1, workspace.x2), y: axis(view.y, view.h, workspace.y1, workspace.y2) };
}

/** Zooms by `factor` (above 1 zooms in) about a canvas point that stays where it is on screen. */
export function zoomViewAbout(view: ViewBox, factor: number, point: { x: number; y: number }, limits: ZoomLimits, workspace: Bounds): ViewBox {
  const w = Math.min(limits.max, Math.max(limits.min, view.w / factor));
  const ratio = w / view.w;
  const h = view.h * ratio;
  return keepInWorkspace({ x: point.x - (point.x - view.x) * ratio, y: point.y - (point.y - view.y) * ratio, w, h }, workspace);
}
