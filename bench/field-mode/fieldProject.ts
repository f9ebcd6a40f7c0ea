// The seeded site of the field benchmark: 2,000 devices in 40 zones, 5,000 cables of which one in
// ten branches, 20,000 test records and 1,000 issues.
import type { DeviceType } from '../../src/library/types';
import { makeDeviceRecord } from '../../src/project/deviceRecords';
import type { Connection, Device } from '../../src/project/records';
import { seededRandom } from '../../src/utils/seededRandom';
import { syntheticBoxType } from '../lib/syntheticBox';

const DEVICES = 2000;
const ZONES = 40;
const CABLES = 5000;
const TESTS_PER_CABLE = 4;
const ISSUES = 1000;

export const FIELD_BENCH_TYPE: DeviceType = syntheticBoxType(8);

export function fieldProject() {
  const rand = seededRandom(20261217);
  const pick = <T>(list: readonly T[]) => list[Math.floor(rand() * list.length)];
  const stamp = (n: number) => new Date(Date.UTC(2026, 0, 1) + n * 60_000).toISOString();
  const zones = Array.from({ length: ZONES }, (_, i) => ({ id: `zone-${i}`, name: `Zona ${i}` }));
  const devices: Device[] = Array.from({ length: DEVICES }, (_, i) => ({
    ...makeDeviceRecord({ id: `dev-${i}`, typeId: FIELD_BENCH_TYPE.id, x: (i % 50) * 200, y: Math.floor(i / 50) * 120, label: `Box ${i}`, zone: `Zona ${i % ZONES}` }),
    zoneId: `zone-${i % ZONES}`,
    uniqueCode: `BX${String(i).padStart(4, '0')}`,
    commissioningStatus: pick(['', 'planned', 'installed', 'tested', 'passed']),
  }));
  const connections: Connection[] = Array.from({ length: CABLES }, (_, c) => {
    const from = (c * 7) % DEVICES;
    const to = (from + ZONES) % DEVICES;
    const port = `p${(Math.floor(c / DEVICES) % 4) + 1}`;
    const branched = c % 10 === 0;
    return {
      id: `cbl-${c}`,
      fromDeviceId: devices[from].id,
      fromPortId: port,
      toDeviceId: devices[to].id,
      toPortId: `p${(Math.floor(c / DEVICES) % 4) + 5}`,
      type: 'lan',
      code: `C-${c}`,
      physicalCableTypeId: null,
      manualPoints: null,
      layoutRoute: null,
      locked: false,
      toEndpoints: branched ? [{ id: `br-${c}`, deviceId: devices[(to + 1) % DEVICES].id, portId: 'p8' }] : undefined,
      installStatus: pick(['', 'da_posare', 'posato']),
      testRecords: Array.from({ length: TESTS_PER_CABLE }, (_, t) => ({
        id: `t-${c}-${t}`, target: null, result: pick(['pass', 'pass', 'fail']), method: 'continuity', methodLabel: '', measurements: [], note: '', testedAt: stamp(c * 4 + t), testedBy: null,
      })),
    };
  });
  const issues = Array.from({ length: ISSUES }, (_, i) => ({
    id: `issue-${i}`, number: i + 1, title: `Problema ${i}`, description: '', status: pick(['open', 'in_progress', 'resolved']), priority: pick(['normal', 'high', 'critical']),
    assignee: '', links: [{ type: 'device', id: pick(devices).id }], comments: [], history: [], createdAt: stamp(i), createdBy: null,
  }));
  return { devices, connections, issues, zones };
}
