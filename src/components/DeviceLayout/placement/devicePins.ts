// The signal types whose cables reach a device: one cable pin each on the plan.

import type { Connection } from '../../../project/records';

export function deviceSignalTypes(deviceId: string, connections: ReadonlyArray<Connection>): string[] {
  const types = new Set<string>();
  for (const c of connections) {
    const ends = [c.fromDeviceId, c.toDeviceId, ...(c.toEndpoints ?? []).map((b) => b?.deviceId)];
    if (c.type && ends.includes(deviceId)) types.add(c.type);
  }
  return [...types].sort();
}
