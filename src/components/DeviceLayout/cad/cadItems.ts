// The things a plan's editor works on, of seven kinds, each with its geometry and what may be done
// to it, made from the project's devices and the catalogue records placed on one drawing.

import { translate } from '../../../i18n';
import type { LayoutDimension } from '../../../project/catalogue/dimensions';
import type { LayoutFloor, LayoutJunction, LayoutRoute, LayoutZone, Rack } from '../../../project/catalogue/stores';
import type { Device } from '../../../project/records';
import type { BoxGeometry, CadGeometry } from './geometry';

export type CadKind = 'device' | 'rack' | 'zone' | 'floor' | 'route' | 'junction' | 'dimension';
export type CadCapability = 'move' | 'rotate' | 'mirror' | 'resize' | 'duplicate' | 'delete';

export interface CadItem {
  key: string;
  kind: CadKind;
  id: string;
  floorId?: string;
  label: string;
  z: number | null;
  caps: ReadonlySet<CadCapability>;
  geometry: CadGeometry;
  ref: unknown;
}

/** What the editor needs of a drawing: its id and its calibration. */
export interface CadDrawing {
  id: string;
  units: string;
  scale: number | null;
}

export interface CadTypeSize {
  width: number;
  height: number;
  physicalWidthMm?: number | null;
  physicalHeightMm?: number | null;
  physicalDepthMm?: number | null;
}

export interface CadSources {
  devices: ReadonlyArray<Device>;
  racks: ReadonlyArray<Rack>;
  zones: ReadonlyArray<LayoutZone>;
  floors: ReadonlyArray<LayoutFloor>;
  routes: ReadonlyArray<LayoutRoute>;
  junctions: ReadonlyArray<LayoutJunction>;
  dimensions: ReadonlyArray<LayoutDimension>;
}

const MM_PER_UNIT: Record<string, number> = { mm: 1, cm: 10, m: 1000, in: 25.4, ft: 304.8 };
const RACK_WIDTH_MM = 600;
const RACK_DEPTH_MM = 800;
const RACK_UNCALIBRATED = { width: 100, height: 140 };

export const cadItemKey = (kind: CadKind, id: string, floorId?: string): string => (kind === 'junction' ? `junction:${id}:${floorId}` : `${kind}:${id}`);

/** Millimetres per drawing unit, or null on an uncalibrated drawing. */
export function mmPerDrawingUnit(drawing: CadDrawing | null | undefined): number | null {
  if (!drawing || typeof drawing.scale !== 'number' || !Number.isFinite(drawing.scale) || drawing.scale <= 0) return null;
  return drawing.scale * (MM_PER_UNIT[drawing.units] ?? 1);
}

const CAPS: Record<CadKind, CadCapability[]> = {
  device: ['move', 'rotate', 'mirror', 'resize', 'duplicate', 'delete'],
  rack: ['move'],
  zone: ['move', 'rotate', 'mirror', 'resize', 'duplicate'],
  floor: ['move', 'rotate', 'mirror', 'resize'],
  route: ['move', 'rotate', 'mirror', 'resize', 'duplicate'],
  junction: ['move'],
  dimension: ['move', 'rotate', 'mirror', 'duplicate', 'delete'],
};

/** Devices are resized in millimetres, so only a calibrated drawing offers it. */
export function cadCapabilities(kind: CadKind, drawing: CadDrawing | null): ReadonlySet<CadCapability> {
  const caps = CAPS[kind].filter((c) => !(kind === 'device' && c === 'resize' && mmPerDrawingUnit(drawing) === null));
  return new Set(caps);
}

const positive = (n: unknown): n is number => typeof n === 'number' && Number.isFinite(n) && n > 0;

export function sizeOnDrawing(device: Pick<Device, 'layoutWidthMm' | 'layoutHeightMm'>, type: CadTypeSize, drawing: CadDrawing | null): { width: number; height: number } {
  const m = mmPerDrawingUnit(drawing);
  const widthMm = positive(device.layoutWidthMm) ? device.layoutWidthMm : type.physicalWidthMm;
  const heightMm = positive(device.layoutHeightMm) ? device.layoutHeightMm : type.physicalHeightMm;
  if (m !== null && positive(widthMm) && positive(heightMm)) return { width: widthMm / m, height: heightMm / m };
  return { width: type.width, height: type.height };
}

