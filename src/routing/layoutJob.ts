// The layout of a whole schematic as a job that routes cable after cable within a time budget,
// so that a worker stays responsive and the canvas can show routes while the job runs.
import { routeSegments } from './cleanup';
import { branchSearchTasks, fastFinishingTools, finishLayout, provisionalRoute, type RouteCableFn } from './renders';
import { routeCable, RoutedSegmentSet } from './router';
import type { SearchHelper } from './searchHelper';
import { manualRoutePoints, resolvePortAnchor, sceneIndex, type SceneIndex } from './scene';
import { installedTypeResolver } from './typeResolver';
import type { CableRender, ResolveDeviceType, RoutedEntry, RoutingCable, RoutingDevice, RoutingDeviceType } from './types';

export interface CableLayoutJob<C extends RoutingCable = RoutingCable> {
  readonly done: boolean;
  readonly result: CableRender<C>[] | null;
  readonly routedCount: number;
  readonly total: number;
  /** Routes cables until the budget (ms) is spent, at least one; answers true once the layout is finished. */
  step(budgetMs: number): boolean;
  /** Provisional records of everything routed so far (one growing list). */
  partialRenders(): CableRender<C>[];
  /** Entries routed since the previous call. */
  takeNewEntries(): RoutedEntry<C>[];
}

/** The resolver asked once per device record for the whole job. */
export function memoisedResolver(resolveType: ResolveDeviceType): ResolveDeviceType {
  const seen = new Map<RoutingDevice, RoutingDeviceType | null | undefined>();
  return (device) => {
    if (seen.has(device)) return seen.get(device);
    const type = resolveType(device);
    seen.set(device, type);
    return type;
  };
}

export const shippedRouteCable: RouteCableFn = routeCable;

/** Routes one cable as the layout does; null when an end device is missing. */
export function routeEntry<C extends RoutingCable>(
  connection: C,
  scene: SceneIndex,
  routed: RoutedSegmentSet | ReadonlyArray<never>,
  obstacleLimit = Infinity,
): RoutedEntry<C> | null {
  const from = resolvePortAnchor(connection.fromDeviceId, connection.fromPortId, scene);
  const to = resolvePortAnchor(connection.toDeviceId, connection.toPortId, scene);
  if (!from || !to) return null;
  const missing = { fromMissingPortId: from.missingPortId, toMissingPortId: to.missingPortId };
  if (connection.manualPoints) {
    const points = manualRoutePoints(connection, scene);
    if (!points) return null;
    return { connection, points, fixed: true, ...missing };
  }
  const points = routeCable(
    from.position,
    from.side,
    to.position,
    to.side,
    scene,
    connection.fromDeviceId,
    connection.toDeviceId,
    routed,
    obstacleLimit,
  );
  return { connection, points, fixed: false, ...missing };
}

export interface CableLayoutOptions {
  /** A helper thread that runs the branch searches while this one routes the main cables. */
  searchHelper?: SearchHelper | null;
}

export function createCableLayout<C extends RoutingCable>(
  devices: ReadonlyArray<RoutingDevice>,
  connections: ReadonlyArray<C>,
  resolveType: ResolveDeviceType = installedTypeResolver(),
  options: CableLayoutOptions = {},
): CableLayoutJob<C> {
  const scene = sceneIndex(devices, memoisedResolver(resolveType));
  const helper = options.searchHelper ?? null;
  helper?.run(branchSearchTasks(connections, scene));
  let helperDone = false;
  const routed = new RoutedSegmentSet();
  const entries: RoutedEntry<C>[] = [];
  const partial: CableRender<C>[] = [];
  let next = 0;
  let partialUpTo = 0;
  let newUpTo = 0;
  let result: CableRender<C>[] | null = null;

  const routeNext = () => {
    const entry = routeEntry(connections[next++], scene, routed);
    if (!entry) return;
    for (const s of routeSegments(entry.points)) routed.add(s);
    entries.push(entry);
  };

  return {
    get done() {
      return result !== null;
    },
    get result() {
      return result;
    },
    get routedCount() {
      return next;
    },
    total: connections.length,
    step(budgetMs) {
      if (result) return true;
      const until = performance.now() + budgetMs;
      while (next < connections.length) {
        routeNext();
        if (performance.now() >= until) break;
      }
      if (next < connections.length) return false;
      if (helper && !helperDone) {
        // The finishing pass gets a slice of its own, so that paths the helper sent during this
        // one are received first; what it has not reached by then is searched here.
        helper.dropQueued();
        helperDone = true;
        return false;
      }
      result = finishLayout(entries, scene, fastFinishingTools(routeCable));
      return true;
    },
    partialRenders() {
      for (; partialUpTo < entries.length; partialUpTo++) {
        const e = entries[partialUpTo];
        partial.push(provisionalRoute(e.connection, e.points, e.fromMissingPortId, e.toMissingPortId));
      }
      return partial;
    },
    takeNewEntries() {
      const fresh = entries.slice(newUpTo);
      newUpTo = entries.length;
      return fresh;
    },
  };
}

export function layoutCables<C extends RoutingCable>(
  devices: ReadonlyArray<RoutingDevice>,
  connections: ReadonlyArray<C>,
  resolveType: ResolveDeviceType = installedTypeResolver(),
): CableRender<C>[] {
  const job = createCableLayout(devices, connections, resolveType);
  while (!job.step(Infinity));
  return job.result!;
}
