// What is wrong, or worth a look, in the documented network: addresses, subnets, VLANs, switch
// port records and the links through the cables. Only the data entered is checked, never a real
// network. Every lookup goes through the model's indexes, so a large plan costs one pass.
import { translate, translatePlural } from '../../i18n';
import { isNetworkPortType } from '../../library/portTypes';
import { portKey } from '../portUse';
import type { Device, NetworkInterface, Subnet, SwitchPort } from '../records';
import type { Vlan } from '../catalogue/stores';
import { classifyIpv4, classifyIpv4Address, cidrContains, isValidVlanId, looksLikeIpv6, parseIpv4, type Cidr } from './ipv4';
import { buildNetworkModel, interfaceLabel, type NetworkModel, type NetworkSources } from './networkModel';

export type NetworkIssueLevel = 'error' | 'warning' | 'info';

/** Every code with its level, in the order the checks produce them. */
export const NETWORK_ISSUE_LEVELS = Object.freeze({
  'vlan-invalid-number': 'error',
  'vlan-duplicate-number': 'warning',
  'subnet-invalid-cidr': 'error',
  'subnet-host-bits': 'warning',
  'subnet-bad-gateway': 'warning',
  'subnet-no-gateway': 'warning',
  'subnet-vlan-missing': 'error',
  'subnet-bad-dhcp-range': 'warning',
  'subnet-overlap': 'warning',
  'interface-device-missing': 'error',
  'interface-subnet-missing': 'error',
  'interface-vlan-missing': 'error',
  'interface-vlan-subnet-conflict': 'warning',
  'static-no-ip': 'warning',
  'ip-invalid': 'error',
  'ip-outside-subnet': 'error',
  'ip-network-address': 'error',
  'ip-broadcast-address': 'error',
  'static-no-subnet': 'warning',
  'ip-is-gateway': 'warning',
  'ip-in-dhcp-range': 'warning',
  'interface-bad-gateway': 'warning',
  'mac-invalid': 'warning',
  'observed-ip-invalid': 'warning',
  'interface-port-missing': 'warning',
  'interface-link-ambiguous': 'warning',
  'switch-access-vlan-mismatch': 'warning',
  'switch-trunk-vlan-missing': 'warning',
  'switch-port-disabled': 'warning',
  'interface-legacy-ambiguous': 'info',
  'commissioned-bad-network': 'warning',
  'ip-duplicate': 'error',
  'ip-observed-conflict': 'warning',
  'mac-duplicate': 'warning',
  'switch-port-missing': 'warning',
  'switch-port-vlan-missing': 'error',
  'interfaces-unassigned': 'info',
  'dhcp-no-observed': 'info',
  'mac-missing': 'info',
  'switch-ports-undocumented': 'info',
} as const satisfies Record<string, NetworkIssueLevel>);

export type NetworkIssueCode = keyof typeof NETWORK_ISSUE_LEVELS;

/** What an issue points at: an interface or a switch port record of a device, a subnet, a VLAN. */
export type NetworkIssueRef =
  | { type: 'device'; id: string; interfaceId: string }
  | { type: 'device'; id: string; portId: string }
  | { type: 'subnet'; id: string }
  | { type: 'vlan'; id: string };

export interface NetworkIssue {
  code: NetworkIssueCode;
  /** Null for an interface whose device is gone; absent for the counted summaries. */
  ref?: NetworkIssueRef | null;
  message: string;
}

export interface NetworkHealth {
  errors: NetworkIssue[];
  warnings: NetworkIssue[];
  info: NetworkIssue[];
}

export type NetworkValidationInput = Pick<NetworkSources, 'devices' | 'networkInterfaces' | 'subnets' | 'switchPorts' | 'vlans'> &
  Partial<Pick<NetworkSources, 'connections'>>;

const CONFIGURED_STATUSES = new Set(['configured', 'tested', 'passed']);

const text = (value: unknown): string => (typeof value === 'string' ? value.trim() : '');
const subnetName = (subnet: Subnet): string => subnet.name || subnet.id;
const vlanName = (vlan: Vlan): string => vlan.name || vlan.id;

