// The twelve catalogue stores of the open project and their operations.

import { pointInPolygon } from '../../utils/polygon';
import { translate } from '../../i18n';
import { getPortTypes } from '../../library/portTypes';
import { catalogueId } from '../ids';
import type { FloorRecord, ZoneRecord } from '../zones';
import { createListStore } from './listStore';
import { normalizeDimension, type LayoutDimension } from './dimensions';

export interface Rack {
  id: string;
  name: string;
  totalU: number;
  zone: string;
  capStyle?: string;
  outletsPerStrip?: number;
  layoutDrawingId?: string | null;
  layoutX?: number | null;
  layoutY?: number | null;
  [extra: string]: unknown;
}
export type Zone = ZoneRecord;
export type Floor = FloorRecord;
export interface Vlan {
  id: string;
  number: number;
  name: string;
  color: string;
  description?: string;
  notes?: string;
  [extra: string]: unknown;
}
export interface DinPanel {
  id: string;
  name: string;
  mounting: string;
  rows: number;
  modulesPerRow: number;
  zone: string;
  [extra: string]: unknown;
}
export interface DrawingLayer {
  name: string;
  visible?: boolean;
  obstacle?: boolean;
  colorOverride?: string | null;
  [extra: string]: unknown;
}
export interface Drawing {
  id: string;
  name?: string;
  layers?: DrawingLayer[];
  [extra: string]: unknown;
}
export interface LayoutRoute {
  id: string;
  drawingId: string | null;
  name: string;
  points: Array<{ x: number; y: number }>;
  fromZone: string;
  toZone: string;
  signalTypes: string[];
}
export interface LayoutZone {
  id: string;
  drawingId: string | null;
  name: string;
  points: Array<{ x: number; y: number }>;
  color: string;
  zone: string;
  floorId: string | null;
}
export interface LayoutFloor {
  id: string;
  drawingId: string | null;
  name: string;
  points: Array<{ x: number; y: number }>;
  color: string;
  floorRefId: string | null;
  elevationM: number | null;
}
export interface LayoutJunction {
  id: string;
  name: string;
  color: string;
  points: Array<{ floorId: string; x: number; y: number }>;
}
export interface PhysicalCableType {
  id: string;
  label: string;
  code: string;
}

export const DEFAULT_VLANS = (): Vlan[] => [{ id: 'vlan-1', number: 1, name: 'Default', color: '#64748b' }];

export const racksStore = createListStore<Rack>({ slice: 'racks', changeType: 'rack', snapshotKey: 'racks' });
export const zonesStore = createListStore<Zone>({ slice: 'zones', changeType: 'zone', snapshotKey: 'zones' });
export const floorsStore = createListStore<Floor>({ slice: 'floors', changeType: 'floor', snapshotKey: 'floors' });
export const vlansStore = createListStore<Vlan>({ slice: 'vlans', changeType: 'vlan', snapshotKey: 'vlans', emptyValue: DEFAULT_VLANS });
export const dinPanelsStore = createListStore<DinPanel>({ slice: 'dinPanels', changeType: 'electrical_panel' });
export const drawingsStore = createListStore<Drawing>({ slice: 'drawings', changeType: 'drawing', snapshotKey: 'drawings' });
export const layoutRoutesStore = createListStore<LayoutRoute>({ slice: 'deviceLayoutRoutes', changeType: 'cable_route' });
export const layoutZonesStore = createListStore<LayoutZone>({ slice: 'deviceLayoutZones', changeType: 'device_layout_zone', snapshotKey: 'deviceLayoutZones' });
export const layoutFloorsStore = createListStore<LayoutFloor>({ slice: 'deviceLayoutFloors', changeType: 'device_layout_floor', snapshotKey: 'deviceLayoutFloors' });
export const layoutJunctionsStore = createListStore<LayoutJunction>({ slice: 'deviceLayoutJunctions', changeType: 'device_layout_junction' });
export const layoutDimensionsStore = createListStore<LayoutDimension>({
  slice: 'deviceLayoutDimensions',
  changeType: 'device_layout_dimension',
  normalize: normalizeDimension,
});
export const physicalCableTypesStore = createListStore<PhysicalCableType>({ slice: 'physicalCableTypes', changeType: 'physical_cable_type', snapshotKey: 'physicalCableTypes' });

