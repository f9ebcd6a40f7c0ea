// Which placed devices a drawing's traced floors claim: a device belongs to the first floor (in
// store order) whose outline holds its box's corner.
import type { LayoutFloor, LayoutZone } from '../../../project/catalogue/stores';
import { pointInPolygon } from '../../../utils/polygon';

interface PlacedDevice {
  id: string;
  layoutDrawingId?: string | null;
  layoutX?: number | null;
  layoutY?: number | null;
  layoutFloorId?: string | null;
}

export function floorAt(point: { x: number; y: number }, drawingId: string, floors: readonly LayoutFloor[]): LayoutFloor | null {
  return floors.find((f) => f.drawingId === drawingId && Array.isArray(f.points) && f.points.length >= 3 && pointInPolygon(point, f.points)) ?? null;
}

/** Devices of the drawing standing in a floor other than their own; those in no floor keep theirs. */
export function floorClaims(devices: readonly PlacedDevice[], drawingId: string, floors: readonly LayoutFloor[]): Array<{ id: string; floorId: string }> {
  const out: Array<{ id: string; floorId: string }> = [];
  for (const d of devices) {
    if (d.layoutDrawingId !== drawingId || !Number.isFinite(d.layoutX) || !Number.isFinite(d.layoutY)) continue;
    const floor = floorAt({ x: d.layoutX as number, y: d.layoutY as number }, drawingId, floors);
    if (floor && floor.id !== (d.layoutFloorId ?? null)) out.push({ id: d.id, floorId: floor.id });
  }
  return out;
}

/** A zone lies in its own floor, else in the floor of its first point. */
export function floorOfZone(zone: LayoutZone, floors: readonly LayoutFloor[]): string | null {
  if (zone.floorId) return zone.floorId;
  const first = zone.points?.[0];
  return first && zone.drawingId ? (floorAt(first, zone.drawingId, floors)?.id ?? null) : null;
}
