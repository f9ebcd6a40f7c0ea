// On the seeded 500,000-entity plan, in one Node run: (1) automatic tracing of 200 cables as the
// "Traccia automaticamente" button does it (walls found by window through the entity grid, devices,
// the router and the thinning) beside the router alone on the same window's obstacles, per cable;
// (2) the Cable Schedule rows of 2,000 cables whose devices are all placed on the plan, with their
// estimates beside the same rows without.
import { layoutEstimator } from '../../src/components/DeviceLayout/routes/cableEstimates';
import { layoutObstacles, routeWindow, type WallSource } from '../../src/components/DeviceLayout/routes/layoutObstacles';
import { routeLayoutCable, routeObstacles } from '../../src/components/DeviceLayout/routes/routeLayoutCable';
import { buildCableRows } from '../../src/components/CableList/cableRows';
import { getEffectiveDeviceTypeCached } from '../../src/library/deviceTypes';
import { getPortTypes } from '../../src/library/portTypes';
import type { Device } from '../../src/project/records';
import { findOrthogonalPath } from '../../src/routing/orthogonalSearch';
import { seededRandom } from '../../src/utils/seededRandom';
import { scheduleProject } from '../cable-schedule/scheduleProject';
import { median, paired } from '../lib/paired';
import { benchPlan, PLAN_HEIGHT, PLAN_WIDTH } from './benchPlan';

const percentile = (values: number[], p: number) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor((values.length - 1) * p))];
const f = (n: number) => n.toFixed(2);

