import type { AlignMode } from '../../../../utils/boxAlignment';
import { geometryBounds } from '../geometry';
import { translateGeometry } from './moveItems';
import type { GeometryItem } from './types';

/** Moves each item as a whole so that its bounds meet the target edge or centre; fewer than two stay. */
export function alignItems(items: ReadonlyArray<GeometryItem>, mode: AlignMode): GeometryItem[] {
  if (items.length < 2) return [...items];
  const bounds = items.map((i) => geometryBounds(i.geometry));
  const cx = bounds.map((b) => (b.minX + b.maxX) / 2);
  const cy = bounds.map((b) => (b.minY + b.maxY) / 2);
  const mean = (v: number[]) => v.reduce((a, b) => a + b, 0) / v.length;
  const target = {
    left: Math.min(...bounds.map((b) => b.minX)),
    right: Math.max(...bounds.map((b) => b.maxX)),
    top: Math.min(...bounds.map((b) => b.minY)),
    bottom: Math.max(...bounds.map((b) => b.maxY)),
    centerX: mean(cx),
    centerY: mean(cy),
  }[mode];
  if (target === undefined) return [...items];
  return items.map((item, i) => {
    const b = bounds[i];
    const dx = mode === 'left' ? target - b.minX : mode === 'right' ? target - b.maxX : mode === 'centerX' ? target - cx[i] : 0;
    const dy = mode === 'top' ? target - b.minY : mode === 'bottom' ? target - b.maxY : mode === 'centerY' ? target - cy[i] : 0;
    return { id: item.id, geometry: translateGeometry(item.geometry, dx, dy) };
  });
}
