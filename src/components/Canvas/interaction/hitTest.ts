// What the pointer is on: the nearest enclosing element with a hit role, read from its data
// attributes; and, for click-to-connect, the port nearest to the pointer on screen.
import { PORT_PICK_PREFERENCE_PX, PORT_PICK_RADIUS_PX } from './constants';

export interface PortHit {
  kind: 'port';
  deviceId: string;
  portId: string;
  portType: string;
  occupied: boolean;
}

export type CanvasHit =
  | { kind: 'vertex-handle'; cableId: string; index: number }
  | { kind: 'resize-handle'; deviceId: string; axis: 'width' | 'height' | 'both' }
  | PortHit
  | { kind: 'device-body'; deviceId: string }
  | { kind: 'cable'; cableId: string; branchId: string | null }
  | { kind: 'background' };

const HIT_SELECTOR = '[data-role="vertex-handle"],[data-role="resize-handle"],[data-role="port"],[data-role="device-body"],[data-role="cable"],[data-role="cable-branch"]';

export function portHitOf(element: Element): PortHit | null {
  const data = (element as HTMLElement).dataset ?? {};
  if (!data.deviceId || !data.portId) return null;
  return { kind: 'port', deviceId: data.deviceId, portId: data.portId, portType: data.portType ?? 'any', occupied: data.occupied === 'true' };
}

export function hitOf(target: Element | null): CanvasHit {
  const element = target?.closest?.(HIT_SELECTOR);
  if (!element) return { kind: 'background' };
  const data = (element as HTMLElement).dataset;
  switch (data.role) {
    case 'vertex-handle':
      return { kind: 'vertex-handle', cableId: data.cableId ?? '', index: Number(data.index) };
    case 'resize-handle':
      return { kind: 'resize-handle', deviceId: data.deviceId ?? '', axis: data.axis === 'width' || data.axis === 'height' ? data.axis : 'both' };
    case 'port':
      return portHitOf(element) ?? { kind: 'background' };
    case 'device-body':
      return { kind: 'device-body', deviceId: data.deviceId ?? '' };
    case 'cable-branch':
      return { kind: 'cable', cableId: data.cableId ?? '', branchId: data.branchId ?? null };
    default:
      return { kind: 'cable', cableId: data.cableId ?? '', branchId: null };
  }
}

export interface ScreenPort<T> {
  port: T;
  /** The port's centre on screen. */
  x: number;
  y: number;
}

/**
 * The nearest port whose centre lies within the pick radius; the one under the pointer wins
 * instead when it is within the radius and at most half a pixel farther than the nearest.
 */
export function pickNearestPort<T>(ports: ReadonlyArray<ScreenPort<T>>, pointer: { x: number; y: number }, under: T | null): T | null {
  let nearest: ScreenPort<T> | null = null;
  let nearestDistance = Infinity;
  let underDistance = Infinity;
  for (const candidate of ports) {
    const distance = Math.hypot(candidate.x - pointer.x, candidate.y - pointer.y);
    if (candidate.port === under) underDistance = distance;
    if (distance < nearestDistance) {
      nearest = candidate;
      nearestDistance = distance;
    }
  }
  if (!nearest || nearestDistance > PORT_PICK_RADIUS_PX) return null;
  if (under !== null && underDistance <= PORT_PICK_RADIUS_PX && underDistance - nearestDistance <= PORT_PICK_PREFERENCE_PX) return under;
  return nearest.port;
}
