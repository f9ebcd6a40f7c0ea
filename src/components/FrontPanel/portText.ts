// The texts around a port of the I/O Mapping panel: the short label beside it in each label
// mode, its tooltip, and the zone groups the lists of switches and devices are shown in.
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import type { Port } from '../../library/types';
import { peerPoeDrawWatts } from '../../project/power/poeAnalysis';
import type { Connection, Device } from '../../project/records';
import { deviceZoneKey, NO_ZONE, zoneDisplayWithFloor, type FloorRecord, type ZoneRecord } from '../../project/zones';
import type { PortPeer, PortStatus } from './portStatus';
import { portStatusLabel } from './portStatusColors';
import type { PortLabelMode } from './viewState';

const MAX_LABEL = 14;

export const shortLabel = (text: string): string => ([...text].length > MAX_LABEL ? `${[...text].slice(0, MAX_LABEL - 1).join('')}…` : text);

/** A device's unique code, else its type's part number. */
export function deviceCode(device: Device): string {
  const code = typeof device.uniqueCode === 'string' ? device.uniqueCode.trim() : '';
  return code || getEffectiveDeviceTypeCached(device).partNumber || '';
}

export function portSideLabel(mode: PortLabelMode, peer: PortPeer | null, connections: ReadonlyArray<Connection>): string {
  if (!peer) return '';
  switch (mode) {
    case 'name':
      return shortLabel(peer.device.label ?? '');
    case 'code':
      return shortLabel(deviceCode(peer.device));
    case 'cable':
      return shortLabel(peer.cable.code ?? '');
    case 'poe': {
      const watts = peerPoeDrawWatts(getEffectiveDeviceTypeCached(peer.device), peer.port, peer.device.id, connections);
      return watts > 0 ? `${Math.round(watts * 100) / 100}W` : '';
    }
  }
}

export function portTooltip(port: Port, status: PortStatus, peer: PortPeer | null): string {
  const extras = [port.speed, port.poeClass].filter((v): v is string => typeof v === 'string' && v !== '');
  let text = String(port.label ?? '');
  if (extras.length > 0) text += ` (${extras.join(' ')})`;
  if (peer) {
    const code = deviceCode(peer.device);
    return `${text} → ${peer.device.label}${code ? ` (${code})` : ''} · ${peer.port.label}`;
  }
  return `${text} · ${portStatusLabel(status)}`;
}

export interface ZoneGroup {
  key: string;
  label: string;
  devices: Device[];
}

/** Devices by home zone: groups sorted by key, those without zone last, `firstKey` first. */
export function groupByZone(devices: ReadonlyArray<Device>, zones: ReadonlyArray<ZoneRecord>, floors: ReadonlyArray<FloorRecord>, firstKey: string | null = null): ZoneGroup[] {
  const groups = new Map<string, ZoneGroup>();
  for (const device of devices) {
    const key = deviceZoneKey(device);
    const group = groups.get(key) ?? { key, label: key === NO_ZONE ? NO_ZONE : zoneDisplayWithFloor(device, zones, floors), devices: [] };
    group.devices.push(device);
    groups.set(key, group);
  }
  const rank = (key: string) => (key === firstKey ? 0 : key === NO_ZONE ? 2 : 1);
  return [...groups.values()].sort((a, b) => rank(a.key) - rank(b.key) || a.key.localeCompare(b.key));
}
