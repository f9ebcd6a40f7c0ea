// What a technician may offer as a cable's new destination: any device but the cable's origin, and
// on it the ports that suit the cable's signal and that no other cable holds.
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { arePortTypesCompatible } from '../../library/portTypes';
import { occupiedPortKeys, portKey } from '../../project/portUse';
import type { Connection, Device } from '../../project/records';
import { portDisplayNames } from '../../project/zones';

export interface PortChoice {
  portId: string;
  label: string;
}

export function repatchDeviceChoices(devices: readonly Device[], cable: Pick<Connection, 'fromDeviceId'>): Device[] {
  return devices.filter((d) => d.id !== cable.fromDeviceId);
}

/** Ports of the device's type in their usual order, free ones and the cable's own destination. */
export function repatchPortChoices(device: Device, cable: Connection, connections: readonly Connection[]): PortChoice[] {
  const used = occupiedPortKeys(connections);
  const signal = typeof cable.type === 'string' ? cable.type : '';
  const isCurrentEnd = (portId: string) => device.id === cable.toDeviceId && portId === cable.toPortId;
  return portDisplayNames(getEffectiveDeviceTypeCached(device).ports)
    .filter((entry) => arePortTypesCompatible(String(entry.port.type), signal))
    .filter((entry) => isCurrentEnd(entry.id) || !used.has(portKey(device.id, entry.id)))
    .map((entry) => ({ portId: entry.id, label: entry.display }));
}
