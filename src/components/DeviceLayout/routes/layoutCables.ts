// Which cables and shared routes a plan shows under the two cable switches, and the path each
// cable is drawn along: its from pin, the bends of its route, its to pin.

import { isLocalCable } from '../../../project/cables/codes';
import type { LayoutRoute } from '../../../project/catalogue/stores';
import type { Connection, Device, XY } from '../../../project/records';
import type { CadDrawing, CadTypeSize } from '../cad/cadItems';
import { layoutPortPosition } from '../placement/layoutPortPosition';
import { hasOwnRoute, sameFloor } from './layoutLength';

export interface CableSwitches {
  local: boolean;
  betweenZones: boolean;
}

export interface DrawnCable {
  cable: Connection;
  from: Device;
  to: Device;
  local: boolean;
  /** Pin, the route's bends, pin. */
  path: XY[];
}

const placedOn = (device: Device | undefined, drawingId: string): device is Device =>
  !!device && device.layoutDrawingId === drawingId && Number.isFinite(device.layoutX) && Number.isFinite(device.layoutY);

const shownBy = (local: boolean, switches: CableSwitches) => (local ? switches.local : switches.betweenZones);

/** The path drawn for a cable: the bends of a route of more than two points between the current pins. */
export const cablePath = (route: readonly XY[] | null | undefined, p: XY, q: XY): XY[] => (hasOwnRoute(route) ? [p, ...route.slice(1, -1), q] : [p, q]);

export function drawnCables(
  connections: ReadonlyArray<Connection>,
  devicesById: ReadonlyMap<string, Device>,
  drawing: CadDrawing,
  switches: CableSwitches,
  typeOf: (device: Device) => CadTypeSize,
): DrawnCable[] {
  const out: DrawnCable[] = [];
  if (!switches.local && !switches.betweenZones) return out;
  for (const cable of connections) {
    const from = cable.fromDeviceId ? devicesById.get(cable.fromDeviceId) : undefined;
    const to = cable.toDeviceId ? devicesById.get(cable.toDeviceId) : undefined;
    if (!placedOn(from, drawing.id) || !placedOn(to, drawing.id) || !sameFloor(from, to)) continue;
    const local = isLocalCable(from.zone, to.zone, from.zoneId, to.zoneId);
    if (!shownBy(local, switches)) continue;
    const p = layoutPortPosition(from, cable.type, typeOf(from), drawing);
    const q = layoutPortPosition(to, cable.type, typeOf(to), drawing);
    if (!p || !q) continue;
    out.push({ cable, from, to, local, path: cablePath(cable.layoutRoute, p, q) });
  }
  return out;
}

/** Shared routes of the plan shown by the same rule on their two zone names. */
export function shownSharedRoutes<R extends Pick<LayoutRoute, 'drawingId' | 'fromZone' | 'toZone'>>(routes: ReadonlyArray<R>, drawingId: string, switches: CableSwitches): R[] {
  return routes.filter((r) => r.drawingId === drawingId && shownBy(r.fromZone !== '' && r.fromZone === r.toZone, switches));
}
