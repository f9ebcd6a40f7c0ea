// The routes of the cables a drag moves: a provisional right-angled path at once for every move,
// replaced by the drag router's route once it answers the newest positions.
import { useEffect, useMemo, useRef, useState } from 'react';
import type { Connection } from '../../../project/records';
import { memoisedResolver } from '../../../routing/layoutJob';
import { sceneIndex } from '../../../routing/scene';
import type { CableRender, ResolveDeviceType, RoutingCable, RoutingDevice } from '../../../routing/types';
import { createDragRouter, type DragRouter } from './dragRouter';
import { provisionalCableRoute } from './provisionalRoute';

type SchematicRender = CableRender<Connection>;

/** The routes of one drag: the devices it moves and the routes shown when it began that do not touch them. */
export interface DragPlan {
  moved: ReadonlySet<string>;
  kept: ReadonlyArray<SchematicRender>;
  /** The routes shown when it began of the cables whose every end it moves. */
  within: ReadonlyArray<SchematicRender>;
}

export const endDeviceIds = (c: RoutingCable) => [c.fromDeviceId, c.toDeviceId, ...(c.toEndpoints ?? []).map((b) => b.deviceId)];
export const touchesAny = (c: RoutingCable, ids: ReadonlySet<string>) => endDeviceIds(c).some((id) => id !== null && ids.has(id));
export const liesWithin = (c: RoutingCable, ids: ReadonlySet<string>) => endDeviceIds(c).every((id) => id === null || ids.has(id));

/** The moved cables' routes for the devices as they are now; null without a plan. */
export function useDragCableRoutes(
  plan: DragPlan | null,
  devices: ReadonlyArray<RoutingDevice>,
  cables: ReadonlyArray<Connection>,
  resolveType: ResolveDeviceType,
): ReadonlyArray<SchematicRender> | null {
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

  const answer = router.current?.answer() ?? null;
  const routed = answer && answer.devices === devices ? answer.renders : null;
  return useMemo<ReadonlyArray<SchematicRender> | null>(() => {
    if (!plan || !movingCables) return null;
    const ends = new Set(movingCables.flatMap((c) => endDeviceIds(c)));
    const scene = sceneIndex(
      devices.filter((d) => ends.has(d.id)),
      memoisedResolver(resolveType),
    );
    return movingCables.flatMap((c) => {
      const render = routed?.get(c.id) ?? provisionalCableRoute(c, scene);
      return render ? [render] : [];
    });
  }, [plan, movingCables, devices, resolveType, routed]);
}
