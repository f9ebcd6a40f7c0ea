// New geometry of an item turned back into what is stored: a device patch, or the record with its
// new position or points. A rack carries the devices mounted in it; a moved device, and a rack's
// devices, learn the layout floor under their corner.

import type { LayoutDimension } from '../../../project/catalogue/dimensions';
import type { LayoutJunction, Rack } from '../../../project/catalogue/stores';
import type { Device } from '../../../project/records';
import type { CadDrawing, CadItem } from './cadItems';
import { mmPerDrawingUnit } from './cadItems';
import { boxCentre, type CadGeometry } from './geometry';
import { recordStoreUpsert, type CadDeviceUpdate, type CadStoreKind, type CadTransaction } from './transaction';

export type GeometryPatch = { device: CadDeviceUpdate } | { record: { id: string; [k: string]: unknown } };

export function cadGeometryToPatch(item: CadItem, g: CadGeometry, drawing: CadDrawing | null): GeometryPatch {
  if (item.kind === 'device' && g.kind === 'box') {
    const old = item.geometry.kind === 'box' ? item.geometry : null;
    const patch: CadDeviceUpdate = { id: item.id, layoutX: g.x, layoutY: g.y, layoutRotation: g.rotation };
    if (g.mirrorX || old?.mirrorX) patch.layoutMirrorX = g.mirrorX;
    if (g.mirrorY || old?.mirrorY) patch.layoutMirrorY = g.mirrorY;
    const m = mmPerDrawingUnit(drawing);
    if (m !== null && old && (Math.abs(g.width - old.width) > 1e-9 || Math.abs(g.height - old.height) > 1e-9)) {
      patch.layoutWidthMm = g.width * m;
      patch.layoutHeightMm = g.height * m;
    }
    if (g.depth !== null && g.depth !== old?.depth) patch.layoutDepthMm = g.depth;
    return { device: patch };
  }
  const ref = item.ref as Record<string, unknown> & { id: string };
  if (item.kind === 'rack' && g.kind === 'box') {
    const c = boxCentre(g);
    return { record: { ...(ref as Rack), layoutX: c.x, layoutY: c.y } };
  }
  const points = g.kind === 'points' ? g.points : [];
  if (item.kind === 'dimension') return { record: { ...(ref as unknown as LayoutDimension), a: points[0], b: points[1] } };
  if (item.kind === 'junction') {
    const j = ref as unknown as LayoutJunction;
    return { record: { ...j, points: j.points.map((p) => (p.floorId === item.floorId ? { floorId: p.floorId, x: points[0].x, y: points[0].y } : p)) } };
  }
  return { record: { ...ref, points } };
}

export interface GeometryContext {
  drawing: CadDrawing;
  devices: ReadonlyArray<Device>;
  /** The layout floor containing a point of the drawing, or null. */
  floorAt(point: { x: number; y: number }): string | null;
}

/**
 * Records new geometries of items in a transaction. Junction points of one junction on several
 * floors are written into one record, each point from its own item.
 */
export function recordGeometries(t: CadTransaction, changes: ReadonlyArray<{ item: CadItem; geometry: CadGeometry }>, context: GeometryContext): void {
  const junctions = new Map<string, LayoutJunction>();
  for (const { item, geometry } of changes) {
    const patch = cadGeometryToPatch(item, geometry, context.drawing);
    if ('device' in patch) {
      const update = patch.device;
      // The device as it stands now: during a drag it may already have taken another floor.
      const device = context.devices.find((d) => d.id === item.id) ?? (item.ref as Device);
      if (geometry.kind === 'box') {
        const floor = context.floorAt({ x: geometry.x, y: geometry.y });
        if (floor !== (device.layoutFloorId ?? null)) update.layoutFloorId = floor;
      }
      t.deviceUpdates.push(update);
      continue;
    }
    if (item.kind === 'junction') {
      const base = junctions.get(item.id) ?? (item.ref as LayoutJunction);
      const p = geometry.kind === 'points' ? geometry.points[0] : null;
      if (p) junctions.set(item.id, { ...base, points: base.points.map((q) => (q.floorId === item.floorId ? { floorId: q.floorId, x: p.x, y: p.y } : q)) });
      continue;
    }
    recordStoreUpsert(t, item.kind as CadStoreKind, patch.record);
    if (item.kind === 'rack') {
      const centre = { x: (patch.record as Rack).layoutX as number, y: (patch.record as Rack).layoutY as number };
      const floor = context.floorAt(centre);
      for (const d of context.devices) {
        if (d.rackId !== item.id || d.layoutDrawingId !== context.drawing.id) continue;
        const update: CadDeviceUpdate = { id: d.id, layoutX: centre.x, layoutY: centre.y };
        if (floor !== (d.layoutFloorId ?? null)) update.layoutFloorId = floor;
        t.deviceUpdates.push(update);
      }
    }
  }
  for (const j of junctions.values()) recordStoreUpsert(t, 'junction', j);
}
