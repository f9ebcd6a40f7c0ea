// Cable pins of a device placed on a plan: one per signal type of the cables drawn to it. A pin
// without a stored side sits on the box's top-left corner; with one it sits along that side of the
// box as drawn on the plan, turned with the device about the box's centre.

import { nearestSideOffset, portWorldPoint, type Point } from '../../../library/portGeometry';
import type { Device } from '../../../project/records';
import { sizeOnDrawing, type CadDrawing, type CadTypeSize } from '../cad/cadItems';

export interface LayoutPin {
  side: string;
  offset: number;
}

const SIDES = new Set(['top', 'right', 'bottom', 'left']);

/** The stored pin of a signal type, when it is a usable side and offset. */
export function layoutPinOf(device: Pick<Device, 'layoutPorts'>, signalType: string): LayoutPin | null {
  const ports = device.layoutPorts;
  if (!ports || typeof ports !== 'object') return null;
  const pin = (ports as Record<string, unknown>)[signalType] as Partial<LayoutPin> | undefined;
  if (!pin || typeof pin.side !== 'string' || !SIDES.has(pin.side) || typeof pin.offset !== 'number' || !Number.isFinite(pin.offset)) return null;
  return { side: pin.side, offset: Math.min(1, Math.max(0, pin.offset)) };
}

type PlacedDevice = Pick<Device, 'layoutX' | 'layoutY' | 'layoutRotation' | 'layoutPorts' | 'layoutWidthMm' | 'layoutHeightMm'>;

/** The pin point on the drawing, or null for a device that is not placed. */
export function layoutPortPosition(device: PlacedDevice, signalType: string, type: CadTypeSize, drawing: CadDrawing | null): Point | null {
  if (typeof device.layoutX !== 'number' || typeof device.layoutY !== 'number') return null;
  const pin = layoutPinOf(device, signalType);
  if (!pin) return { x: device.layoutX, y: device.layoutY };
  const box = sizeOnDrawing(device, type, drawing);
  return portWorldPoint({ x: device.layoutX, y: device.layoutY, rotation: device.layoutRotation ?? 0 }, box, pin);
}

/** The side and offset nearest to a pointer on the drawn box, for dragging a pin. */
export function nearestLayoutPin(device: PlacedDevice, point: Point, type: CadTypeSize, drawing: CadDrawing | null): LayoutPin {
  const box = sizeOnDrawing(device, type, drawing);
  return nearestSideOffset(point, { x: device.layoutX ?? 0, y: device.layoutY ?? 0, rotation: device.layoutRotation ?? 0 }, box);
}
