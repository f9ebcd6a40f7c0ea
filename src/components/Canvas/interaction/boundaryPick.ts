// Picking where a cable changes segment: the pointer projected onto the selected cable's route
// (or one branch's), snapped to an existing boundary nearby, refused near the end or too far off.
import { translate } from '../../../i18n';
import { normalizeSegments } from '../../../project/cables/segments';
import type { Connection } from '../../../project/records';
import { projectPointOnPolyline } from '../../../routing/segmentRuns';
import type { Point } from '../../../routing/types';
import { BOUNDARY_END_LIMIT, BOUNDARY_SNAP, ROUTE_PICK_DISTANCE } from './constants';
import type { CanvasHit } from './hitTest';

export type BoundaryPick =
  | { kind: 'ignored' }
  | { kind: 'refused'; message: string }
  | { kind: 'draft'; draft: { cableId: string; branchId: string | null; fraction: number } };

interface PickState {
  selection: { kind: string; id: string } | null;
  boundaryPickBranchId: string | null;
  connections: ReadonlyArray<Connection>;
}

interface RouteRender {
  connection: { id: string };
  points: Point[];
  extraPaths: ReadonlyArray<{ branchId: string; points: Point[] }>;
}

/** Every start and end fraction of the segments, in the order they come. */
function boundariesOf(segments: unknown): number[] {
  return normalizeSegments(segments).segments.flatMap((s) => [s.startFraction, s.endFraction]);
}

/** The fraction snapped to the first existing boundary within the snap distance along the route. */
export function snapFraction(fraction: number, boundaries: ReadonlyArray<number>, routeLength: number): number {
  if (routeLength <= 0) return fraction;
  const tolerance = BOUNDARY_SNAP / routeLength;
  const near = boundaries.find((b) => Math.abs(b - fraction) <= tolerance);
  return near ?? fraction;
}

function pickOn(points: ReadonlyArray<Point>, world: Point, boundaries: number[], tooFar: string, tooClose: string): { fraction: number } | { message: string } {
  const projected = projectPointOnPolyline(points, world);
  if (projected.distance > ROUTE_PICK_DISTANCE) return { message: tooFar };
  const fraction = snapFraction(projected.fraction, boundaries, projected.length);
  if (fraction >= BOUNDARY_END_LIMIT) return { message: tooClose };
  return { fraction };
}

export function pickBoundary(state: PickState, renders: ReadonlyArray<RouteRender>, hit: CanvasHit, world: Point): BoundaryPick {
  if (state.selection?.kind !== 'connection') return { kind: 'ignored' };
  const cableId = state.selection.id;
  const cable = state.connections.find((c) => c.id === cableId);
  const render = renders.find((r) => r.connection.id === cableId);
  if (!cable || !render) return { kind: 'ignored' };
  const branchId = state.boundaryPickBranchId;
  const onThisCable = hit.kind === 'cable' && hit.cableId === cableId;
  if (branchId) {
    if (!onThisCable || hit.branchId !== branchId) return { kind: 'ignored' };
    const branch = render.extraPaths.find((b) => b.branchId === branchId);
    const endpoint = cable.toEndpoints?.find((b) => b.id === branchId);
    if (!branch) return { kind: 'ignored' };
    const picked = pickOn(branch.points, world, boundariesOf(endpoint?.segments), translate('Clic troppo lontano dalla diramazione selezionata.'), translate('Punto troppo vicino alla fine della diramazione.'));
    return 'message' in picked ? { kind: 'refused', message: picked.message } : { kind: 'draft', draft: { cableId, branchId, fraction: picked.fraction } };
  }
  if (hit.kind === 'cable' && hit.branchId) return { kind: 'refused', message: translate('Il cambio tratto si applica solo al percorso principale, non alla diramazione.') };
  if (!onThisCable) return { kind: 'ignored' };
  const picked = pickOn(render.points, world, boundariesOf(cable.segments), translate('Clic troppo lontano dal cavo selezionato.'), translate('Punto troppo vicino alla fine del cavo.'));
  return 'message' in picked ? { kind: 'refused', message: picked.message } : { kind: 'draft', draft: { cableId, branchId: null, fraction: picked.fraction } };
}
