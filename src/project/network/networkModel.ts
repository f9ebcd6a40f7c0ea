// The project's network as one index: interfaces by device, addresses and MACs to interfaces,
// and each interface's link through its port's cable to a peer and that peer's switch port.
import { getEffectiveDeviceTypeCached, type EffectiveDeviceType } from '../../library/deviceTypes';
import type { Port } from '../../library/types';
import { translate } from '../../i18n';
import type { Vlan } from '../catalogue/stores';
import { portKey } from '../portUse';
import type { Connection, Device, NetworkInterface, Subnet, SwitchPort } from '../records';
import { formatIpv4, normalizeMacAddress, parseCidr, parseIpv4, type Cidr } from './ipv4';
import { buildPortUseIndex, resolvePortLink, type PortLink, type PortUseIndex } from './portLinks';

export type InterfaceLink =
  | { kind: 'no-port' }
  | { kind: 'missing-port' }
  | Exclude<PortLink, { kind: 'linked' }>
  | (Extract<PortLink, { kind: 'linked' }> & { peerIsSwitch: boolean; switchPort: SwitchPort | null });

export interface NetworkSources {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  networkInterfaces: ReadonlyArray<NetworkInterface>;
  subnets: ReadonlyArray<Subnet>;
  switchPorts: ReadonlyArray<SwitchPort>;
  vlans: ReadonlyArray<Vlan>;
}

export interface NetworkModel {
  devicesById: ReadonlyMap<string, Device>;
  subnetsById: ReadonlyMap<string, Subnet>;
  vlansById: ReadonlyMap<string, Vlan>;
  cidrBySubnet: ReadonlyMap<string, Cidr | null>;
  portUseIndex: PortUseIndex;
  /** Keyed by device and port (`portKey`). */
  switchPortByKey: ReadonlyMap<string, SwitchPort>;
  interfacesByDevice: ReadonlyMap<string, readonly NetworkInterface[]>;
  portsByDevice: ReadonlyMap<string, readonly Port[]>;
  typeByDevice: ReadonlyMap<string, EffectiveDeviceType>;
  /** Dotted address → interfaces designed with it (static mode, valid address). */
  staticByIp: ReadonlyMap<string, readonly NetworkInterface[]>;
  /** Address seen in the field → interfaces that saw it; IPv4 dotted, anything else as typed. */
  observedByIp: ReadonlyMap<string, readonly NetworkInterface[]>;
  byMac: ReadonlyMap<string, readonly NetworkInterface[]>;
  effectiveVlanId(iface: NetworkInterface): string | null;
  interfaceLink(iface: NetworkInterface): InterfaceLink;
}

function push<K, V>(map: Map<K, V[]>, key: K, value: V): void {
  const list = map.get(key);
  if (list) list.push(value);
  else map.set(key, [value]);
}

/** An observed address as a key: IPv4 in its dotted form, anything else (IPv6) trimmed as typed. */
function observedKey(text: unknown): string | null {
  const n = parseIpv4(text);
  if (n !== null) return formatIpv4(n);
  const trimmed = typeof text === 'string' ? text.trim() : '';
  return trimmed === '' ? null : trimmed;
}

