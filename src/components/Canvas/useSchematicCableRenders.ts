// The cable routes the canvas shows. Normally the layout worker's answer, merged with what was
// shown before so that the schematic stays calm while a new layout runs. While a device, a group,
// a size or a port is being dragged, the routes shown when the drag began are frozen as a baseline
// and only the cables touching the moved devices are routed again, on every move.
import { useEffect, useMemo, useRef } from 'react';
import { dragRelayout, mergeRoutes, reuseIdenticalRoutes } from '../../routing/relayout';
import { useCableLayoutWorker } from '../../routing/useCableLayoutWorker';
import type { CableRender, ResolveDeviceType, RoutingDevice } from '../../routing/types';
import type { Connection, Device } from '../../project/records';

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
  const relayout = useMemo(() => (frozen && movedIds ? dragRelayout(frozen, movedIds) : null), [frozen, movedIds]);
  // The hook answers a fresh empty list on every render; only a real list of provisional routes
  // (and only while no finished layout is there) asks for a new merge.
  const partial = source.exact || source.partial.length === 0 ? NO_RENDERS : source.partial;

  const renders = useMemo<ReadonlyArray<SchematicRender>>(() => {
    if (relayout) return relayout(devices, cables, resolveType);
    const before = previous.current;
    if (source.exact) return reuseIdenticalRoutes(before?.renders ?? null, source.exact);
    return mergeRoutes(before?.renders ?? null, before?.devices ?? null, devices, cables, partial, resolveType);
    // `previous` is read, not watched: it is what was shown before these inputs.
  }, [relayout, devices, cables, resolveType, source.exact, partial]);

  useEffect(() => {
    if (live) return;
    const shown = { renders, devices };
    previous.current = shown;
    shownByProject.clear();
    shownByProject.set(projectKey, shown);
  }, [projectKey, renders, devices, live]);

  return { renders, pending: live ? null : source.pending };
}
