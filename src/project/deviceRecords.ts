// New device records with their defaults; fields the factory does not set stay absent.

import { nextEntityId } from './ids';
import type { Device } from './records';

export interface NewDeviceFields {
  id: string;
  typeId: string;
  x: number;
  y: number;
  label: string;
  zone?: string | null;
  zoneId?: string | null;
  kitInstanceId?: string;
  kitRole?: string;
}

export function makeDeviceRecord(fields: NewDeviceFields): Device {
  const device: Device = {
    id: fields.id,
    typeId: fields.typeId,
    label: fields.label,
    x: fields.x,
    y: fields.y,
    zone: fields.zone ?? '',
    zoneId: fields.zoneId ?? null,
    extraZones: [],
    rotation: 0,
    extraRotations: {},
    extraPositions: {},
    onSchematic: true,
    rackId: null,
    rackPosition: null,
    rackColumn: 'full',
    containerId: null,
    dinPanelId: null,
    dinPanelRow: null,
    dinPanelModuleStart: null,
    layoutDrawingId: null,
    layoutX: null,
    layoutY: null,
    layoutRotation: 0,
    layoutFloorId: null,
    layoutWidthMm: null,
    layoutHeightMm: null,
    commissioningStatus: '',
  };
  if (fields.kitInstanceId !== undefined) device.kitInstanceId = fields.kitInstanceId;
  if (fields.kitRole !== undefined) device.kitRole = fields.kitRole;
  return device;
}

export function createPlacedDevice(fields: Omit<NewDeviceFields, 'id'>): Device {
  return makeDeviceRecord({ ...fields, id: nextEntityId('dev') });
}
