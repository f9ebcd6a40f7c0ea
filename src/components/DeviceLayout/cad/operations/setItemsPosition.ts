import { moveItems } from './moveItems';
import { groupBounds, type GeometryItem } from './types';

export type PositionAnchor = 'topLeft' | 'center';

/** Moves the group so that its bounds' top-left corner (or centre) lands on the given coordinates. */
export function setItemsPosition(items: ReadonlyArray<GeometryItem>, target: { x?: number; y?: number }, anchor: PositionAnchor): GeometryItem[] {
  const b = groupBounds(items);
  if (!b) return [];
  const ref = anchor === 'center' ? { x: (b.minX + b.maxX) / 2, y: (b.minY + b.maxY) / 2 } : { x: b.minX, y: b.minY };
  const dx = typeof target.x === 'number' && Number.isFinite(target.x) ? target.x - ref.x : 0;
  const dy = typeof target.y === 'number' && Number.isFinite(target.y) ? target.y - ref.y : 0;
  return moveItems(items, dx, dy);
}
