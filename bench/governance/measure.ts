// Times governance on the model benchmark's project of 2,000 devices and 5,000 cables: an edit
// with its derived audit events beside the bare reducer step (a move, a rename, a cable status),
// and a revision beside writing the bundle as JSON and storing it once in IndexedDB.

// First: the page's modules build its backend client on import, and Node 20 lacks a WebSocket.
import '../../cloud/tests/contract/nodeWebSocket';
import { IDBFactory, IDBKeyRange } from 'fake-indexeddb';
import { setCustomDeviceTypes } from '../../src/library/libraryEntries';
import { timeMedian } from '../lib/syntheticBox';
import { buildProjectBundle, hydrateCatalogueStores } from '../../src/project/bundle';
import { projectReducer } from '../../src/project/reducer';
import { ProjectStoreCore } from '../../src/project/storeCore';
import { withDerivedAuditEvents } from '../../src/components/History/governanceReducer';
import { createRevision } from '../../src/components/History/revisions';
import { syntheticProject, syntheticType } from '../model/measure';

const g = globalThis as Record<string, unknown>;
g.indexedDB = new IDBFactory();
g.IDBKeyRange = IDBKeyRange;

const f = (n: number) => n.toFixed(3);
// Edits are measured at the steady state of a working session: every path runs long enough to be
// optimised before it is timed, and both sides are timed over the same devices and cables.
const WARM_UP_RUNS = 2_000;
const TIMED_RUNS = 1_000;

async function timeMedianAsync(runs: number, fn: (i: number) => Promise<unknown>): Promise<number> {
  const times: number[] = [];
  for (let i = 0; i < runs; i += 1) {
    const start = performance.now();
    await fn(i);
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

function referenceStore(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('quorl-bench-reference', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('bundles', { keyPath: 'id' });
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function putOnce(db: IDBDatabase, record: { id: string; json: string }): Promise<void> {
  return new Promise((resolve, reject) => {
    const tx = db.transaction('bundles', 'readwrite');
    tx.objectStore('bundles').add(record);
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error);
  });
}

export async function main(): Promise<void> {
  setCustomDeviceTypes([syntheticType]);
  hydrateCatalogueStores({});
  const core = new ProjectStoreCore(syntheticProject());
  const state = core.getState();
  const devices = state.devices;
  const cables = state.connections;
  const context = (i: number) => ({ at: new Date(Date.UTC(2026, 0, 1) + i * 120_000).toISOString(), actor: { kind: 'user', id: 'u1', name: 'Bench' }, seed: `s${i}` });
  const edits: Array<[string, (i: number) => Record<string, unknown> & { type: string }]> = [
    ['move', (i) => ({ type: 'MOVE_DEVICE', id: devices[i % devices.length].id, x: i, y: -i })],
    ['rename', (i) => ({ type: 'RENAME_DEVICE', id: devices[i % devices.length].id, label: `Renamed ${i}` })],
    ['cable status', (i) => ({ type: 'SET_CONNECTION_FIELDS', id: cables[i % cables.length].id, patch: { installStatus: i % 2 ? 'installed' : 'pulled' } })],
  ];
  const ratios: number[] = [];
  for (const [name, make] of edits) {
    for (let i = 0; i < WARM_UP_RUNS; i += 1) {
      projectReducer(state, make(i) as never);
      withDerivedAuditEvents(state, projectReducer(state, make(i) as never), { ...make(i), auditContext: context(i) } as never);
    }
    const bareMs = timeMedian(TIMED_RUNS, (i) => projectReducer(state, make(i) as never));
    const auditedMs = timeMedian(TIMED_RUNS, (i) => {
      const action = { ...make(i), auditContext: context(i) };
      return withDerivedAuditEvents(state, projectReducer(state, action as never), action as never);
    });
    ratios.push(auditedMs / bareMs);
    console.log(`${name}: reducer step ${f(bareMs)} ms, with its audit events ${f(auditedMs)} ms = ${f(auditedMs / bareMs)} × (goal at most 1.5 ×)`);
  }

  const bundle = buildProjectBundle(core.getState());
  const db = await referenceStore();
  for (let i = 0; i < 3; i += 1) await putOnce(db, { id: `warm-${i}`, json: JSON.stringify(bundle) });
  const referenceMs = await timeMedianAsync(15, (i) => putOnce(db, { id: `ref-${i}`, json: JSON.stringify(bundle) }));
  const revisions: Array<{ number?: unknown; [field: string]: unknown }> = [];
  const revisionMs = await timeMedianAsync(15, () =>
    createRevision({ projectId: 'bench', revisions, lifecycleState: 'draft', addRevision: (revision) => void revisions.push(revision) }),
  );
  const revisionRatio = revisionMs / referenceMs;
  console.log(`createRevision ${f(revisionMs)} ms beside JSON.stringify and one IndexedDB put ${f(referenceMs)} ms = ${f(revisionRatio)} × (goal at most 2 ×)`);
  console.log(`governance-model: move=${f(ratios[0])} rename=${f(ratios[1])} cable_status=${f(ratios[2])} revision=${f(revisionRatio)}`);
}

await main();