function isConfigured(device: Device): boolean {
  const steps = device.commissioning;
  const configDone = !!steps && typeof steps === 'object' && (steps as Record<string, unknown>).config === 'done';
  return configDone || CONFIGURED_STATUSES.has(device.commissioningStatus);
}

/**
 * Every pair of overlapping subnets, nested ones included: sorted by network address, each subnet
 * is compared with the earlier ones still open at its network (their last address reaches it), so
 * the sweep never compares subnets that lie apart.
 */
export function overlappingSubnetPairs(subnets: ReadonlyArray<{ subnet: Subnet; cidr: Cidr }>): Array<{ later: Subnet; earlier: Subnet }> {
  const sorted = subnets.map((entry, index) => ({ ...entry, index })).sort((a, b) => a.cidr.network - b.cidr.network || a.index - b.index);
  const pairs: Array<{ later: Subnet; earlier: Subnet }> = [];
  let open: typeof sorted = [];
  for (const current of sorted) {
    open = open.filter((earlier) => earlier.cidr.last >= current.cidr.network);
    for (const earlier of open) pairs.push({ later: current.subnet, earlier: earlier.subnet });
    open.push(current);
  }
  return pairs;
}

export function validateNetwork(network: NetworkValidationInput, given?: NetworkModel): NetworkHealth {
  const model = given ?? buildNetworkModel({ connections: [], ...network });
  const health: NetworkHealth = { errors: [], warnings: [], info: [] };
  const report = (code: NetworkIssueCode, message: string, ref?: NetworkIssueRef | null) => {
    const issue: NetworkIssue = ref === undefined ? { code, message } : { code, ref, message };
    const level = NETWORK_ISSUE_LEVELS[code];
    (level === 'error' ? health.errors : level === 'warning' ? health.warnings : health.info).push(issue);
  };
  const labelOf = (iface: NetworkInterface) => interfaceLabel(iface, model.devicesById.get(iface.deviceId));
  const portLabel = (deviceId: string, portId: string) => model.portOf(deviceId, portId)?.label || portId;
  const switchPortName = (deviceId: string, portId: string) =>
    translate('{0} porta {1}', [model.devicesById.get(deviceId)?.label || translate('switch'), portLabel(deviceId, portId)]);

  checkVlans(network.vlans, report);
  const validSubnets = checkSubnets(network.subnets, model, report);
  for (const { later, earlier } of overlappingSubnetPairs(validSubnets)) {
    report('subnet-overlap', translate('Subnet “{0}” si sovrappone a “{1}”', [subnetName(later), subnetName(earlier)]), { type: 'subnet', id: later.id });
  }

  let unassigned = 0;
  let dhcpWithoutObserved = 0;
  let withoutMac = 0;
  for (const iface of network.networkInterfaces) {
    const device = model.devicesById.get(iface.deviceId);
    if (!device) {
      report('interface-device-missing', translate('Interfaccia {0}: dispositivo inesistente', [iface.name || iface.id]), null);
      continue;
    }
    const ref: NetworkIssueRef = { type: 'device', id: iface.deviceId, interfaceId: iface.id };
    // Most interfaces have nothing to report: their label is only written for a message.
    let named: string | undefined;
    const label = () => (named ??= labelOf(iface));
    const addresses = model.addressesOf(iface);
    const subnet = iface.subnetId ? model.subnetsById.get(iface.subnetId) : undefined;
    if (iface.subnetId && !subnet) report('interface-subnet-missing', translate('{0}: subnet collegata non esiste più', [label()]), ref);
    if (iface.vlanId && !model.vlansById.has(iface.vlanId)) report('interface-vlan-missing', translate('{0}: VLAN collegata non esiste più', [label()]), ref);
    if (subnet && iface.vlanId && subnet.vlanId && iface.vlanId !== subnet.vlanId) {
      report('interface-vlan-subnet-conflict', translate('{0}: VLAN diversa da quella della subnet “{1}”', [label(), subnetName(subnet)]), ref);
    }
    const cidr = subnet ? (model.cidrBySubnet.get(subnet.id) ?? null) : null;
    if (iface.mode === 'static') checkStaticAddress(iface, addresses.designed, subnet, cidr, label, ref, report);
    if (text(iface.gateway) !== '' && parseIpv4(iface.gateway) === null) report('interface-bad-gateway', translate('{0}: gateway non valido', [label()]), ref);
    if (text(iface.mac) !== '' && addresses.mac === null) report('mac-invalid', translate('{0}: MAC non valido “{1}”', [label(), iface.mac]), ref);
    const observed = text(iface.observedIp);
    if (observed !== '' && !looksLikeIpv6(observed) && addresses.observed === null) {
      report('observed-ip-invalid', translate('{0}: IP rilevato non valido “{1}”', [label(), iface.observedIp]), ref);
    }
    const link = model.interfaceLink(iface);
    if (link.kind === 'missing-port') report('interface-port-missing', translate('{0}: la porta collegata non esiste più nel tipo del dispositivo', [label()]), ref);
    if (link.kind === 'ambiguous') report('interface-link-ambiguous', translate('{0}: collegamento non risolvibile ({1})', [label(), link.reason]), ref);
    if (link.kind === 'linked' && link.peerIsSwitch && link.switchPort) {
      const record = link.switchPort;
      const vlan = model.effectiveVlanId(iface);
      const where = () => switchPortName(link.peer.deviceId, link.peer.portId);
      if (record.mode === 'access' && record.untaggedVlanId && vlan && record.untaggedVlanId !== vlan) {
        report('switch-access-vlan-mismatch', translate('{0}: VLAN diversa dalla VLAN access di {1}', [label(), where()]), ref);
      }
      if (record.mode === 'trunk' && vlan && record.untaggedVlanId !== vlan && !(record.taggedVlanIds ?? []).includes(vlan)) {
        report('switch-trunk-vlan-missing', translate('{0}: la sua VLAN non è trasportata dal trunk {1}', [label(), where()]), ref);
      }
      if (record.mode === 'disabled' && iface.mode !== 'unassigned') {
        report('switch-port-disabled', translate('{0}: collegata a {1}, documentata come disabilitata', [label(), where()]), ref);
      }
    }
    if (iface.mode === 'unassigned' && observed === '') unassigned += 1;
    if (iface.mode === 'dhcp' && observed === '') dhcpWithoutObserved += 1;
    if (text(iface.mac) === '') withoutMac += 1;
    if (iface.legacy?.ambiguous) {
      report('interface-legacy-ambiguous', translate('{0}: importata dai dati di campo S, da verificare (associazione MAC/IP non certa)', [label()]), ref);
    }
    if (iface.mode === 'static' && text(iface.ipv4) !== '' && isConfigured(device) && (addresses.designed === null || classifyIpv4Address(addresses.designed, cidr).length > 0)) {
      report('commissioned-bad-network', translate('{0}: dispositivo configurato/commissionato con indirizzo non valido', [label()]), ref);
    }
  }

  for (const [address, holders] of model.staticByIp) {
    if (holders.length > 1) {
      for (const holder of holders) {
        const others = holders.filter((other) => other !== holder).map(labelOf).join(', ');
        report('ip-duplicate', translate('{0}: IP {1} assegnato anche a {2}', [labelOf(holder), address, others]), interfaceRef(holder, model));
      }
    }
    const observers = (model.observedByIp.get(address) ?? []).filter((iface) => !holders.includes(iface));
    if (observers.length > 0) {
      report('ip-observed-conflict', translate('IP statico {0} rilevato in campo anche su {1}', [address, observers.map(labelOf).join(', ')]), interfaceRef(holders[0], model));
    }
  }
  for (const [mac, holders] of model.byMac) {
    if (holders.length > 1) {
      report('mac-duplicate', translate('MAC {0} registrato su {1} interfacce ({2})', [mac, holders.length, holders.map(labelOf).join(', ')]), interfaceRef(holders[0], model));
    }
  }

  for (const record of network.switchPorts) {
    const device = model.devicesById.get(record.deviceId);
    if (!device) continue;
    const ref: NetworkIssueRef = { type: 'device', id: record.deviceId, portId: record.portId };
    if (!model.portOf(record.deviceId, record.portId)) {
      report('switch-port-missing', translate('{0}: configurazione per la porta {1}, che non esiste più', [device.label, record.portId]), ref);
    }
    for (const vlanId of switchPortVlans(record)) {
      if (!model.vlansById.has(vlanId)) report('switch-port-vlan-missing', translate('{0} porta {1}: VLAN non più definita', [device.label, portLabel(record.deviceId, record.portId)]), ref);
    }
  }

  const undocumented = countUndocumentedSwitchPorts(model);
  if (unassigned > 0) report('interfaces-unassigned', translatePlural(unassigned, '{n} interfaccia senza indirizzamento configurato', '{n} interfacce senza indirizzamento configurato'));
  if (dhcpWithoutObserved > 0) report('dhcp-no-observed', translatePlural(dhcpWithoutObserved, '{n} interfaccia DHCP senza IP rilevato in campo', '{n} interfacce DHCP senza IP rilevato in campo'));
  if (withoutMac > 0) report('mac-missing', translatePlural(withoutMac, '{n} interfaccia senza MAC registrato', '{n} interfacce senza MAC registrato'));
  if (undocumented > 0) {
    report(
      'switch-ports-undocumented',
      translatePlural(undocumented, '{n} porta switch collegata senza configurazione VLAN documentata', '{n} porte switch collegate senza configurazione VLAN documentata'),
    );
  }
  return health;
}