const box = (x: number, y: number, width: number, height: number, extra: Partial<BoxGeometry> = {}): BoxGeometry => ({
  kind: 'box',
  x,
  y,
  width,
  height,
  rotation: 0,
  mirrorX: false,
  mirrorY: false,
  depth: null,
  ...extra,
});

const finite = (n: unknown): n is number => typeof n === 'number' && Number.isFinite(n);
const validPoints = (points: unknown): points is Array<{ x: number; y: number }> =>
  Array.isArray(points) && points.every((p) => p && finite(p.x) && finite(p.y));

export function cadItemsForDrawing(drawing: CadDrawing, sources: CadSources, typeOf: (device: Device) => CadTypeSize): CadItem[] {
  const items: CadItem[] = [];
  const m = mmPerDrawingUnit(drawing);
  const add = (kind: CadKind, id: string, label: string, geometry: CadGeometry, ref: unknown, extra: Partial<CadItem> = {}) =>
    items.push({ key: cadItemKey(kind, id, extra.floorId), kind, id, label, z: null, caps: cadCapabilities(kind, drawing), geometry, ref, ...extra });

  const racksHere = sources.racks.filter((r) => r.layoutDrawingId === drawing.id && finite(r.layoutX) && finite(r.layoutY));
  const rackIdsHere = new Set(racksHere.map((r) => r.id));
  for (const d of sources.devices) {
    if (d.layoutDrawingId !== drawing.id || !finite(d.layoutX) || !finite(d.layoutY)) continue;
    // A device mounted in a rack on this plan is drawn by its rack.
    if (d.rackId && rackIdsHere.has(d.rackId)) continue;
    const type = typeOf(d);
    const size = sizeOnDrawing(d, type, drawing);
    const depth = positive(d.layoutDepthMm) ? d.layoutDepthMm : positive(type.physicalDepthMm) ? type.physicalDepthMm : null;
    add('device', d.id, d.label || d.id, box(d.layoutX, d.layoutY, size.width, size.height, { rotation: finite(d.layoutRotation) ? d.layoutRotation : 0, mirrorX: !!d.layoutMirrorX, mirrorY: !!d.layoutMirrorY, depth }), d, {
      z: finite(d.layoutZ) ? d.layoutZ : null,
    });
  }
  for (const r of racksHere) {
    const size = m !== null ? { width: RACK_WIDTH_MM / m, height: RACK_DEPTH_MM / m } : RACK_UNCALIBRATED;
    add('rack', r.id, r.name, box((r.layoutX as number) - size.width / 2, (r.layoutY as number) - size.height / 2, size.width, size.height), r);
  }
  const shapes = [
    ['zone', sources.zones, true],
    ['floor', sources.floors, true],
    ['route', sources.routes, false],
  ] as const;
  for (const [kind, list, closed] of shapes) {
    for (const r of list as ReadonlyArray<LayoutZone | LayoutFloor | LayoutRoute>) {
      if (r.drawingId !== drawing.id || !validPoints(r.points)) continue;
      add(kind, r.id, r.name || r.id, { kind: 'points', points: r.points.map((p) => ({ x: p.x, y: p.y })), closed }, r);
    }
  }
  const floorIds = new Set(sources.floors.filter((f) => f.drawingId === drawing.id).map((f) => f.id));
  for (const j of sources.junctions) {
    for (const p of Array.isArray(j.points) ? j.points : []) {
      if (!floorIds.has(p.floorId) || !finite(p.x) || !finite(p.y)) continue;
      add('junction', j.id, j.name, { kind: 'points', points: [{ x: p.x, y: p.y }], closed: false }, j, { floorId: p.floorId });
    }
  }
  for (const d of sources.dimensions) {
    if (d.drawingId !== drawing.id) continue;
    add('dimension', d.id, translate('Quota'), { kind: 'points', points: [{ ...d.a }, { ...d.b }], closed: false }, d);
  }
  return items;
}
