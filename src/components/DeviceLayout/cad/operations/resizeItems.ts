import { scaleItems } from './scaleItems';
import { groupBounds, type GeometryItem } from './types';

/** Scales the group so that its bounds take the given size; with the lock both sides take one factor. */
export function resizeItems(items: ReadonlyArray<GeometryItem>, width: number | undefined, height: number | undefined, lock: boolean): GeometryItem[] {
  const b = groupBounds(items);
  if (!b) return [];
  const w = b.maxX - b.minX;
  const h = b.maxY - b.minY;
  let fx = width !== undefined && w > 0 ? width / w : 1;
  let fy = height !== undefined && h > 0 ? height / h : 1;
  if (lock) {
    const f = width !== undefined ? fx : fy;
    fx = f;
    fy = f;
  }
  return scaleItems(items, fx, fy, { x: b.minX, y: b.minY });
}
