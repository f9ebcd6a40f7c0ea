// The seeded project both halves of the panels benchmark share: a synthetic schematic of 450
// devices and 950 cables, 50 switches of 52 ports (48 LAN, 4 SFP+) linked in a chain, 100 racks
// of 42U holding every switch and the schematic's devices, 500 devices and 1,000 cables in all.
import { syntheticSchematicBundle } from '../../src/components/Canvas/testing/schematicProjects';
import type { DeviceType, Port } from '../../src/library/types';
import type { Rack } from '../../src/project/catalogue/stores';
import { makeDeviceRecord } from '../../src/project/deviceRecords';
import type { Connection, Device } from '../../src/project/records';
import type { ZoneRecord } from '../../src/project/zones';

export const SWITCHES = 50;
export const RACKS = 100;
const RACK_U = 42;

export function benchSwitchType(): DeviceType {
  const port = (id: string, label: string, type: string): Port => ({ id, label, type, side: 'top', offset: 0.5 });
  return {
    id: 'bench-switch-52',
    name: 'Synthetic 52-port switch',
    category: 'networking',
    width: 220,
    height: 60,
    color: '#1e3a8a',
    ru: 1,
    isSwitch: true,
    poeSupplyWatts: 370,
    ports: [...Array.from({ length: 48 }, (_, i) => port(`lan-${i + 1}`, String(i + 1), 'lan')), ...Array.from({ length: 4 }, (_, i) => port(`sfp-${i + 1}`, `SFP+ ${i + 1}`, 'sfp'))],
  };
}

export interface PanelsProject {
  devices: Device[];
  connections: Connection[];
  zones: ZoneRecord[];
  racks: Rack[];
}

export function panelsProject(): PanelsProject {
  const bundle = syntheticSchematicBundle(52, 450, 950);
  const zones = bundle.zones as ZoneRecord[];
  const type = benchSwitchType();
  const racks: Rack[] = Array.from({ length: RACKS }, (_, r) => ({ id: `rack-${r}`, name: `Rack ${r + 1}`, totalU: RACK_U, zone: zones[r % zones.length].name }));
  // Up to five schematic devices a rack, three units apart from the bottom; the switches near the top.
  const devices: Device[] = (bundle.devices as Device[]).map((d, i) => ({ ...d, rackId: `rack-${i % RACKS}`, rackPosition: 1 + Math.floor(i / RACKS) * 3 }));
  for (let i = 0; i < SWITCHES; i += 1) {
    const zone = zones[i % zones.length];
    const record = makeDeviceRecord({ id: `sw-${i + 1}`, typeId: type.id, x: 20000 + (i % 10) * 400, y: Math.floor(i / 10) * 300, label: `Switch ${i + 1}`, zone: zone.name, zoneId: zone.id });
    devices.push({ ...record, rackId: `rack-${i * 2}`, rackPosition: 40 });
  }
  const connections = [...(bundle.connections as Connection[])];
  const link = (n: number, a: string, ap: string, b: string, bp: string, type: string): Connection =>
    ({ id: `link-${n}`, code: `UP-${String(n).padStart(2, '0')}`, type, fromDeviceId: a, fromPortId: ap, toDeviceId: b, toPortId: bp }) as Connection;
  for (let i = 1; i < SWITCHES; i += 1) connections.push(link(i, `sw-${i}`, 'sfp-1', `sw-${i + 1}`, 'sfp-2', 'sfp'));
  connections.push(link(SWITCHES, `sw-${SWITCHES}`, 'lan-1', 'sw-1', 'lan-2', 'lan'));
  return { devices, connections, zones, racks };
}
