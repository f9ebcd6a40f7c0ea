// Kit instance actions: inserting a kit as several devices, removing, detaching and duplicating.

import { makeDeviceRecord } from '../deviceRecords';
import { nextEntityId } from '../ids';
import { kitInstanceIssues } from '../kits';
import type { Device, KitInstance, ProjectState } from '../records';
import { removeDevicesFromState } from './devices';
import { finite, isObject, isText, textList, updateById, type Payload } from './util';

export const KIT_COMPONENT_SPACING = 180;
export const DUPLICATE_OFFSET = 60;

function setComponentDevice(instances: KitInstance[], kitInstanceId: unknown, deviceId: unknown): KitInstance[] {
  return updateById(instances, kitInstanceId, (k) => {
    if (!Array.isArray(k.components) || !k.components.some((c) => c && c.deviceId === deviceId)) return k;
    return { ...k, components: k.components.map((c) => (c && c.deviceId === deviceId ? { ...c, deviceId: null } : c)) };
  });
}

/** A placed copy off every rack, panel and plan, ready to be put somewhere new. */
export function unplacedCopy(device: Device, id: string): Device {
  const copy: Device = {
    ...device,
    id,
    x: (device.x ?? 0) + DUPLICATE_OFFSET,
    y: (device.y ?? 0) + DUPLICATE_OFFSET,
    extraZones: [],
    extraRotations: {},
    extraPositions: {},
    rackId: null,
    rackPosition: null,
    rackColumn: 'full',
    containerId: null,
    containerX: null,
    containerY: null,
    dinPanelId: null,
    dinPanelRow: null,
    dinPanelModuleStart: null,
    commissioningStatus: '',
    uniqueCode: '',
    onSchematic: true,
  };
  return copy;
}

export function reduceKits(state: ProjectState, a: Payload & { type: string }): ProjectState {
  switch (a.type) {
    case 'ADD_KIT_INSTANCE': {
      const components = a.components;
      if (!Array.isArray(components) || components.length < 2) return state;
      if (!components.every((c) => isObject(c) && isText(c.role) && c.role !== '' && isText(c.deviceTypeId) && c.deviceTypeId !== '')) return state;
      if (!isText(a.productTypeId) || !finite(a.x) || !finite(a.y)) return state;
      const instanceId = nextEntityId('kitinst');
      const parentLabel = isText(a.parentLabel) ? a.parentLabel : a.productTypeId;
      const devices = (components as Payload[]).map((c, index) =>
        makeDeviceRecord({
          id: nextEntityId('dev'),
          typeId: c.deviceTypeId as string,
          x: (a.x as number) + index * KIT_COMPONENT_SPACING,
          y: a.y as number,
          label: `${parentLabel} — ${c.role as string}`,
          zone: isText(a.zone) ? a.zone : '',
          zoneId: isText(a.zoneId) && a.zoneId !== '' ? a.zoneId : null,
          kitInstanceId: instanceId,
          kitRole: c.role as string,
        }),
      );
      const instance: KitInstance = {
        id: instanceId,
        productTypeId: a.productTypeId,
        code: null,
        components: devices.map((d) => ({ role: d.kitRole as string, deviceId: d.id })),
      };
      return {
        ...state,
        devices: [...state.devices, ...devices],
        kitInstances: [...state.kitInstances, instance],
        selection: { kind: 'device', id: devices[0].id },
        selectedDeviceIds: [devices[0].id],
      };
    }
    case 'REMOVE_KIT_COMPONENT': {
      if (!isText(a.deviceId)) return state;
      const removed = removeDevicesFromState(state, [a.deviceId]);
      const kitInstances = setComponentDevice(state.kitInstances, a.kitInstanceId, a.deviceId);
      if (removed === state && kitInstances === state.kitInstances) return state;
      return { ...removed, kitInstances };
    }
    case 'REMOVE_KIT_INSTANCE': {
      const removed = removeDevicesFromState(state, textList(a.deviceIds));
      const kitInstances = state.kitInstances.filter((k) => !(k && k.id === a.kitInstanceId));
      if (removed === state && kitInstances.length === state.kitInstances.length) return state;
      return { ...removed, kitInstances: kitInstances.length === state.kitInstances.length ? state.kitInstances : kitInstances };
    }
    case 'DETACH_KIT_COMPONENT': {
      const devices = updateById(state.devices, a.deviceId, (d) => {
        if (!('kitInstanceId' in d) && !('kitRole' in d)) return d;
        const { kitInstanceId: _k, kitRole: _r, ...rest } = d;
        return rest as Device;
      });
      const kitInstances = setComponentDevice(state.kitInstances, a.kitInstanceId, a.deviceId);
      if (devices === state.devices && kitInstances === state.kitInstances) return state;
      return { ...state, devices, kitInstances };
    }
    case 'DUPLICATE_KIT_INSTANCE': {
      const source = state.kitInstances.find((k) => k && k.id === a.kitInstanceId);
      if (!source || kitInstanceIssues(state, source.id).length > 0) return state;
      const instanceId = nextEntityId('kitinst');
      const byId = new Map(state.devices.map((d) => [d.id, d]));
      const copies: Device[] = [];
      const components = source.components.map((c) => {
        const original = c.deviceId ? byId.get(c.deviceId) : undefined;
        if (!original) return { role: c.role, deviceId: null };
        const copy: Device = {
          ...unplacedCopy(original, nextEntityId('dev')),
          layoutDrawingId: null,
          layoutX: null,
          layoutY: null,
          layoutFloorId: null,
          layoutWidthMm: null,
          layoutHeightMm: null,
          layoutPorts: null,
          layoutRotation: 0,
          kitInstanceId: instanceId,
          kitRole: c.role,
        };
        copies.push(copy);
        return { role: c.role, deviceId: copy.id };
      });
      const instance: KitInstance = { id: instanceId, productTypeId: source.productTypeId, code: null, components };
      const first = copies[0];
      return {
        ...state,
        devices: [...state.devices, ...copies],
        kitInstances: [...state.kitInstances, instance],
        selection: first ? { kind: 'device', id: first.id } : state.selection,
        selectedDeviceIds: first ? [first.id] : state.selectedDeviceIds,
      };
    }
    default:
      return state;
  }
}
