import { beforeAll, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import type { Vlan } from '../catalogue/stores';
import type { Connection, Device, NetworkInterface, Subnet, SwitchPort } from '../records';
import { cable, device, installSyntheticTypes } from '../testFixtures';
import { seededRandom } from '../../utils/seededRandom';
import { parseCidr } from './ipv4';
import { defaultInterface, defaultSubnet, switchPortId } from './records';
import { NETWORK_ISSUE_LEVELS, overlappingSubnetPairs, validateNetwork, type NetworkHealth, type NetworkIssueCode } from './validateNetwork';

interface Network {
  devices: Device[];
  connections: Connection[];
  networkInterfaces: NetworkInterface[];
  subnets: Subnet[];
  switchPorts: SwitchPort[];
  vlans: Vlan[];
}

const vlan = (id: string, number: number, name = ''): Vlan => ({ id, number, name, color: '#64748b' });
const subnet = (id: string, fields: Partial<Subnet>): Subnet => ({ ...defaultSubnet(id), ...fields });
const iface = (id: string, deviceId: string, fields: Partial<NetworkInterface> = {}): NetworkInterface => ({ ...defaultInterface(id, deviceId), ...fields });
const swPort = (portId: string, fields: Partial<SwitchPort>): SwitchPort => ({
  id: switchPortId('sw', portId), deviceId: 'sw', portId, mode: '', untaggedVlanId: null, taggedVlanIds: [], notes: '', ...fields,
});

// A camera on VLAN 10 cabled to an access port of a switch, documented without a fault.
function cleanNetwork(): Network {
  return {
    devices: [device('sw', 'test-box-2u', { label: 'Switch' }), device('cam', 'test-box-1u', { label: 'Cam' })],
    connections: [cable('c1', ['cam', 'p1'], ['sw', 'p1'])],
    networkInterfaces: [iface('i1', 'cam', { name: 'LAN', portId: 'p1', mode: 'static', ipv4: '10.0.1.10', subnetId: 's1', mac: 'AA:BB:CC:00:00:01' })],
    subnets: [subnet('s1', { name: 'CCTV', cidr: '10.0.1.0/24', gateway: '10.0.1.1', vlanId: 'v10' })],
    switchPorts: [swPort('p1', { mode: 'access', untaggedVlanId: 'v10' })],
    vlans: [vlan('v10', 10, 'Cam')],
  };
}

type Change = (n: Network) => void;
const setIface = (fields: Partial<NetworkInterface>): Change => (n) => Object.assign(n.networkInterfaces[0], fields);
const setSubnet = (fields: Partial<Subnet>): Change => (n) => Object.assign(n.subnets[0], fields);
const setPort = (fields: Partial<SwitchPort>): Change => (n) => Object.assign(n.switchPorts[0], fields);
const addVlan20: Change = (n) => n.vlans.push(vlan('v20', 20, 'Audio'));
const both = (...changes: Change[]): Change => (n) => changes.forEach((change) => change(n));

const codesOf = (health: NetworkHealth) => ({
  error: health.errors.map((i) => i.code),
  warning: health.warnings.map((i) => i.code),
  info: health.info.map((i) => i.code),
});

beforeAll(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

describe('network validation', () => {
  it('finds nothing in a clean plan nor in a project without network data', () => {
    expect(validateNetwork(cleanNetwork())).toEqual({ errors: [], warnings: [], info: [] });
    expect(validateNetwork({ devices: [], networkInterfaces: [], subnets: [], switchPorts: [], vlans: [] })).toEqual({ errors: [], warnings: [], info: [] });
  });

  const cases: Array<[NetworkIssueCode, 'error' | 'warning' | 'info', Change, string | null]> = [
    ['vlan-invalid-number', 'error', (n) => n.vlans.push(vlan('v99', 5000, 'Big')), 'VLAN “Big”: ID 5000 non valido (1–4094)'],
    ['vlan-duplicate-number', 'warning', (n) => n.vlans.push(vlan('v11', 10, 'Copy')), 'VLAN 10 definita 2 volte (Cam, Copy)'],
    ['subnet-invalid-cidr', 'error', setSubnet({ cidr: '10.0.0.0/33' }), 'Subnet “CCTV”: CIDR non valido “10.0.0.0/33”'],
    ['subnet-host-bits', 'warning', setSubnet({ cidr: '10.0.1.5/24' }), 'Subnet “CCTV”: 10.0.1.5/24 non è un indirizzo di rete (intendevi 10.0.1.0/24?)'],
    ['subnet-bad-gateway', 'warning', setSubnet({ gateway: '10.0.1.255' }), 'Subnet “CCTV”: gateway 10.0.1.255 non valido per 10.0.1.0/24'],
    ['subnet-no-gateway', 'warning', setSubnet({ gateway: '' }), 'Subnet “CCTV”: gateway non indicato'],
    ['subnet-vlan-missing', 'error', setSubnet({ vlanId: 'gone' }), 'Subnet “CCTV”: VLAN collegata non esiste più'],
    ['subnet-bad-dhcp-range', 'warning', setSubnet({ dhcpStart: '10.0.1.100' }), 'Subnet “CCTV”: range DHCP non valido'],
    ['subnet-overlap', 'warning', (n) => n.subnets.push(subnet('s2', { name: 'Wide', cidr: '10.0.0.0/16', gateway: '10.0.0.1' })), 'Subnet “CCTV” si sovrappone a “Wide”'],
    ['interface-device-missing', 'error', setIface({ deviceId: 'ghost' }), 'Interfaccia LAN: dispositivo inesistente'],
    ['interface-subnet-missing', 'error', setIface({ subnetId: 'gone' }), 'Cam · LAN: subnet collegata non esiste più'],
    ['interface-vlan-missing', 'error', setIface({ vlanId: 'gone' }), 'Cam · LAN: VLAN collegata non esiste più'],
    ['interface-vlan-subnet-conflict', 'warning', both(addVlan20, setIface({ vlanId: 'v20' })), 'Cam · LAN: VLAN diversa da quella della subnet “CCTV”'],
    ['static-no-ip', 'warning', setIface({ ipv4: '' }), 'Cam · LAN: statica senza indirizzo'],
    ['ip-invalid', 'error', setIface({ ipv4: '10.0.1.300' }), 'Cam · LAN: IPv4 non valido “10.0.1.300”'],
    ['ip-outside-subnet', 'error', setIface({ ipv4: '10.0.2.10' }), 'Cam · LAN: 10.0.2.10 fuori dalla subnet “CCTV” (10.0.1.0/24)'],
    ['ip-network-address', 'error', setIface({ ipv4: '10.0.1.0' }), "Cam · LAN: 10.0.1.0 è l'indirizzo di rete"],
    ['ip-broadcast-address', 'error', setIface({ ipv4: '10.0.1.255' }), "Cam · LAN: 10.0.1.255 è l'indirizzo di broadcast"],
    ['static-no-subnet', 'warning', setIface({ subnetId: null }), 'Cam · LAN: indirizzo statico senza subnet'],
    ['ip-is-gateway', 'warning', setIface({ ipv4: '10.0.1.1' }), "Cam · LAN: usa l'indirizzo del gateway della subnet"],
    ['ip-in-dhcp-range', 'warning', both(setSubnet({ dhcpStart: '10.0.1.100', dhcpEnd: '10.0.1.200' }), setIface({ ipv4: '10.0.1.150' })), 'Cam · LAN: 10.0.1.150 è dentro il range DHCP'],
    ['interface-bad-gateway', 'warning', setIface({ gateway: 'router' }), 'Cam · LAN: gateway non valido'],
    ['mac-invalid', 'warning', setIface({ mac: 'AA:BB' }), 'Cam · LAN: MAC non valido “AA:BB”'],
    ['observed-ip-invalid', 'warning', setIface({ observedIp: '10.0.1' }), 'Cam · LAN: IP rilevato non valido “10.0.1”'],
    ['interface-port-missing', 'warning', setIface({ portId: 'zz' }), 'Cam · LAN: la porta collegata non esiste più nel tipo del dispositivo'],
    ['interface-link-ambiguous', 'warning', (n) => n.connections.push(cable('c2', ['cam', 'p1'], ['sw', 'p2'])), 'Cam · LAN: collegamento non risolvibile (Porta usata da più cavi)'],
    ['switch-access-vlan-mismatch', 'warning', both(addVlan20, setPort({ untaggedVlanId: 'v20' })), 'Cam · LAN: VLAN diversa dalla VLAN access di Switch porta P1'],
    ['switch-trunk-vlan-missing', 'warning', both(addVlan20, setPort({ mode: 'trunk', untaggedVlanId: 'v20' })), 'Cam · LAN: la sua VLAN non è trasportata dal trunk Switch porta P1'],
    ['switch-port-disabled', 'warning', setPort({ mode: 'disabled' }), 'Cam · LAN: collegata a Switch porta P1, documentata come disabilitata'],
    ['interface-legacy-ambiguous', 'info', setIface({ legacy: { source: 'field-data', ambiguous: true } }), 'Cam · LAN: importata dai dati di campo S, da verificare (associazione MAC/IP non certa)'],
    ['commissioned-bad-network', 'warning', both(setIface({ ipv4: '10.0.2.10' }), (n) => (n.devices[1].commissioningStatus = 'configured')), 'Cam · LAN: dispositivo configurato/commissionato con indirizzo non valido'],
    ['ip-duplicate', 'error', (n) => n.networkInterfaces.push(iface('i2', 'cam', { name: 'Aux', mode: 'static', ipv4: '10.0.1.10', subnetId: 's1', mac: 'AA:BB:CC:00:00:02' })), 'Cam · LAN: IP 10.0.1.10 assegnato anche a Cam · Aux'],
    ['ip-observed-conflict', 'warning', (n) => n.networkInterfaces.push(iface('i2', 'sw', { name: 'Mgmt', mode: 'dhcp', observedIp: '10.0.1.10', mac: 'AA:BB:CC:00:00:02' })), 'IP statico 10.0.1.10 rilevato in campo anche su Switch · Mgmt'],
    ['mac-duplicate', 'warning', (n) => n.networkInterfaces.push(iface('i2', 'sw', { name: 'Mgmt', mode: 'dhcp', observedIp: '10.0.1.2', mac: 'aabb.cc00.0001' })), 'MAC AA:BB:CC:00:00:01 registrato su 2 interfacce (Cam · LAN, Switch · Mgmt)'],
    ['switch-port-missing', 'warning', (n) => n.switchPorts.push(swPort('p9', { mode: 'access' })), 'Switch: configurazione per la porta p9, che non esiste più'],
    ['switch-port-vlan-missing', 'error', setPort({ mode: 'trunk', taggedVlanIds: ['gone'] }), 'Switch porta P1: VLAN non più definita'],
    ['interfaces-unassigned', 'info', setIface({ mode: 'unassigned' }), '1 interfaccia senza indirizzamento configurato'],
    ['dhcp-no-observed', 'info', setIface({ mode: 'dhcp' }), '1 interfaccia DHCP senza IP rilevato in campo'],
    ['mac-missing', 'info', setIface({ mac: '' }), '1 interfaccia senza MAC registrato'],
    ['switch-ports-undocumented', 'info', setPort({ mode: '' }), '1 porta switch collegata senza configurazione VLAN documentata'],
  ];

  it('lists every code once in the table, with its level: 12 errors, 23 warnings, 5 information', () => {
    expect(cases.map(([code]) => code)).toEqual(Object.keys(NETWORK_ISSUE_LEVELS));
    const counts = { error: 0, warning: 0, info: 0 };
    for (const [code, level] of cases) {
      expect(NETWORK_ISSUE_LEVELS[code]).toBe(level);
      counts[level] += 1;
    }
    expect(counts).toEqual({ error: 12, warning: 23, info: 5 });
  });

  it.each(cases)('reports %s (%s)', (code, level, change, message) => {
    const network = cleanNetwork();
    change(network);
    const health = validateNetwork(network);
    const list = level === 'error' ? health.errors : level === 'warning' ? health.warnings : health.info;
    const found = list.filter((issue) => issue.code === code);
    expect(found.length).toBeGreaterThan(0);
    expect(found[0].message).toBe(message);
  });

  it('points each issue at its object: an interface, a switch port, a subnet, a VLAN, null or nothing', () => {
    const refOf = (change: Change, code: NetworkIssueCode) => {
      const network = cleanNetwork();
      change(network);
      const health = validateNetwork(network);
      const issue = [...health.errors, ...health.warnings, ...health.info].find((i) => i.code === code)!;
      return 'ref' in issue ? issue.ref : 'absent';
    };
    expect(refOf(setIface({ ipv4: '' }), 'static-no-ip')).toEqual({ type: 'device', id: 'cam', interfaceId: 'i1' });
    expect(refOf(setPort({ mode: 'trunk', taggedVlanIds: ['gone'] }), 'switch-port-vlan-missing')).toEqual({ type: 'device', id: 'sw', portId: 'p1' });
    expect(refOf(setSubnet({ gateway: '' }), 'subnet-no-gateway')).toEqual({ type: 'subnet', id: 's1' });
    expect(refOf((n) => n.vlans.push(vlan('v11', 10)), 'vlan-duplicate-number')).toEqual({ type: 'vlan', id: 'v10' });
    expect(refOf(setIface({ deviceId: 'ghost' }), 'interface-device-missing')).toBeNull();
    expect(refOf(setIface({ mac: '' }), 'mac-missing')).toBe('absent');
  });

  it('reports every nested overlap in network order, later against earlier', () => {
    const network = cleanNetwork();
    network.subnets = ['10.0.2.0/24', '10.0.0.0/16', '10.0.1.0/24', '10.0.0.0/33'].map((cidr, i) => subnet(`n${i}`, { name: cidr, cidr, gateway: '' }));
    const health = validateNetwork(network);
    expect(health.warnings.filter((i) => i.code === 'subnet-overlap').map((i) => i.message)).toEqual([
      'Subnet “10.0.1.0/24” si sovrappone a “10.0.0.0/16”',
      'Subnet “10.0.2.0/24” si sovrappone a “10.0.0.0/16”',
    ]);
    // The subnet that does not parse takes no part beyond its own error.
    expect([...health.errors, ...health.warnings].filter((i) => i.ref && 'id' in i.ref && i.ref.id === 'n3').map((i) => i.code)).toEqual(['subnet-invalid-cidr']);
  });

  it('names the other holder in each duplicate address error', () => {
    const network = cleanNetwork();
    network.networkInterfaces.push(iface('i2', 'sw', { name: 'Mgmt', mode: 'static', ipv4: '10.0.1.10', subnetId: 's1', mac: 'AA:BB:CC:00:00:02' }));
    expect(validateNetwork(network).errors.map((i) => [i.code, i.message])).toEqual([
      ['ip-duplicate', 'Cam · LAN: IP 10.0.1.10 assegnato anche a Switch · Mgmt'],
      ['ip-duplicate', 'Switch · Mgmt: IP 10.0.1.10 assegnato anche a Cam · LAN'],
    ]);
  });

  it.each<[string, Change, string[]]>([
    ['a trunk whose native VLAN is the interface\'s', setPort({ mode: 'trunk', untaggedVlanId: 'v10' }), []],
    ['an access port without untagged VLAN', setPort({ mode: 'access', untaggedVlanId: null }), []],
    ['an observed IPv6 address', setIface({ observedIp: 'fe80::1' }), []],
    ['a static address whose subnet\'s CIDR is invalid', both(setSubnet({ cidr: 'bad' }), setIface({ ipv4: '192.168.9.9' })), ['subnet-invalid-cidr']],
    ['a switch port naming two deleted VLANs', setPort({ mode: 'trunk', untaggedVlanId: 'x1', taggedVlanIds: ['x2', 'v10'] }), ['switch-port-vlan-missing', 'switch-port-vlan-missing']],
  ])('for %s reports only %j', (_, change, codes) => {
    const network = cleanNetwork();
    change(network);
    const { error, warning, info } = codesOf(validateNetwork(network));
    expect([...error, ...warning, ...info]).toEqual(codes);
  });
});

// Random plans: subnets of random sizes (nested and overlapping), interfaces with random fields,
// switch ports and VLANs, some references pointing at nothing.
function randomNetwork(seed: number): Network {
  const random = seededRandom(seed);
  const pick = <T,>(list: readonly T[]): T => list[Math.floor(random() * list.length)];
  const maybe = <T,>(value: T, p = 0.5): T | null => (random() < p ? value : null);
  const vlans = Array.from({ length: 1 + Math.floor(random() * 5) }, (_, i) => vlan(`v${i}`, pick([10, 20, 20, 0, 4095, 30]), pick(['', 'A'])));
  const vlanRef = () => maybe(pick([...vlans.map((v) => v.id), 'gone']));
  const subnets = Array.from({ length: Math.floor(random() * 12) }, (_, i) =>
    subnet(`s${i}`, {
      name: pick(['', `S${i}`]),
      cidr: pick([`10.${Math.floor(random() * 3)}.${Math.floor(random() * 4)}.0/${pick([16, 22, 24, 28, 31, 32, 33])}`, 'junk', '10.0.0.9/24']),
      gateway: pick(['', '10.0.0.1', 'x', '10.0.1.255']),
      dhcpStart: pick(['', '10.0.0.100', 'y']),
      dhcpEnd: pick(['', '10.0.0.50', '10.0.0.200']),
      vlanId: vlanRef(),
    }),
  );
  const devices = [device('sw', 'test-box-2u'), device('a'), device('b'), device('c', 'test-box-0u')];
  const deviceIds = [...devices.map((d) => d.id), 'ghost'];
  const ports = ['p1', 'p2', 'p3', 'zz', null];
  const connections = Array.from({ length: Math.floor(random() * 6) }, (_, i) => cable(`c${i}`, [pick(deviceIds), pick(['p1', 'p2', 'p3'])], [pick(deviceIds), pick(['p1', 'p2'])]));
  const networkInterfaces = Array.from({ length: Math.floor(random() * 15) }, (_, i) =>
    iface(`i${i}`, pick(deviceIds), {
      name: pick(['', `N${i}`]),
      portId: pick(ports),
      mode: pick(['static', 'dhcp', 'unassigned'] as const),
      ipv4: pick(['', '10.0.0.5', '10.0.1.5', '10.0.0.0', 'bad', '10.0.0.1']),
      observedIp: pick(['', '10.0.0.5', 'fe80::1', 'zz']),
      mac: pick(['', 'AA:BB:CC:DD:EE:FF', 'aabbccddeeff', 'nope']),
      subnetId: maybe(pick([...subnets.map((s) => s.id), 'gone'])),
      vlanId: vlanRef(),
      gateway: pick(['', '10.0.0.1', 'gw']),
      legacy: random() < 0.2 ? { source: 'field-data', ambiguous: random() < 0.5 } : undefined,
    }),
  );
  const switchPorts = Array.from({ length: Math.floor(random() * 4) }, () => {
    const deviceId = pick(['sw', 'a', 'ghost']);
    const portId = pick(['p1', 'p2', 'p9']);
    return { id: switchPortId(deviceId, portId), deviceId, portId, mode: pick(['', 'access', 'trunk', 'disabled'] as const), untaggedVlanId: vlanRef(), taggedVlanIds: [vlanRef(), vlanRef()].filter((v): v is string => v !== null), notes: '' };
  });
  return { devices, connections, networkInterfaces, subnets, switchPorts, vlans };
}

function allPairsOverlaps(subnets: readonly Subnet[]): string[] {
  const valid = subnets.map((subnet, index) => ({ subnet, index, cidr: parseCidr(subnet.cidr)! })).filter((entry) => entry.cidr);
  const pairs: string[] = [];
  for (const a of valid) {
    for (const b of valid) {
      const earlier = b.cidr.network < a.cidr.network || (b.cidr.network === a.cidr.network && b.index < a.index);
      if (earlier && b.cidr.last >= a.cidr.network) pairs.push(`${a.subnet.id}>${b.subnet.id}`);
    }
  }
  return pairs.sort();
}

describe('network validation on random plans', () => {
  const seeds = Array.from({ length: 150 }, (_, i) => i + 1);

  it('never throws, and every reference names an object of the plan', () => {
    for (const seed of seeds) {
      const network = randomNetwork(seed);
      const health = validateNetwork(network);
      for (const issue of [...health.errors, ...health.warnings, ...health.info]) {
        const ref = issue.ref;
        if (ref === undefined || ref === null) {
          expect(['interface-device-missing', 'interfaces-unassigned', 'dhcp-no-observed', 'mac-missing', 'switch-ports-undocumented', 'ip-duplicate', 'ip-observed-conflict', 'mac-duplicate']).toContain(issue.code);
          continue;
        }
        if (ref.type === 'subnet') expect(network.subnets.some((s) => s.id === ref.id)).toBe(true);
        else if (ref.type === 'vlan') expect(network.vlans.some((v) => v.id === ref.id)).toBe(true);
        else if ('interfaceId' in ref) expect(network.networkInterfaces.some((i) => i.id === ref.interfaceId && i.deviceId === ref.id)).toBe(true);
        else expect(network.switchPorts.some((r) => r.deviceId === ref.id && r.portId === ref.portId)).toBe(true);
        if (ref.type === 'device') expect(network.devices.some((d) => d.id === ref.id)).toBe(true);
      }
    }
  });

  it('finds the same overlapping pairs as comparing every pair, whatever the list order', () => {
    for (const seed of seeds) {
      const { subnets } = randomNetwork(seed);
      const valid = subnets.map((s) => ({ subnet: s, cidr: parseCidr(s.cidr)! })).filter((e) => e.cidr);
      const swept = overlappingSubnetPairs(valid).map((p) => `${p.later.id}>${p.earlier.id}`);
      expect([...swept].sort()).toEqual(allPairsOverlaps(subnets));

      const shuffled = [...subnets].sort(() => seededRandom(seed)() - 0.5).reverse();
      const unordered = (list: readonly Subnet[]) =>
        overlappingSubnetPairs(list.map((s) => ({ subnet: s, cidr: parseCidr(s.cidr)! })).filter((e) => e.cidr))
          .map((p) => [p.later.id, p.earlier.id].sort().join('~'))
          .sort();
      expect(unordered(shuffled)).toEqual(unordered(subnets));
    }
  });
});
