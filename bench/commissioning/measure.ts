// Times the site-work model on a synthetic project: 2,000 devices, 5,000 cables (every fifth with a
// branch) carrying 20,000 test records, 1,000 issues of which 300 block, and 2,000 attachments. The
// three analyses together, and one ADD_CABLE_TEST dispatched through the store with its history,
// each beside one structuredClone of the same lists measured in the same run.

import { cableVerifyBlockers, commissioningReducer, deviceCommissionBlockers } from '../../src/components/Commissioning';
import { cableTestSummary, testStatusOfSummary } from '../../src/components/Commissioning/cableState';
import { findCommissioningHealth } from '../../src/components/Commissioning/health';
import { commissioningProgress, commissioningTodoList } from '../../src/components/Commissioning/progress';
import { setCustomDeviceTypes } from '../../src/library/libraryEntries';
import { syntheticBoxType, timeMedian } from '../lib/syntheticBox';
import { hydrateCatalogueStores } from '../../src/project/bundle';
import { makeDeviceRecord } from '../../src/project/deviceRecords';
import { installProjectNeighbours } from '../../src/project/neighbours';
import type { Connection, Device } from '../../src/project/records';
import { ProjectStoreCore } from '../../src/project/storeCore';
import { seededRandom } from '../../src/utils/seededRandom';

const DEVICES = 2000;
const CABLES = 5000;
const TESTS = 20_000;
const ISSUES = 1000;
const BLOCKING = 300;
const ATTACHMENTS = 2000;
const RACKS = 40;
const ZONES = 20;

const syntheticType = syntheticBoxType(8);

function syntheticSite() {
  const rand = seededRandom(20240502);
  const pick = <T>(list: readonly T[]) => list[Math.floor(rand() * list.length)];
  const stamp = (n: number) => new Date(Date.UTC(2024, 0, 1) + n * 60_000).toISOString();
  const steps = ['', 'done', 'na'];
  const devices: Device[] = Array.from({ length: DEVICES }, (_, i) => ({
    ...makeDeviceRecord({ id: `dev-${i + 1}-bench`, typeId: syntheticType.id, x: (i % 50) * 200, y: Math.floor(i / 50) * 120, label: `Box ${i + 1}`, zone: `Zone ${i % ZONES}` }),
    commissioningStatus: pick(['', 'planned', 'installed', 'configured', 'tested', 'passed', 'issue']),
    commissioning: rand() < 0.7 ? { install: pick(steps), power: pick(steps), config: pick(steps), verify: pick(['', 'pass', 'fail']), updatedAt: stamp(i), updatedBy: null } : undefined,
  }));
  const connections: Connection[] = [];
  for (let c = 0; c < CABLES; c += 1) {
    const pair = Math.floor(c / 5);
    const k = (c % 5) + 1;
    const from = (pair * 2) % DEVICES;
    const to = (from + 1) % DEVICES;
    const branch = c % 5 === 0 ? [{ id: `br-${c}`, deviceId: devices[(from + 2) % DEVICES].id, portId: 'p6' }] : undefined;
    const targets = branch ? [null, 'primary', branch[0].id] : [null, 'primary'];
    const cable: Connection = {
      id: `cbl-${c + 1}-bench`,
      fromDeviceId: devices[from].id,
      fromPortId: `p${k}`,
      toDeviceId: devices[to].id,
      toPortId: `p${k}`,
      type: 'lan',
      code: `BX-${c + 1}`,
      physicalCableTypeId: null,
      manualPoints: null,
      layoutRoute: null,
      locked: false,
      toEndpoints: branch,
      installStatus: pick(['', 'da_posare', 'posato', 'posato']),
      terminationStatus: pick(['', 'terminato']),
      labelStatus: pick(['', 'etichettato']),
      verifyStatus: rand() < 0.3 ? 'verificato' : '',
      testRecords: Array.from({ length: TESTS / CABLES }, (_, t) => ({
        id: `test-${c}-${t}`,
        target: pick(targets),
        result: pick(['pass', 'pass', 'pass', 'fail', 'not_tested']),
        method: 'continuity',
        methodLabel: '',
        measurements: [{ label: 'Length', value: String(10 + t), unit: 'm' }],
        note: '',
        testedAt: stamp(c * 4 + t),
        testedBy: null,
      })),
    };
    cable.testStatus = testStatusOfSummary(cableTestSummary(cable).result);
    connections.push(cable);
  }
  const objectRef = () =>
    rand() < 0.05 ? { type: 'device', id: 'deleted-device' } : rand() < 0.5 ? { type: 'device', id: pick(devices).id } : { type: 'connection', id: pick(connections).id };
  const issues = Array.from({ length: ISSUES }, (_, i) => ({
    id: `issue-${i + 1}-bench`,
    number: i + 1,
    title: `Issue ${i + 1}`,
    description: '',
    status: i < BLOCKING ? pick(['open', 'in_progress', 'blocked']) : pick(['open', 'resolved', 'closed']),
    priority: i < BLOCKING ? 'critical' : pick(['low', 'normal', 'high']),
    assignee: '',
    links: Array.from({ length: 1 + Math.floor(rand() * 3) }, objectRef),
    createdAt: stamp(i),
    createdBy: null,
    updatedAt: stamp(i),
    resolvedAt: null,
    comments: [],
    history: [{ at: stamp(i), by: null, kind: 'created' }],
  }));
  const racks = Array.from({ length: RACKS }, (_, i) => ({ id: `rack-${i}`, name: `Rack ${i}` }));
  const zoneRows = Array.from({ length: ZONES }, (_, i) => ({ key: `Zone ${i}`, label: `Zone ${i}` }));
  const parents = () =>
    pick([
      { type: 'device', id: pick(devices).id },
      { type: 'issue', id: pick(issues).id },
      { type: 'rack', id: pick(racks).id },
      { type: 'zone', id: pick(zoneRows).key },
    ]);
  const attachments = Array.from({ length: ATTACHMENTS }, (_, i) => ({
    id: `att-${i}-bench`,
    parent: parents(),
    name: `photo-${i}.jpg`,
    mimeType: 'image/jpeg',
    size: 1000 + i,
    caption: '',
    blobId: `blob-${i}`,
    createdAt: stamp(i),
    createdBy: null,
  }));
  return { devices, connections, issues, attachments, racks, zoneRows };
}


