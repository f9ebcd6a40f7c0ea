// The render records of laid-out cables: the finishing pass over all routes, the branch paths,
// and the provisional records shown while a layout is still running or a device is dragged.
import { routeSegments } from './cleanup';
import { crossingHops, labelCrossingPoints, RouteNeighbours } from './crossings';
import { nudgeParallelRuns } from './finishing';
import { placeLabels, provisionalLabel, gridIndex, type NearIndex } from './labels';
import { boxesAlongByBuckets, type BoxesAlong } from './nudge';
import { cablePathD } from './pathText';
import { uncachedSearchTask, type SearchTask } from './router';
import { resolvePortAnchor, type SceneIndex } from './scene';
import { branchKey, cableRuns, effectiveRuns } from '../project/cables/segments';
import { renderSegmentsOf, segmentBoundaryMarkers } from './segmentRuns';
import type { BranchPath, CableRender, Point, Rect, RouteSegment, RoutedEntry, RoutingCable } from './types';

export type RouteCableFn = (
  fromPos: Point,
  fromSide: string,
  toPos: Point,
  toSide: string,
  scene: SceneIndex,
  fromDeviceId: string | null,
  toDeviceId: string | null,
  routedSegments?: ReadonlyArray<RouteSegment>,
  obstacleLimit?: number,
) => Point[];

/** One path per branch end that resolves, from the cable's origin, without congestion or hops. */
export function branchRoutes(connection: RoutingCable, scene: SceneIndex, routeCable: RouteCableFn): BranchPath[] {
  const branches = connection.toEndpoints ?? [];
  if (branches.length === 0) return [];
  const from = resolvePortAnchor(connection.fromDeviceId, connection.fromPortId, scene);
  if (!from) return [];
  const baseType = connection.physicalCableTypeId ?? '';
  const paths: BranchPath[] = [];
  for (const branch of branches) {
    const to = resolvePortAnchor(branch.deviceId, branch.portId, scene);
    if (!to) continue;
    const points = routeCable(from.position, from.side, to.position, to.side, scene, connection.fromDeviceId, branch.deviceId);
    paths.push({
      deviceId: branch.deviceId,
      portId: branch.portId,
      branchId: branchKey(branch),
      points,
      d: cablePathD(points, []),
      missingPortId: to.missingPortId,
      renderSegments: renderSegmentsOf(points, [], effectiveRuns(connection, branch.segments), baseType),
      segmentMarkers: segmentBoundaryMarkers(points, branch.segments),
    });
  }
  return paths;
}

/** The searches the branch routes of these cables will need that the route cache cannot answer yet. */
export function branchSearchTasks(connections: ReadonlyArray<RoutingCable>, scene: SceneIndex): SearchTask[] {
  const tasks: SearchTask[] = [];
  const planned = new Set<number>();
  for (const connection of connections) {
    if (!connection.toEndpoints?.length) continue;
    const from = resolvePortAnchor(connection.fromDeviceId, connection.fromPortId, scene);
    if (!from) continue;
    for (const branch of connection.toEndpoints) {
      const to = resolvePortAnchor(branch.deviceId, branch.portId, scene);
      if (!to) continue;
      const task = uncachedSearchTask(from.position, from.side, to.position, to.side, scene, connection.fromDeviceId, branch.deviceId);
      if (task && !planned.has(task.key)) {
        planned.add(task.key);
        tasks.push(task);
      }
    }
  }
  return tasks;
}

export function provisionalRoute<C extends RoutingCable>(
  connection: C,
  points: Point[],
  fromMissingPortId: string | null,
  toMissingPortId: string | null,
): CableRender<C> {
  return {
    connection,
    points,
    hopPoints: [],
    d: cablePathD(points, []),
    labelPos: provisionalLabel(points),
    extraPaths: [],
    fromMissingPortId,
    toMissingPortId,
    segmentMarkers: [],
    renderSegments: null,
  };
}

/** A drag-time record: provisional, plus branch paths, markers and styled parts (still no hops). */
export function dragRoute<C extends RoutingCable>(entry: RoutedEntry<C>, scene: SceneIndex, routeCable: RouteCableFn): CableRender<C> {
  const record = provisionalRoute(entry.connection, entry.points, entry.fromMissingPortId, entry.toMissingPortId);
  record.extraPaths = branchRoutes(entry.connection, scene, routeCable);
  record.segmentMarkers = segmentBoundaryMarkers(entry.points, entry.connection.segments);
  record.renderSegments = renderSegmentsOf(entry.points, [], cableRuns(entry.connection), entry.connection.physicalCableTypeId ?? '');
  return record;
}

/** The interchangeable parts of the finishing pass (the fast ones ship; tests swap in plain ones). */
export interface FinishingTools {
  routeCable: RouteCableFn;
  boxesAlong: (boxes: ReadonlyArray<Rect>) => BoxesAlong;
  hops: (routes: Point[][], neighbours: RouteNeighbours) => Point[][];
  labelCrossings: (ids: string[], neighbours: RouteNeighbours) => Point[];
  makeIndex: () => NearIndex;
}

export function fastFinishingTools(routeCable: RouteCableFn): FinishingTools {
  return {
    routeCable,
    boxesAlong: (boxes) => boxesAlongByBuckets(boxes),
    hops: (routes, neighbours) => crossingHops(routes, neighbours),
    labelCrossings: labelCrossingPoints,
    makeIndex: gridIndex,
  };
}

export function finishLayout<C extends RoutingCable>(
  entries: ReadonlyArray<RoutedEntry<C>>,
  scene: SceneIndex,
  tools: FinishingTools,
): CableRender<C>[] {
  const routes = nudgeParallelRuns(entries, tools.boxesAlong(scene.boxes));
  const neighbours = new RouteNeighbours(routes);
  const hops = tools.hops(routes, neighbours);
  const crossings = tools.labelCrossings(
    entries.map((e) => e.connection.id),
    neighbours,
  );
  const labels = placeLabels(
    entries.map((e, i) => ({ code: e.connection.code, route: routes[i], segments: neighbours.segments[i] ?? routeSegments(routes[i]) })),
    // Port captions are kept clear like device bodies: a code drawn under "FIBRA" cannot be read.
    scene.captionBoxes.length > 0 ? [...scene.boxes, ...scene.captionBoxes] : scene.boxes,
    crossings,
    tools.makeIndex,
  );
  return entries.map((entry, i) => {
    const connection = entry.connection;
    const points = routes[i];
    return {
      connection,
      points,
      hopPoints: hops[i],
      d: cablePathD(points, hops[i]),
      labelPos: labels[i],
      extraPaths: branchRoutes(connection, scene, tools.routeCable),
      fromMissingPortId: entry.fromMissingPortId,
      toMissingPortId: entry.toMissingPortId,
      segmentMarkers: segmentBoundaryMarkers(points, connection.segments),
      renderSegments: renderSegmentsOf(points, hops[i], cableRuns(connection), connection.physicalCableTypeId ?? ''),
    };
  });
}
