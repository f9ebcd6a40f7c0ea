// The whole layout done plainly: plain router, plain crossing search, labels scored against every
// item instead of through grids. The shipped engine must give exactly these records.
import { routeSegments } from '../cleanup';
import { boundsTouch, pairCrossings, type RouteNeighbours } from '../crossings';
import type { NearIndex } from '../labels';
import { boxesAlongByScan } from '../nudge';
import { finishLayout, type FinishingTools } from '../renders';
import { manualRoutePoints, resolvePortAnchor, sceneIndex } from '../scene';
import type { CableRender, Point, ResolveDeviceType, RouteSegment, RoutedEntry, RoutingCable, RoutingDevice } from '../types';
import { plainRouteCable } from './plainRouter';

/** Every item is a candidate: the plain counterpart of the spatial grids. */
class ScanIndex implements NearIndex {
  private all: number[] = [];
  add(): number {
    this.all.push(this.all.length);
    return this.all.length - 1;
  }
  query(): ReadonlyArray<number> {
    return this.all;
  }
}

export function plainCrossingHops(routes: Point[][], n: RouteNeighbours): Point[][] {
  return routes.map((_, j) => {
    const hops: Point[] = [];
    for (let i = 0; i < j; i++) if (boundsTouch(n.bounds[i], n.bounds[j])) pairCrossings(n.segments[i], n.segments[j], hops);
    return hops;
  });
}

export function plainLabelCrossings(ids: string[], n: RouteNeighbours): Point[] {
  const points: Point[] = [];
  for (let i = 0; i < ids.length; i++) {
    for (let j = 0; j < ids.length; j++) {
      if (j === i || !boundsTouch(n.bounds[i], n.bounds[j])) continue;
      if (ids[i] < ids[j] || (ids[i] === ids[j] && i < j)) pairCrossings(n.segments[i], n.segments[j], points);
    }
  }
  return points;
}

export const plainFinishingTools: FinishingTools = {
  routeCable: plainRouteCable,
  boxesAlong: boxesAlongByScan,
  hops: plainCrossingHops,
  labelCrossings: plainLabelCrossings,
  makeIndex: () => new ScanIndex(),
};

export function referenceRouteAll<C extends RoutingCable>(
  devices: ReadonlyArray<RoutingDevice>,
  connections: ReadonlyArray<C>,
  resolveType: ResolveDeviceType,
) {
  const scene = sceneIndex(devices, resolveType);
  const routed: RouteSegment[] = [];
  const entries: RoutedEntry<C>[] = [];
  for (const connection of connections) {
    const from = resolvePortAnchor(connection.fromDeviceId, connection.fromPortId, scene);
    const to = resolvePortAnchor(connection.toDeviceId, connection.toPortId, scene);
    if (!from || !to) continue;
    const fixed = !!connection.manualPoints;
    const points = fixed
      ? manualRoutePoints(connection, scene)!
      : plainRouteCable(from.position, from.side, to.position, to.side, scene, connection.fromDeviceId, connection.toDeviceId, routed);
    routed.push(...routeSegments(points));
    entries.push({ connection, points, fixed, fromMissingPortId: from.missingPortId, toMissingPortId: to.missingPortId });
  }
  return { scene, entries };
}

export function referenceLayout<C extends RoutingCable>(
  devices: ReadonlyArray<RoutingDevice>,
  connections: ReadonlyArray<C>,
  resolveType: ResolveDeviceType,
): CableRender<C>[] {
  const { scene, entries } = referenceRouteAll(devices, connections, resolveType);
  return finishLayout(entries, scene, plainFinishingTools);
}
