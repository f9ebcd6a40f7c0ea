// Which drawings a schematic print is made of (the whole schematic, one per zone, or the saved
// print areas), the print regions the planner tiles, and the references a page gives for cables
// that leave it.
import { translate } from '../../i18n';
import type { CaptureWindow, Connection, Device } from '../../project/records';
import { deviceZoneKey, visibleConnections, zoneRows, type ZoneFilter, type ZoneRecord } from '../../project/zones';
import { cableLabelBounds } from '../../routing/labelMetrics';
import { portEffectiveSide, portWorldPoint, rotateSide, sideDirection } from '../../routing/geometry';
import { growBox, unionBoxes, type Box, type PrintRegion } from '../tiling/types';
import { layoutForPrint, toBox, type LaidOutDrawing, type PrintDevice } from './printLayout';

export type SchematicPlanMode = 'automatic' | 'zones' | 'printAreas' | 'grid' | 'onePage';

export interface DrawingSpec {
  key: string;
  title: string;
  zoneLabel: string | null;
  filter: ZoneFilter;
  printArea: CaptureWindow | null;
}

export const REGION_MARGIN = 40;
export const TAG_GUTTER_MM = 17;

/** The zones whose own sheet draws at least one cable; all zones when none does. */
export function zonesWithCables(devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>, zones: ReadonlyArray<ZoneRecord>) {
  const rows = zoneRows(devices, zones);
  const cabled = rows.filter((row) => visibleConnections(devices, connections, [row.key]).length > 0);
  return cabled.length > 0 ? cabled : rows;
}

export interface PlanDrawingsInput {
  mode: SchematicPlanMode;
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  zonesCatalog: ReadonlyArray<ZoneRecord>;
  zoneKeys?: ReadonlyArray<string> | null;
  currentZoneFilter?: ZoneFilter;
  useCurrentFilter?: boolean;
  projectTitle: string;
  printAreas?: ReadonlyArray<CaptureWindow>;
}

export function planDrawings(input: PlanDrawingsInput): DrawingSpec[] {
  const { mode, devices, connections, zonesCatalog, projectTitle } = input;
  const full = (filter: ZoneFilter): DrawingSpec => ({ key: 'full', title: projectTitle, zoneLabel: null, filter, printArea: null });
  const zoneCount = new Set(devices.map(deviceZoneKey)).size;
  if (mode === 'zones' || (mode === 'automatic' && !input.useCurrentFilter && zoneCount > 1)) {
    const rows = input.zoneKeys ? zoneRows(devices, zonesCatalog).filter((r) => input.zoneKeys!.includes(r.key)) : zonesWithCables(devices, connections, zonesCatalog);
    return rows.map((row) => ({ key: `zone:${row.key}`, title: row.label, zoneLabel: row.label, filter: [row.key], printArea: null }));
  }
  if (mode === 'printAreas') {
    const areas = (input.printAreas ?? []).filter((a) => Array.isArray(a.deviceIds));
    return [full(null), ...areas.map((a) => ({ key: `area:${a.id}`, title: a.name, zoneLabel: a.name, filter: null, printArea: a }))];
  }
  return [full(input.useCurrentFilter ? (input.currentZoneFilter ?? null) : null)];
}

export function laidOutDrawing(spec: DrawingSpec, devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>, zones: ReadonlyArray<ZoneRecord>): LaidOutDrawing {
  const laid = layoutForPrint(devices, connections, spec.filter, zones, spec.printArea);
  return { key: spec.key, title: spec.title, zoneLabel: spec.zoneLabel, filter: spec.filter, ...laid, routes: null };
}

/** Devices, cable paths and code labels of a drawing, grown by the margin. */
export function drawingBounds(drawing: LaidOutDrawing, labelScale = 1): Box | null {
  const boxes: Box[] = drawing.devices.map((d) => d.rect);
  for (const route of drawing.routes ?? []) {
    for (const p of [...route.points, ...route.extraPaths.flatMap((b) => b.points)]) boxes.push({ minX: p.x, minY: p.y, maxX: p.x, maxY: p.y });
    if (route.labelPos && route.connection.code) boxes.push(toBox(cableLabelBounds(route.connection.code, route.labelPos, labelScale)));
  }
  const union = unionBoxes(boxes);
  return union ? growBox(union, REGION_MARGIN) : null;
}

const centreDot = (d: PrintDevice): Box => {
  const x = (d.rect.minX + d.rect.maxX) / 2;
  const y = (d.rect.minY + d.rect.maxY) / 2;
  return { minX: x - 0.5, minY: y - 0.5, maxX: x + 0.5, maxY: y + 0.5 };
};

export const signalTypesInUse = (connections: ReadonlyArray<Connection>) => [...new Set(connections.map((c) => c.type).filter((t): t is string => !!t))];

