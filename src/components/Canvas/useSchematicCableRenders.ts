// The cable routes the canvas shows. Normally the layout worker's answer, merged with what was
// shown before so that the schematic stays calm while a new layout runs. While a device, a group,
// a size or a port is being dragged, the routes shown when the drag began are frozen: those that do
// not touch a moved device stay exactly as they were, and those that do follow the devices on a
// provisional path at once and take their routed path when the drag router answers the newest
// positions. The full layout (with its finishing pass) runs again once the gesture ends.
import { useEffect, useMemo, useRef, useState } from 'react';
import { memoisedResolver } from '../../routing/layoutJob';
import { mergeRoutes, reuseIdenticalRoutes } from '../../routing/relayout';
import { sceneIndex } from '../../routing/scene';
import { useCableLayoutWorker } from '../../routing/useCableLayoutWorker';
import type { CableRender, ResolveDeviceType, RoutingCable, RoutingDevice } from '../../routing/types';
import type { Connection, Device } from '../../project/records';
import { createDragRouter, type DragRouter } from './drag/dragRouter';
import { provisionalCableRoute } from './drag/provisionalRoute';

export type SchematicRender = CableRender<Connection>;

interface Shown {
  renders: ReadonlyArray<SchematicRender>;
  devices: ReadonlyArray<RoutingDevice>;
}

/**
 * The last routes shown for each open project, so that coming back to the schematic draws its
 * cables at once while the layout runs again. Only the open project's entry is kept.
 */
const shownByProject = new Map<string, Shown>();
const NO_RENDERS: SchematicRender[] = [];

export interface SchematicCableRenders {
  renders: ReadonlyArray<SchematicRender>;
  pending: { routed: number; total: number } | null;
  /** While dragging: the routes that stay as they were (the same list for the whole drag) and those that move. */
  drag: { kept: ReadonlyArray<SchematicRender>; moving: ReadonlyArray<SchematicRender> } | null;
}

export interface LiveInteraction {
  /** The devices moved by the drag in progress. */
  movedIds: ReadonlyArray<string>;
}

const endDeviceIds = (c: RoutingCable) => [c.fromDeviceId, c.toDeviceId, ...(c.toEndpoints ?? []).map((b) => b.deviceId)];
const touchesAny = (c: RoutingCable, ids: ReadonlySet<string>) => endDeviceIds(c).some((id) => id !== null && ids.has(id));

/** The routes of one drag: what stays from the routes shown when it began, and the moved devices. */
interface DragPlan {
  moved: ReadonlySet<string>;
  kept: ReadonlyArray<SchematicRender>;
}

export function useSchematicCableRenders(
  projectKey: string,
  devices: ReadonlyArray<Device>,
  cables: ReadonlyArray<Connection>,
  resolveType: ResolveDeviceType,
  live: LiveInteraction | null,
): SchematicCableRenders {
  // While live, the worker receives nothing and reports nothing.
  const source = useCableLayoutWorker<Connection>(live ? null : devices, live ? [] : cables, resolveType);
  const previous = useRef<Shown | null>(shownByProject.get(projectKey) ?? null);
  const baseline = useRef<ReadonlyArray<SchematicRender> | null>(null);
  if (!live) baseline.current = null;
  else if (!baseline.current) baseline.current = previous.current?.renders ?? [];
  const frozen = baseline.current;
  const movedIds = live?.movedIds ?? null;
  const plan = useMemo<DragPlan | null>(() => {
    if (!frozen || !movedIds) return null;
    const moved = new Set(movedIds);
    return { moved, kept: frozen.filter((r) => !touchesAny(r.connection, moved)) };
  }, [frozen, movedIds]);

  // The drag router lives as long as the drag; each new position asks it again.
  const router = useRef<DragRouter<Connection> | null>(null);
  const [, setAnswers] = useState(0);
  const devicesNow = useRef(devices);
  devicesNow.current = devices;
  useEffect(() => {
    if (!plan) return;
    const created = createDragRouter<Connection>(plan.kept, devicesNow.current, plan.moved, resolveType, () => setAnswers((n) => n + 1));
    router.current = created;
    return () => {
      created.dispose();
      router.current = null;
    };
  }, [plan, resolveType]);
  const movingCables = useMemo(() => (plan ? cables.filter((c) => touchesAny(c, plan.moved)) : null), [plan, cables]);
  useEffect(() => {
    if (plan && movingCables) router.current?.request(devices, movingCables);
  }, [plan, devices, movingCables]);

  // The hook answers a fresh empty list on every render; only a real list of provisional routes
  // (and only while no finished layout is there) asks for a new merge.
  const partial = source.exact || source.partial.length === 0 ? NO_RENDERS : source.partial;
  const settled = useMemo<ReadonlyArray<SchematicRender> | null>(() => {
    if (plan) return null;
    const before = previous.current;
    if (source.exact) return reuseIdenticalRoutes(before?.renders ?? null, source.exact);
    return mergeRoutes(before?.renders ?? null, before?.devices ?? null, devices, cables, partial, resolveType);
    // `previous` is read, not watched: it is what was shown before these inputs.
  }, [plan, devices, cables, resolveType, source.exact, partial]);

  const answer = router.current?.answer() ?? null;
  const routed = answer && answer.devices === devices ? answer.renders : null;
  const moving = useMemo<ReadonlyArray<SchematicRender> | null>(() => {
    if (!plan || !movingCables) return null;
    const ends = new Set(movingCables.flatMap((c) => endDeviceIds(c)));
    const scene = sceneIndex(devices.filter((d) => ends.has(d.id)), memoisedResolver(resolveType));
    return movingCables.flatMap((c) => {
      const render = routed?.get(c.id) ?? provisionalCableRoute(c, scene);
      return render ? [render] : [];
    });
  }, [plan, movingCables, devices, resolveType, routed]);
  const dragged = useMemo(() => (plan && moving ? { kept: plan.kept, moving } : null), [plan, moving]);
  const renders = useMemo(() => settled ?? [...plan!.kept, ...moving!], [settled, plan, moving]);

  useEffect(() => {
    if (live) return;
    const shown = { renders, devices };
    previous.current = shown;
    shownByProject.clear();
    shownByProject.set(projectKey, shown);
  }, [projectKey, renders, devices, live]);

  return { renders, pending: live ? null : source.pending, drag: dragged };
}
