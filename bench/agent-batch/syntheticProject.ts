// A clearly synthetic project at the size the agent batch benchmark asks for, and the batch.

import { makeDeviceRecord } from '../../src/project/deviceRecords';
import { initialProjectState, type Connection, type Device, type ProjectState } from '../../src/project/records';
import type { ApplyCatalogue } from '../../src/agent/batches';
import { syntheticBoxType } from '../lib/syntheticBox';

const BOX = syntheticBoxType(8);
const PORTS = BOX.ports.map((p) => p.id);
const ZONES = Array.from({ length: 50 }, (_, i) => ({ id: `zone-${i}`, name: `Synthetic zone ${i}` }));
const RACKS = Array.from({ length: 100 }, (_, i) => ({ id: `rack-${i}`, name: `Synthetic rack ${i}`, totalU: 42 }));

export const SYNTHETIC_CATALOGUE: ApplyCatalogue = {
  types: { [BOX.id]: { name: BOX.name, ru: BOX.ru, composite: false, ports: BOX.ports } },
  zones: ZONES,
  floors: [],
  racks: RACKS,
  compatiblePairs: [],
  cableTypes: [],
};

/**
 * 4,800 devices in 50 zones, half of them in 100 racks (24 units used of 42), joined by 9,800
 * cables on ports p1 to p7; every device keeps p8 free, and racks keep units 25 to 42 free.
 */
export function syntheticProject(): ProjectState {
  const devices: Device[] = [];
  for (let i = 0; i < 4_800; i += 1) {
    const zone = ZONES[i % ZONES.length];
    const device = makeDeviceRecord({ id: `dev-${i}`, typeId: BOX.id, x: (i % 80) * 200, y: Math.floor(i / 80) * 150, label: `Box ${i}`, zone: zone.name, zoneId: zone.id });
    if (i < 2_400) Object.assign(device, { rackId: RACKS[i % 100].id, rackPosition: Math.floor(i / 100) + 1 });
    devices.push(device);
  }
  const connections: Connection[] = [];
  const perZone = new Map<string, number>();
  for (let i = 0; i < 9_800; i += 1) {
    const from = devices[(2 * i) % devices.length];
    const to = devices[(2 * i + 1) % devices.length];
    const port = PORTS[Math.floor((2 * i) / devices.length) % 7];
    const n = (perZone.get(to.zoneId!) ?? 0) + 1;
    perZone.set(to.zoneId!, n);
    connections.push({
      id: `cbl-${i}`,
      fromDeviceId: from.id,
      fromPortId: port,
      toDeviceId: to.id,
      toPortId: port,
      type: 'lan',
      code: `SZ${to.zoneId!.slice(5)}-${String(n).padStart(2, '0')}`,
      physicalCableTypeId: null,
      manualPoints: null,
      layoutRoute: null,
      locked: false,
    });
  }
  return { ...initialProjectState, devices, connections };
}

/** 100 new devices, 60 cables among them and to free ports of the project, 40 devices racked. */
export function syntheticBatch(): { ops: unknown[] } {
  const ops: unknown[] = [];
  for (let i = 0; i < 100; i += 1) ops.push({ op: 'addDevice', ref: `a${i}`, typeId: BOX.id, x: i * 10, y: -500, zoneId: ZONES[i % ZONES.length].id });
  for (let i = 0; i < 60; i += 1) {
    const to = i % 2 === 0 ? { device: { ref: `a${i + 1}` }, port: 'p2' } : { device: { id: `dev-${2_400 + i * 37}` }, port: 'p8' };
    ops.push({ op: 'addConnection', ref: `c${i}`, from: { device: { ref: `a${i}` }, port: 'p1' }, to });
  }
  for (let i = 0; i < 40; i += 1) {
    ops.push({ op: 'setRackSlot', device: { id: `dev-${2_400 + i * 53}` }, rackId: RACKS[i * 2].id, rackPosition: 30 + (i % 10), rackColumn: 'full', expect: { rackId: null, rackPosition: null } });
  }
  return { ops };
}