const trimmedName = (name: unknown): string | null => {
  const text = typeof name === 'string' ? name.trim() : '';
  return text === '' ? null : text;
};
const merge = <T extends object>(record: T, patch: Partial<T>): T => {
  const differs = Object.entries(patch).some(([k, v]) => !Object.is((record as Record<string, unknown>)[k], v));
  return differs ? { ...record, ...patch } : record;
};

// ---- racks ----
export const getRacks = racksStore.get;
export const setRacks = racksStore.set;
export const useRacks = () => racksStore.useList();
export function addRack(name: string, zone = ''): string | null {
  const text = trimmedName(name);
  if (!text) return null;
  const id = catalogueId('rack');
  racksStore.add({ id, name: text, totalU: 42, zone });
  return id;
}
export const renameRack = (id: string, name: string) => racksStore.update(id, (r) => merge(r, { name }));
export const setRackTotalU = (id: string, units: number) =>
  racksStore.update(id, (r) => merge(r, { totalU: Math.min(60, Math.max(1, Math.round(Number(units) || 0))) }));
export const setRackZone = (id: string, zone: string) => racksStore.update(id, (r) => merge(r, { zone }));
export const setRackCapStyle = (id: string, capStyle: string) => racksStore.update(id, (r) => merge(r, { capStyle }));
export const setRackOutletsPerStrip = (id: string, n: number) =>
  racksStore.update(id, (r) => merge(r, { outletsPerStrip: Math.max(1, Math.round(Number(n) || 0)) }));
export const placeRackOnLayout = (id: string, drawingId: string | null, x: number | null, y: number | null) =>
  racksStore.update(id, (r) => merge(r, { layoutDrawingId: drawingId, layoutX: x, layoutY: y }));
export const moveRackOnLayout = (id: string, x: number, y: number) => racksStore.update(id, (r) => merge(r, { layoutX: x, layoutY: y }));
export const removeRack = (id: string) => racksStore.remove(id);
export const applyRackChanges = (upserts: Rack[], deletes: string[]) => racksStore.applyChanges(upserts, deletes);

// ---- zones and floors ----
export const getZones = zonesStore.get;
export const setZones = zonesStore.set;
export const useZones = () => zonesStore.useList();
export function addZone(name: string, floor = '', code = ''): string | null {
  const text = trimmedName(name);
  if (!text) return null;
  const id = catalogueId('zone');
  zonesStore.add({ id, name: text, floor, code });
  return id;
}
export const updateZone = (id: string, patch: Partial<Zone>) => zonesStore.update(id, (z) => merge(z, { ...patch, id }));
export const removeZone = (id: string) => zonesStore.remove(id);

export const getFloors = floorsStore.get;
export const setFloors = floorsStore.set;
export const useFloors = () => floorsStore.useList();
export function addFloor(name: string, code = ''): string | null {
  const text = trimmedName(name);
  if (!text) return null;
  const id = catalogueId('floor');
  floorsStore.add({ id, name: text, code });
  return id;
}
export const updateFloor = (id: string, fields: { name: string; code?: string }) =>
  floorsStore.update(id, (f) => merge(f, { name: fields.name, code: fields.code ?? '' }));
export const removeFloor = (id: string) => floorsStore.remove(id);

// ---- VLANs ----
export const getVlans = vlansStore.get;
export const setVlans = vlansStore.set;
export const useVlans = () => vlansStore.useList();
export const useVlansById = () => new Map(vlansStore.useList().map((v) => [v.id, v]));
export function upsertVlan(id: string, fields: Partial<Vlan>): void {
  if (vlansStore.get().some((v) => v.id === id)) vlansStore.update(id, (v) => merge(v, { ...fields, id }));
  else vlansStore.add({ number: 1, name: '', color: '#64748b', ...fields, id } as Vlan);
}
export const removeVlan = (id: string) => vlansStore.remove(id);