export async function main(): Promise<void> {
  const planStart = performance.now();
  const plan = benchPlan();
  const planMs = performance.now() - planStart;
  const drawing = { id: 'bench-plan', units: 'mm', scale: 1 };
  const project = scheduleProject(20240611, { devices: 2000, cables: 2000, zones: 40 });
  const rand = seededRandom(7);
  // Switches spread over the plan; each endpoint near the switch of its first cable.
  const position = new Map<string, { x: number; y: number }>();
  const place = (id: string, near: { x: number; y: number } | null) => {
    if (position.has(id)) return;
    const x = near ? Math.min(PLAN_WIDTH - 1000, Math.max(0, near.x + (rand() - 0.5) * 8000)) : 2000 + rand() * (PLAN_WIDTH - 4000);
    const y = near ? Math.min(PLAN_HEIGHT - 1000, Math.max(0, near.y + (rand() - 0.5) * 8000)) : 2000 + rand() * (PLAN_HEIGHT - 4000);
    position.set(id, { x: Math.round(x), y: Math.round(y) });
  };
  for (const c of project.connections) {
    place(c.fromDeviceId!, null);
    place(c.toDeviceId!, position.get(c.fromDeviceId!)!);
    for (const b of c.toEndpoints ?? []) place(b.deviceId, position.get(c.fromDeviceId!)!);
  }
  const devices: Device[] = project.devices.map((d) => {
    const p = position.get(d.id) ?? { x: 2000 + rand() * 10000, y: 2000 + rand() * 10000 };
    return { ...d, layoutDrawingId: drawing.id, layoutX: p.x, layoutY: p.y, layoutRotation: 0, layoutFloorId: null };
  });
  const byId = new Map(devices.map((d) => [d.id, d]));
  const typeOf = (d: Device) => getEffectiveDeviceTypeCached(d);
  const walls: WallSource = { entities: plan.entities, grid: plan.grid, layers: plan.layers, deleted: new Set() };

  // (1) automatic tracing
  const traced = project.connections.slice(0, 200).map((c) => {
    const from = byId.get(c.fromDeviceId!)!;
    const to = byId.get(c.toDeviceId!)!;
    return { a: { x: from.layoutX!, y: from.layoutY! }, b: { x: to.layoutX!, y: to.layoutY! }, leftOut: new Set([from.id, to.id]) };
  });
  const autoTrace = (t: (typeof traced)[number]) => routeLayoutCable(t.a, t.b, layoutObstacles(drawing, devices, t.leftOut, walls, typeOf, routeWindow(t.a, t.b)));
  const coldStart = performance.now();
  for (const t of traced) autoTrace(t);
  const coldMs = performance.now() - coldStart;
  const windows = traced.map((t) => routeObstacles(t.a, t.b, layoutObstacles(drawing, devices, t.leftOut, walls, typeOf, routeWindow(t.a, t.b))));
  const ROUNDS = 5;
  const subject: number[][] = traced.map(() => []);
  const reference: number[][] = traced.map(() => []);
  for (let round = 0; round < ROUNDS; round += 1) {
    traced.forEach((t, i) => {
      let start = performance.now();
      autoTrace(t);
      subject[i].push(performance.now() - start);
      start = performance.now();
      findOrthogonalPath(t.a, t.b, windows[i]);
      reference[i].push(performance.now() - start);
    });
  }
  const perCable = subject.map(median);
  const perCableReference = reference.map(median);
  const p95 = percentile(perCable, 0.95);
  const p95Reference = percentile(perCableReference, 0.95);
  const obstacleCounts = windows.map((w) => w.length);

  // (2) schedule rows with and without estimates
  const portTypes = getPortTypes();
  const lists = () => ({ drawings: [{ id: drawing.id, units: 'mm', scale: 1 }], routes: [], floors: [], junctions: [] });
  let edit = 0;
  const edited = () => {
    edit += 1;
    return project.connections.map((c, i) => (i === edit % project.connections.length ? { ...c, notes: `edit ${edit}` } : c));
  };
  const rowsWith = (estimator: ReturnType<typeof layoutEstimator>) => buildCableRows(devices, edited(), portTypes, project.racks, project.zones, project.floors, project.physicalCableTypes, estimator);
  const rowsWithout = () => buildCableRows(devices, edited(), portTypes, project.racks, project.zones, project.floors, project.physicalCableTypes, null);
  const sample = rowsWith(layoutEstimator(lists()));
  const estimated = sample.filter((r) => r.estimatedLengthMeters !== null).length;
  const kept = layoutEstimator(lists());
  const afterEdit = await paired(21, async () => rowsWith(kept), async () => rowsWithout());
  const freshSources = await paired(21, async () => rowsWith(layoutEstimator(lists())), async () => rowsWithout());

  console.log(`bench plan: ${plan.entities.length} entities, ${plan.layers.length} layers, ${plan.wallSegments} wall segments on 5 obstacle layers (generated and gridded in ${f(planMs)} ms)`);
  console.log(`placed: ${devices.length} devices, ${project.connections.length} cables; obstacles per traced window: median ${median(obstacleCounts)}, max ${Math.max(...obstacleCounts)}`);
  console.log(`auto-trace, first pass over 200 cables (walls of each window worked out once): ${f(coldMs)} ms`);
  console.log(`auto-trace per cable: p50 ${f(median(perCable))} ms, p95 ${f(p95)} ms (goal at most 50); findOrthogonalPath alone on the same obstacles: p50 ${f(median(perCableReference))} ms, p95 ${f(p95Reference)} ms; p95 ratio ${f(p95 / p95Reference)} (goal at most 1.5)`);
  console.log(`schedule rows of ${sample.length} rows (${estimated} with an estimate), after a cable edit: with estimates ${f(afterEdit.subjectMs)} ms, without ${f(afterEdit.referenceMs)} ms, ratio ${f(afterEdit.ratio)} (goal at most 1.2)`);
  console.log(`schedule rows with estimates read afresh (new plan lists): ${f(freshSources.subjectMs)} ms, without ${f(freshSources.referenceMs)} ms, ratio ${f(freshSources.ratio)} (goal at most 1.2)`);
  console.log(
    `plan-layout: trace_p95_ms=${f(p95)} router_p95_ms=${f(p95Reference)} trace_ratio=${f(p95 / p95Reference)} trace_goal_ms=50 trace_ratio_goal=1.5 rows_ratio=${f(afterEdit.ratio)} fresh_rows_ratio=${f(freshSources.ratio)} rows_goal=1.2`,
  );
}

await main();
