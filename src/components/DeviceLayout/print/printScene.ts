// What a printed plan draws over its drawing, taken from the project's records: the devices and
// racks placed on it, its traced zones, floors and shared routes, the junctions on its floors and
// the cable routes between two of its devices. A page may keep a single zone and its floor.
import type { LayoutFloor, LayoutJunction, LayoutRoute, LayoutZone, Rack } from '../../../project/catalogue/stores';
import type { Connection, Device } from '../../../project/records';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { cadItemsForDrawing, type CadItem, type CadTypeSize } from '../cad/cadItems';
import type { XY } from '../cad/geometry';

export interface PlanSources {
  devices: ReadonlyArray<Device>;
  racks: ReadonlyArray<Rack>;
  zones: ReadonlyArray<LayoutZone>;
  floors: ReadonlyArray<LayoutFloor>;
  routes: ReadonlyArray<LayoutRoute>;
  junctions: ReadonlyArray<LayoutJunction>;
  connections: ReadonlyArray<Connection>;
}

/** Null keeps every zone (or floor) of the drawing; a set keeps only those ids. */
export interface SceneFilter {
  zoneIds: ReadonlySet<string> | null;
  floorIds: ReadonlySet<string> | null;
}

export const WHOLE_DRAWING: SceneFilter = Object.freeze({ zoneIds: null, floorIds: null });

export interface PlanScene {
  items: CadItem[];
  cableRoutes: XY[][];
}

const typeOf = (device: Device): CadTypeSize => getEffectiveDeviceTypeCached(device);

export function planScene(drawing: { id: string; units: string; scale: number | null }, sources: PlanSources, filter: SceneFilter = WHOLE_DRAWING): PlanScene {
  const zones = filter.zoneIds ? sources.zones.filter((z) => filter.zoneIds!.has(z.id)) : sources.zones;
  const floors = filter.floorIds ? sources.floors.filter((f) => filter.floorIds!.has(f.id)) : sources.floors;
  const items = cadItemsForDrawing(drawing, { devices: sources.devices, racks: sources.racks, zones, floors, routes: sources.routes, junctions: sources.junctions, dimensions: [] }, typeOf);
  const here = new Set(sources.devices.filter((d) => d.layoutDrawingId === drawing.id).map((d) => d.id));
  const cableRoutes = sources.connections
    .filter((c) => !!c.fromDeviceId && !!c.toDeviceId && here.has(c.fromDeviceId) && here.has(c.toDeviceId) && Array.isArray(c.layoutRoute) && c.layoutRoute.length >= 2)
    .map((c) => c.layoutRoute!.map((p) => ({ x: p.x, y: p.y })));
  return { items, cableRoutes };
}
