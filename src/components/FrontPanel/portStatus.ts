// Who sits at the other end of a switch port and what colour the port shows: free, occupied,
// powering its peer over PoE, or linking to another switch. The DXF of the switch panels reads
// the same rule, so the drawing and the screen never disagree.
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { arePortTypesCompatible } from '../../library/portTypes';
import type { Port } from '../../library/types';
import { cableUsesPort, connectionEndpoints } from '../../project/portUse';
import type { Connection, Device } from '../../project/records';

export const PORT_STATUSES = ['free', 'occupied', 'poe', 'uplink'] as const;
export type PortStatus = (typeof PORT_STATUSES)[number];

export const isPortStatus = (value: unknown): value is PortStatus => (PORT_STATUSES as readonly unknown[]).includes(value);

/** A port as the device stores it, with the status a user forced on it. */
export type StatusPort = Port & { statusOverride?: string | null };

export interface PortPeer {
  device: Device;
  port: Port;
  cable: Connection;
}

export const isSwitchDevice = (device: Device): boolean => getEffectiveDeviceTypeCached(device).isSwitch === true;

export function getNetworkDevices(devices: ReadonlyArray<Device>): Device[] {
  return devices.filter(isSwitchDevice);
}

/** The first cable at a port, by its origin, destination or a branch end. */
export function cableAtPort(connections: ReadonlyArray<Connection>, deviceId: string, portId: string): Connection | null {
  return connections.find((cable) => cableUsesPort(cable, deviceId, portId)) ?? null;
}

export function portPeer(device: Device, port: Pick<Port, 'id'>, connections: ReadonlyArray<Connection>, devices: ReadonlyArray<Device>): PortPeer | null {
  const cable = cableAtPort(connections, device.id, port.id);
  if (!cable) return null;
  let peerDeviceId: string | null = null;
  let peerPortId: string | null = null;
  if (cable.fromDeviceId === device.id && cable.fromPortId === port.id) [peerDeviceId, peerPortId] = [cable.toDeviceId, cable.toPortId];
  else if (cable.toDeviceId === device.id && cable.toPortId === port.id) [peerDeviceId, peerPortId] = [cable.fromDeviceId, cable.fromPortId];
  if (!peerDeviceId || !peerPortId) return null;
  const peerDevice = devices.find((d) => d.id === peerDeviceId);
  if (!peerDevice) return null;
  const peerPort = getEffectiveDeviceTypeCached(peerDevice).ports.find((p) => p.id === peerPortId);
  return peerPort ? { device: peerDevice, port: peerPort, cable } : null;
}

/** A port supplies power when it says so, or says nothing on a switch that has a PoE budget. */
function suppliesPower(device: Device, port: Port): boolean {
  if (port.poeDirection === 'out') return true;
  if (port.poeDirection) return false;
  const watts = getEffectiveDeviceTypeCached(device).poeSupplyWatts;
  return typeof watts === 'number' && watts > 0;
}

export function portStatus(device: Device, port: StatusPort, connections: ReadonlyArray<Connection>, devices: ReadonlyArray<Device>): PortStatus {
  const peer = portPeer(device, port, connections, devices);
  if (!peer) return 'free';
  if (isPortStatus(port.statusOverride)) return port.statusOverride;
  if (isSwitchDevice(device) && isSwitchDevice(peer.device)) return 'uplink';
  if (port.type === 'lan' && suppliesPower(device, port)) return 'poe';
  return 'occupied';
}

function usedPortIds(deviceId: string, connections: ReadonlyArray<Connection>): Set<string> {
  const used = new Set<string>();
  for (const cable of connections) for (const end of connectionEndpoints(cable)) if (end.deviceId === deviceId && end.portId) used.add(end.portId);
  return used;
}

export function freeLanPorts(device: Device, connections: ReadonlyArray<Connection>): Port[] {
  const used = usedPortIds(device.id, connections);
  return getEffectiveDeviceTypeCached(device).ports.filter((p) => !used.has(p.id) && arePortTypesCompatible(p.type, 'lan'));
}

export function devicesWithFreeLanPorts(devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>): Device[] {
  return devices.filter((d) => !isSwitchDevice(d) && freeLanPorts(d, connections).length > 0);
}

export function cascadeLinks(device: Device, devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>): Array<{ device: Device; links: number }> {
  const counts = new Map<string, { device: Device; links: number }>();
  for (const port of getEffectiveDeviceTypeCached(device).ports) {
    const peer = portPeer(device, port, connections, devices);
    if (!peer || peer.device.id === device.id || !isSwitchDevice(peer.device)) continue;
    const entry = counts.get(peer.device.id) ?? { device: peer.device, links: 0 };
    entry.links += 1;
    counts.set(peer.device.id, entry);
  }
  return [...counts.values()];
}
