// Small synthetic projects for the schedule's tests and benchmark.
import { getPortTypes } from '../../library/portTypes';
import type { PhysicalCableType, Rack } from '../../project/catalogue/stores';
import type { Connection, Device } from '../../project/records';
import { cable, device } from '../../project/testFixtures';
import type { FloorRecord, ZoneRecord } from '../../project/zones';
import { buildCableRows } from './cableRows';

export interface ScheduleFixture {
  devices: Device[];
  connections: Connection[];
  racks?: Rack[];
  zones?: ZoneRecord[];
  floors?: FloorRecord[];
  physicalCableTypes?: PhysicalCableType[];
}

export const rowsOf = (f: ScheduleFixture) =>
  buildCableRows(f.devices, f.connections, getPortTypes(), f.racks ?? [], f.zones ?? [], f.floors ?? [], f.physicalCableTypes ?? []);

/** Cables a → b numbered as given, every device in one zone per name. */
export function numberedCables(codes: ReadonlyArray<[code: string, zone: string]>): ScheduleFixture {
  const devices: Device[] = [];
  const connections: Connection[] = [];
  codes.forEach(([code, zone], i) => {
    devices.push(device(`s${i}`, 'test-box-1u', { zone, zoneId: null }), device(`d${i}`, 'test-box-1u', { zone, zoneId: null }));
    connections.push(cable(`c${i}`, [`s${i}`, 'p1'], [`d${i}`, 'p1'], { code }));
  });
  return { devices, connections };
}