type Report = (code: NetworkIssueCode, message: string, ref?: NetworkIssueRef | null) => void;

const interfaceRef = (iface: NetworkInterface, model: NetworkModel): NetworkIssueRef | null =>
  model.devicesById.has(iface.deviceId) ? { type: 'device', id: iface.deviceId, interfaceId: iface.id } : null;

function switchPortVlans(record: SwitchPort): string[] {
  const tagged = Array.isArray(record.taggedVlanIds) ? record.taggedVlanIds : [];
  return [...(record.untaggedVlanId ? [record.untaggedVlanId] : []), ...tagged];
}

function checkVlans(vlans: ReadonlyArray<Vlan>, report: Report): void {
  const byNumber = new Map<unknown, Vlan[]>();
  for (const vlan of vlans) {
    if (!isValidVlanId(vlan.number)) {
      report('vlan-invalid-number', translate('VLAN “{0}”: ID {1} non valido (1–4094)', [vlanName(vlan), String(vlan.number)]), { type: 'vlan', id: vlan.id });
    }
    const same = byNumber.get(vlan.number);
    if (same) same.push(vlan);
    else byNumber.set(vlan.number, [vlan]);
  }
  for (const [number, same] of byNumber) {
    if (same.length > 1) {
      report('vlan-duplicate-number', translate('VLAN {0} definita {1} volte ({2})', [String(number), same.length, same.map(vlanName).join(', ')]), { type: 'vlan', id: same[0].id });
    }
  }
}

