// The network's entries of the project search: interfaces found by address, host name or MAC
// lead to their device; subnets and VLANs are entries of their own.
import { translate } from '../../i18n';
import type { Vlan } from '../catalogue/stores';
import type { Device, NetworkInterface, Subnet } from '../records';
import { normalizeMacAddress, parseCidr } from './ipv4';

export interface NetworkSearchEntry {
  type: 'device' | 'subnet' | 'vlan';
  id: string;
  title: string;
  subtitle: string;
  texts: string[];
}

const present = (values: ReadonlyArray<unknown>): string[] => values.filter((v): v is string => typeof v === 'string' && v !== '');

export function networkSearchEntries(
  networkInterfaces: ReadonlyArray<NetworkInterface>,
  subnets: ReadonlyArray<Subnet>,
  vlans: ReadonlyArray<Vlan>,
  devicesById: ReadonlyMap<string, Pick<Device, 'id' | 'label'>>,
): NetworkSearchEntry[] {
  const entries: NetworkSearchEntry[] = [];
  for (const iface of networkInterfaces) {
    const device = devicesById.get(iface.deviceId);
    if (!device) continue;
    const found = present([iface.ipv4, iface.observedIp, iface.hostname, iface.mac]);
    if (found.length === 0) continue;
    entries.push({
      type: 'device',
      id: device.id,
      title: device.label,
      subtitle: present([iface.name, iface.ipv4 || iface.observedIp, iface.hostname]).join(' · '),
      texts: present([...found, normalizeMacAddress(iface.mac)]),
    });
  }
  for (const subnet of subnets) {
    entries.push({
      type: 'subnet',
      id: subnet.id,
      title: subnet.name || subnet.cidr,
      subtitle: subnet.cidr,
      texts: present([subnet.name, subnet.cidr, parseCidr(subnet.cidr)?.text]),
    });
  }
  for (const vlan of vlans) {
    entries.push({
      type: 'vlan',
      id: vlan.id,
      title: translate('VLAN {0} · {1}', [vlan.number, vlan.name]),
      subtitle: vlan.description ?? '',
      texts: present([`VLAN ${vlan.number}`, String(vlan.number), vlan.name]),
    });
  }
  return entries;
}
