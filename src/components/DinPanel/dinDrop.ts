// What a drop or a tap on a panel row does: a DIN-mountable device takes the first free slot of
// its width on that row, a module type becomes a new accessory in the first free slot of its
// width, named after the type. Anything else, or a full row, does nothing.
import { getDinModuleType } from '../../library/accessories/dinModuleTypes';
import type { DinPanel } from '../../project/catalogue/stores';
import type { Device, DinAccessory } from '../../project/records';
import { dinModuleWidthOf } from '../Canvas/properties/deviceMounting';
import { dinPanelItems } from './dinItems';
import { dinPanelShape } from './dinGeometry';
import { dinRowOccupancy, firstFreeDinSlot } from './dinSlots';

export const DIN_DEVICE_DRAG_TYPE = 'application/x-project-device-id';
export const DIN_MODULE_DRAG_TYPE = 'application/x-din-accessory-typeid';

export type DinDropItem = { kind: 'device'; id: string } | { kind: 'module'; typeId: string };

export type DinDropEffect =
  | { kind: 'deviceSlot'; deviceId: string; panelId: string; row: number; moduleStart: number }
  | { kind: 'newAccessory'; typeId: string; panelId: string; row: number; moduleStart: number; moduleWidth: number; label: string };

export function dinDropItem(data: Pick<DataTransfer, 'getData'>): DinDropItem | null {
  const id = data.getData(DIN_DEVICE_DRAG_TYPE);
  if (id) return { kind: 'device', id };
  const typeId = data.getData(DIN_MODULE_DRAG_TYPE);
  return typeId ? { kind: 'module', typeId } : null;
}

export function dinDropEffect(panel: DinPanel, row: number, item: DinDropItem, devices: ReadonlyArray<Device>, accessories: ReadonlyArray<DinAccessory>): DinDropEffect | null {
  const { rows, modulesPerRow } = dinPanelShape(panel);
  if (!(row >= 0 && row < rows)) return null;
  if (item.kind === 'device') {
    const device = devices.find((d) => d.id === item.id);
    if (!device || device.dinMountable !== true) return null;
    // A device moved within its own row must not count its present place as taken.
    const others = devices.filter((d) => d.id !== device.id);
    const start = firstFreeDinSlot(dinRowOccupancy(others, accessories, panel.id, row), modulesPerRow, dinModuleWidthOf(device));
    return start === null ? null : { kind: 'deviceSlot', deviceId: device.id, panelId: panel.id, row, moduleStart: start };
  }
  const type = getDinModuleType(item.typeId);
  if (!type) return null;
  const start = firstFreeDinSlot(dinRowOccupancy(devices, accessories, panel.id, row), modulesPerRow, type.moduleWidth);
  return start === null ? null : { kind: 'newAccessory', typeId: type.id, panelId: panel.id, row, moduleStart: start, moduleWidth: type.moduleWidth, label: type.name };
}

/**
 * The devices waiting for a panel: DIN mountable and drawn on none. A panel that no longer exists,
 * or a row or module the panel no longer has, counts as none, so such a device can be placed again.
 */
export function dinCandidates(devices: ReadonlyArray<Device>, panels: ReadonlyArray<DinPanel>): Device[] {
  const shapeOf = new Map(panels.map((p) => [p.id, dinPanelShape(p)]));
  const seated = (d: Device) => {
    const shape = d.dinPanelId ? shapeOf.get(d.dinPanelId) : undefined;
    return !!shape && dinPanelItems(d.dinPanelId!, shape.rows, [d], [], shape.modulesPerRow).length === 1;
  };
  return devices.filter((d) => d.dinMountable === true && !seated(d));
}
