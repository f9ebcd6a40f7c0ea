// Editing a polyline's vertices by double clicks: a click on the line inserts the point after the
// nearest segment, a click on a vertex removes it while more than two points remain.
import type { XY } from '../../../project/records';

export function distanceToSegment(p: XY, a: XY, b: XY): number {
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const lengthSquared = dx * dx + dy * dy;
  const t = lengthSquared === 0 ? 0 : Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared));
  return Math.hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

/** The path with the point inserted after its nearest segment (the first of equal distances). */
export function insertVertex(path: readonly XY[], point: XY): XY[] {
  if (path.length < 2) return [...path, point];
  let best = 0;
  let bestDistance = Infinity;
  for (let i = 0; i + 1 < path.length; i += 1) {
    const d = distanceToSegment(point, path[i], path[i + 1]);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return [...path.slice(0, best + 1), point, ...path.slice(best + 1)];
}

/** The path without the vertex, or the path as it is when only two points remain. */
export const removeVertex = (path: readonly XY[], index: number): XY[] => (path.length > 2 && index >= 0 && index < path.length ? path.filter((_, i) => i !== index) : [...path]);

export const moveVertex = (path: readonly XY[], index: number, point: XY): XY[] => path.map((p, i) => (i === index ? point : p));
