// Where things go on a DIN row: the modules a row already holds, the first gap wide enough for a
// new item, and the row under the pointer on the front drawing. Placement never overlaps and
// never moves what is already there.
import type { Device, DinAccessory } from '../../project/records';
import { dinModuleWidthOf } from '../Canvas/properties/deviceMounting';
import { DIN_PX_PER_MM } from './dinDrawing';
import type { DinPanelGeometry } from './dinGeometry';

export interface DinInterval {
  start: number;
  width: number;
}

const wholeOrNull = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) ? Math.floor(value) : null);

/** The modules taken on one row of a panel, by devices (their width, 2 by default) and accessories. */
export function dinRowOccupancy(devices: ReadonlyArray<Device>, accessories: ReadonlyArray<DinAccessory>, panelId: string, row: number): DinInterval[] {
  const out: DinInterval[] = [];
  for (const d of devices) {
    const start = wholeOrNull(d.dinPanelModuleStart);
    if (d.dinPanelId !== panelId || wholeOrNull(d.dinPanelRow) !== row || start === null) continue;
    out.push({ start, width: dinModuleWidthOf(d) });
  }
  for (const a of accessories) {
    const start = wholeOrNull(a.moduleStart);
    if (a.dinPanelId !== panelId || wholeOrNull(a.row) !== row || start === null) continue;
    out.push({ start, width: Math.max(1, wholeOrNull(a.moduleWidth) ?? 1) });
  }
  return out;
}

/** The first module from the left where `width` modules are free, or null when the row has no such gap. */
export function firstFreeDinSlot(intervals: ReadonlyArray<DinInterval>, modulesPerRow: number, width: number): number | null {
  if (!(width >= 1)) return null;
  let cursor = 0;
  for (const interval of [...intervals].sort((a, b) => a.start - b.start)) {
    // A gap before an item left past the row's end is no place either.
    if (interval.start - cursor >= width && cursor + width <= modulesPerRow) return cursor;
    cursor = Math.max(cursor, interval.start + interval.width);
  }
  return modulesPerRow - cursor >= width ? cursor : null;
}

/** The row under a point `offsetPx` below the top of the front drawing at `zoom`. */
export function dinRowAt(offsetPx: number, zoom: number, geometry: Pick<DinPanelGeometry, 'topMargin' | 'rowPitch' | 'rows'>): number {
  const mm = offsetPx / (DIN_PX_PER_MM * zoom);
  const row = Math.floor((mm - geometry.topMargin) / geometry.rowPitch);
  return Math.min(geometry.rows - 1, Math.max(0, Number.isFinite(row) ? row : 0));
}
