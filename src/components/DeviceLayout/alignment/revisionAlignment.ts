// What moves when a drawing's content is aligned onto a new revision of the plan, and where it
// lands. Racks and dimensions stay: they are placed in real units.
import type { LayoutFloor, LayoutJunction, LayoutRoute, LayoutZone } from '../../../project/catalogue/stores';
import { pointInPolygon } from '../../../utils/polygon';
import type { Point } from '../drawing/model';
import { applySimilarityTransform, normalizeDegrees, type SimilarityTransform } from './similarity';

export const ALIGNMENT_CATEGORIES = ['devices', 'zones', 'routes', 'junctions', 'floors'] as const;
export type AlignmentCategory = (typeof ALIGNMENT_CATEGORIES)[number];
export type AlignmentCounts = Record<AlignmentCategory, number>;

export interface AlignableDevice {
  id: string;
  layoutDrawingId?: string | null;
  layoutX?: number | null;
  layoutY?: number | null;
  layoutRotation?: number | null;
  layoutFloorId?: string | null;
}
export interface AlignableConnection {
  id: string;
  fromDeviceId?: string | null;
  toDeviceId?: string | null;
  layoutRoute?: Point[] | null;
}

export interface AlignmentSources<D extends AlignableDevice = AlignableDevice> {
  devices: readonly D[];
  connections: readonly AlignableConnection[];
  zones: readonly LayoutZone[];
  floors: readonly LayoutFloor[];
  junctions: readonly LayoutJunction[];
  routes: readonly LayoutRoute[];
}

export interface AlignmentContent<D extends AlignableDevice = AlignableDevice> {
  devices: D[];
  connections: AlignableConnection[];
  zones: LayoutZone[];
  floors: LayoutFloor[];
  routes: LayoutRoute[];
  junctions: LayoutJunction[];
  counts: AlignmentCounts;
}

const finite = (n: unknown): n is number => typeof n === 'number' && Number.isFinite(n);
const isPlacedOn = (d: AlignableDevice, drawingId: string) => d.layoutDrawingId === drawingId && finite(d.layoutX) && finite(d.layoutY);

export function alignmentContent<D extends AlignableDevice>(drawingId: string, sources: AlignmentSources<D>): AlignmentContent<D> {
  const devices = sources.devices.filter((d) => isPlacedOn(d, drawingId));
  const placed = new Set(devices.map((d) => d.id));
  // A cable with only its two ends has no drawn path of its own: it follows its devices.
  const connections = sources.connections.filter(
    (c) => placed.has(c.fromDeviceId ?? '') && placed.has(c.toDeviceId ?? '') && Array.isArray(c.layoutRoute) && c.layoutRoute.length > 2,
  );
  const zones = sources.zones.filter((z) => z.drawingId === drawingId);
  const floors = sources.floors.filter((f) => f.drawingId === drawingId);
  const routes = sources.routes.filter((r) => r.drawingId === drawingId);
  const floorIds = new Set(floors.map((f) => f.id));
  const junctions = sources.junctions.filter((j) => j.points.some((p) => floorIds.has(p.floorId)));
  return {
    devices,
    connections,
    zones,
    floors,
    routes,
    junctions,
    counts: { devices: devices.length, zones: zones.length, routes: routes.length + connections.length, junctions: junctions.length, floors: floors.length },
  };
}

export interface DeviceAlignmentUpdate {
  id: string;
  layoutDrawingId: string;
  layoutX: number;
  layoutY: number;
  layoutRotation: number;
  layoutFloorId: string | null;
}
export interface ShapeAlignmentUpdate {
  id: string;
  drawingId: string;
  points: Point[];
}
export interface JunctionAlignmentUpdate {
  id: string;
  points: LayoutJunction['points'];
}