export function printRegionsFromLayout({ mode, laidOut, printAreas = [], labelScale = 1, avoidGrowth = 0 }: { mode: SchematicPlanMode; laidOut: ReadonlyArray<LaidOutDrawing>; printAreas?: ReadonlyArray<CaptureWindow>; labelScale?: number; avoidGrowth?: number }): PrintRegion[] {
  const region = (drawing: LaidOutDrawing, base: Partial<PrintRegion>): PrintRegion => ({
    key: drawing.key,
    title: drawing.title,
    kind: drawing.key === 'full' ? 'full' : 'zone',
    drawingKey: drawing.key,
    zoneLabel: drawing.zoneLabel,
    bounds: drawingBounds(drawing, labelScale),
    occupancy: drawing.devices.map(centreDot),
    avoid: drawing.devices.map((d) => growBox(d.rect, avoidGrowth)),
    tagGutterMm: TAG_GUTTER_MM,
    legendTypes: signalTypesInUse(drawing.connections),
    ...base,
  });
  if (mode === 'printAreas') {
    return printAreas.flatMap((area) => {
      const drawing = laidOut.find((d) => d.key === (Array.isArray(area.deviceIds) ? `area:${area.id}` : 'full'));
      if (!drawing) return [];
      return [
        region(drawing, {
          key: `area:${area.id}`,
          title: area.name,
          kind: 'printArea',
          zoneLabel: area.name,
          bounds: { minX: area.x, minY: area.y, maxX: area.x + area.width, maxY: area.y + area.height },
          prefs: { paper: area.paper ?? null, orientation: area.orientation ?? null },
        }),
      ];
    });
  }
  return laidOut.map((d) => region(d, {}));
}

// ---- references to cables that leave a page ----

export interface OffPageReference {
  connectionId: string;
  code: string | null;
  deviceId: string;
  point: { x: number; y: number };
  outward: { x: number; y: number };
  direction: 'out' | 'in';
  otherDeviceIds: string[];
}

/** Where a cable end sits on its printed device, and which way it leaves it. */
function endAnchor(device: PrintDevice, portId: string | null, far: { x: number; y: number } | null): { point: { x: number; y: number }; outward: { x: number; y: number } } {
  const port = device.type.ports.find((p) => p.id === portId);
  const box = { width: device.type.width, height: device.type.height };
  if (port) {
    const side = rotateSide(portEffectiveSide(box, port), device.placed.rotation ?? 0);
    return { point: portWorldPoint(device.placed, box, port), outward: sideDirection(side) };
  }
  // The port is gone: point from the centre through the side that faces the far device.
  const centre = { x: (device.rect.minX + device.rect.maxX) / 2, y: (device.rect.minY + device.rect.maxY) / 2 };
  const dx = far ? far.x - centre.x : 1;
  const dy = far ? far.y - centre.y : 0;
  const outward = Math.abs(dx) >= Math.abs(dy) ? { x: dx < 0 ? -1 : 1, y: 0 } : { x: 0, y: dy < 0 ? -1 : 1 };
  return { point: centre, outward };
}

export interface ReferencePage {
  key: string;
  filter: ZoneFilter;
  printArea?: CaptureWindow | null;
}

export function offPageReferences({ pages, devices, connections, zones = [] }: { pages: ReadonlyArray<ReferencePage>; devices: ReadonlyArray<Device>; connections: ReadonlyArray<Connection>; zones?: ReadonlyArray<ZoneRecord> }): Map<string, OffPageReference[]> {
  const byId = new Map(devices.map((d) => [d.id, d]));
  const farPoint = (id: string | null | undefined) => {
    const d = id ? byId.get(id) : undefined;
    return d ? { x: d.x ?? 0, y: d.y ?? 0 } : null;
  };
  const out = new Map<string, OffPageReference[]>();
  for (const page of pages) {
    const printed = new Map(layoutForPrint(devices, [], page.filter, zones, page.printArea ?? null).devices.map((d) => [d.device.id, d]));
    const refs: OffPageReference[] = [];
    for (const cable of connections) {
      const ends = [
        { deviceId: cable.fromDeviceId, portId: cable.fromPortId, direction: 'out' as const },
        { deviceId: cable.toDeviceId, portId: cable.toPortId, direction: 'in' as const },
        ...(cable.toEndpoints ?? []).filter(Boolean).map((b) => ({ deviceId: b.deviceId, portId: b.portId, direction: 'in' as const })),
      ];
      const onPage = ends.filter((e) => e.deviceId && printed.has(e.deviceId));
      const away = ends.filter((e) => !e.deviceId || !printed.has(e.deviceId));
      if (onPage.length === 0 || away.length === 0) continue;
      const otherDeviceIds = away.map((e) => e.deviceId).filter((id): id is string => !!id);
      const mainOnPage = printed.has(cable.fromDeviceId ?? '') && printed.has(cable.toDeviceId ?? '');
      const referenced = mainOnPage ? [ends[0]] : onPage;
      for (const end of referenced) {
        const device = printed.get(end.deviceId!)!;
        const anchor = endAnchor(device, end.portId, farPoint(otherDeviceIds[0]));
        refs.push({ connectionId: cable.id, code: cable.code ? cable.code : null, deviceId: device.device.id, ...anchor, direction: end.direction, otherDeviceIds });
      }
    }
    out.set(page.key, refs);
  }
  return out;
}

export const noCodeText = () => translate('cavo s/codice');
