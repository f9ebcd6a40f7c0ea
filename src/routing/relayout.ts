// Keeping the canvas calm while the user edits or drags: only cables that changed or touch a moved
// device are routed again, and unchanged renders keep their identity.
import { routeSegments } from './cleanup';
import { PENDING_REROUTE_LIMIT, DRAG_OBSTACLE_LIMIT } from './constants';
import { memoisedResolver, routeEntry, shippedRouteCable } from './layoutJob';
import { dragRoute } from './renders';
import { RoutedSegmentSet } from './router';
import { sceneIndex } from './scene';
import { installedTypeResolver } from './typeResolver';
import type { CableRender, ResolveDeviceType, RoutingCable, RoutingDevice } from './types';

function endDeviceIds(c: RoutingCable): Array<string | null> {
  return [c.fromDeviceId, c.toDeviceId, ...(c.toEndpoints ?? []).map((b) => b.deviceId)];
}

/** The axis segments of the kept renders: what re-routed cables steer around. */
function keptRuns<C extends RoutingCable>(kept: ReadonlyArray<CableRender<C>>): RoutedSegmentSet {
  const routed = new RoutedSegmentSet();
  for (const r of kept) for (const s of routeSegments(r.points)) routed.add(s);
  return routed;
}

/** Routes the given cables against the kept renders' runs (not against each other), as drag-time records. */
function routeAgainst<C extends RoutingCable>(
  routed: RoutedSegmentSet,
  devices: ReadonlyArray<RoutingDevice>,
  cables: ReadonlyArray<C>,
  resolveType: ResolveDeviceType,
): Map<C, CableRender<C>> {
  const scene = sceneIndex(devices, memoisedResolver(resolveType));
  const out = new Map<C, CableRender<C>>();
  for (const cable of cables) {
    const entry = routeEntry(cable, scene, routed, DRAG_OBSTACLE_LIMIT);
    if (entry) out.set(cable, dragRoute(entry, scene, shippedRouteCable));
  }
  return out;
}

/** Routes the given cables against the kept renders (not against each other), as drag-time records. */
export function routeChangedCables<C extends RoutingCable>(
  kept: ReadonlyArray<CableRender<C>>,
  devices: ReadonlyArray<RoutingDevice>,
  cables: ReadonlyArray<C>,
  resolveType: ResolveDeviceType = installedTypeResolver(),
): Map<C, CableRender<C>> {
  return routeAgainst(keptRuns(kept), devices, cables, resolveType);
}

function byCableId<C extends RoutingCable>(renders: ReadonlyArray<CableRender<C>> | null | undefined): Map<string, CableRender<C>> {
  const map = new Map<string, CableRender<C>>();
  for (const r of renders ?? []) if (!map.has(r.connection.id)) map.set(r.connection.id, r);
  return map;
}

/** Which cables keep their base render during a drag and which are routed again. */
interface DragPlan<C extends RoutingCable> {
  connections: ReadonlyArray<C>;
  steps: Array<{ cable: C; keep: CableRender<C> | null }>;
  rerouted: C[];
  routed: RoutedSegmentSet;
}

function dragPlan<C extends RoutingCable>(base: Map<string, CableRender<C>>, moved: ReadonlySet<string>, connections: ReadonlyArray<C>): DragPlan<C> {
  const steps: DragPlan<C>['steps'] = [];
  for (const cable of connections) {
    const previous = base.get(cable.id);
    if (!previous) continue;
    const touches = endDeviceIds(cable).some((id) => id !== null && moved.has(id));
    steps.push({ cable, keep: previous.connection === cable && !touches ? previous : null });
  }
  const kept = steps.flatMap((p) => (p.keep ? [p.keep] : []));
  return { connections, steps, rerouted: steps.filter((p) => !p.keep).map((p) => p.cable), routed: keptRuns(kept) };
}

function relayoutWithPlan<C extends RoutingCable>(plan: DragPlan<C>, devices: ReadonlyArray<RoutingDevice>, resolveType: ResolveDeviceType): CableRender<C>[] {
  const rerouted = routeAgainst(plan.routed, devices, plan.rerouted, resolveType);
  return plan.steps.flatMap((p) => {
    const render = p.keep ?? rerouted.get(p.cable);
    return render ? [render] : [];
  });
}

