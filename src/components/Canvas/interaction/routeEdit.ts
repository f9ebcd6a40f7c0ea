// Editing a manual cable route by double click: a vertex removed, or a point inserted on the
// nearest run; and the zone whose own route a view's edit is stored under.
import type { Connection, Device } from '../../../project/records';
import type { Point } from '../../../routing/types';
import { guestZoneKey } from './dragMath';
import type { CanvasHit } from './hitTest';

function distanceToSegment(p: Point, a: Point, b: Point): number {
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const lengthSquared = dx * dx + dy * dy;
  const t = lengthSquared === 0 ? 0 : Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared));
  return Math.hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

/** The edited route, or null when the double click changes nothing. */
export function routeEdit(points: ReadonlyArray<Point>, hit: CanvasHit, cableId: string, pointer: Point): Point[] | null {
  if (hit.kind === 'vertex-handle' && hit.cableId === cableId) {
    if (points.length <= 2 || hit.index <= 0 || hit.index >= points.length - 1) return null;
    return points.filter((_, i) => i !== hit.index);
  }
  if (hit.kind === 'cable' && hit.cableId === cableId && points.length >= 2) {
    let best = 0;
    let bestDistance = Infinity;
    for (let i = 0; i < points.length - 1; i += 1) {
      const d = distanceToSegment(pointer, points[i], points[i + 1]);
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    return [...points.slice(0, best + 1), pointer, ...points.slice(best + 1)];
  }
  return null;
}

export const deviceHasZonePosition = (device: Device, zone: string): boolean => !!device.extraPositions && Object.prototype.hasOwnProperty.call(device.extraPositions, zone);

/** Per-zone routes: the single filtered zone when an end device is a guest there with its own position. */
export function manualRouteZone(cableId: string, project: { devices: ReadonlyArray<Device>; connections: ReadonlyArray<Connection> }, filter: ReadonlyArray<string>): string | null {
  if (filter.length !== 1) return null;
  const cable = project.connections.find((c) => c.id === cableId);
  if (!cable) return null;
  const ends = [cable.fromDeviceId, cable.toDeviceId].map((id) => project.devices.find((d) => d.id === id)).filter((d): d is Device => !!d);
  return ends.some((d) => guestZoneKey(d, filter) !== null && deviceHasZonePosition(d, filter[0])) ? filter[0] : null;
}