// ---- DIN panels ----
export const getDinPanels = dinPanelsStore.get;
export const setDinPanels = dinPanelsStore.set;
export const useDinPanels = () => dinPanelsStore.useList();
export function addDinPanel(name: string, options: { mounting?: string; rows?: number; modulesPerRow?: number; zone?: string } = {}): string | null {
  const text = trimmedName(name);
  if (!text) return null;
  const id = catalogueId('panel');
  dinPanelsStore.add({ id, name: text, mounting: options.mounting ?? 'surface', rows: options.rows ?? 3, modulesPerRow: options.modulesPerRow ?? 12, zone: options.zone ?? '' });
  return id;
}
export const renameDinPanel = (id: string, name: string) => dinPanelsStore.update(id, (p) => merge(p, { name }));
export const setDinPanelMounting = (id: string, mounting: string) => dinPanelsStore.update(id, (p) => merge(p, { mounting }));
export const setDinPanelRows = (id: string, rows: number) =>
  dinPanelsStore.update(id, (p) => merge(p, { rows: Math.min(20, Math.max(1, Math.round(Number(rows) || 0))) }));
export const setDinPanelModulesPerRow = (id: string, n: number) =>
  dinPanelsStore.update(id, (p) => merge(p, { modulesPerRow: Math.max(1, Math.round(Number(n) || 0)) }));
export const setDinPanelZone = (id: string, zone: string) => dinPanelsStore.update(id, (p) => merge(p, { zone }));
export const updateDinPanel = (id: string, patch: Partial<DinPanel>) => dinPanelsStore.update(id, (p) => merge(p, { ...patch, id }));
export const removeDinPanel = (id: string) => dinPanelsStore.remove(id);

// ---- drawings (the record itself is the importer's) ----
export const getDrawings = drawingsStore.get;
export const setDrawings = drawingsStore.set;
export const useDrawings = () => drawingsStore.useList();
export function addDrawing(drawing: Drawing): string {
  drawingsStore.add(drawing);
  return drawing.id;
}
const updateDrawing = (id: string, change: (d: Drawing) => Partial<Drawing>) => drawingsStore.update(id, (d) => merge(d, change(d)));
const updateLayers = (id: string, change: (l: DrawingLayer) => DrawingLayer) =>
  drawingsStore.update(id, (d) => (Array.isArray(d.layers) ? { ...d, layers: d.layers.map(change) } : d));
export const renameDrawing = (id: string, name: string) => updateDrawing(id, () => ({ name }));
export const setDrawingCrop = (id: string, crop: unknown) => updateDrawing(id, () => ({ crop }));
export function calibrateDrawing(id: string, calibration: { pointA: { x: number; y: number }; pointB: { x: number; y: number }; realDistance: number; unit: string } | null) {
  return updateDrawing(id, () => {
    if (!calibration) return { calibration: null, scale: null };
    const distance = Math.hypot(calibration.pointB.x - calibration.pointA.x, calibration.pointB.y - calibration.pointA.y);
    return { calibration, scale: distance === 0 ? null : calibration.realDistance / distance, units: calibration.unit };
  });
}
export const setDrawingRotation = (id: string, degrees: number) => updateDrawing(id, () => ({ rotation: (((Number(degrees) || 0) % 360) + 360) % 360 }));
export const setDrawingOpacity = (id: string, opacity: number) => updateDrawing(id, () => ({ opacity: Math.min(1, Math.max(0, Number(opacity) || 0)) }));
export const setDrawingLayerVisible = (id: string, layer: string, visible: boolean) => updateLayers(id, (l) => (l.name === layer ? { ...l, visible } : l));
export const setDrawingLayerObstacle = (id: string, layer: string, flag: boolean) => updateLayers(id, (l) => (l.name === layer ? { ...l, obstacle: flag } : l));
export const setAllDrawingLayersVisible = (id: string, visible: boolean) => updateLayers(id, (l) => ({ ...l, visible }));
export const setDrawingLayerColor = (id: string, layer: string, color: string | null) => updateLayers(id, (l) => (l.name === layer ? { ...l, colorOverride: color } : l));
export const resetDrawingLayerColors = (id: string) => updateLayers(id, (l) => ({ ...l, colorOverride: null }));
export const hideDrawingLayers = (id: string, layers: string[]) => updateLayers(id, (l) => (layers.includes(l.name) ? { ...l, visible: false } : l));
export const setDrawingColorByLayer = (id: string, flag: boolean) => updateDrawing(id, () => ({ colorByLayer: flag }));
export function setDrawingDeletedEntities(id: string, geometryFileId: string | null, indexes: number[] | null) {
  return updateDrawing(id, () => ({
    cadEdits: indexes && indexes.length > 0 ? { geometryFileId, deletedEntityRanges: entityRangesFromIndexSet(indexes) } : null,
  }));
}
export const setDrawingRevision = (id: string, text: string) => updateDrawing(id, () => ({ revision: text }));
export function replaceDrawingSource(id: string, source: Record<string, unknown>) {
  return updateDrawing(id, (d) => {
    const oldColors = new Map((d.layers ?? []).map((l) => [l.name, l.colorOverride]));
    const layers = Array.isArray(source.layers)
      ? (source.layers as DrawingLayer[]).map((l) => (oldColors.has(l.name) ? { ...l, colorOverride: oldColors.get(l.name) } : l))
      : source.layers;
    return {
      sourceType: source.sourceType,
      width: source.width,
      height: source.height,
      bounds: source.bounds,
      layers: layers as DrawingLayer[],
      vectorEntities: source.vectorEntities,
      geometryFileId: source.geometryFileId ?? null,
      rasterBackground: source.rasterBackground,
      rasterFileId: source.rasterFileId ?? null,
      sourceFileId: source.sourceFileId ?? null,
      importProfile: source.importProfile,
      cadEdits: null,
    };
  });
}
/** Moves into the file service: not edits of the drawing's content, so no edit intent. */
export function setDrawingRasterFile(id: string, fileId: string) {
  const list = drawingsStore.get();
  if (!list.some((d) => d.id === id)) return false;
  drawingsStore.write(
    list.map((d) => (d.id === id ? { ...d, rasterBackground: null, rasterFileId: fileId } : d)),
    { dirty: [id] },
  );
  return true;
}
/**
 * Deletions keyed by `rekeyFrom`, the id the same geometry had before (in the device's cache, or
 * its content key while inline), follow the geometry to its new file.
 */
