import { boxCentre, type XY } from '../geometry';
import { groupBounds, type GeometryItem } from './types';

const nearMultipleOf90 = (r: number) => Math.abs(r / 90 - Math.round(r / 90)) * 90 < 1e-9;

/**
 * Scales about the anchor (the group bounds' top-left by default). A box at a quarter turn swaps
 * the factors between its sides; at any other angle both sides take their mean.
 */
export function scaleItems(items: ReadonlyArray<GeometryItem>, sx: number, sy: number, anchor?: XY): GeometryItem[] {
  const b = groupBounds(items);
  if (!b) return [];
  const o = anchor ?? { x: b.minX, y: b.minY };
  const scale = (p: XY) => ({ x: o.x + (p.x - o.x) * sx, y: o.y + (p.y - o.y) * sy });
  return items.map(({ id, geometry: g }) => {
    if (g.kind === 'points') return { id, geometry: { ...g, points: g.points.map(scale) } };
    const c = scale(boxCentre(g));
    let fw = (sx + sy) / 2;
    let fh = fw;
    if (nearMultipleOf90(g.rotation)) {
      const quarter = Math.round(g.rotation / 90) % 2 !== 0;
      fw = quarter ? sy : sx;
      fh = quarter ? sx : sy;
    }
    const width = g.width * fw;
    const height = g.height * fh;
    return { id, geometry: { ...g, x: c.x - width / 2, y: c.y - height / 2, width, height } };
  });
}
