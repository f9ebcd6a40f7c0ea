// Putting devices on a plan: a device at a point (its box's top-left corner), standing on the
// layout floor under that point; a rack at its centre with the devices mounted in it.

import type { Device } from '../../../project/records';

export interface PlacementOperations {
  setDeviceLayoutPlacement(id: string, drawingId: string | null, x: number | null, y: number | null): void;
  setDeviceStyle(id: string, patch: Record<string, unknown>): void;
}

type Point = { x: number; y: number };

/**
 * The placement, then the floor under the point when it differs from the device's: a device placed
 * outside every floor does not keep the floor of an earlier place.
 */
export function placeDeviceAt(ops: PlacementOperations, device: Pick<Device, 'id' | 'layoutFloorId'>, drawingId: string, point: Point, floorAt: (p: Point) => string | null): void {
  ops.setDeviceLayoutPlacement(device.id, drawingId, point.x, point.y);
  const floor = floorAt(point);
  if (floor !== (device.layoutFloorId ?? null)) ops.setDeviceStyle(device.id, { layoutFloorId: floor });
}

export interface RackOperations {
  placeRackOnLayout(id: string, drawingId: string | null, x: number | null, y: number | null): void;
}

/** Places a rack with its centre at a point, and every device mounted in it at the same point. */
export function placeRackAt(ops: PlacementOperations & RackOperations, rackId: string, drawingId: string, centre: Point, devices: ReadonlyArray<Device>): void {
  ops.placeRackOnLayout(rackId, drawingId, centre.x, centre.y);
  for (const d of devices) if (d.rackId === rackId) ops.setDeviceLayoutPlacement(d.id, drawingId, centre.x, centre.y);
}

/** Takes a rack off the plan together with the devices mounted in it. */
export function removeRackFromPlan(ops: PlacementOperations & RackOperations, rackId: string, devices: ReadonlyArray<Device>): void {
  ops.placeRackOnLayout(rackId, null, null, null);
  for (const d of devices) if (d.rackId === rackId && d.layoutDrawingId) ops.setDeviceLayoutPlacement(d.id, null, null, null);
}