export function setDrawingGeometryFile(id: string, fileId: string, rekeyFrom: string | null = null) {
  const list = drawingsStore.get();
  if (!list.some((d) => d.id === id)) return false;
  const moved = (d: Drawing): Drawing => {
    const next = { ...d, vectorEntities: [], geometryFileId: fileId };
    const edits = d.cadEdits as { geometryFileId?: unknown } | null | undefined;
    return rekeyFrom && edits?.geometryFileId === rekeyFrom ? { ...next, cadEdits: { ...edits, geometryFileId: fileId } } : next;
  };
  drawingsStore.write(
    list.map((d) => (d.id === id ? moved(d) : d)),
    { dirty: [id] },
  );
  return true;
}
export const removeDrawing = (id: string) => drawingsStore.remove(id);

export function entityRangesFromIndexSet(indexes: Iterable<number>): number[][] {
  const sorted = [...new Set([...indexes].filter((n) => Number.isInteger(n)))].sort((a, b) => a - b);
  const ranges: number[][] = [];
  for (const n of sorted) {
    const last = ranges[ranges.length - 1];
    const end = last ? last[last.length - 1] : undefined;
    if (last && end === n - 1) {
      if (last.length === 1) last.push(n);
      else last[1] = n;
    } else ranges.push([n]);
  }
  return ranges;
}
export function entityIndexSetFromRanges(ranges: ReadonlyArray<ReadonlyArray<number>>): Set<number> {
  const out = new Set<number>();
  for (const r of ranges) {
    if (!Array.isArray(r) || r.length === 0) continue;
    const [a, b = r[0]] = r;
    for (let n = a; n <= b; n += 1) out.add(n);
  }
  return out;
}

// ---- floor-plan shapes ----
const LAYOUT_ZONE_COLORS = ['#38bdf8', '#f472b6', '#facc15', '#4ade80', '#f97316', '#a78bfa', '#2dd4bf', '#fb7185'];
const LAYOUT_FLOOR_COLORS = ['#facc15', '#38bdf8', '#f472b6', '#4ade80', '#f97316', '#a78bfa'];
const JUNCTION_COLORS = ['#f97316', '#a78bfa', '#4ade80', '#38bdf8', '#f472b6', '#facc15'];

export const getDeviceLayoutZones = layoutZonesStore.get;
export const setDeviceLayoutZones = layoutZonesStore.set;
export const useDeviceLayoutZones = () => layoutZonesStore.useList();
export const nextLayoutZoneColor = (drawingId: string | null) =>
  LAYOUT_ZONE_COLORS[layoutZonesStore.get().filter((z) => z.drawingId === drawingId).length % LAYOUT_ZONE_COLORS.length];
