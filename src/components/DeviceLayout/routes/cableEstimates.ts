// The floor-plan estimate of a cable as the Cable Schedule shows it. It reads the two devices' pins,
// the cable's route, the shared routes of the from device's plan, floors and junctions: never the
// plans' entities. The sources are indexed once per state of those lists, and each cable's answer
// is kept with its record for as long as its devices, its route and the sources stay the same.

import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import type { LayoutFloor, LayoutJunction, LayoutRoute } from '../../../project/catalogue/stores';
import type { Device, XY } from '../../../project/records';
import type { CadDrawing } from '../cad/cadItems';
import { estimateLayoutCableLength, findMatchingRoute, formatLengthMeters, hasOwnRoute, sameFloor, type EstimateSources } from './layoutLength';

export interface LayoutEstimateLists {
  drawings: ReadonlyArray<{ id: string; [key: string]: unknown }>;
  routes: ReadonlyArray<LayoutRoute>;
  floors: ReadonlyArray<LayoutFloor>;
  junctions: ReadonlyArray<LayoutJunction>;
}

export interface CableEstimate {
  metres: number;
  /** The shared route the estimate runs along, when one was used. */
  via: string | null;
}

export interface LayoutEstimator {
  /** `run` is the record the answer is kept with: the cable for its main run, the branch end for a branch. */
  estimate(run: object, from: Device | null | undefined, to: Device | null | undefined, cableRoute: readonly XY[] | null | undefined, signalType: string): CableEstimate | null;
}

const asCadDrawing = (d: { id: string; [key: string]: unknown }): CadDrawing => ({ id: d.id, units: typeof d.units === 'string' ? d.units : 'mm', scale: typeof d.scale === 'number' ? d.scale : null });

const estimators = new WeakMap<LayoutEstimateLists['drawings'], WeakMap<object, WeakMap<object, WeakMap<object, LayoutEstimator>>>>();

function nested<K extends object, V>(map: WeakMap<K, V>, key: K, make: () => V): V {
  let value = map.get(key);
  if (value === undefined) map.set(key, (value = make()));
  return value;
}

/** One estimator per state of the four lists, shared by every schedule built from them. */
export function layoutEstimator(lists: LayoutEstimateLists): LayoutEstimator {
  const byRoutes = nested(estimators, lists.drawings, () => new WeakMap());
  const byFloors = nested(byRoutes, lists.routes, () => new WeakMap());
  const byJunctions = nested(byFloors, lists.floors, () => new WeakMap());
  return nested(byJunctions, lists.junctions, () => makeEstimator(lists));
}

function makeEstimator(lists: LayoutEstimateLists): LayoutEstimator {
  const sources: EstimateSources = {
    drawingsById: new Map(lists.drawings.map((d) => [d.id, asCadDrawing(d)])),
    floorsById: new Map(lists.floors.map((f) => [f.id, f])),
    junctions: lists.junctions,
    typeOf: (device) => getEffectiveDeviceTypeCached(device as Device),
  };
  const routesByDrawing = new Map<string | null, LayoutRoute[]>();
  for (const r of lists.routes) {
    const list = routesByDrawing.get(r.drawingId);
    if (list) list.push(r);
    else routesByDrawing.set(r.drawingId, [r]);
  }
  // Per run: its answer with what it was worked out from.
  const kept = new WeakMap<object, { from: Device; to: Device; route: unknown; signalType: string; value: CableEstimate | null }>();
  return {
    estimate(run, from, to, cableRoute, signalType) {
      if (!from || !to || !from.layoutDrawingId || !to.layoutDrawingId) return null;
      const hit = kept.get(run);
      if (hit && hit.from === from && hit.to === to && hit.route === (cableRoute ?? null) && hit.signalType === signalType) return hit.value;
      const shared = hasOwnRoute(cableRoute) ? null : findMatchingRoute(routesByDrawing.get(from.layoutDrawingId) ?? [], from.layoutDrawingId, from.zone ?? '', to.zone ?? '', signalType);
      const metres = estimateLayoutCableLength(from, to, cableRoute, shared, signalType, sources);
      const alongShared = shared !== null && shared.points.length >= 2 && to.layoutDrawingId === from.layoutDrawingId && sameFloor(from, to);
      const value = metres === null ? null : { metres, via: alongShared ? shared.name : null };
      kept.set(run, { from, to, route: cableRoute ?? null, signalType, value });
      return value;
    },
  };
}

/** The schedule's label: the value with " (via name)" when it runs along a shared route, "—" for none. */
export function estimateLabel(estimate: CableEstimate | null, via: (name: string) => string): string {
  if (!estimate) return '—';
  return estimate.via ? `${formatLengthMeters(estimate.metres)} ${via(estimate.via)}` : formatLengthMeters(estimate.metres);
}