/** The subnet checks; answers the subnets whose CIDR parses, for the overlap sweep. */
function checkSubnets(subnets: ReadonlyArray<Subnet>, model: NetworkModel, report: Report): Array<{ subnet: Subnet; cidr: Cidr }> {
  const valid: Array<{ subnet: Subnet; cidr: Cidr }> = [];
  for (const subnet of subnets) {
    const ref: NetworkIssueRef = { type: 'subnet', id: subnet.id };
    const name = subnetName(subnet);
    const cidr = model.cidrBySubnet.get(subnet.id) ?? null;
    if (!cidr) {
      report('subnet-invalid-cidr', translate('Subnet “{0}”: CIDR non valido “{1}”', [name, subnet.cidr]), ref);
      continue;
    }
    valid.push({ subnet, cidr });
    if (cidr.hostBitsSet) report('subnet-host-bits', translate('Subnet “{0}”: {1} non è un indirizzo di rete (intendevi {2}?)', [name, subnet.cidr, cidr.text]), ref);
    if (text(subnet.gateway) !== '') {
      if (classifyIpv4(subnet.gateway, cidr).length > 0) report('subnet-bad-gateway', translate('Subnet “{0}”: gateway {1} non valido per {2}', [name, subnet.gateway, cidr.text]), ref);
    } else {
      report('subnet-no-gateway', translate('Subnet “{0}”: gateway non indicato', [name]), ref);
    }
    if (subnet.vlanId && !model.vlansById.has(subnet.vlanId)) report('subnet-vlan-missing', translate('Subnet “{0}”: VLAN collegata non esiste più', [name]), ref);
    if (text(subnet.dhcpStart) !== '' || text(subnet.dhcpEnd) !== '') {
      const start = parseIpv4(subnet.dhcpStart);
      const end = parseIpv4(subnet.dhcpEnd);
      if (start === null || end === null || end < start || !cidrContains(cidr, start) || !cidrContains(cidr, end)) {
        report('subnet-bad-dhcp-range', translate('Subnet “{0}”: range DHCP non valido', [name]), ref);
      }
    }
  }
  return valid;
}

