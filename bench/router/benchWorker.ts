// Runs inside a module worker in headless Chromium: lays out seeded synthetic schematics with the
// shipped engine (cold and warm cache, per cable, one dragged device), with the plain reference
// and with libavoid-js on the same obstacles and pins, and posts the figures scene by scene.
import { AvoidLib } from 'libavoid-js';
import { SLICE_MS } from '../../src/routing/constants';
import { createCableLayout, layoutCables } from '../../src/routing/layoutJob';
import { referenceLayout } from '../../src/routing/reference/referenceLayout';
import { resetPlainRouteCache } from '../../src/routing/reference/plainRouter';
import { sceneResolver, syntheticScene, type SyntheticScene } from '../../src/routing/reference/syntheticScenes';
import { relayoutMovedCables } from '../../src/routing/relayout';
import { routesThroughOtherDevices } from '../../src/routing/bodyCrossings';
import { routeCache } from '../../src/routing/routeCache';
import { startSearchHelper, type SearchHelper } from '../../src/routing/searchHelper';
import { resolvePortAnchor, sceneIndex } from '../../src/routing/scene';
import type { CableRender, RoutingDevice } from '../../src/routing/types';

interface WorkerScope {
  postMessage(message: unknown): void;
  addEventListener(type: 'message', listener: (event: MessageEvent) => void): void;
  location: { href: string };
}
declare const self: WorkerScope;

export interface SceneFigures {
  name: string;
  devices: number;
  cables: number;
  coldMs: number;
  /** The same cold layout without the search helper. */
  singleThreadMs: number;
  /** Searches the helper thread answered during the cold layout. */
  helperSearches: number;
  warmMs: number;
  finishMs: number;
  perCable: { p50: number; p95: number; max: number };
  dragMs: number;
  dragCables: number;
  referenceMs: number | null;
  identical: boolean | null;
  libavoidMs: number | null;
  libavoidError: string | null;
  /** Automatic routes that pass through a device they do not connect to. */
  crossingRoutes: number;
}

const percentile = (sorted: number[], p: number) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] ?? 0;
const comparable = (renders: CableRender[]) => JSON.stringify(renders.map((r) => ({ ...r, connection: r.connection.id })));

// Chromium runs with --expose-gc: every measurement starts after a full collection, so that no
// engine pays for the garbage another one left behind.
const collectGarbage = (globalThis as { gc?: () => void }).gc ?? (() => undefined);

function timed<T>(run: () => T, collect = true): [T, number] {
  if (collect) collectGarbage();
  const start = performance.now();
  const value = run();
  return [value, performance.now() - start];
}

async function libavoidLayout(scene: SyntheticScene): Promise<number> {
  const Avoid = AvoidLib.getInstance();
  const resolve = sceneResolver(scene);
  const index = sceneIndex(scene.devices, resolve);
  const start = performance.now();
  const router = new Avoid.Router(Avoid.RouterFlag.OrthogonalRouting);
  router.setRoutingParameter(Avoid.RoutingParameter.shapeBufferDistance, 20);
  router.setRoutingParameter(Avoid.RoutingParameter.segmentPenalty, 60);
  for (const box of index.boxes) router.addShape({ x: box.x1, y: box.y1, width: box.x2 - box.x1, height: box.y2 - box.y1 });
  const connectors = [];
  for (const cable of scene.cables) {
    const from = resolvePortAnchor(cable.fromDeviceId, cable.fromPortId, index);
    const to = resolvePortAnchor(cable.toDeviceId, cable.toPortId, index);
    if (!from || !to) continue;
    connectors.push(router.addConnector(from.position, to.position));
  }
  router.processTransaction();
  let points = 0;
  for (const c of connectors) points += c.displayRoute().length;
  const elapsed = performance.now() - start;
  router.delete();
  if (points === 0 && connectors.length > 0) throw new Error('libavoid routed nothing');
  return elapsed;
}

/** The layout as the layout worker runs it: in slices, the branch searches on the helper thread. */
async function layoutAsTheWorkerDoes(scene: SyntheticScene, helper: SearchHelper | null): Promise<[CableRender[], number]> {
  collectGarbage();
  const start = performance.now();
  const job = createCableLayout(scene.devices, scene.cables, sceneResolver(scene), { searchHelper: helper });
  while (!job.step(SLICE_MS)) await new Promise((resolve) => setTimeout(resolve, 0));
  return [job.result!, performance.now() - start];
}

