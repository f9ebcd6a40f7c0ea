// Network records: defaults, patch cleaning and the ids derived from a device port.

import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { isNetworkPortType } from '../../library/portTypes';
import type { Port } from '../../library/types';
import type { Device, NetworkInterface, Subnet, SwitchPort } from '../records';
import { idOrNull } from '../reducer/util';
import { ADDRESSING_MODE_OPTIONS, INTERFACE_ROLE_OPTIONS, SWITCH_PORT_MODE_OPTIONS } from './vocabulary';

export { isNetworkPortType };

export const ADDRESSING_MODES = ADDRESSING_MODE_OPTIONS.map((option) => option.value);
export const INTERFACE_ROLES = INTERFACE_ROLE_OPTIONS.map((option) => option.value);
export const SWITCH_PORT_MODES = SWITCH_PORT_MODE_OPTIONS.map((option) => option.value);

export const switchPortId = (deviceId: string, portId: string): string =>
  `swp:${encodeURIComponent(deviceId)}:${encodeURIComponent(portId)}`;

export function networkPortsOf(device: Device): Port[] {
  return getEffectiveDeviceTypeCached(device).ports.filter((p) => isNetworkPortType(p.type));
}

export function defaultInterface(id: string, deviceId: string): NetworkInterface {
  return {
    id,
    deviceId,
    portId: null,
    name: '',
    role: 'other',
    mac: '',
    hostname: '',
    mode: 'unassigned',
    ipv4: '',
    subnetId: null,
    vlanId: null,
    gateway: '',
    dnsServers: [],
    observedIp: '',
    notes: '',
    updatedAt: null,
    updatedBy: null,
  };
}

export function defaultSubnet(id: string): Subnet {
  return { id, name: '', cidr: '', vlanId: null, gateway: '', dnsServers: [], dhcpStart: '', dhcpEnd: '', purpose: '', notes: '' };
}

const dnsList = (v: unknown) => (Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string').map((x) => x.trim()).filter((x) => x !== '') : []);
const has = (o: object, k: string) => Object.prototype.hasOwnProperty.call(o, k);

export function sanitizeInterfacePatch(patch: unknown): Partial<NetworkInterface> {
  const out: Record<string, unknown> = {};
  if (!patch || typeof patch !== 'object') return out;
  const p = patch as Record<string, unknown>;
  for (const k of ['name', 'notes']) if (typeof p[k] === 'string') out[k] = p[k];
  for (const k of ['mac', 'hostname', 'ipv4', 'gateway', 'observedIp']) if (typeof p[k] === 'string') out[k] = (p[k] as string).trim();
  if ((ADDRESSING_MODES as ReadonlyArray<unknown>).includes(p.mode)) out.mode = p.mode;
  if ((INTERFACE_ROLES as ReadonlyArray<unknown>).includes(p.role)) out.role = p.role;
  for (const k of ['portId', 'subnetId', 'vlanId']) if (has(p, k)) out[k] = idOrNull(p[k]);
  if (has(p, 'dnsServers')) out.dnsServers = dnsList(p.dnsServers);
  return out as Partial<NetworkInterface>;
}

export function sanitizeSubnetPatch(patch: unknown): Partial<Subnet> {
  const out: Record<string, unknown> = {};
  if (!patch || typeof patch !== 'object') return out;
  const p = patch as Record<string, unknown>;
  for (const k of ['name', 'notes']) if (typeof p[k] === 'string') out[k] = p[k];
  for (const k of ['cidr', 'gateway', 'dhcpStart', 'dhcpEnd']) if (typeof p[k] === 'string') out[k] = (p[k] as string).trim();
  if (typeof p.purpose === 'string') out.purpose = p.purpose;
  if (has(p, 'vlanId')) out.vlanId = idOrNull(p.vlanId);
  if (has(p, 'dnsServers')) out.dnsServers = dnsList(p.dnsServers);
  return out as Partial<Subnet>;
}

export function isEmptySwitchPort(record: Pick<SwitchPort, 'mode' | 'untaggedVlanId' | 'taggedVlanIds' | 'notes'>): boolean {
  return (
    !record.mode &&
    !record.untaggedVlanId &&
    (!Array.isArray(record.taggedVlanIds) || record.taggedVlanIds.length === 0) &&
    !record.notes
  );
}
