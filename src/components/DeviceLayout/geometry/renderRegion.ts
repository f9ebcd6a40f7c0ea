// Which part of a drawing the entity bitmap covers, and how large the bitmap is. The bitmap covers
// the visible rectangle with a margin and is kept while the view stays inside it and the zoom
// changes little, so panning and small zooms cost no redraw.
import type { Viewport } from '../../Canvas/viewport';

export const RENDER_MAX_BITMAP_PX = 8192;
export const RENDER_REGION_MARGIN = 0.25;
export const RENDER_RESCALE_LOG2 = 0.35;
export const RENDER_DEBOUNCE_MS = 150;

export interface RenderRegion {
  minX: number;
  minY: number;
  maxX: number;
  maxY: number;
  scale: number;
}

export function visibleRect(view: Viewport, width: number, height: number) {
  return { minX: -view.x / view.scale, minY: -view.y / view.scale, maxX: (width - view.x) / view.scale, maxY: (height - view.y) / view.scale };
}

/** The region to draw for this view: the current one when it still serves, else a new one; null while the element has no size. */
export function chooseRenderRegion(current: RenderRegion | null, view: Viewport, width: number, height: number): RenderRegion | null {
  if (width < 2 || height < 2) return current;
  const visible = visibleRect(view, width, height);
  const inside = (r: RenderRegion) => visible.minX >= r.minX && visible.minY >= r.minY && visible.maxX <= r.maxX && visible.maxY <= r.maxY;
  if (current && Math.abs(Math.log2(view.scale / current.scale)) <= RENDER_RESCALE_LOG2 && inside(current)) return current;
  const mx = (visible.maxX - visible.minX) * RENDER_REGION_MARGIN;
  const my = (visible.maxY - visible.minY) * RENDER_REGION_MARGIN;
  return { minX: visible.minX - mx, minY: visible.minY - my, maxX: visible.maxX + mx, maxY: visible.maxY + my, scale: view.scale };
}

export function bitmapSize(region: RenderRegion, devicePixelRatio: number): { width: number; height: number } {
  const factor = Math.min(3, Math.min(devicePixelRatio || 1, 2));
  const w = Math.max(1, region.maxX - region.minX);
  const h = Math.max(1, region.maxY - region.minY);
  const longer = Math.max(w, h) * region.scale * factor;
  const reduction = longer > RENDER_MAX_BITMAP_PX ? RENDER_MAX_BITMAP_PX / longer : 1;
  return {
    width: Math.max(1, Math.round(w * region.scale * factor * reduction)),
    height: Math.max(1, Math.round(h * region.scale * factor * reduction)),
  };
}
