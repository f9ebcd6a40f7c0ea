// The cable routes the canvas shows. Normally the layout worker's answer, merged with what was
// shown before so that the schematic stays calm while a new layout runs. While a device, a group,
// a size or a port is being dragged, the routes shown when the drag began are frozen: those that do
// not touch a moved device stay exactly as they were, and those that do are drawn by the drag's
// own layers (`drag/useDragCableRoutes`). The full layout (with its finishing pass) runs again
// once the gesture ends.
import { useEffect, useMemo, useRef } from 'react';
import { mergeRoutes, reuseIdenticalRoutes } from '../../routing/relayout';
import { useCableLayoutWorker } from '../../routing/useCableLayoutWorker';
import type { CableRender, ResolveDeviceType, RoutingDevice } from '../../routing/types';
import type { Connection, Device } from '../../project/records';
import { liesWithin, touchesAny, type DragPlan } from './drag/useDragCableRoutes';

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
  /** While dragging: the moved devices and the routes that stay as they were (the same for the whole drag). */
  drag: DragPlan | null;
}

export interface LiveInteraction {
  /** The devices moved by the drag in progress. */
  movedIds: ReadonlyArray<string>;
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
    return { moved, kept: frozen.filter((r) => !touchesAny(r.connection, moved)), within: frozen.filter((r) => liesWithin(r.connection, moved)) };
  }, [frozen, movedIds]);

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

  // While dragging, the canvas keeps the routes as the drag found them; the moved cables' routes
  // are drawn by the drag's own layers.
  const renders = settled ?? frozen!;

  useEffect(() => {
    if (live) return;
    const shown = { renders, devices };
    previous.current = shown;
    shownByProject.clear();
    shownByProject.set(projectKey, shown);
  }, [projectKey, renders, devices, live]);

  return { renders, pending: live ? null : source.pending, drag: plan };
}
