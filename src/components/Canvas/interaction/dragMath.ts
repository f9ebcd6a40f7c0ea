// Small pure steps of the drags: when a press becomes a drag, where a dragged group lands, and the
// zone whose own positions a move writes to.
import type { Device } from '../../../project/records';
import { isPinnedOnlyVisible } from '../../../project/zones';
import { MOUSE_DRAG_THRESHOLD_PX, TOUCH_DRAG_THRESHOLD_PX } from './constants';

/** A press has become a drag once it moved this far on screen (farther for a finger). */
export function passedDragThreshold(dxClient: number, dyClient: number, finger: boolean): boolean {
  return Math.hypot(dxClient, dyClient) >= (finger ? TOUCH_DRAG_THRESHOLD_PX : MOUSE_DRAG_THRESHOLD_PX);
}

/**
 * The single filtered zone, when the device is shown there only as a guest: its position in this
 * view is its own position for that zone.
 */
export function guestZoneKey(device: Device, filter: ReadonlyArray<string>): string | null {
  return filter.length === 1 && isPinnedOnlyVisible(device, filter) ? filter[0] : null;
}

export interface GroupEntry {
  id: string;
  x: number;
  y: number;
  zone: string | null;
}

export interface PositionMove {
  deviceId: string;
  x: number;
  y: number;
  zone: string | null;
}

export function groupMoves(entries: ReadonlyArray<GroupEntry>, dx: number, dy: number): PositionMove[] {
  return entries.map((e) => ({ deviceId: e.id, x: e.x + dx, y: e.y + dy, zone: e.zone }));
}
