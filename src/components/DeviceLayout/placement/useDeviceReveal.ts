// A jump from another view to a device on a plan: its drawing is shown, the device selected and a
// box of three times its larger side around it framed.

import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import type { Device } from '../../../project/records';
import { useProject } from '../../../project/store';
import { useRevealIntent } from '../../GoTo/GoToProvider';
import { sizeOnDrawing, type CadDrawing } from '../cad/cadItems';
import type { Bounds } from '../drawing/model';
import { isPlacedOnPlan } from './deviceListing';

/** The region that frames a placed device: three times its larger side, about its centre. */
export function revealFrame(device: Device, drawing: CadDrawing): Bounds {
  const size = sizeOnDrawing(device, getEffectiveDeviceTypeCached(device), drawing);
  const side = 3 * Math.max(size.width, size.height, 1);
  const cx = (device.layoutX as number) + size.width / 2;
  const cy = (device.layoutY as number) + size.height / 2;
  return { minX: cx - side / 2, minY: cy - side / 2, maxX: cx + side / 2, maxY: cy + side / 2 };
}

export function useDeviceReveal(drawings: ReadonlyArray<CadDrawing>, activate: (drawingId: string) => void, frameTo: (region: Bounds) => void): void {
  const project = useProject();
  useRevealIntent('deviceLayout', (target) => {
    if (target.type !== 'device') return;
    const device = project.devices.find((d) => d.id === target.id);
    const drawing = device && drawings.find((d) => d.id === device.layoutDrawingId);
    if (!device || !drawing || !isPlacedOnPlan(device, new Set([drawing.id]))) return;
    activate(drawing.id);
    project.select({ kind: 'device', id: device.id });
    frameTo(revealFrame(device, drawing));
  });
}