export function relayoutMovedCables<C extends RoutingCable>(
  baseRenders: ReadonlyArray<CableRender<C>>,
  devices: ReadonlyArray<RoutingDevice>,
  connections: ReadonlyArray<C>,
  movedIds: ReadonlyArray<string> | ReadonlySet<string>,
  resolveType: ResolveDeviceType = installedTypeResolver(),
): CableRender<C>[] {
  return relayoutWithPlan(dragPlan(byCableId(baseRenders), new Set(movedIds), connections), devices, resolveType);
}

export function mergeRoutes<C extends RoutingCable>(
  previousRenders: ReadonlyArray<CableRender<C>> | null | undefined,
  previousDevices: ReadonlyArray<RoutingDevice> | null | undefined,
  devices: ReadonlyArray<RoutingDevice>,
  connections: ReadonlyArray<C>,
  partialRenders: ReadonlyArray<CableRender<C>>,
  resolveType: ResolveDeviceType = installedTypeResolver(),
): CableRender<C>[] {
  const partial = byCableId(partialRenders);
  const previous = byCableId(previousRenders);
  const previousById = new Map<string, RoutingDevice>();
  for (const d of previousDevices ?? []) if (!previousById.has(d.id)) previousById.set(d.id, d);
  const currentById = new Map<string, RoutingDevice>();
  for (const d of devices) if (!currentById.has(d.id)) currentById.set(d.id, d);
  const chosen: Array<CableRender<C> | C | null> = [];
  const changed: C[] = [];
  for (const cable of connections) {
    const fresh = partial.get(cable.id);
    if (fresh) {
      chosen.push(fresh);
      continue;
    }
    const old = previous.get(cable.id);
    if (!old) {
      chosen.push(null);
      continue;
    }
    const sameDevices = endDeviceIds(cable).every(
      (id) => id === null || (currentById.get(id) !== undefined && currentById.get(id) === previousById.get(id)),
    );
    if (old.connection === cable && sameDevices) chosen.push(old);
    else {
      chosen.push(cable);
      changed.push(cable);
    }
  }
  let rerouted = new Map<C, CableRender<C>>();
  if (changed.length >= 1 && changed.length <= PENDING_REROUTE_LIMIT) {
    const kept = chosen.filter((c): c is CableRender<C> => c !== null && 'points' in c);
    rerouted = routeChangedCables(kept, devices, changed, resolveType);
  }
  return chosen.flatMap((c) => {
    if (c === null) return [];
    if ('points' in c) return [c];
    const render = rerouted.get(c);
    return render ? [render] : [];
  });
}

const sameLabel = (a: CableRender['labelPos'], b: CableRender['labelPos']) =>
  (a === null && b === null) || (a !== null && b !== null && a.x === b.x && a.y === b.y && a.vertical === b.vertical);

function sameRender(a: CableRender, b: CableRender): boolean {
  return (
    a.connection === b.connection &&
    a.d === b.d &&
    a.fromMissingPortId === b.fromMissingPortId &&
    a.toMissingPortId === b.toMissingPortId &&
    sameLabel(a.labelPos, b.labelPos) &&
    JSON.stringify(a.points) === JSON.stringify(b.points) &&
    JSON.stringify(a.extraPaths) === JSON.stringify(b.extraPaths) &&
    JSON.stringify(a.segmentMarkers) === JSON.stringify(b.segmentMarkers) &&
    JSON.stringify(a.renderSegments) === JSON.stringify(b.renderSegments)
  );
}

export function reuseIdenticalRoutes<C extends RoutingCable>(
  previousRenders: ReadonlyArray<CableRender<C>> | null | undefined,
  renders: CableRender<C>[],
): CableRender<C>[] {
  if (!previousRenders || previousRenders === renders) return renders;
  const previous = byCableId(previousRenders);
  let replaced = false;
  const out = renders.map((r) => {
    const old = previous.get(r.connection.id);
    if (old && sameRender(old, r)) {
      replaced = true;
      return old;
    }
    return r;
  });
  return replaced ? out : renders;
}
