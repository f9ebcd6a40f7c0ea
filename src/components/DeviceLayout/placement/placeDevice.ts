// Putting devices on a plan: a device at a point (its box's top-left corner), standing on the
// layout floor under that point; a rack at its centre with the devices mounted in it. Each is one
// undo step: the device's placement carries its floor, and a rack goes in one plan edit with its
// devices and its record as it stood before.

import type { Rack } from '../../../project/catalogue/stores';
import type { Device } from '../../../project/records';
import { commitCadTransaction, createCadTransaction, recordStoreUpsert, type ApplyCadTransaction } from '../cad/transaction';

export interface PlacementOperations {
  setDeviceLayoutPlacement(id: string, drawingId: string | null, x: number | null, y: number | null, layoutFloorId?: string | null): void;
}

type Point = { x: number; y: number };
type FloorAt = (p: Point) => string | null;

/** The placement with the floor under the point: a device placed outside every floor does not keep the floor of an earlier place. */
export function placeDeviceAt(ops: PlacementOperations, device: Pick<Device, 'id'>, drawingId: string, point: Point, floorAt: FloorAt): void {
  ops.setDeviceLayoutPlacement(device.id, drawingId, point.x, point.y, floorAt(point));
}

/** Places a rack with its centre at a point, and every device mounted in it at the same point, on the floor there. */
export function placeRackAt(apply: ApplyCadTransaction, rack: Rack, drawingId: string, centre: Point, devices: ReadonlyArray<Device>, floorAt: FloorAt): void {
  const t = createCadTransaction();
  const placed: Rack = { ...rack, layoutDrawingId: drawingId, layoutX: centre.x, layoutY: centre.y };
  recordStoreUpsert(t, 'rack', placed);
  const floor = floorAt(centre);
  for (const d of devices) if (d.rackId === rack.id) t.deviceUpdates.push({ id: d.id, place: true, layoutX: centre.x, layoutY: centre.y, layoutFloorId: floor });
  commitCadTransaction(t, apply, drawingId, null);
}

/** Takes a rack off its plan together with the devices mounted in it that stand there with it. */
export function removeRackFromPlan(apply: ApplyCadTransaction, rack: Rack, devices: ReadonlyArray<Device>): void {
  const drawingId = rack.layoutDrawingId;
  if (!drawingId) return;
  const t = createCadTransaction();
  const removed: Rack = { ...rack, layoutDrawingId: null, layoutX: null, layoutY: null };
  recordStoreUpsert(t, 'rack', removed);
  for (const d of devices) if (d.rackId === rack.id && d.layoutDrawingId === drawingId) t.deviceUpdates.push({ id: d.id, unplace: true });
  commitCadTransaction(t, apply, drawingId, null);
}
