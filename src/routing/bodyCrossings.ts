// Whether a route passes through a device body. Running along a box's outline or ending on it (a
// port sits on the outline) is not passing through: only the inside counts.
import type { SceneIndex } from './scene';
import type { Point, Rect, RoutingCable } from './types';

/** True when the run from a to b enters the inside of the box; a slanted run counts by its bounds. */
export function runEntersBox(a: Point, b: Point, box: Rect): boolean {
  const x1 = Math.min(a.x, b.x);
  const x2 = Math.max(a.x, b.x);
  const y1 = Math.min(a.y, b.y);
  const y2 = Math.max(a.y, b.y);
  if (a.y === b.y) return box.y1 < a.y && a.y < box.y2 && Math.max(x1, box.x1) < Math.min(x2, box.x2);
  if (a.x === b.x) return box.x1 < a.x && a.x < box.x2 && Math.max(y1, box.y1) < Math.min(y2, box.y2);
  return x1 < box.x2 && box.x1 < x2 && y1 < box.y2 && box.y1 < y2;
}

/**
 * Cables whose automatic route passes through a device it does not connect to. Hand-drawn routes
 * are the user's; a cable whose port is gone starts in its device's middle, marked as broken, and
 * takes the plain L shape out of it.
 */
export function routesThroughOtherDevices(
  renders: ReadonlyArray<{ connection: RoutingCable; points: ReadonlyArray<Point>; fromMissingPortId: string | null; toMissingPortId: string | null }>,
  scene: SceneIndex,
): string[] {
  const crossing: string[] = [];
  for (const { connection, points, fromMissingPortId, toMissingPortId } of renders) {
    if (connection.manualPoints || fromMissingPortId !== null || toMissingPortId !== null) continue;
    const through = scene.boxes.some((box, k) => {
      const id = scene.obstacleDeviceIds[k];
      if (id === connection.fromDeviceId || id === connection.toDeviceId) return false;
      for (let i = 0; i + 1 < points.length; i++) if (runEntersBox(points[i], points[i + 1], box)) return true;
      return false;
    });
    if (through) crossing.push(connection.id);
  }
  return crossing;
}
