// When a drawing's file is replaced by one of another size, everything placed on it keeps its
// place on the plan: coordinates are stretched by the ratio of the sizes. Racks and dimensions
// keep theirs, as they are placed in real units.
import type { LayoutFloor, LayoutJunction, LayoutRoute, LayoutZone } from '../../../project/catalogue/stores';
import type { Bounds, Point } from './model';

interface DrawingRecord {
  id: string;
  crop?: unknown;
  calibration?: unknown;
  [extra: string]: unknown;
}
interface PlacedDevice {
  id: string;
  layoutDrawingId?: string | null;
  layoutX?: number | null;
  layoutY?: number | null;
  layoutRotation?: number | null;
  layoutFloorId?: string | null;
}
interface RoutedConnection {
  id: string;
  fromDeviceId?: string | null;
  toDeviceId?: string | null;
  layoutRoute?: Point[] | null;
}

export interface RescaleInput {
  drawings: readonly DrawingRecord[];
  deviceLayoutZones: readonly LayoutZone[];
  deviceLayoutFloors: readonly LayoutFloor[];
  deviceLayoutJunctions: readonly LayoutJunction[];
  deviceLayoutRoutes: readonly LayoutRoute[];
  devices: readonly PlacedDevice[];
  connections: readonly RoutedConnection[];
}

export interface RescalePlan {
  stores: {
    drawings: DrawingRecord[];
    deviceLayoutZones: LayoutZone[];
    deviceLayoutFloors: LayoutFloor[];
    deviceLayoutJunctions: LayoutJunction[];
    deviceLayoutRoutes: LayoutRoute[];
  };
  deviceUpdates: Array<{ id: string; layoutDrawingId: string; layoutX: number | null; layoutY: number | null; layoutRotation: number; layoutFloorId: string | null }>;
  connectionUpdates: Array<{ id: string; layoutRoute: Point[] }>;
}

const isPoint = (p: unknown): p is Point => !!p && typeof p === 'object' && Number.isFinite((p as Point).x) && Number.isFinite((p as Point).y);

export function rescaleDrawingContent(input: RescaleInput, drawingId: string, fx: number, fy: number): RescalePlan {
  const scalePoint = <P extends Point>(p: P): P => ({ ...p, x: p.x * fx, y: p.y * fy });
  const scaleBox = (b: Bounds): Bounds => ({ minX: b.minX * fx, minY: b.minY * fy, maxX: b.maxX * fx, maxY: b.maxY * fy });

  const drawings = input.drawings.map((d) => {
    if (d.id !== drawingId) return d;
    const crop = d.crop && typeof d.crop === 'object' ? scaleBox(d.crop as Bounds) : d.crop;
    const calibration = d.calibration && typeof d.calibration === 'object' ? (d.calibration as { pointA: Point; pointB: Point }) : null;
    return {
      ...d,
      crop,
      calibration: calibration && isPoint(calibration.pointA) && isPoint(calibration.pointB)
        ? { ...calibration, pointA: scalePoint(calibration.pointA), pointB: scalePoint(calibration.pointB) }
        : d.calibration,
    };
  });
  const onDrawing = <T extends { drawingId: string | null; points: Point[] }>(r: T): T => (r.drawingId === drawingId ? { ...r, points: r.points.map(scalePoint) } : r);
  const deviceLayoutFloors = input.deviceLayoutFloors.map(onDrawing);
  const floorIds = new Set(input.deviceLayoutFloors.filter((f) => f.drawingId === drawingId).map((f) => f.id));
  const deviceLayoutJunctions = input.deviceLayoutJunctions.map((j) =>
    j.points.some((p) => floorIds.has(p.floorId)) ? { ...j, points: j.points.map((p) => (floorIds.has(p.floorId) ? scalePoint(p) : p)) } : j,
  );

  const placed = input.devices.filter((d) => d.layoutDrawingId === drawingId);
  const placedIds = new Set(placed.map((d) => d.id));
  const scaleCoordinate = (value: number | null | undefined, factor: number) => (typeof value === 'number' && Number.isFinite(value) ? value * factor : null);
  return {
    stores: {
      drawings,
      deviceLayoutZones: input.deviceLayoutZones.map(onDrawing),
      deviceLayoutFloors,
      deviceLayoutJunctions,
      deviceLayoutRoutes: input.deviceLayoutRoutes.map(onDrawing),
    },
    deviceUpdates: placed.map((d) => ({
      id: d.id,
      layoutDrawingId: drawingId,
      layoutX: scaleCoordinate(d.layoutX, fx),
      layoutY: scaleCoordinate(d.layoutY, fy),
      layoutRotation: typeof d.layoutRotation === 'number' ? d.layoutRotation : 0,
      layoutFloorId: d.layoutFloorId ?? null,
    })),
    connectionUpdates: input.connections
      .filter((c) => Array.isArray(c.layoutRoute) && placedIds.has(c.fromDeviceId ?? '') && placedIds.has(c.toDeviceId ?? ''))
      .map((c) => ({ id: c.id, layoutRoute: (c.layoutRoute as Point[]).map(scalePoint) })),
  };
}