export function main(): void {
  setCustomDeviceTypes([syntheticType]);
  hydrateCatalogueStores({});
  installProjectNeighbours({ commissioningReducer, deviceCommissionBlockers, cableVerifyBlockers });
  const site = syntheticSite();
  let clock = 0;
  const core = new ProjectStoreCore(site, { now: () => (clock += 1000) });
  const lists = () => {
    const state = core.getState();
    return { devices: state.devices, connections: state.connections, issues: state.issues, attachments: state.attachments, racks: site.racks, zoneRows: site.zoneRows };
  };
  const analyses = () => {
    const l = lists();
    const progress = commissioningProgress(l);
    return [progress, commissioningTodoList(progress, l), findCommissioningHealth(l)] as const;
  };
  const cables = core.getState().connections;
  const addTest = (i: number) => core.dispatch({ type: 'ADD_CABLE_TEST', id: cables[(i * 7) % CABLES].id, record: { id: `test-bench-${i}`, result: i % 2 ? 'pass' : 'fail', target: 'primary' }, at: new Date(Date.UTC(2025, 0, 1) + i).toISOString(), by: null });

  // Warm-up so that every path is compiled before it is timed.
  for (let i = 0; i < 5; i += 1) {
    structuredClone(lists());
    analyses();
    addTest(1_000_000 + i);
  }
  const cloneMs = timeMedian(21, () => structuredClone(lists()));
  const analysesMs = timeMedian(21, () => analyses());
  const dispatchMs = timeMedian(200, (i) => addTest(i));
  const applied = core.getState().connections.reduce((n, c) => n + (Array.isArray(c.testRecords) ? c.testRecords.length : 0), 0) - TESTS;

  const [progress, todo, health] = analyses();
  const f = (n: number) => n.toFixed(4);
  console.log(`synthetic site: ${DEVICES} devices, ${CABLES} cables, ${TESTS} tests, ${ISSUES} issues (${BLOCKING} blocking), ${ATTACHMENTS} attachments`);
  console.log(`  progress: ${progress.deviceCounts.complete} devices complete, ${progress.cableCounts.failed} cables failed; to-do ${todo.total}; audit ${health.errors.length} errors, ${health.warnings.length} warnings, ${health.info.length} counts`);
  console.log(`structuredClone of the lists: ${f(cloneMs)} ms (median)`);
  console.log(`progress, to-do list and audit together: ${f(analysesMs)} ms = ${f(analysesMs / cloneMs)} clones (goal under 1)`);
  console.log(`ADD_CABLE_TEST through the store with history: ${f(dispatchMs)} ms = ${f((dispatchMs / cloneMs) * 100)} % of a clone (goal under 2 %); ${applied} tests added`);
  console.log(
    `commissioning: clone_ms=${f(cloneMs)} analyses_ms=${f(analysesMs)} analyses_clones=${f(analysesMs / cloneMs)} add_test_ms=${f(dispatchMs)} add_test_pct_of_clone=${f((dispatchMs / cloneMs) * 100)}`,
  );
  if (applied !== 205) process.exitCode = 1;
}

main();
