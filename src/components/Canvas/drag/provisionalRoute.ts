// While a device is dragged its cables follow it at once along a plain orthogonal path: a stub out
// of each port and one bend between them. The router's answer replaces it once it arrives.
import { dedupePoints, removeCollinearPoints } from '../../../routing/cleanup';
import { STUB_LENGTH } from '../../../routing/constants';
import { sideDirection } from '../../../routing/geometry';
import { provisionalRoute } from '../../../routing/renders';
import { manualRoutePoints, resolvePortAnchor, type SceneIndex } from '../../../routing/scene';
import type { CableRender, Point, RoutingCable } from '../../../routing/types';

/** From one port to another: out along each port's side, then across on the axis the stubs leave by. */
export function orthogonalPath(from: Point, fromSide: string, to: Point, toSide: string): Point[] {
  const out = sideDirection(fromSide);
  const into = sideDirection(toSide);
  const a = { x: from.x + out.x * STUB_LENGTH, y: from.y + out.y * STUB_LENGTH };
  const b = { x: to.x + into.x * STUB_LENGTH, y: to.y + into.y * STUB_LENGTH };
  const inner =
    out.x !== 0
      ? [{ x: (a.x + b.x) / 2, y: a.y }, { x: (a.x + b.x) / 2, y: b.y }]
      : [{ x: a.x, y: (a.y + b.y) / 2 }, { x: b.x, y: (a.y + b.y) / 2 }];
  return removeCollinearPoints(dedupePoints([from, a, ...inner, b, to]));
}

/** The cable's path for the frame being drawn, or null when an end device is not on the scene. */
export function provisionalCableRoute<C extends RoutingCable>(cable: C, scene: SceneIndex): CableRender<C> | null {
  const from = resolvePortAnchor(cable.fromDeviceId, cable.fromPortId, scene);
  const to = resolvePortAnchor(cable.toDeviceId, cable.toPortId, scene);
  if (!from || !to) return null;
  const points = manualRoutePoints(cable, scene) ?? orthogonalPath(from.position, from.side, to.position, to.side);
  return provisionalRoute(cable, points, from.missingPortId, to.missingPortId);
}
