// The rules of print areas on the canvas: which drawn rectangles are kept, what the device chooser
// adds and removes, and how an area's label reads.
import { translate } from '../../../i18n';
import { captureWindowDeviceIds, devicesInCaptureRect } from '../../../project/captureWindows';
import type { CaptureWindow, Device } from '../../../project/records';

/** A drawn rectangle is kept only when wider and higher than this many world units. */
export const MIN_DRAWN_AREA = 4;

export interface AreaRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export const keepsDrawnRect = (rect: AreaRect | null): rect is AreaRect => !!rect && rect.width > MIN_DRAWN_AREA && rect.height > MIN_DRAWN_AREA;

/** "📐 name", with " · A3 vert." when the area prefers a paper or orientation. */
export function areaLabel(area: Pick<CaptureWindow, 'name' | 'paper' | 'orientation'>): string {
  const parts = [area.paper ?? '', area.orientation === 'portrait' ? translate('vert.') : area.orientation === 'landscape' ? translate('orizz.') : ''].filter((p) => p !== '');
  return `📐 ${area.name}${parts.length > 0 ? ` · ${parts.join(' ')}` : ''}`;
}

/** Switching to chosen devices starts from those whose centre lies in the rectangle. */
export function seedChosenDevices(area: CaptureWindow, devices: ReadonlyArray<Device>, sizeOf: (d: Device) => { width: number; height: number }): string[] {
  return devicesInCaptureRect(devices, area, sizeOf).map((d) => d.id);
}

export function addChosen(area: CaptureWindow, ids: ReadonlyArray<string>): string[] {
  const chosen = captureWindowDeviceIds(area) ?? [];
  return [...chosen, ...ids.filter((id) => !chosen.includes(id))];
}

export function removeChosen(area: CaptureWindow, ids: ReadonlyArray<string>): string[] {
  return (captureWindowDeviceIds(area) ?? []).filter((id) => !ids.includes(id));
}

/** The search of the device chooser: label or unique code, ignoring case. */
export function matchesDeviceSearch(device: Pick<Device, 'label' | 'uniqueCode'>, query: string): boolean {
  const q = query.trim().toLowerCase();
  if (q === '') return true;
  return device.label.toLowerCase().includes(q) || (device.uniqueCode ?? '').toLowerCase().includes(q);
}
