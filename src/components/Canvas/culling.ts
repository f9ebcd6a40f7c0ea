// Drawing only what lies near the visible area of a large schematic. The cull rectangle moves in
// half-view tiles, so the culled lists are recomputed only when the view crosses a tile boundary.
import { growRect } from '../../routing/geometry';
import type { CableRender, Rect } from '../../routing/types';
import { boundsTouch, routeBounds } from '../../routing/crossings';
import { screenToWorldRect, unionRects, type Viewport } from './viewport';

export const CULL_FROM_DEVICES = 60;
const DEVICE_MARGIN = 90;
const CABLE_MARGIN = 24;

/** The visible world rectangle grown by half its size on each side, snapped outward to tiles. */
export function cullRect(viewport: Viewport, width: number, height: number): Rect {
  const visible = screenToWorldRect(viewport, width, height);
  // The view's size from the canvas alone: a difference of its bounds would vary in its last bits
  // as the view moves, and with it every tile edge and the key.
  const w = width / viewport.scale;
  const h = height / viewport.scale;
  const grown = { x1: visible.x1 - w / 2, y1: visible.y1 - h / 2, x2: visible.x2 + w / 2, y2: visible.y2 + h / 2 };
  const tileW = Math.max(1, w / 2);
  const tileH = Math.max(1, h / 2);
  return {
    x1: Math.floor(grown.x1 / tileW) * tileW,
    y1: Math.floor(grown.y1 / tileH) * tileH,
    x2: Math.ceil(grown.x2 / tileW) * tileW,
    y2: Math.ceil(grown.y2 / tileH) * tileH,
  };
}

export const cullKey = (rect: Rect | null): string => (rect ? `${rect.x1},${rect.y1},${rect.x2},${rect.y2}` : 'none');

/** The cull rectangle of a key; null for "none". */
export function rectOfCullKey(key: string): Rect | null {
  if (key === 'none') return null;
  const [x1, y1, x2, y2] = key.split(',').map(Number);
  return { x1, y1, x2, y2 };
}

/** The cull rectangle's key for a measured canvas, whatever the number of devices; "none" unmeasured. */
export function frameKeyFor(viewport: Viewport, size: { width: number; height: number } | null): string {
  if (!size || size.width <= 0 || size.height <= 0) return 'none';
  return cullKey(cullRect(viewport, size.width, size.height));
}

/** Culling applies from 60 visible devices on, once the canvas has been measured. */
export function cullKeyFor(viewport: Viewport, size: { width: number; height: number } | null, visibleDeviceCount: number): string {
  return visibleDeviceCount < CULL_FROM_DEVICES ? 'none' : frameKeyFor(viewport, size);
}

const renderBoundsCache = new WeakMap<object, Rect | null>();

/** The bounding box of a render's route and branch routes, computed once per render object. */
export function renderBounds(render: CableRender): Rect | null {
  if (renderBoundsCache.has(render)) return renderBoundsCache.get(render) ?? null;
  const bounds = unionRects([routeBounds(render.points), ...render.extraPaths.map((branch) => routeBounds(branch.points))]);
  renderBoundsCache.set(render, bounds);
  return bounds;
}

/** The devices to draw: those near the cull rectangle, plus those that must always be drawn. */
export function cullDevices<D extends { id: string }>(devices: ReadonlyArray<D>, boxOf: (device: D) => Rect, rect: Rect | null, always: ReadonlySet<string>): ReadonlyArray<D> {
  if (!rect) return devices;
  return devices.filter((device) => always.has(device.id) || boundsTouch(growRect(boxOf(device), DEVICE_MARGIN), rect));
}

export function cullCables<R extends CableRender>(renders: ReadonlyArray<R>, rect: Rect | null, always: ReadonlySet<string>): ReadonlyArray<R> {
  if (!rect) return renders;
  return renders.filter((render) => {
    if (always.has(render.connection.id)) return true;
    const bounds = renderBounds(render);
    return !!bounds && boundsTouch(growRect(bounds, CABLE_MARGIN), rect);
  });
}
