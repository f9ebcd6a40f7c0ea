// Which cable ends use which port: a port carries at most one cable end in the whole project.

import type { Connection } from './records';

export interface CableEnd {
  field: string;
  deviceId: string | null;
  portId: string | null;
}

/** The ends of a cable in order: from, to, then each branch end. */
export function connectionEndpoints(cable: Connection): CableEnd[] {
  const ends: CableEnd[] = [
    { field: 'fromPortId', deviceId: cable.fromDeviceId, portId: cable.fromPortId },
    { field: 'toPortId', deviceId: cable.toDeviceId, portId: cable.toPortId },
  ];
  const branches = Array.isArray(cable.toEndpoints) ? cable.toEndpoints : [];
  branches.forEach((b, i) => {
    if (b && typeof b === 'object') ends.push({ field: `toEndpoints[${i}]`, deviceId: b.deviceId, portId: b.portId });
  });
  return ends;
}

export function cableUsesPort(cable: Connection, deviceId: string, portId: string): boolean {
  if (cable.fromDeviceId === deviceId && cable.fromPortId === portId) return true;
  if (cable.toDeviceId === deviceId && cable.toPortId === portId) return true;
  const branches = cable.toEndpoints;
  if (Array.isArray(branches)) {
    for (const b of branches) if (b && b.deviceId === deviceId && b.portId === portId) return true;
  }
  return false;
}

export function isPortOccupied(connections: ReadonlyArray<Connection>, deviceId: unknown, portId: unknown): boolean {
  if (typeof deviceId !== 'string' || typeof portId !== 'string') return false;
  for (const cable of connections) if (cableUsesPort(cable, deviceId, portId)) return true;
  return false;
}

export function isPortConnectionSource(connections: ReadonlyArray<Connection>, deviceId: string, portId: string): boolean {
  return connections.some((c) => c.fromDeviceId === deviceId && c.fromPortId === portId);
}

/** The set of "device\u0000port" keys in use, for checks that test many ports at once. */
export function occupiedPortKeys(connections: ReadonlyArray<Connection>): Set<string> {
  const keys = new Set<string>();
  for (const cable of connections) {
    for (const end of connectionEndpoints(cable)) {
      if (typeof end.deviceId === 'string' && typeof end.portId === 'string') keys.add(portKey(end.deviceId, end.portId));
    }
  }
  return keys;
}

export const portKey = (deviceId: string, portId: string): string => `${deviceId}\u0000${portId}`;