export function addDeviceLayoutZone(r: { drawingId: string | null; name: string; points: LayoutZone['points']; color: string; zone?: string; floorId?: string | null }): string {
  const id = catalogueId('layoutzone');
  layoutZonesStore.add({ id, drawingId: r.drawingId, name: r.name, points: r.points, color: r.color, zone: r.zone ?? '', floorId: r.floorId ?? null });
  return id;
}
export const renameDeviceLayoutZone = (id: string, name: string) => layoutZonesStore.update(id, (z) => merge(z, { name }));
export const setDeviceLayoutZonePoints = (id: string, points: LayoutZone['points']) => layoutZonesStore.update(id, (z) => merge(z, { points }));
export const setDeviceLayoutZoneColor = (id: string, color: string) => layoutZonesStore.update(id, (z) => merge(z, { color }));
export const setDeviceLayoutZoneZone = (id: string, zone: string) => layoutZonesStore.update(id, (z) => merge(z, { zone }));
export const removeDeviceLayoutZone = (id: string) => layoutZonesStore.remove(id);
export const applyDeviceLayoutZoneChanges = (upserts: LayoutZone[], deletes: string[]) => layoutZonesStore.applyChanges(upserts, deletes);

export const getDeviceLayoutFloors = layoutFloorsStore.get;
export const setDeviceLayoutFloors = layoutFloorsStore.set;
export const useDeviceLayoutFloors = () => layoutFloorsStore.useList();
export const nextLayoutFloorColor = (drawingId: string | null) =>
  LAYOUT_FLOOR_COLORS[layoutFloorsStore.get().filter((f) => f.drawingId === drawingId).length % LAYOUT_FLOOR_COLORS.length];
export function addDeviceLayoutFloor(r: { drawingId: string | null; name: string; points: LayoutFloor['points']; color: string; floorRefId?: string | null; elevationM?: number | null }): string {
  const id = catalogueId('layoutfloor');
  layoutFloorsStore.add({ id, drawingId: r.drawingId, name: r.name, points: r.points, color: r.color, floorRefId: r.floorRefId ?? null, elevationM: r.elevationM ?? null });
  return id;
}
export const renameDeviceLayoutFloor = (id: string, name: string) => layoutFloorsStore.update(id, (f) => merge(f, { name }));
export const setDeviceLayoutFloorColor = (id: string, color: string) => layoutFloorsStore.update(id, (f) => merge(f, { color }));
export const setDeviceLayoutFloorPoints = (id: string, points: LayoutFloor['points']) => layoutFloorsStore.update(id, (f) => merge(f, { points }));
export const setDeviceLayoutFloorRef = (id: string, floorRefId: string | null) => layoutFloorsStore.update(id, (f) => merge(f, { floorRefId }));
export const setDeviceLayoutFloorElevation = (id: string, elevationM: number | null) => layoutFloorsStore.update(id, (f) => merge(f, { elevationM }));
export const removeDeviceLayoutFloor = (id: string) => layoutFloorsStore.remove(id);
export const applyDeviceLayoutFloorChanges = (upserts: LayoutFloor[], deletes: string[]) => layoutFloorsStore.applyChanges(upserts, deletes);
export function layoutFloorAtPoint(point: { x: number; y: number }, drawingId: string | null): LayoutFloor | null {
  for (const f of layoutFloorsStore.get()) {
    if (f.drawingId !== drawingId || !Array.isArray(f.points) || f.points.length < 3) continue;
    if (pointInPolygon(point, f.points)) return f;
  }
  return null;
}