export function buildNetworkModel(sources: NetworkSources): NetworkModel {
  const devicesById = new Map(sources.devices.map((d) => [d.id, d]));
  const subnetsById = new Map(sources.subnets.map((s) => [s.id, s]));
  const vlansById = new Map(sources.vlans.map((v) => [v.id, v]));
  const cidrBySubnet = new Map(sources.subnets.map((s) => [s.id, parseCidr(s.cidr)]));
  const switchPortByKey = new Map(sources.switchPorts.map((r) => [portKey(r.deviceId, r.portId), r]));
  const typeByDevice = new Map<string, EffectiveDeviceType>();
  const portsByDevice = new Map<string, readonly Port[]>();
  for (const device of sources.devices) {
    const type = getEffectiveDeviceTypeCached(device);
    typeByDevice.set(device.id, type);
    portsByDevice.set(device.id, type.ports);
  }
  const interfacesByDevice = new Map<string, NetworkInterface[]>();
  const staticByIp = new Map<string, NetworkInterface[]>();
  const observedByIp = new Map<string, NetworkInterface[]>();
  const byMac = new Map<string, NetworkInterface[]>();
  for (const iface of sources.networkInterfaces) {
    push(interfacesByDevice, iface.deviceId, iface);
    const designed = iface.mode === 'static' ? parseIpv4(iface.ipv4) : null;
    if (designed !== null) push(staticByIp, formatIpv4(designed), iface);
    const observed = observedKey(iface.observedIp);
    if (observed !== null) push(observedByIp, observed, iface);
    const mac = normalizeMacAddress(iface.mac);
    if (mac !== null) push(byMac, mac, iface);
  }
  const portUseIndex = buildPortUseIndex(sources.connections);

  const effectiveVlanId = (iface: NetworkInterface): string | null =>
    iface.vlanId || (iface.subnetId ? subnetsById.get(iface.subnetId)?.vlanId : null) || null;

  const portIds = new Map<string, ReadonlySet<string>>();
  const portIdsOf = (deviceId: string): ReadonlySet<string> => {
    let ids = portIds.get(deviceId);
    if (!ids) {
      ids = new Set((portsByDevice.get(deviceId) ?? []).map((p) => p.id));
      portIds.set(deviceId, ids);
    }
    return ids;
  };
  // Validation and the schedule both ask for every interface's link: each is resolved once.
  const links = new WeakMap<NetworkInterface, InterfaceLink>();
  const interfaceLink = (iface: NetworkInterface): InterfaceLink => {
    let link = links.get(iface);
    if (!link) {
      link = resolveInterfaceLink(iface);
      links.set(iface, link);
    }
    return link;
  };
  const resolveInterfaceLink = (iface: NetworkInterface): InterfaceLink => {
    if (!iface.portId) return { kind: 'no-port' };
    if (!portIdsOf(iface.deviceId).has(iface.portId)) return { kind: 'missing-port' };
    const link = resolvePortLink(portUseIndex, iface.deviceId, iface.portId);
    if (link.kind !== 'linked') return link;
    const peerType = typeByDevice.get(link.peer.deviceId);
    if (!peerType) return { kind: 'ambiguous', reason: translate('Dispositivo remoto mancante'), connection: link.connection };
    return {
      ...link,
      peerIsSwitch: peerType.isSwitch === true,
      switchPort: switchPortByKey.get(portKey(link.peer.deviceId, link.peer.portId)) ?? null,
    };
  };

  return {
    devicesById,
    subnetsById,
    vlansById,
    cidrBySubnet,
    portUseIndex,
    switchPortByKey,
    interfacesByDevice,
    portsByDevice,
    typeByDevice,
    staticByIp,
    observedByIp,
    byMac,
    effectiveVlanId,
    interfaceLink,
  };
}

/** "Device · interface", for lists and messages that name one interface. */
export function interfaceLabel(iface: Pick<NetworkInterface, 'name'>, device: Pick<Device, 'label'> | null | undefined): string {
  return `${device ? device.label : translate('(dispositivo eliminato)')} · ${iface.name || translate('interfaccia')}`;
}

/** What names a VLAN: interfaces by their own VLAN, subnets, and switch ports untagged or tagged. */
export function vlanUsage(vlanId: string, network: Pick<NetworkSources, 'networkInterfaces' | 'subnets' | 'switchPorts'>) {
  return {
    interfaces: network.networkInterfaces.filter((i) => i.vlanId === vlanId),
    subnets: network.subnets.filter((s) => s.vlanId === vlanId),
    switchPorts: network.switchPorts.filter((r) => r.untaggedVlanId === vlanId || (Array.isArray(r.taggedVlanIds) && r.taggedVlanIds.includes(vlanId))),
  };
}
