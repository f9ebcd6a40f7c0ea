// Named print regions of the schematic: patch cleaning, filtering and rectangle editing.

import type { CaptureWindow, Connection, Device, Paper } from './records';

export const MIN_CAPTURE_SIZE = 40;
/** The paper names, smallest first: the one list the print settings and the sheets share. */
export const PAPER_FORMATS: ReadonlyArray<Paper> = Object.freeze(['A4', 'A3', 'A2', 'A1', 'A0']);

export function sanitizeCaptureWindowPatch(patch: unknown): Partial<CaptureWindow> {
  const out: Partial<CaptureWindow> = {};
  if (!patch || typeof patch !== 'object') return out;
  const p = patch as Record<string, unknown>;
  if (typeof p.name === 'string' && p.name.trim() !== '') out.name = p.name.trim();
  for (const key of ['x', 'y'] as const) if (typeof p[key] === 'number' && Number.isFinite(p[key])) out[key] = p[key] as number;
  for (const key of ['width', 'height'] as const) {
    if (typeof p[key] === 'number' && Number.isFinite(p[key])) out[key] = Math.max(MIN_CAPTURE_SIZE, p[key] as number);
  }
  if ('paper' in p) out.paper = PAPER_FORMATS.includes(p.paper as Paper) ? (p.paper as Paper) : null;
  if ('orientation' in p) out.orientation = p.orientation === 'landscape' || p.orientation === 'portrait' ? p.orientation : null;
  if ('deviceIds' in p) {
    if (Array.isArray(p.deviceIds)) {
      const ids: string[] = [];
      for (const id of p.deviceIds) if (typeof id === 'string' && id !== '' && !ids.includes(id)) ids.push(id);
      out.deviceIds = ids;
    } else out.deviceIds = null;
  }
  return out;
}

/** The handles of a selected area: corners and edge midpoints, named by the edges they move. */
export const CAPTURE_RESIZE_HANDLES = Object.freeze(['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w'] as const);
export type CaptureResizeHandle = (typeof CAPTURE_RESIZE_HANDLES)[number];

/** The area's chosen devices without repeats, or null when it prints everything in its rectangle. */
export function captureWindowDeviceIds(window: Pick<CaptureWindow, 'deviceIds'>): string[] | null {
  if (!Array.isArray(window.deviceIds)) return null;
  const ids: string[] = [];
  for (const id of window.deviceIds) if (typeof id === 'string' && id !== '' && !ids.includes(id)) ids.push(id);
  return ids;
}

export function filterByCaptureWindow(devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>, window: CaptureWindow) {
  if (!Array.isArray(window.deviceIds)) return { devices: [...devices], connections: [...connections] };
  const ids = new Set(window.deviceIds);
  return {
    devices: devices.filter((d) => ids.has(d.id)),
    connections: connections.filter((c) => !!c.fromDeviceId && !!c.toDeviceId && ids.has(c.fromDeviceId) && ids.has(c.toDeviceId)),
  };
}

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export function devicesInCaptureRect(devices: ReadonlyArray<Device>, rect: Rect, sizeOf: (d: Device) => { width: number; height: number }): Device[] {
  return devices.filter((d) => {
    if (d.onSchematic === false) return false;
    const size = sizeOf(d);
    const cx = d.x + size.width / 2;
    const cy = d.y + size.height / 2;
    return cx >= rect.x && cx <= rect.x + rect.width && cy >= rect.y && cy <= rect.y + rect.height;
  });
}

export function resizeCaptureRect(rect: Rect, handle: string | null | undefined, dx: number, dy: number): Rect {
  if (!handle) return { ...rect, x: rect.x + dx, y: rect.y + dy };
  let left = rect.x;
  let top = rect.y;
  let right = rect.x + rect.width;
  let bottom = rect.y + rect.height;
  if (handle.includes('w')) left = Math.min(left + dx, right - MIN_CAPTURE_SIZE);
  if (handle.includes('e')) right = Math.max(right + dx, left + MIN_CAPTURE_SIZE);
  if (handle.includes('n')) top = Math.min(top + dy, bottom - MIN_CAPTURE_SIZE);
  if (handle.includes('s')) bottom = Math.max(bottom + dy, top + MIN_CAPTURE_SIZE);
  return { x: left, y: top, width: right - left, height: bottom - top };
}

export function captureRectChange(before: Rect, after: Rect): Partial<Rect> | null {
  const change: Partial<Rect> = {};
  for (const key of ['x', 'y', 'width', 'height'] as const) if (Math.abs(after[key] - before[key]) >= 1e-9) change[key] = after[key];
  return Object.keys(change).length === 0 ? null : change;
}
