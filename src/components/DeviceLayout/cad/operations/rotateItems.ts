import { boxCentre, normalizeRotation, rotatePoint, type XY } from '../geometry';
import type { GeometryItem } from './types';

/** Points turn one by one about the pivot; a box keeps its size, its centre turns and its rotation adds up. */
export function rotateItems(items: ReadonlyArray<GeometryItem>, angle: number, pivot: XY): GeometryItem[] {
  return items.map(({ id, geometry: g }) => {
    if (g.kind === 'points') return { id, geometry: { ...g, points: g.points.map((p) => rotatePoint(p, pivot, angle)) } };
    const c = rotatePoint(boxCentre(g), pivot, angle);
    return { id, geometry: { ...g, x: c.x - g.width / 2, y: c.y - g.height / 2, rotation: normalizeRotation(g.rotation + angle) } };
  });
}