export const getDeviceLayoutRoutes = layoutRoutesStore.get;
export const setDeviceLayoutRoutes = layoutRoutesStore.set;
export const useDeviceLayoutRoutes = () => layoutRoutesStore.useList();
export function addDeviceLayoutRoute(r: { drawingId: string | null; name: string; points: LayoutRoute['points']; fromZone: string; toZone: string; signalTypes?: string[] }): string {
  const id = catalogueId('route');
  layoutRoutesStore.add({ id, drawingId: r.drawingId, name: r.name, points: r.points, fromZone: r.fromZone, toZone: r.toZone, signalTypes: r.signalTypes ?? [] });
  return id;
}
export const renameDeviceLayoutRoute = (id: string, name: string) => layoutRoutesStore.update(id, (r) => merge(r, { name }));
export const setDeviceLayoutRoutePoints = (id: string, points: LayoutRoute['points']) => layoutRoutesStore.update(id, (r) => merge(r, { points }));
export const setDeviceLayoutRouteZones = (id: string, fromZone: string, toZone: string) => layoutRoutesStore.update(id, (r) => merge(r, { fromZone, toZone }));
export const setDeviceLayoutRouteSignalTypes = (id: string, signalTypes: string[]) => layoutRoutesStore.update(id, (r) => merge(r, { signalTypes }));
export const removeDeviceLayoutRoute = (id: string) => layoutRoutesStore.remove(id);
export const applyDeviceLayoutRouteChanges = (upserts: LayoutRoute[], deletes: string[]) => layoutRoutesStore.applyChanges(upserts, deletes);

export const getDeviceLayoutJunctions = layoutJunctionsStore.get;
export const setDeviceLayoutJunctions = layoutJunctionsStore.set;
export const useDeviceLayoutJunctions = () => layoutJunctionsStore.useList();
export const nextJunctionColor = () => JUNCTION_COLORS[layoutJunctionsStore.get().length % JUNCTION_COLORS.length];
export function addDeviceLayoutJunction(r: { name: string; color: string; floorId: string; x: number; y: number }): string {
  const id = catalogueId('layoutjunction');
  layoutJunctionsStore.add({ id, name: r.name, color: r.color, points: [{ floorId: r.floorId, x: r.x, y: r.y }] });
  return id;
}
export const renameDeviceLayoutJunction = (id: string, name: string) => layoutJunctionsStore.update(id, (j) => merge(j, { name }));
export const setDeviceLayoutJunctionColor = (id: string, color: string) => layoutJunctionsStore.update(id, (j) => merge(j, { color }));
export const setJunctionPoint = (id: string, floorId: string, x: number, y: number) =>
  layoutJunctionsStore.update(id, (j) => ({ ...j, points: [...j.points.filter((p) => p.floorId !== floorId), { floorId, x, y }] }));
export const moveJunctionPoint = setJunctionPoint;
export function removeJunctionPoint(id: string, floorId: string): boolean {
  const junction = layoutJunctionsStore.get().find((j) => j.id === id);
  if (!junction || !junction.points.some((p) => p.floorId === floorId)) return false;
  const points = junction.points.filter((p) => p.floorId !== floorId);
  if (points.length === 0) return layoutJunctionsStore.remove(id);
  return layoutJunctionsStore.update(id, (j) => ({ ...j, points }));
}
export const removeDeviceLayoutJunction = (id: string) => layoutJunctionsStore.remove(id);
export const applyDeviceLayoutJunctionChanges = (upserts: LayoutJunction[], deletes: string[]) => layoutJunctionsStore.applyChanges(upserts, deletes);

/** Re-aligned drawings move their shapes in one write each, without edit intents. */
function geometryWrite<T extends { id: string; drawingId?: string | null; points: unknown }>(
  store: ReturnType<typeof createListStore<T>>,
  updates: ReadonlyArray<{ id: string; drawingId?: string | null; points: unknown }>,
  withDrawing: boolean,
) {
  if (!Array.isArray(updates) || updates.length === 0) return;
  const byId = new Map(updates.map((u) => [u.id, u]));
  const touched: string[] = [];
  const next = store.get().map((r) => {
    const u = byId.get(r.id);
    if (!u) return r;
    touched.push(r.id);
    return withDrawing ? { ...r, drawingId: u.drawingId ?? null, points: u.points } : { ...r, points: u.points };
  });
  if (touched.length > 0) store.write(next, { dirty: touched });
}
export const updateDeviceLayoutZonesGeometry = (u: Array<{ id: string; drawingId?: string | null; points: unknown }>) => geometryWrite(layoutZonesStore, u, true);
export const updateDeviceLayoutFloorsGeometry = (u: Array<{ id: string; drawingId?: string | null; points: unknown }>) => geometryWrite(layoutFloorsStore, u, true);
export const updateDeviceLayoutRoutesGeometry = (u: Array<{ id: string; drawingId?: string | null; points: unknown }>) => geometryWrite(layoutRoutesStore, u, true);
export const updateDeviceLayoutJunctionsGeometry = (u: Array<{ id: string; points: unknown }>) => geometryWrite(layoutJunctionsStore, u, false);