function checkStaticAddress(
  iface: NetworkInterface,
  address: number | null,
  subnet: Subnet | undefined,
  cidr: Cidr | null,
  label: () => string,
  ref: NetworkIssueRef,
  report: Report,
): void {
  const typed = text(iface.ipv4);
  if (typed === '') {
    report('static-no-ip', translate('{0}: statica senza indirizzo', [label()]), ref);
    return;
  }
  if (address === null) {
    report('ip-invalid', translate('{0}: IPv4 non valido “{1}”', [label(), iface.ipv4]), ref);
    return;
  }
  if (!iface.subnetId) {
    report('static-no-subnet', translate('{0}: indirizzo statico senza subnet', [label()]), ref);
    return;
  }
  // A subnet that is gone or whose CIDR does not parse gives no range to check against.
  if (!subnet || !cidr) return;
  const [finding] = classifyIpv4Address(address, cidr);
  if (finding === 'outside') report('ip-outside-subnet', translate('{0}: {1} fuori dalla subnet “{2}” ({3})', [label(), typed, subnetName(subnet), cidr.text]), ref);
  if (finding === 'network-address') report('ip-network-address', translate("{0}: {1} è l'indirizzo di rete", [label(), typed]), ref);
  if (finding === 'broadcast-address') report('ip-broadcast-address', translate("{0}: {1} è l'indirizzo di broadcast", [label(), typed]), ref);
  if (text(subnet.gateway) !== '' && typed === text(subnet.gateway)) report('ip-is-gateway', translate("{0}: usa l'indirizzo del gateway della subnet", [label()]), ref);
  const start = parseIpv4(subnet.dhcpStart);
  const end = parseIpv4(subnet.dhcpEnd);
  if (start !== null && end !== null && address >= start && address <= end) report('ip-in-dhcp-range', translate('{0}: {1} è dentro il range DHCP', [label(), typed]), ref);
}

/** Cabled network ports of switches whose VLAN setup nobody wrote down. */
function countUndocumentedSwitchPorts(model: NetworkModel): number {
  let count = 0;
  const networkType = new Map<unknown, boolean>();
  const isNetwork = (type: unknown) => {
    let answer = networkType.get(type);
    if (answer === undefined) {
      answer = isNetworkPortType(type);
      networkType.set(type, answer);
    }
    return answer;
  };
  for (const [deviceId, type] of model.typeByDevice) {
    if (type.isSwitch !== true) continue;
    for (const port of model.portsByDevice.get(deviceId) ?? []) {
      if (!isNetwork(port.type)) continue;
      if (model.portUseIndex.usesOf(deviceId, port.id) && !model.switchPortByKey.get(portKey(deviceId, port.id))?.mode) count += 1;
    }
  }
  return count;
}
