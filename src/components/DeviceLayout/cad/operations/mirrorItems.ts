import { boxCentre, normalizeRotation, rectCentre } from '../geometry';
import { groupBounds, type GeometryItem } from './types';

export type MirrorAxis = 'horizontal' | 'vertical';

/** Mirrors about the group's bounds' centre; a box's centre is mapped, its rotation negated and its flag toggled. */
export function mirrorItems(items: ReadonlyArray<GeometryItem>, axis: MirrorAxis): GeometryItem[] {
  const bounds = groupBounds(items);
  if (!bounds) return [];
  const c = rectCentre(bounds);
  const map = (p: { x: number; y: number }) => (axis === 'horizontal' ? { x: 2 * c.x - p.x, y: p.y } : { x: p.x, y: 2 * c.y - p.y });
  return items.map(({ id, geometry: g }) => {
    if (g.kind === 'points') return { id, geometry: { ...g, points: g.points.map(map) } };
    const m = map(boxCentre(g));
    return {
      id,
      geometry: {
        ...g,
        x: m.x - g.width / 2,
        y: m.y - g.height / 2,
        rotation: normalizeRotation(-g.rotation),
        mirrorX: axis === 'horizontal' ? !g.mirrorX : g.mirrorX,
        mirrorY: axis === 'vertical' ? !g.mirrorY : g.mirrorY,
      },
    };
  });
}
