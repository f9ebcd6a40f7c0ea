// The drawn world is one SVG layer that the browser composites: it covers the cull rectangle at the
// scale last drawn, and the viewport moves it with a CSS transform. A pan or a zoom in progress
// therefore only moves the layer; the SVG is drawn again when the view crosses a tile of the cull
// rectangle or the zoom settles on a new scale.
import type { Rect } from '../../routing/types';
import type { Viewport } from './viewport';

export interface LayerFrame {
  /** Size of the SVG element in pixels. */
  width: number;
  height: number;
  /** The SVG element's CSS transform (origin at its top-left corner). */
  css: string;
  /** The world group's transform inside it. */
  group: string;
}

/**
 * A world point (wx, wy) is drawn in the layer at ((wx − rect.x1) × s0, (wy − rect.y1) × s0); the
 * CSS transform takes that to (wx × scale + x, wy × scale + y) on the canvas.
 */
export function layerFrame(viewport: Viewport, drawScale: number, rect: Rect): LayerFrame {
  const k = viewport.scale / drawScale;
  return {
    width: Math.max(1, (rect.x2 - rect.x1) * drawScale),
    height: Math.max(1, (rect.y2 - rect.y1) * drawScale),
    css: `translate(${rect.x1 * viewport.scale + viewport.x}px, ${rect.y1 * viewport.scale + viewport.y}px) scale(${k})`,
    group: `translate(${-rect.x1 * drawScale} ${-rect.y1 * drawScale}) scale(${drawScale})`,
  };
}

/** A wheel zoom draws again at the new scale once the wheel has rested this long. */
export const ZOOM_SETTLE_MS = 150;
