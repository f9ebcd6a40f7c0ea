// Extents of entities: the quadrant points of an arc count only when the sweep passes them.
import type { Bounds, VectorEntity } from './model';

const TAU = Math.PI * 2;
const mod2pi = (angle: number) => ((angle % TAU) + TAU) % TAU;

export const arcSweep = (startAngle: number, endAngle: number): number => mod2pi(endAngle - startAngle);
export const angleWithinSweep = (angle: number, startAngle: number, endAngle: number): boolean =>
  mod2pi(angle - startAngle) <= arcSweep(startAngle, endAngle);

function boundsOfPoints(xs: readonly number[], ys: readonly number[]): Bounds {
  return { minX: Math.min(...xs), minY: Math.min(...ys), maxX: Math.max(...xs), maxY: Math.max(...ys) };
}

export function entityBounds(entity: VectorEntity): Bounds | null {
  switch (entity.kind) {
    case 'line':
      return boundsOfPoints([entity.x1, entity.x2], [entity.y1, entity.y2]);
    case 'polyline': {
      if (entity.points.length === 0) return null;
      let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
      for (const p of entity.points) {
        if (p.x < minX) minX = p.x;
        if (p.x > maxX) maxX = p.x;
        if (p.y < minY) minY = p.y;
        if (p.y > maxY) maxY = p.y;
      }
      return { minX, minY, maxX, maxY };
    }
    case 'circle':
      return { minX: entity.cx - entity.r, minY: entity.cy - entity.r, maxX: entity.cx + entity.r, maxY: entity.cy + entity.r };
    case 'arc': {
      const { cx, cy, r, startAngle, endAngle } = entity;
      const xs = [cx + r * Math.cos(startAngle), cx + r * Math.cos(endAngle)];
      const ys = [cy + r * Math.sin(startAngle), cy + r * Math.sin(endAngle)];
      for (const quadrant of [0, Math.PI / 2, Math.PI, (3 * Math.PI) / 2]) {
        if (!angleWithinSweep(quadrant, startAngle, endAngle)) continue;
        xs.push(cx + r * Math.cos(quadrant));
        ys.push(cy + r * Math.sin(quadrant));
      }
      return boundsOfPoints(xs, ys);
    }
    case 'text':
      return { minX: entity.x, minY: entity.y, maxX: entity.x, maxY: entity.y };
    default:
      return null;
  }
}

export function unionBounds(a: Bounds | null, b: Bounds): Bounds {
  if (!a) return { ...b };
  return { minX: Math.min(a.minX, b.minX), minY: Math.min(a.minY, b.minY), maxX: Math.max(a.maxX, b.maxX), maxY: Math.max(a.maxY, b.maxY) };
}

export const boundsTouch = (a: Bounds, b: Bounds): boolean => a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