export const getDeviceLayoutDimensions = layoutDimensionsStore.get;
export const setDeviceLayoutDimensions = layoutDimensionsStore.set;
export const useDeviceLayoutDimensions = () => layoutDimensionsStore.useList();
export const newDimensionId = () => catalogueId('dim');
/** An upsert that fails normalisation removes the present record of its id and adds nothing. */
export function applyDeviceLayoutDimensionChanges(upserts: unknown[], deletes: string[]) {
  const valid: LayoutDimension[] = [];
  const dropped: string[] = [];
  for (const u of Array.isArray(upserts) ? upserts : []) {
    const n = normalizeDimension(u);
    if (n) valid.push(n);
    else if (u && typeof u === 'object' && typeof (u as { id?: unknown }).id === 'string') dropped.push((u as { id: string }).id);
  }
  const existingDrops = dropped.filter((id) => layoutDimensionsStore.get().some((d) => d.id === id));
  layoutDimensionsStore.applyChanges(valid, [...(Array.isArray(deletes) ? deletes : []), ...existingDrops]);
}

// ---- physical cable types ----
export const getPhysicalCableTypes = physicalCableTypesStore.get;
export const setPhysicalCableTypes = physicalCableTypesStore.set;
export const usePhysicalCableTypes = () => physicalCableTypesStore.useList();
export function addPhysicalCableType(label: string, code = ''): string | null {
  const text = trimmedName(label);
  if (!text) return null;
  const id = catalogueId('pct');
  physicalCableTypesStore.add({ id, label: text, code: typeof code === 'string' ? code.trim() : '' });
  return id;
}
export const updatePhysicalCableType = (id: string, patch: Partial<PhysicalCableType>) => physicalCableTypesStore.update(id, (t) => merge(t, { ...patch, id }));
export const removePhysicalCableType = (id: string) => physicalCableTypesStore.remove(id);

function connectorOf(signalType: string): string | null {
  const types = getPortTypes();
  if (!types.has(signalType)) return null;
  const connector = types.get(signalType).connector;
  return typeof connector === 'string' && connector !== '' && connector !== '—' ? connector : null;
}
export function physicalCableTypeIdForSignal(signalType: string): string | null {
  const connector = connectorOf(signalType);
  if (!connector) return null;
  const existing = physicalCableTypesStore.get().find((t) => t.label === connector);
  if (existing) return existing.id;
  return addPhysicalCableType(connector, '');
}
export function physicalCableTypeForSignal(signalType: string): PhysicalCableType | { id: null; label: string; code: string } | null {
  const connector = connectorOf(signalType);
  if (!connector) return null;
  return physicalCableTypesStore.get().find((t) => t.label === connector) ?? { id: null, label: connector, code: '' };
}
export function physicalCableTypeLabel(list: ReadonlyArray<PhysicalCableType>, id: string | null | undefined): string {
  if (!id) return '';
  const record = list.find((t) => t.id === id);
  return record ? record.label : translate('Tipo cavo sconosciuto ({0})', [id]);
}

/** The stores in bundle order, with their bundle keys. */
export const CATALOGUE_STORES = [
  ['racks', racksStore],
  ['zones', zonesStore],
  ['floors', floorsStore],
  ['vlans', vlansStore],
  ['dinPanels', dinPanelsStore],
  ['drawings', drawingsStore],
  ['deviceLayoutRoutes', layoutRoutesStore],
  ['deviceLayoutZones', layoutZonesStore],
  ['deviceLayoutFloors', layoutFloorsStore],
  ['deviceLayoutJunctions', layoutJunctionsStore],
  ['deviceLayoutDimensions', layoutDimensionsStore],
  ['physicalCableTypes', physicalCableTypesStore],
] as const;

/** Fills every catalogue store from a saved project; a key the bundle lacks gives the empty list (VLANs: the default list). */
export function hydrateCatalogueStores(bundle: Partial<Record<string, unknown>> | null | undefined): void {
  const source = bundle && typeof bundle === 'object' ? bundle : {};
  for (const [key, store] of CATALOGUE_STORES) {
    const value = source[key];
    (store.set as (list: unknown) => void)(Array.isArray(value) ? value : null);
  }
}
