// What dropping or tapping something on a rack unit does: into a drawer, to a slot of the rack,
// as a proposal for a technician, or nothing at all (a refused placement says nothing).
import { getRackAccessoryType } from '../../library/accessories';
import type { Rack } from '../../project/catalogue/stores';
import { deviceRackUnits, occupantsAtPosition, rackOccupants, rackPlacementSlot } from '../../project/rackRules';
import type { Device, RackAccessory, RackColumn } from '../../project/records';

export { PROJECT_DEVICE_MIME as DEVICE_DRAG_TYPE } from '../Canvas/interaction/canvasDrops';
export const ACCESSORY_SPEC_DRAG_TYPE = 'application/x-rack-accessory-spec';
export const ACCESSORY_DRAG_TYPE = 'application/x-rack-accessory-id';

export interface AccessorySpec {
  typeId: string;
  ru: number;
  outletCount?: number;
}

export type RackDropItem = { kind: 'device'; id: string } | { kind: 'accessory'; id: string } | { kind: 'spec'; spec: AccessorySpec };

export type RackDropEffect =
  | { kind: 'intoContainer'; deviceId: string; containerId: string }
  | { kind: 'deviceSlot'; deviceId: string; rackId: string; position: number; column: RackColumn }
  | { kind: 'accessorySlot'; accessoryId: string; rackId: string; position: number; column: RackColumn }
  | { kind: 'addAccessory'; typeId: string; rackId: string; position: number; ru: number; label: string; column: RackColumn; extra?: { outletCount: number } };

export interface RackDropWorld {
  rack: Pick<Rack, 'id' | 'totalU'>;
  devices: ReadonlyArray<Device>;
  accessories: ReadonlyArray<RackAccessory>;
}

/** The label a new accessory gets: "<name> <units>U", or "<name> <outlets>p" for a power strip. */
export function newAccessoryLabel(spec: AccessorySpec): string {
  const type = getRackAccessoryType(spec.typeId);
  const name = type?.name ?? spec.typeId;
  return type?.isPowerStrip ? `${name} ${spec.outletCount ?? 8}p` : `${name} ${spec.ru}U`;
}

export function parseAccessorySpec(text: string): AccessorySpec | null {
  try {
    const value = JSON.parse(text) as Partial<AccessorySpec>;
    if (!value || typeof value.typeId !== 'string' || !getRackAccessoryType(value.typeId)) return null;
    const ru = typeof value.ru === 'number' && Number.isInteger(value.ru) && value.ru > 0 ? value.ru : 1;
    const outletCount = typeof value.outletCount === 'number' && value.outletCount > 0 ? value.outletCount : undefined;
    return { typeId: value.typeId, ru, ...(outletCount ? { outletCount } : {}) };
  } catch {
    return null;
  }
}

export function rackDropEffect(world: RackDropWorld, item: RackDropItem, unit: number): RackDropEffect | null {
  const { rack, devices, accessories } = world;
  const occupants = rackOccupants(devices, accessories, rack.id);
  const totalU = Number(rack.totalU);
  if (item.kind === 'device') {
    const device = devices.find((d) => d.id === item.id);
    if (!device) return null;
    const { ru } = deviceRackUnits(device);
    if (ru <= 0) {
      const holder = occupantsAtPosition(occupants, unit).find((o) => {
        if (o.kind !== 'accessory') return false;
        const accessory = accessories.find((a) => a.id === o.id);
        return !!accessory && !!getRackAccessoryType(accessory.typeId)?.holdsDevices;
      });
      return holder ? { kind: 'intoContainer', deviceId: device.id, containerId: holder.id } : null;
    }
    const slot = rackPlacementSlot(occupants, totalU, unit, ru, { kind: 'device', id: device.id });
    return slot ? { kind: 'deviceSlot', deviceId: device.id, rackId: rack.id, position: unit, column: slot.column } : null;
  }
  if (item.kind === 'accessory') {
    const accessory = accessories.find((a) => a.id === item.id);
    if (!accessory) return null;
    const ru = Number.isFinite(accessory.ru) && accessory.ru > 0 ? accessory.ru : 1;
    const slot = rackPlacementSlot(occupants, totalU, unit, ru, { kind: 'accessory', id: accessory.id });
    return slot ? { kind: 'accessorySlot', accessoryId: accessory.id, rackId: rack.id, position: unit, column: slot.column } : null;
  }
  const { spec } = item;
  const type = getRackAccessoryType(spec.typeId);
  if (!type) return null;
  const ru = type.isPowerStrip ? 1 : spec.ru;
  const slot = rackPlacementSlot(occupants, totalU, unit, ru);
  if (!slot) return null;
  const outlets = type.isPowerStrip ? (spec.outletCount ?? 8) : null;
  return {
    kind: 'addAccessory',
    typeId: spec.typeId,
    rackId: rack.id,
    position: unit,
    ru,
    label: newAccessoryLabel({ ...spec, ru }),
    column: slot.column,
    ...(outlets !== null ? { extra: { outletCount: outlets } } : {}),
  };
}
