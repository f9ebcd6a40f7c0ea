// A seeded synthetic network for the network benchmarks: 2,000 devices (a tenth of them PoE
// switches), 5,000 cables, 4,000 interfaces, 250 subnets of which some nest in others, 200 VLANs
// and 3,000 switch port records. Device types are synthetic.
import { setCustomDeviceTypes } from '../../src/library/libraryEntries';
import type { DeviceType, Port } from '../../src/library/types';
import type { Vlan } from '../../src/project/catalogue/stores';
import { makeDeviceRecord } from '../../src/project/deviceRecords';
import { defaultInterface, defaultSubnet, switchPortId } from '../../src/project/network/records';
import type { Connection, Device, NetworkInterface, Subnet, SwitchPort } from '../../src/project/records';
import type { ZoneRecord } from '../../src/project/zones';
import { seededRandom } from '../../src/utils/seededRandom';

const lan = (n: number): Port => ({ id: `lan-${n}`, label: String(n), type: 'lan', side: 'top', offset: n / 50 });
export const NETWORK_BENCH_TYPES: DeviceType[] = [
  { id: 'bench-poe-switch', name: 'Bench PoE switch', category: 'custom', width: 200, height: 60, color: '#334155', ru: 1, isSwitch: true, wattsMax: 400, poeSupplyWatts: 370, ports: Array.from({ length: 48 }, (_, i) => lan(i + 1)) },
  { id: 'bench-camera', name: 'Bench camera', category: 'custom', width: 80, height: 50, color: '#475569', ru: 0, poeDrawWatts: 12, ports: [1, 2, 3, 4].map(lan) },
];

export interface NetworkProject {
  devices: Device[];
  connections: Connection[];
  networkInterfaces: NetworkInterface[];
  subnets: Subnet[];
  switchPorts: SwitchPort[];
  vlans: Vlan[];
  zones: ZoneRecord[];
}

export function networkProject(seed = 20261217): NetworkProject {
  setCustomDeviceTypes(NETWORK_BENCH_TYPES);
  const rand = seededRandom(seed);
  const pick = <T,>(list: readonly T[]): T => list[Math.floor(rand() * list.length)];
  const zones: ZoneRecord[] = Array.from({ length: 20 }, (_, i) => ({ id: `zone-${i}`, name: `Zona ${i + 1}`, floor: '', code: `Z${i + 1}` }));
  const switches = 200;
  const devices: Device[] = Array.from({ length: 2000 }, (_, i) => {
    const zone = zones[i % zones.length];
    return makeDeviceRecord({ id: `dev-${i}`, typeId: i < switches ? 'bench-poe-switch' : 'bench-camera', x: 0, y: 0, label: `${i < switches ? 'Switch' : 'Camera'} ${i}`, zone: zone.name, zoneId: zone.id });
  });
  // Each endpoint port cabled to a switch port; the rest of the cables link switches together.
  const connections: Connection[] = [];
  const cable = (from: [string, string], to: [string, string]) =>
    connections.push({ id: `cbl-${connections.length}`, code: `NET-${connections.length}`, type: 'lan', physicalCableTypeId: null, manualPoints: null, layoutRoute: null, locked: false, fromDeviceId: from[0], fromPortId: from[1], toDeviceId: to[0], toPortId: to[1] });
  for (let i = switches; i < devices.length && connections.length < 5000; i += 1) {
    for (let p = 1; p <= 3 && connections.length < 5000; p += 1) {
      const slot = connections.length;
      cable([`dev-${i}`, `lan-${p}`], [`dev-${slot % switches}`, `lan-${1 + (Math.floor(slot / switches) % 48)}`]);
    }
  }
  const vlans: Vlan[] = Array.from({ length: 200 }, (_, i) => ({ id: `vlan-${i}`, number: (i + 1) * 10, name: `VLAN ${i}`, color: '#38bdf8' }));
  // 200 /24 networks, and 50 /16s and /26s laid over them.
  const subnets: Subnet[] = Array.from({ length: 250 }, (_, i) => {
    const cidr = i < 200 ? `10.${Math.floor(i / 50)}.${i % 250}.0/24` : i < 225 ? `10.${i - 200}.0.0/16` : `10.${Math.floor(i / 100)}.${i % 200}.64/26`;
    return { ...defaultSubnet(`subnet-${i}`), name: `Net ${i}`, cidr, gateway: cidr.replace(/\.0\/\d+$|\.64\/26$/, (m) => (m.startsWith('.64') ? '.65' : '.1')), vlanId: `vlan-${i % 200}` };
  });
  const networkInterfaces: NetworkInterface[] = Array.from({ length: 4000 }, (_, i) => {
    const deviceIndex = switches + (i % (devices.length - switches));
    const subnetIndex = i % 200;
    const mode = pick(['static', 'static', 'static', 'dhcp', 'unassigned'] as const);
    return {
      ...defaultInterface(`nif-${i}`, `dev-${deviceIndex}`),
      name: `eth${Math.floor(i / (devices.length - switches))}`,
      portId: `lan-${1 + Math.floor(i / (devices.length - switches))}`,
      mode,
      ipv4: mode === 'static' ? `10.${Math.floor(subnetIndex / 50)}.${subnetIndex % 250}.${2 + Math.floor(rand() * 250)}` : '',
      subnetId: `subnet-${subnetIndex}`,
      mac: rand() < 0.9 ? Array.from({ length: 6 }, () => Math.floor(rand() * 256).toString(16).padStart(2, '0')).join(':') : '',
      observedIp: mode === 'dhcp' && rand() < 0.5 ? `10.9.${Math.floor(rand() * 250)}.${Math.floor(rand() * 250)}` : '',
    };
  });
  const switchPorts: SwitchPort[] = [];
  for (let s = 0; s < switches && switchPorts.length < 3000; s += 1) {
    for (let p = 1; p <= 15 && switchPorts.length < 3000; p += 1) {
      const trunk = p === 15;
      switchPorts.push({
        id: switchPortId(`dev-${s}`, `lan-${p}`),
        deviceId: `dev-${s}`,
        portId: `lan-${p}`,
        mode: trunk ? 'trunk' : 'access',
        untaggedVlanId: `vlan-${(s + p) % 200}`,
        taggedVlanIds: trunk ? [`vlan-${s % 200}`, `vlan-${(s + 1) % 200}`] : [],
        notes: '',
      });
    }
  }
  return { devices, connections, networkInterfaces, subnets, switchPorts, vlans, zones };
}
