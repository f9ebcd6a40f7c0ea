// The navigator's map: the shown devices and the visible area scaled into a 200 × 130 map.
import type { Rect } from '../../routing/types';
import { unionRects } from './viewport';

export const MAP_WIDTH = 200;
export const MAP_HEIGHT = 130;
const MARGIN = 6;
const CONTENT_WIDTH = MAP_WIDTH - 2 * MARGIN;
const CONTENT_HEIGHT = MAP_HEIGHT - 2 * MARGIN;
const MIN_RECT = 0.8;

export interface MinimapTransform {
  k: number;
  toMap(p: { x: number; y: number }): { x: number; y: number };
  toWorld(p: { x: number; y: number }): { x: number; y: number };
}

/** The map scale over the union of the content and the visible area, the union centred in the map. */
export function minimapTransform(content: ReadonlyArray<Rect>, visible: Rect): MinimapTransform {
  const union = unionRects([...content, visible]) as Rect;
  const w = Math.max(1, union.x2 - union.x1);
  const h = Math.max(1, union.y2 - union.y1);
  const k = Math.min(CONTENT_WIDTH / w, CONTENT_HEIGHT / h);
  const ox = MARGIN + (CONTENT_WIDTH - w * k) / 2 - union.x1 * k;
  const oy = MARGIN + (CONTENT_HEIGHT - h * k) / 2 - union.y1 * k;
  return {
    k,
    toMap: (p) => ({ x: p.x * k + ox, y: p.y * k + oy }),
    toWorld: (p) => ({ x: (p.x - ox) / k, y: (p.y - oy) / k }),
  };
}

/** One path of map rectangles, each at least 0.8 map units wide and high. */
export function mapRectsPath(rects: ReadonlyArray<Rect>, t: MinimapTransform, grow = 0): string {
  const parts: string[] = [];
  for (const r of rects) {
    const a = t.toMap({ x: r.x1, y: r.y1 });
    const w = Math.max(MIN_RECT, (r.x2 - r.x1) * t.k) + 2 * grow;
    const h = Math.max(MIN_RECT, (r.y2 - r.y1) * t.k) + 2 * grow;
    parts.push(`M${a.x - grow} ${a.y - grow}h${w}v${h}h${-w}z`);
  }
  return parts.join('');
}

export const MINIMAP_HIDDEN_KEY = 'quorl-minimap-hidden';

/** Shown unless stored as "1"; unreadable storage shows it. */
export function readMinimapHidden(): boolean {
  try {
    return localStorage.getItem(MINIMAP_HIDDEN_KEY) === '1';
  } catch {
    return false;
  }
}

export function storeMinimapHidden(hidden: boolean): void {
  try {
    localStorage.setItem(MINIMAP_HIDDEN_KEY, hidden ? '1' : '0');
  } catch {
    // The choice holds for this canvas.
  }
}

/** The navigator needs a canvas at least 480 pixels wide. */
export const MINIMAP_MIN_CANVAS_WIDTH = 480;
