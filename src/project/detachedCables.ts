// Memory of cables taken off a port, so that connecting that port again can bring the same cable
// (id, code, work data) back instead of making a new one.

import { resultingPortType } from '../library/portTypes';
import { isPortOccupied } from './portUse';
import type { Connection, DetachedCable } from './records';

export const MAX_DETACHED_CABLES = 30;

export function rememberDetachedCable(list: ReadonlyArray<DetachedCable>, record: DetachedCable): DetachedCable[] {
  const cable = record?.connection;
  if (!cable || typeof cable.id !== 'string' || cable.id === '') return list as DetachedCable[];
  if (Array.isArray(cable.toEndpoints) && cable.toEndpoints.length > 0) return list as DetachedCable[];
  return [record, ...list.filter((r) => r.connection.id !== cable.id)].slice(0, MAX_DETACHED_CABLES);
}

export function detachCable(
  list: ReadonlyArray<DetachedCable>,
  connections: ReadonlyArray<Connection>,
  id: string,
  keep: { deviceId: string; portId: string } | null | undefined,
): DetachedCable[] {
  if (!keep || typeof keep.deviceId !== 'string' || typeof keep.portId !== 'string') return list as DetachedCable[];
  const cable = connections.find((c) => c.id === id);
  if (!cable) return list as DetachedCable[];
  return rememberDetachedCable(list, { deviceId: keep.deviceId, portId: keep.portId, connection: cable });
}

export function forgetDetachedCable(list: ReadonlyArray<DetachedCable>, cable: Pick<Connection, 'id'>): DetachedCable[] {
  const out = list.filter((r) => r.connection.id !== cable.id);
  return out.length === list.length ? (list as DetachedCable[]) : out;
}

export function pruneDetachedCables(list: ReadonlyArray<DetachedCable>, connections: ReadonlyArray<Connection>): DetachedCable[] {
  if (!Array.isArray(list) || list.length === 0) return list as DetachedCable[];
  const out = list.filter((r) => !isPortOccupied(connections, r.deviceId, r.portId));
  return out.length === list.length ? (list as DetachedCable[]) : out;
}

export interface PortRef {
  deviceId: string;
  portId: string;
  type: string;
}

export type ReattachPlan =
  | null
  | { refused: 'duplicate-code'; record: DetachedCable; code: string }
  | { record: DetachedCable; connection: Connection };

export function planDetachedCableReattach(list: ReadonlyArray<DetachedCable>, connections: ReadonlyArray<Connection>, portA: PortRef, portB: PortRef): ReattachPlan {
  const same = (r: { deviceId: string; portId: string }, p: PortRef) => r.deviceId === p.deviceId && r.portId === p.portId;
  for (const record of list) {
    const cable = record.connection;
    if (connections.some((c) => c.id === cable.id)) continue;
    const atFrom = cable.fromDeviceId === record.deviceId && cable.fromPortId === record.portId;
    const atTo = cable.toDeviceId === record.deviceId && cable.toPortId === record.portId;
    if (!atFrom && !atTo) continue;
    let own: PortRef;
    let other: PortRef;
    if (same(record, portA)) [own, other] = [portA, portB];
    else if (same(record, portB)) [own, other] = [portB, portA];
    else continue;
    if (same(own, other)) continue;
    if (isPortOccupied(connections, own.deviceId, own.portId) || isPortOccupied(connections, other.deviceId, other.portId)) continue;
    if (cable.code && connections.some((c) => c.code === cable.code)) return { refused: 'duplicate-code', record, code: cable.code };
    const otherEnd = atFrom ? { deviceId: cable.toDeviceId, portId: cable.toPortId } : { deviceId: cable.fromDeviceId, portId: cable.fromPortId };
    if (otherEnd.deviceId === other.deviceId && otherEnd.portId === other.portId) return { record, connection: cable };
    const { manualPointsByZone: _routes, ...rest } = cable;
    const moved: Connection = {
      ...rest,
      ...(atFrom ? { toDeviceId: other.deviceId, toPortId: other.portId } : { fromDeviceId: other.deviceId, fromPortId: other.portId }),
      type: resultingPortType(own.type, other.type),
      manualPoints: null,
      layoutRoute: null,
    };
    return { record, connection: moved };
  }
  return null;
}
