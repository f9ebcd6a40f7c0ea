// A seeded synthetic project for the schedule benchmarks: 2,000 devices in 40 zones on 4 floors,
// 5,000 cables of which one in ten has two branch ends, in racks, with statuses, notes and a few
// segments. Device types are synthetic: a 48-port switch and a 4-port endpoint.
import { setCustomDeviceTypes } from '../../src/library/libraryEntries';
import type { DeviceType, Port } from '../../src/library/types';
import type { PhysicalCableType, Rack } from '../../src/project/catalogue/stores';
import { makeDeviceRecord } from '../../src/project/deviceRecords';
import type { Connection, Device } from '../../src/project/records';
import type { FloorRecord, ZoneRecord } from '../../src/project/zones';
import { seededRandom } from '../../src/utils/seededRandom';

const lan = (n: number): Port => ({ id: `lan-${n}`, label: String(n), type: 'lan', side: 'top', offset: n / 50 });
export const BENCH_TYPES: DeviceType[] = [
  { id: 'bench-switch-48', name: 'Bench switch 48', category: 'custom', width: 200, height: 60, color: '#334155', ru: 1, ports: Array.from({ length: 48 }, (_, i) => lan(i + 1)) },
  { id: 'bench-endpoint', name: 'Bench endpoint', category: 'custom', width: 80, height: 50, color: '#475569', ru: 0, ports: [1, 2, 3, 4].map(lan) },
];

export interface ScheduleProject {
  devices: Device[];
  connections: Connection[];
  zones: ZoneRecord[];
  floors: FloorRecord[];
  racks: Rack[];
  physicalCableTypes: PhysicalCableType[];
}

export function scheduleProject(seed = 20240611, sizes = { devices: 2000, cables: 5000, zones: 40 }): ScheduleProject {
  setCustomDeviceTypes(BENCH_TYPES);
  const rand = seededRandom(seed);
  const floors: FloorRecord[] = [0, 1, 2, 3].map((i) => ({ id: `floor-${i}`, name: `Piano ${i}`, code: `P${i}` }));
  const zones: ZoneRecord[] = Array.from({ length: sizes.zones }, (_, i) => ({ id: `zone-${i}`, name: `Zona ${i + 1}`, floor: floors[i % 4].name, code: `Z${i + 1}` }));
  const racks: Rack[] = zones.map((z, i) => ({ id: `rack-${i}`, name: `R${String(i + 1).padStart(2, '0')}`, totalU: 42, zone: z.name }));
  const physicalCableTypes: PhysicalCableType[] = [{ id: 'pct-cat6', label: 'Cat 6', code: 'C6' }, { id: 'pct-cat7', label: 'Cat 7', code: 'C7' }];
  const switches = Math.ceil(sizes.devices / 10);
  const devices: Device[] = Array.from({ length: sizes.devices }, (_, i) => {
    const zone = zones[i % zones.length];
    const isSwitch = i < switches;
    return {
      ...makeDeviceRecord({ id: `dev-${i}`, typeId: isSwitch ? 'bench-switch-48' : 'bench-endpoint', x: 0, y: 0, label: `${isSwitch ? 'Switch' : 'Endpoint'} ${i}`, zone: zone.name, zoneId: zone.id }),
      uniqueCode: `D${i}`,
      rackId: isSwitch ? `rack-${i % zones.length}` : null,
    };
  });
  // Every port is used once: switch ports feed endpoint ports, branch ends take other endpoint ports.
  const freePorts = (ids: number[], count: number) => ids.flatMap((i) => Array.from({ length: count }, (_, p) => [`dev-${i}`, `lan-${p + 1}`] as [string, string]));
  const switchPorts = freePorts(Array.from({ length: switches }, (_, i) => i), 48);
  const endpointPorts = freePorts(Array.from({ length: sizes.devices - switches }, (_, i) => i + switches), 4).sort(() => rand() - 0.5);
  const statuses = ['', 'da_posare', 'posato'];
  const connections: Connection[] = [];
  for (let i = 0; i < sizes.cables; i += 1) {
    const from = switchPorts[i % switchPorts.length];
    const to = endpointPorts.pop()!;
    const cable: Connection = {
      id: `cbl-${i}`,
      fromDeviceId: from[0],
      fromPortId: from[1],
      toDeviceId: to[0],
      toPortId: to[1],
      type: 'lan',
      code: `Z${1 + Math.floor(rand() * sizes.zones)}-${String(i + 1).padStart(2, '0')}`,
      physicalCableTypeId: rand() < 0.5 ? 'pct-cat6' : 'pct-cat7',
      manualPoints: null,
      layoutRoute: null,
      locked: false,
      installStatus: statuses[Math.floor(rand() * 3)],
      lengthMeters: Math.round(rand() * 900) / 10,
      notes: rand() < 0.2 ? `Passerella ${Math.floor(rand() * 9)}` : '',
    };
    if (i % 10 === 0) cable.toEndpoints = [endpointPorts.pop()!, endpointPorts.pop()!].map(([deviceId, portId]) => ({ deviceId, portId }));
    if (i % 25 === 0) cable.segments = [{ id: `cseg-${i}`, startFraction: 0.3, endFraction: 0.6, overrides: { installStatus: 'posato' } }];
    connections.push(cable);
  }
  return { devices, connections, zones, floors, racks, physicalCableTypes };
}
