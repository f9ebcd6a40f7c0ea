// What a panel holds, as the drawings and the schematic read it: each device and accessory with
// its row, first module, width and label, in module order. Items whose row or module is missing,
// or whose row the panel no longer has, are left out rather than drawn somewhere wrong.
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

export function dinPanelItems(panelId: string, rows: number, devices: ReadonlyArray<Device>, accessories: ReadonlyArray<DinAccessory>): DinItem[] {
  const items: DinItem[] = [];
  const keep = (row: number | null, start: number | null): row is number => row !== null && start !== null && row >= 0 && row < rows && start >= 0;
  for (const d of devices) {
    if (d.dinPanelId !== panelId) continue;
    const row = whole(d.dinPanelRow);
    const start = whole(d.dinPanelModuleStart);
    if (keep(row, start)) items.push({ kind: 'device', id: d.id, row, moduleStart: start as number, moduleWidth: dinModuleWidthOf(d), label: d.label || d.id, color: DIN_DEVICE_COLOR });
  }
  for (const a of accessories) {
    if (a.dinPanelId !== panelId) continue;
    const row = whole(a.row);
    const start = whole(a.moduleStart);
    const type = getDinModuleType(a.typeId);
    if (keep(row, start)) items.push({ kind: 'accessory', id: a.id, row, moduleStart: start as number, moduleWidth: Math.max(1, whole(a.moduleWidth) ?? 1), label: a.label || type?.name || a.typeId, color: type?.color ?? DIN_UNKNOWN_MODULE_COLOR });
  }
  return items.sort((a, b) => a.row - b.row || a.moduleStart - b.moduleStart);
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
