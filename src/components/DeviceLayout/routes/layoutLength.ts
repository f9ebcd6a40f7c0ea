// Cable lengths read off the floor plans: along the cable's own route, a shared route or a straight
// line on one floor, and through a junction between floors. No estimate rather than a guess: a
// missing calibration, elevation or junction gives null.

import type { LayoutFloor, LayoutJunction, LayoutRoute } from '../../../project/catalogue/stores';
import type { Device, XY } from '../../../project/records';
import { mmPerDrawingUnit, type CadDrawing, type CadTypeSize } from '../cad/cadItems';
import { layoutPortPosition } from '../placement/layoutPortPosition';

export type EstimateDevice = Pick<Device, 'id' | 'layoutDrawingId' | 'layoutX' | 'layoutY' | 'layoutRotation' | 'layoutPorts' | 'layoutWidthMm' | 'layoutHeightMm' | 'layoutFloorId'>;

/** What an estimate reads besides the two devices: plans, floors, junctions and the device types. */
export interface EstimateSources {
  drawingsById: ReadonlyMap<string, CadDrawing>;
  floorsById: ReadonlyMap<string, Pick<LayoutFloor, 'id' | 'elevationM'>>;
  junctions: ReadonlyArray<Pick<LayoutJunction, 'points'>>;
  typeOf(device: EstimateDevice): CadTypeSize;
}

export const formatLengthMeters = (metres: number): string => `${metres.toFixed(1)} m`;

const distance = (p: XY, q: XY) => Math.hypot(q.x - p.x, q.y - p.y);

export function polylineLength(points: readonly XY[]): number {
  let total = 0;
  for (let i = 1; i < points.length; i += 1) total += distance(points[i - 1], points[i]);
  return total;
}

const metresPerDrawingUnit = (drawing: CadDrawing): number | null => {
  const mm = mmPerDrawingUnit(drawing);
  return mm === null ? null : mm / 1000;
};

/** Only a stored route of more than two points is a route of its own. */
export const hasOwnRoute = (route: readonly XY[] | null | undefined): route is XY[] => Array.isArray(route) && route.length > 2;

/** Both on one floor: the same floor, or either without one. */
export const sameFloor = (a: Pick<Device, 'layoutFloorId'>, b: Pick<Device, 'layoutFloorId'>) => !a.layoutFloorId || !b.layoutFloorId || a.layoutFloorId === b.layoutFloorId;

function pinOf(device: EstimateDevice, signalType: string, sources: EstimateSources): XY | null {
  const drawing = device.layoutDrawingId ? sources.drawingsById.get(device.layoutDrawingId) : undefined;
  if (!drawing) return null;
  return layoutPortPosition(device, signalType, sources.typeOf(device), drawing);
}

/** Between floors: pin to junction on each floor in metres plus the difference of elevations. */
export function crossFloorLengthMeters(
  from: EstimateDevice,
  to: EstimateDevice,
  fromDrawing: CadDrawing,
  toDrawing: CadDrawing,
  signalType: string,
  sources: EstimateSources,
): number | null {
  const floorA = from.layoutFloorId ? sources.floorsById.get(from.layoutFloorId) : undefined;
  const floorB = to.layoutFloorId ? sources.floorsById.get(to.layoutFloorId) : undefined;
  if (!floorA || !floorB || typeof floorA.elevationM !== 'number' || typeof floorB.elevationM !== 'number') return null;
  const mA = metresPerDrawingUnit(fromDrawing);
  const mB = metresPerDrawingUnit(toDrawing);
  if (mA === null || mB === null) return null;
  const p = layoutPortPosition(from, signalType, sources.typeOf(from), fromDrawing);
  const q = layoutPortPosition(to, signalType, sources.typeOf(to), toDrawing);
  if (!p || !q) return null;
  for (const junction of sources.junctions) {
    const j1 = junction.points.find((pt) => pt.floorId === floorA.id);
    const j2 = junction.points.find((pt) => pt.floorId === floorB.id);
    if (j1 && j2) return distance(p, j1) * mA + Math.abs(floorA.elevationM - floorB.elevationM) + distance(q, j2) * mB;
  }
  return null;
}

/**
 * Metres between the two devices' pins, or null. `sharedRoute` is the caller's match for a cable
 * without a route of its own (see findMatchingRoute); it counts on one floor only.
 */
export function estimateLayoutCableLength(
  from: EstimateDevice,
  to: EstimateDevice,
  cableRoute: readonly XY[] | null | undefined,
  sharedRoute: Pick<LayoutRoute, 'points'> | null,
  signalType: string,
  sources: EstimateSources,
): number | null {
  const fromDrawing = from.layoutDrawingId ? sources.drawingsById.get(from.layoutDrawingId) : undefined;
  const toDrawing = to.layoutDrawingId ? sources.drawingsById.get(to.layoutDrawingId) : undefined;
  if (!fromDrawing || !toDrawing) return null;
  if (fromDrawing !== toDrawing || !sameFloor(from, to)) return crossFloorLengthMeters(from, to, fromDrawing, toDrawing, signalType, sources);
  const m = metresPerDrawingUnit(fromDrawing);
  const p = pinOf(from, signalType, sources);
  const q = pinOf(to, signalType, sources);
  if (m === null || !p || !q) return null;
  if (hasOwnRoute(cableRoute)) return polylineLength([p, ...cableRoute.slice(1, -1), q]) * m;
  const shared = sharedRoute?.points;
  if (Array.isArray(shared) && shared.length >= 2) {
    const first = shared[0];
    const last = shared[shared.length - 1];
    const [e, f] = distance(p, last) < distance(p, first) ? [last, first] : [first, last];
    return (distance(p, e) + polylineLength(shared) + distance(q, f)) * m;
  }
  return distance(p, q) * m;
}

/** The shared route a cable between two zones follows: the first listing its signal type, else the first. */
export function findMatchingRoute<R extends Pick<LayoutRoute, 'drawingId' | 'fromZone' | 'toZone' | 'signalTypes'>>(
  routes: ReadonlyArray<R>,
  drawingId: string | null,
  zoneA: string,
  zoneB: string,
  signalType: string,
): R | null {
  const pair = routes.filter((r) => r.drawingId === drawingId && ((r.fromZone === zoneA && r.toZone === zoneB) || (r.fromZone === zoneB && r.toZone === zoneA)));
  if (pair.length === 0) return null;
  return pair.find((r) => Array.isArray(r.signalTypes) && r.signalTypes.includes(signalType)) ?? pair[0];
}
