import { geometryBounds } from '../geometry';
import { translateGeometry } from './moveItems';
import type { GeometryItem } from './types';

/** Lays the items out from the first one's near edge with equal gaps; fewer than three stay. */
export function distributeItems(items: ReadonlyArray<GeometryItem>, axis: 'x' | 'y'): GeometryItem[] {
  if (items.length < 3) return [...items];
  const entries = items.map((item, index) => {
    const b = geometryBounds(item.geometry);
    const [lo, hi] = axis === 'x' ? [b.minX, b.maxX] : [b.minY, b.maxY];
    return { item, index, lo, hi, centre: (lo + hi) / 2 };
  });
  const sorted = [...entries].sort((a, b) => a.centre - b.centre);
  const sizes = sorted.reduce((s, e) => s + (e.hi - e.lo), 0);
  const gap = (sorted[sorted.length - 1].hi - sorted[0].lo - sizes) / (sorted.length - 1);
  const out: GeometryItem[] = new Array(items.length);
  let cursor = sorted[0].lo;
  for (const e of sorted) {
    const d = cursor - e.lo;
    out[e.index] = { id: e.item.id, geometry: translateGeometry(e.item.geometry, axis === 'x' ? d : 0, axis === 'y' ? d : 0) };
    cursor += e.hi - e.lo + gap;
  }
  return out;
}
