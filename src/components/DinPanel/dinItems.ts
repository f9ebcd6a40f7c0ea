// What a panel holds, as the drawings and the schematic read it: each device and accessory with
// its row, first module, width and label, in module order. Items whose row or module is missing,
// or that lie on a row or past a module the panel no longer has, are left out of the drawings
// rather than drawn somewhere wrong, and listed apart so that none of them is out of reach.
import { getDinModuleType } from '../../library/accessories/dinModuleTypes';
import type { Device, DinAccessory } from '../../project/records';
import { dinModuleWidthOf } from '../Canvas/properties/deviceMounting';

export const DIN_DEVICE_COLOR = '#1d4ed8';
export const DIN_UNKNOWN_MODULE_COLOR = '#334155';

export interface DinItem {
  kind: 'device' | 'accessory';
  id: string;
  row: number;
  moduleStart: number;
  moduleWidth: number;
  label: string;
  color: string;
}

const whole = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) ? Math.floor(value) : null);

/** One of a panel's items with its slot as stored: row and first module may be missing. */
export interface StoredDinItem extends Omit<DinItem, 'row' | 'moduleStart'> {
  row: number | null;
  moduleStart: number | null;
}

function storedItems(panelId: string, devices: ReadonlyArray<Device>, accessories: ReadonlyArray<DinAccessory>): StoredDinItem[] {
  const items: StoredDinItem[] = [];
  for (const d of devices) {
    if (d.dinPanelId !== panelId) continue;
    items.push({ kind: 'device', id: d.id, row: whole(d.dinPanelRow), moduleStart: whole(d.dinPanelModuleStart), moduleWidth: dinModuleWidthOf(d), label: d.label || d.id, color: DIN_DEVICE_COLOR });
  }
  for (const a of accessories) {
    if (a.dinPanelId !== panelId) continue;
    const type = getDinModuleType(a.typeId);
    items.push({ kind: 'accessory', id: a.id, row: whole(a.row), moduleStart: whole(a.moduleStart), moduleWidth: Math.max(1, whole(a.moduleWidth) ?? 1), label: a.label || type?.name || a.typeId, color: type?.color ?? DIN_UNKNOWN_MODULE_COLOR });
  }
  return items;
}

const onRails = (item: StoredDinItem, rows: number, modulesPerRow: number): item is StoredDinItem & DinItem =>
  item.row !== null && item.moduleStart !== null && item.row >= 0 && item.row < rows && item.moduleStart >= 0 && item.moduleStart < modulesPerRow;

/** The items drawn on a panel's rails, by row and module. */
export function dinPanelItems(panelId: string, rows: number, devices: ReadonlyArray<Device>, accessories: ReadonlyArray<DinAccessory>, modulesPerRow = Infinity): DinItem[] {
  return storedItems(panelId, devices, accessories)
    .filter((item) => onRails(item, rows, modulesPerRow))
    .sort((a, b) => a.row - b.row || a.moduleStart - b.moduleStart);
}

/** A panel's items that no rail of it shows: left on a row or past a module it no longer has, or never given a slot. */
export function dinItemsOffRails(panelId: string, rows: number, modulesPerRow: number, devices: ReadonlyArray<Device>, accessories: ReadonlyArray<DinAccessory>): StoredDinItem[] {
  return storedItems(panelId, devices, accessories).filter((item) => !onRails(item, rows, modulesPerRow));
}

export interface DinSchematicBlock {
  item: DinItem | null;
  /** Share of the row, in percent. */
  percent: number;
}

/** One row of the schematic: the items in module order with the empty gaps between them kept. */
export function dinSchematicRow(items: ReadonlyArray<DinItem>, row: number, modulesPerRow: number): DinSchematicBlock[] {
  const share = (modules: number) => (modules / modulesPerRow) * 100;
  const blocks: DinSchematicBlock[] = [];
  let cursor = 0;
  for (const item of items.filter((i) => i.row === row)) {
    if (item.moduleStart > cursor) blocks.push({ item: null, percent: share(item.moduleStart - cursor) });
    const width = Math.max(0, Math.min(item.moduleWidth, modulesPerRow - item.moduleStart));
    if (width > 0) blocks.push({ item, percent: share(width) });
    cursor = Math.max(cursor, item.moduleStart + item.moduleWidth);
  }
  if (cursor < modulesPerRow) blocks.push({ item: null, percent: share(modulesPerRow - cursor) });
  return blocks;
}

const MIN_SCHEMATIC_PX = 220;

/** The schematic's width in px: wide enough that the longest word fits in the narrowest item. */
export function dinSchematicWidth(modulesPerRow: number, items: ReadonlyArray<Pick<DinItem, 'label' | 'moduleWidth'>>, labelScale = 1): number {
  if (items.length === 0) return MIN_SCHEMATIC_PX;
  const longest = Math.max(0, ...items.flatMap((i) => i.label.split(/\s+/).map((word) => word.length)));
  const narrowest = Math.max(1, Math.min(...items.map((i) => i.moduleWidth)));
  return Math.max(MIN_SCHEMATIC_PX, Math.ceil(((longest * 6.2 * labelScale + 14) * modulesPerRow) / narrowest));
}
