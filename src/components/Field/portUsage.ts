// Which cables use each port of a device, seen from that device: the role of its end on the cable
// and the ends at the other side. One pass over the project's cables.
import type { Port } from '../../library/types';
import { branchKey } from '../../project/cables/segments';
import type { Connection } from '../../project/records';

export type PortUseRole = 'source' | 'destination' | 'branch';

export interface RemoteEnd {
  deviceId: string;
  portId: string | null;
  /** The remote end is a branch end of the cable. */
  branch: boolean;
}

export interface PortUse {
  connectionId: string;
  code: string;
  role: PortUseRole;
  /** The branch's key, for a branch end only. */
  branchKey: string | null;
  remotes: RemoteEnd[];
}

export interface PortUsageRow {
  port: Port;
  uses: PortUse[];
  occupied: boolean;
}

export interface DevicePortUsage {
  rows: PortUsageRow[];
  /** Ports some cable still names that the device's type no longer has. */
  missing: Array<{ portId: string; uses: PortUse[] }>;
}

interface End {
  deviceId: string | null;
  portId: string | null;
  branchKey: string | null;
}

function endsOf(connection: Connection): End[] {
  const ends: End[] = [
    { deviceId: connection.fromDeviceId, portId: connection.fromPortId, branchKey: null },
    { deviceId: connection.toDeviceId, portId: connection.toPortId, branchKey: null },
  ];
  const branches = Array.isArray(connection.toEndpoints) ? connection.toEndpoints : [];
  for (const b of branches) if (b && typeof b === 'object') ends.push({ deviceId: b.deviceId, portId: b.portId, branchKey: branchKey(b) });
  return ends;
}

const named = (text: unknown): text is string => typeof text === 'string' && text !== '';

export function devicePortUsage(deviceId: string, ports: ReadonlyArray<Port>, connections: ReadonlyArray<Connection>): DevicePortUsage {
  const usesByPort = new Map<string, PortUse[]>();
  for (const connection of connections) {
    const ends = endsOf(connection);
    ends.forEach((end, index) => {
      if (end.deviceId !== deviceId || !named(end.portId)) return;
      const role: PortUseRole = index === 0 ? 'source' : index === 1 ? 'destination' : 'branch';
      const remotes: RemoteEnd[] =
        role === 'source'
          ? ends.slice(1).flatMap((other, i) => (named(other.deviceId) ? [{ deviceId: other.deviceId, portId: other.portId, branch: i >= 1 }] : []))
          : named(ends[0].deviceId)
            ? [{ deviceId: ends[0].deviceId, portId: ends[0].portId, branch: false }]
            : [];
      const use: PortUse = { connectionId: connection.id, code: typeof connection.code === 'string' ? connection.code : '', role, branchKey: end.branchKey, remotes };
      const list = usesByPort.get(end.portId);
      if (list) list.push(use);
      else usesByPort.set(end.portId, [use]);
    });
  }
  const known = new Set(ports.map((p) => p.id));
  const rows = ports.map((port) => {
    const uses = usesByPort.get(port.id) ?? [];
    return { port, uses, occupied: uses.length > 0 };
  });
  const missing = [...usesByPort].filter(([portId]) => !known.has(portId)).map(([portId, uses]) => ({ portId, uses }));
  return { rows, missing };
}