export interface RevisionAlignmentPlan {
  deviceUpdates: DeviceAlignmentUpdate[];
  connectionUpdates: Array<{ id: string; layoutRoute: Point[] }>;
  zoneUpdates: ShapeAlignmentUpdate[];
  floorUpdates: ShapeAlignmentUpdate[];
  routeUpdates: ShapeAlignmentUpdate[];
  junctionUpdates: JunctionAlignmentUpdate[];
  counts: AlignmentCounts;
}

export interface RevisionAlignmentInput<D extends AlignableDevice> extends AlignmentSources<D> {
  sourceDrawingId: string;
  targetDrawingId: string;
  transform: SimilarityTransform;
  categories: ReadonlySet<AlignmentCategory>;
  /**
   * A device's box on a drawing, in its units. A device moves by its centre, so that a box of
   * another size on the target (another calibration) stays centred where it stood.
   */
  sizeOn?: (device: D, drawingId: string) => { width: number; height: number };
}

const NO_SIZE = () => ({ width: 0, height: 0 });

export function planRevisionAlignment<D extends AlignableDevice>(input: RevisionAlignmentInput<D>): RevisionAlignmentPlan {
  const { sourceDrawingId: source, targetDrawingId: target, transform, categories } = input;
  const content = alignmentContent(source, input);
  const move = (p: Point): Point => applySimilarityTransform(p, transform);
  const moveAll = (points: readonly Point[]) => points.map((p) => move(p));
  const shapes = (records: ReadonlyArray<{ id: string; points: Point[] }>) => records.map((r) => ({ id: r.id, drawingId: target, points: moveAll(r.points) }));

  const floorUpdates = categories.has('floors') ? shapes(content.floors) : [];
  // Moved floors first, then the target's own floors, which the move never touches.
  const floorsOnTarget = [
    ...floorUpdates,
    ...input.floors.filter((f) => f.drawingId === target && !floorUpdates.some((m) => m.id === f.id)),
  ].filter((f) => Array.isArray(f.points) && f.points.length >= 3);
  const floorAt = (p: Point) => floorsOnTarget.find((f) => pointInPolygon(p, f.points))?.id ?? null;

  const sizeOn = input.sizeOn ?? NO_SIZE;
  const turn = (transform.rotationRad * 180) / Math.PI;
  const deviceUpdates: DeviceAlignmentUpdate[] = categories.has('devices')
    ? content.devices.map((d) => {
        const from = sizeOn(d, source);
        const to = sizeOn(d, target);
        const centre = move({ x: (d.layoutX as number) + from.width / 2, y: (d.layoutY as number) + from.height / 2 });
        const corner = { x: centre.x - to.width / 2, y: centre.y - to.height / 2 };
        return {
          id: d.id,
          layoutDrawingId: target,
          layoutX: corner.x,
          layoutY: corner.y,
          layoutRotation: normalizeDegrees((finite(d.layoutRotation) ? d.layoutRotation : 0) + turn),
          layoutFloorId: floorAt(corner),
        };
      })
    : [];

  const routesMoved = categories.has('routes');
  const sourceFloors = new Set(content.floors.map((f) => f.id));
  return {
    deviceUpdates,
    connectionUpdates: routesMoved ? content.connections.map((c) => ({ id: c.id, layoutRoute: moveAll(c.layoutRoute as Point[]) })) : [],
    zoneUpdates: categories.has('zones') ? shapes(content.zones) : [],
    floorUpdates,
    routeUpdates: routesMoved ? shapes(content.routes) : [],
    junctionUpdates: categories.has('junctions')
      ? content.junctions.map((j) => ({ id: j.id, points: j.points.map((p) => (sourceFloors.has(p.floorId) ? { ...p, ...move(p) } : p)) }))
      : [],
    counts: {
      devices: categories.has('devices') ? content.counts.devices : 0,
      zones: categories.has('zones') ? content.counts.zones : 0,
      routes: routesMoved ? content.counts.routes : 0,
      junctions: categories.has('junctions') ? content.counts.junctions : 0,
      floors: categories.has('floors') ? content.counts.floors : 0,
    },
  };
}
