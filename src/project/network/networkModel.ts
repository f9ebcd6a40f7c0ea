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
  /** The first port of the device's type with that id, as a search of its ports would find it. */
  portOf(deviceId: string, portId: string): Port | undefined;
  /** The interface's addresses parsed once for validation and the schedule alike. */
  addressesOf(iface: NetworkInterface): InterfaceAddresses;
  effectiveVlanId(iface: NetworkInterface): string | null;
  interfaceLink(iface: NetworkInterface): InterfaceLink;
}

export interface InterfaceAddresses {
  /** The static address as a number; null unless static with a valid address. */
  designed: number | null;
  /** The observed address as a number when it is IPv4. */
  observed: number | null;
  /** The MAC in its normal form, null when it does not parse. */
  mac: string | null;
}

function interfaceAddresses(iface: NetworkInterface): InterfaceAddresses {
  return {
    designed: iface.mode === 'static' ? parseIpv4(iface.ipv4) : null,
    observed: parseIpv4(iface.observedIp),
    mac: normalizeMacAddress(iface.mac),
  };
}

function byId<T extends { id: string }>(list: ReadonlyArray<T>): Map<string, T> {
  const map = new Map<string, T>();
  for (const item of list) map.set(item.id, item);
  return map;
}

function push<K, V>(map: Map<K, V[]>, key: K, value: V): void {
  const list = map.get(key);
  if (list) list.push(value);
  else map.set(key, [value]);
}

/** An observed address as a key: IPv4 in its dotted form, anything else (IPv6) trimmed as typed. */
function observedKey(text: unknown, n: number | null): string | null {
  if (n !== null) return formatIpv4(n);
  const trimmed = typeof text === 'string' ? text.trim() : '';
  return trimmed === '' ? null : trimmed;
}

export function buildNetworkModel(sources: NetworkSources): NetworkModel {
  const devicesById = byId(sources.devices);
  const subnetsById = byId(sources.subnets);
  const vlansById = byId(sources.vlans);
  const cidrBySubnet = new Map<string, Cidr | null>();
  for (const subnet of sources.subnets) cidrBySubnet.set(subnet.id, parseCidr(subnet.cidr));
  const switchPortByKey = new Map<string, SwitchPort>();
  for (const record of sources.switchPorts) switchPortByKey.set(portKey(record.deviceId, record.portId), record);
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
  const addresses = new Map<NetworkInterface, InterfaceAddresses>();
  for (const iface of sources.networkInterfaces) {
    push(interfacesByDevice, iface.deviceId, iface);
    const parsed = interfaceAddresses(iface);
    addresses.set(iface, parsed);
    if (parsed.designed !== null) push(staticByIp, formatIpv4(parsed.designed), iface);
    const observed = observedKey(iface.observedIp, parsed.observed);
    if (observed !== null) push(observedByIp, observed, iface);
    if (parsed.mac !== null) push(byMac, parsed.mac, iface);
  }
  const addressesOf = (iface: NetworkInterface): InterfaceAddresses => addresses.get(iface) ?? interfaceAddresses(iface);
  const portUseIndex = buildPortUseIndex(sources.connections);

  const effectiveVlanId = (iface: NetworkInterface): string | null =>
    iface.vlanId || (iface.subnetId ? subnetsById.get(iface.subnetId)?.vlanId : null) || null;

  // Devices of one type share its port list, so each list is indexed once.
  const portsById = new Map<readonly Port[], Map<string, Port>>();
  const portOf = (deviceId: string, portId: string): Port | undefined => {
    const ports = portsByDevice.get(deviceId);
    if (!ports) return undefined;
    let index = portsById.get(ports);
    if (!index) {
      index = new Map();
      for (const port of ports) if (!index.has(port.id)) index.set(port.id, port);
      portsById.set(ports, index);
    }
    return index.get(portId);
  };
  // Validation and the schedule both ask for every interface's link: each is resolved once.
  const links = new Map<NetworkInterface, InterfaceLink>();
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
    if (!portOf(iface.deviceId, iface.portId)) return { kind: 'missing-port' };
    const link = resolvePortLink(portUseIndex, iface.deviceId, iface.portId);
    if (link.kind !== 'linked') return link;
    const peerType = typeByDevice.get(link.peer.deviceId);
    if (!peerType) return { kind: 'ambiguous', reason: translate('Dispositivo remoto mancante'), connection: link.connection };
    return {
      kind: 'linked',
      connection: link.connection,
      peer: link.peer,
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
    portOf,
    addressesOf,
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
