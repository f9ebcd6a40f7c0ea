// Runs in the page: a synthetic project's snapshot against JSON.stringify of its bundle, and a warm
// execute that pages through every device and cable against JSON.parse of the same page texts.
import { agentAccessLimits } from '../../src/agent/limits';
import { makeDeviceRecord } from '../../src/project/deviceRecords';
import { createHostApi, type HostHandler } from '../../src/agent/read/hostApi';
import { buildProjectSnapshot } from '../../src/agent/read/snapshot';
import type { RunContext } from '../../src/agent/runs/runContext';
import { SandboxPool } from '../../src/agent/sandbox/sandboxPool';
import { createSandboxSpawner } from '../../src/agent/sandbox/spawner';

// Clearly synthetic device types: no real maker or model.
const TYPES = Object.fromEntries(
  Array.from({ length: 40 }, (_, t) => [
    `synthetic-type-${t}`,
    {
      name: `Synthetic device ${t}`,
      manufacturer: 'Synthetic Maker',
      model: `SYN-${t}`,
      partNumber: `SYN-${t}-PN`,
      description: 'A made-up type for measurements.',
      ports: Array.from({ length: 8 }, (_, p) => ({ id: `p${p}`, label: `Port ${p}`, type: p % 2 ? 'lan' : 'hdmi', side: 'left' })),
    },
  ]),
);

// Records shaped like the editor's own: devices as the model makes them, cables with their route
// points, statuses and test records, and the types' remembered copies.
function syntheticBundle(devices: number, cables: number) {
  return {
    devices: Array.from({ length: devices }, (_, i) => ({
      ...makeDeviceRecord({ id: `dev-${i}`, typeId: `synthetic-type-${i % 40}`, label: `Device ${i}`, x: (i % 50) * 180, y: Math.floor(i / 50) * 140, zone: `Zone ${i % 20}`, zoneId: `zone-${i % 20}` }),
      uniqueCode: `D${i}`,
      rackId: i % 3 ? null : `rack-${i % 10}`,
      rackPosition: i % 3 ? null : (i % 42) + 1,
    })),
    connections: Array.from({ length: cables }, (_, i) => ({
      id: `cab-${i}`,
      fromDeviceId: `dev-${i % devices}`,
      fromPortId: `p${i % 8}`,
      toDeviceId: `dev-${(i * 7) % devices}`,
      toPortId: `p${(i + 3) % 8}`,
      type: 'lan',
      code: `C-${i}`,
      physicalCableTypeId: 'pct-cat6',
      manualPoints: [{ x: i, y: 10 }, { x: i + 40, y: 10 }, { x: i + 40, y: 90 }],
      layoutRoute: null,
      locked: false,
      fromZone: `Zone ${i % 20}`,
      toZone: `Zone ${(i * 7) % 20}`,
      fromZoneId: `zone-${i % 20}`,
      toZoneId: `zone-${(i * 7) % 20}`,
      installStatus: 'posato',
      terminationStatus: 'terminato',
      labelStatus: 'etichettato',
      testStatus: 'pass',
      lengthMeters: 12.5,
      slackMeters: 1,
      route: 'Tray A',
      notes: `Synthetic cable ${i}`,
      segments: [],
      testRecords: [{ id: `test-${i}`, testedAt: '2026-01-01T10:00:00Z', result: 'pass', by: 'Synthetic tester', values: { length: 12.4 } }],
    })),
    zones: Array.from({ length: 20 }, (_, i) => ({ id: `zone-${i}`, name: `Zone ${i}`, floor: '', code: `Z${i}` })),
    racks: Array.from({ length: 10 }, (_, i) => ({ id: `rack-${i}`, name: `Rack ${i}`, zone: `Zone ${i}`, totalU: 42 })),
    deviceTypeFallbacks: Object.entries(TYPES).map(([id, type]) => ({ id, ...type, retiredPorts: [], divergedPorts: [] })),
  };
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const PAGING = `
let items = 0;
for (const list of [devices.list, cables.list]) {
  let offset = 0;
  while (offset !== null) {
    const page = await list({ limit: 500, offset });
    items += page.items.length;
    offset = page.nextOffset;
  }
}
return items;`;

async function run(devices: number, cables: number, rounds: number) {
  const bundle = syntheticBundle(devices, cables);
  const lookup = (id: string) => TYPES[id] ?? null;
  const snapshotMs: number[] = [];
  const stringifyMs: number[] = [];
  let snapshot = buildProjectSnapshot({ bundle, source: 'local', asOf: Date.now() }, { limits: agentAccessLimits, liveLookup: lookup });
  JSON.stringify(bundle);
  for (let round = 0; round < rounds; round += 1) {
    let t = performance.now();
    snapshot = buildProjectSnapshot({ bundle, source: 'local', asOf: Date.now() }, { limits: agentAccessLimits, liveLookup: lookup });
    snapshotMs.push(performance.now() - t);
    t = performance.now();
    JSON.stringify(bundle);
    stringifyMs.push(performance.now() - t);
  }

  const api = createHostApi({ limits: agentAccessLimits });
  const pages: string[] = [];
  const recording: HostHandler = async (method, args, ctx, alive) => {
    const text = await api(method, args, ctx, alive);
    pages.push(text);
    return text;
  };
  const pool = new SandboxPool(createSandboxSpawner(), recording, agentAccessLimits);
  const context = (): RunContext => ({
    isCurrent: () => true,
    signal: new AbortController().signal,
    provider: { list: async () => [{ ref: 'p_bench', name: 'Synthetic', source: 'local', available: true }], snapshot: async () => snapshot },
    pins: new Map(),
    refs: null,
    listInfo: null,
    extraMethods: [],
  });
  let items = 0;
  for (let i = 0; i < 3; i += 1) items = JSON.parse((await pool.execute(PAGING, context())).resultJson);
  const executeMs: number[] = [];
  const parseMs: number[] = [];
  for (let round = 0; round < rounds; round += 1) {
    pages.length = 0;
    let t = performance.now();
    await pool.execute(PAGING, context());
    executeMs.push(performance.now() - t);
    const texts = [...pages];
    t = performance.now();
    for (const text of texts) JSON.parse(text);
    parseMs.push(performance.now() - t);
  }
  pool.close();
  return {
    devices,
    cables,
    items,
    pagesPerExecute: pages.length,
    snapshotBytes: snapshot.bytes,
    bundleChars: JSON.stringify(bundle).length,
    snapshotMs: median(snapshotMs),
    stringifyMs: median(stringifyMs),
    executeMs: median(executeMs),
    parseMs: median(parseMs),
  };
}

(globalThis as Record<string, unknown>).runAgentReadBench = run;
