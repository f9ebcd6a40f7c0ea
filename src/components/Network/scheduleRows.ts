// The Network Schedule: one row per interface, and one per network device that has none yet;
// the columns the page and the exports show, their order and their grouping.
import { translate } from '../../i18n';
import type { Vlan } from '../../project/catalogue/stores';
import { interfaceLabel, type InterfaceLink, type NetworkModel } from '../../project/network/networkModel';
import { isNetworkPortType } from '../../project/network/records';
import { ADDRESSING_MODE_OPTIONS, INTERFACE_ROLE_OPTIONS, vocabularyEntry } from '../../project/network/vocabulary';
import type { NetworkIssueLevel } from '../../project/network/validateNetwork';
import type { Device, NetworkInterface } from '../../project/records';
import { deviceZoneKey, NO_ZONE, resolveZoneRef, type ZoneRecord } from '../../project/zones';

export interface RowProblem {
  level: NetworkIssueLevel;
  code: string;
  message: string;
}

export type RowMode = NetworkInterface['mode'] | 'none';

export interface NetworkScheduleRow {
  key: string;
  iface: NetworkInterface | null;
  deviceId: string;
  device: string;
  code: string;
  zone: string;
  name: string;
  role: string;
  port: string;
  mac: string;
  hostname: string;
  mode: RowMode;
  modeLabel: string;
  ipv4: string;
  ipSort: number;
  observedIp: string;
  subnetId: string | null;
  subnet: string;
  cidr: string;
  vlanId: string | null;
  vlan: string;
  switchId: string | null;
  switch: string;
  switchPort: string;
  link: InterfaceLink['kind'] | null;
  problems: readonly RowProblem[];
}

export type ScheduleColumnKey =
  | 'device' | 'code' | 'zone' | 'name' | 'role' | 'port' | 'mac' | 'hostname' | 'modeLabel' | 'ipv4' | 'observedIp' | 'subnet' | 'cidr' | 'vlan' | 'switch' | 'switchPort';

export const NETWORK_SCHEDULE_COLUMNS: ReadonlyArray<{ key: ScheduleColumnKey; label: string }> = Object.freeze([
  { key: 'device', label: translate('Dispositivo') },
  { key: 'code', label: translate('Codice') },
  { key: 'zone', label: translate('Zona') },
  { key: 'name', label: translate('Interfaccia') },
  { key: 'role', label: translate('Ruolo') },
  { key: 'port', label: translate('Porta') },
  { key: 'mac', label: translate('MAC') },
  { key: 'hostname', label: translate('Hostname') },
  { key: 'modeLabel', label: translate('Modo') },
  { key: 'ipv4', label: translate('IPv4') },
  { key: 'observedIp', label: translate('IP rilevato') },
  { key: 'subnet', label: translate('Subnet') },
  { key: 'cidr', label: translate('CIDR') },
  { key: 'vlan', label: translate('VLAN') },
  { key: 'switch', label: translate('Switch / remoto') },
  { key: 'switchPort', label: translate('Porta switch') },
]);

export type ScheduleGroupKey = 'none' | 'subnet' | 'vlan' | 'zone' | 'switch' | 'device';

export const SCHEDULE_GROUP_OPTIONS: ReadonlyArray<{ value: ScheduleGroupKey; label: string }> = Object.freeze([
  { value: 'none', label: translate('Nessuno') },
  { value: 'subnet', label: translate('Subnet') },
  { value: 'vlan', label: translate('VLAN') },
  { value: 'zone', label: translate('Zona') },
  { value: 'switch', label: translate('Switch') },
  { value: 'device', label: translate('Dispositivo') },
]);

/** "VLAN 10 · Cameras", "VLAN 10" without a name, "—" without a VLAN. */
export function vlanLabel(vlan: Pick<Vlan, 'number' | 'name'> | null | undefined): string {
  if (!vlan) return '—';
  return translate('VLAN {0}{1}', [String(vlan.number), vlan.name ? ` · ${vlan.name}` : '']);
}

/** An issue's message without the "device · interface: " it starts with, for lists of one interface. */
export function stripInterfacePrefix(issue: { message: string }, device: Pick<Device, 'label'> | null | undefined, iface: Pick<NetworkInterface, 'name'>): string {
  const prefix = `${interfaceLabel(iface, device)}: `;
  return issue.message.startsWith(prefix) ? issue.message.slice(prefix.length) : issue.message;
}

const NO_PROBLEMS: readonly RowProblem[] = Object.freeze([]);

export function deviceZoneLabel(device: Device, zones: ReadonlyArray<ZoneRecord>): string {
  const key = deviceZoneKey(device);
  return key === NO_ZONE ? '' : resolveZoneRef(key, zones).label;
}