let searchHelper: SearchHelper | null | undefined;

async function measure(devices: number, cables: number, withReference: boolean): Promise<Omit<SceneFigures, 'libavoidMs' | 'libavoidError'>> {
  const scene = sceneFor(devices, cables);
  const resolve = sceneResolver(scene);
  if (searchHelper === undefined) searchHelper = startSearchHelper();
  routeCache.clear();
  const [singleThread, singleThreadMs] = timed(() => layoutCables(scene.devices, scene.cables, resolve));
  routeCache.clear();
  const answeredBefore = searchHelper?.answered ?? 0;
  const [shipped, coldMs] = await layoutAsTheWorkerDoes(scene, searchHelper);
  const helperSearches = (searchHelper?.answered ?? 0) - answeredBefore;
  const [, warmMs] = timed(() => layoutCables(scene.devices, scene.cables, resolve));
  if (comparable(shipped) !== comparable(singleThread)) throw new Error('the layout with the search helper differs from the single-thread one');

  routeCache.clear();
  collectGarbage();
  const job = createCableLayout(scene.devices, scene.cables, resolve);
  const perCable: number[] = [];
  let finishMs = 0;
  for (;;) {
    const before = job.routedCount;
    const [done, ms] = timed(() => job.step(0), false);
    if (done) {
      finishMs = ms;
      break;
    }
    if (job.routedCount > before) perCable.push(ms);
  }
  perCable.sort((a, b) => a - b);

  // The device with the most cables is dragged 40 units to the right and 20 down.
  const counts = new Map<string, number>();
  for (const c of scene.cables) for (const id of [c.fromDeviceId, c.toDeviceId]) if (id) counts.set(id, (counts.get(id) ?? 0) + 1);
  const dragged = [...counts].sort((a, b) => b[1] - a[1])[0][0];
  const moved: RoutingDevice[] = scene.devices.map((d) => (d.id === dragged ? { ...d, x: d.x + 40, y: d.y + 20 } : d));
  const [, dragMs] = timed(() => relayoutMovedCables(shipped, moved, scene.cables, [dragged], resolve));

  let referenceMs: number | null = null;
  let identical: boolean | null = null;
  if (withReference) {
    resetPlainRouteCache();
    const [reference, ms] = timed(() => referenceLayout(scene.devices, scene.cables, resolve));
    referenceMs = ms;
    identical = comparable(reference) === comparable(shipped);
  }
  return {
    name: `${devices}/${cables}`,
    devices,
    cables,
    coldMs,
    singleThreadMs,
    helperSearches,
    warmMs,
    finishMs,
    perCable: { p50: percentile(perCable, 0.5), p95: percentile(perCable, 0.95), max: perCable[perCable.length - 1] ?? 0 },
    dragMs,
    dragCables: counts.get(dragged) ?? 0,
    referenceMs,
    identical,
    crossingRoutes: routesThroughOtherDevices(shipped, sceneIndex(scene.devices, resolve)).length,
  };
}

export type BenchRequest =
  | { mode: 'engine'; devices: number; cables: number; withReference: boolean }
  | { mode: 'libavoid'; devices: number; cables: number };

const sceneFor = (devices: number, cables: number) => syntheticScene(20261216 + devices, devices, cables);
let warmedUp = false;

// One request at a time from the page: the engines' figures for a scene, or libavoid-js on it
// (in a worker of its own, which the page stops when it runs too long).
self.addEventListener('message', (event: MessageEvent<BenchRequest>) => {
  const request = event.data;
  void (async () => {
    try {
      if (request.mode === 'libavoid') {
        await AvoidLib.load(new URL('libavoid.wasm', self.location.href).href);
        self.postMessage({ type: 'libavoid', ms: await libavoidLayout(sceneFor(request.devices, request.cables)) });
        return;
      }
      if (!warmedUp) {
        // Both engines run once on a small scene first, so that neither is measured while compiling.
        const warmUp = syntheticScene(1, 30, 60);
        layoutCables(warmUp.devices, warmUp.cables, sceneResolver(warmUp));
        referenceLayout(warmUp.devices, warmUp.cables, sceneResolver(warmUp));
        warmedUp = true;
      }
      self.postMessage({ type: 'engine', figures: await measure(request.devices, request.cables, request.withReference) });
    } catch (error) {
      self.postMessage({ type: 'error', message: error instanceof Error ? `${error.message}\n${error.stack}` : String(error) });
    }
  })();
});