export function buildNetworkScheduleRows(
  model: NetworkModel,
  interfaces: ReadonlyArray<NetworkInterface>,
  devices: ReadonlyArray<Device>,
  problemsByInterface: ReadonlyMap<string, readonly RowProblem[]>,
  zones: ReadonlyArray<ZoneRecord>,
): NetworkScheduleRow[] {
  const zoneByDevice = new Map<string, string>();
  const zoneOf = (device: Device | undefined) => {
    if (!device) return '';
    let label = zoneByDevice.get(device.id);
    if (label === undefined) {
      label = deviceZoneLabel(device, zones);
      zoneByDevice.set(device.id, label);
    }
    return label;
  };
  const vlanTexts = new Map<Vlan, string>();
  const vlanText = (vlan: Vlan) => {
    let label = vlanTexts.get(vlan);
    if (label === undefined) {
      label = `${vlan.number}${vlan.name ? ` ${vlan.name}` : ''}`;
      vlanTexts.set(vlan, label);
    }
    return label;
  };
  const rows: NetworkScheduleRow[] = [];
  for (const iface of interfaces) {
    const device = model.devicesById.get(iface.deviceId);
    const port = iface.portId ? model.portOf(iface.deviceId, iface.portId) : undefined;
    const subnet = iface.subnetId ? model.subnetsById.get(iface.subnetId) : undefined;
    const vlanId = model.effectiveVlanId(iface);
    const vlan = vlanId ? model.vlansById.get(vlanId) : undefined;
    const link = device ? model.interfaceLink(iface) : null;
    const peer = link?.kind === 'linked' ? link.peer : null;
    const peerDevice = peer ? model.devicesById.get(peer.deviceId) : undefined;
    const peerPort = peer ? model.portOf(peer.deviceId, peer.portId) : undefined;
    const { designed, observed, mac } = model.addressesOf(iface);
    rows.push({
      key: iface.id,
      iface,
      deviceId: iface.deviceId,
      device: device ? device.label : translate('(dispositivo eliminato)'),
      code: device?.uniqueCode ?? '',
      zone: zoneOf(device),
      name: iface.name,
      role: vocabularyEntry(INTERFACE_ROLE_OPTIONS, iface.role)?.label ?? '',
      port: !iface.portId ? '' : port ? port.label || port.id : translate('{0} (mancante)', [iface.portId]),
      mac: mac ?? iface.mac,
      hostname: iface.hostname,
      mode: iface.mode,
      modeLabel: vocabularyEntry(ADDRESSING_MODE_OPTIONS, iface.mode)?.label ?? '',
      ipv4: iface.mode === 'static' ? iface.ipv4 : '',
      ipSort: designed ?? observed ?? Number.POSITIVE_INFINITY,
      observedIp: iface.observedIp,
      subnetId: subnet ? subnet.id : null,
      subnet: subnet ? subnet.name : '',
      cidr: subnet ? subnet.cidr : '',
      vlanId: vlan ? vlanId : null,
      vlan: vlan ? vlanText(vlan) : '',
      switchId: link?.kind === 'linked' && link.peerIsSwitch ? link.peer.deviceId : null,
      switch: peerDevice ? peerDevice.label : '',
      switchPort: peer ? peerPort?.label || peer.portId : '',
      link: link ? link.kind : null,
      problems: problemsByInterface.get(iface.id) ?? NO_PROBLEMS,
    });
  }
  for (const device of devices) {
    if ((model.interfacesByDevice.get(device.id) ?? []).length > 0) continue;
    if (!(model.portsByDevice.get(device.id) ?? []).some((p) => isNetworkPortType(p.type))) continue;
    rows.push({
      key: `dev:${device.id}`,
      iface: null,
      deviceId: device.id,
      device: device.label,
      code: device.uniqueCode ?? '',
      zone: zoneOf(device),
      name: '',
      role: '',
      port: '',
      mac: '',
      hostname: '',
      mode: 'none',
      modeLabel: translate('Nessuna interfaccia'),
      ipv4: '',
      ipSort: Number.POSITIVE_INFINITY,
      observedIp: '',
      subnetId: null,
      subnet: '',
      cidr: '',
      vlanId: null,
      vlan: '',
      switchId: null,
      switch: '',
      switchPort: '',
      link: null,
      problems: NO_PROBLEMS,
    });
  }
  return rows;
}

const collator = new Intl.Collator('it', { numeric: true });

export type ScheduleSortKey = ScheduleColumnKey | 'ipSort';

export function sortNetworkScheduleRows(rows: ReadonlyArray<NetworkScheduleRow>, column: ScheduleSortKey = 'ipSort', direction: 'asc' | 'desc' = 'asc'): NetworkScheduleRow[] {
  const sign = direction === 'desc' ? -1 : 1;
  return [...rows].sort((a, b) => {
    const x = a[column];
    const y = b[column];
    const order = typeof x === 'number' && typeof y === 'number' ? (x === y ? 0 : x < y ? -1 : 1) : collator.compare(String(x ?? ''), String(y ?? ''));
    return sign * order || collator.compare(a.device, b.device);
  });
}

export interface ScheduleGroup {
  /** Null for the one group of an ungrouped schedule. */
  label: string | null;
  rows: NetworkScheduleRow[];
}

export function groupNetworkScheduleRows(rows: ReadonlyArray<NetworkScheduleRow>, key: ScheduleGroupKey): ScheduleGroup[] {
  if (key === 'none') return [{ label: null, rows: [...rows] }];
  const none = translate('(nessuno)');
  const groups = new Map<string, NetworkScheduleRow[]>();
  for (const row of rows) {
    const label = row[key] || none;
    const list = groups.get(label);
    if (list) list.push(row);
    else groups.set(label, [row]);
  }
  const named = [...groups.keys()].filter((label) => label !== none).sort(collator.compare);
  const ordered = groups.has(none) ? [...named, none] : named;
  return ordered.map((label) => ({ label, rows: groups.get(label)! }));
}

/** The text of one column of a row, as the exports write it. */
export const scheduleCellText = (row: NetworkScheduleRow, key: ScheduleColumnKey): string => String(row[key] ?? '');
