// Device actions: placing, moving, zones and pins, look and identity overrides, ports, removal.

import { createPlacedDevice } from '../deviceRecords';
import { isPortOccupied } from '../portUse';
import { acceptLivePorts } from '../typeFallbacks';
import { normalizeRackAssignment } from '../rackRules';
import type { Connection, Device, ProjectState, XY } from '../records';
import { applyDeviceTypeReplacement } from '../typeReplacement';
import { deviceHomeZoneKeys } from '../zones';
import { finite, isObject, isText, removeWhere, textList, updateById, updateWhere, withDevices, withFields, type Payload } from './util';


const isGuestZone = (device: Device, zone: unknown): zone is string =>
  isText(zone) && zone !== '' && !deviceHomeZoneKeys(device).includes(zone);

function moveOne(device: Device, x: unknown, y: unknown, zone: unknown): Device {
  if (!finite(x) || !finite(y)) return device;
  if (isGuestZone(device, zone)) {
    const current = device.extraPositions?.[zone];
    if (current && current.x === x && current.y === y) return device;
    return { ...device, extraPositions: { ...(device.extraPositions ?? {}), [zone]: { x, y } } };
  }
  return withFields(device, { x, y });
}

function dropZoneEntry<T>(map: Record<string, T> | undefined, zone: string): Record<string, T> | undefined {
  if (!map || !Object.prototype.hasOwnProperty.call(map, zone)) return map;
  const { [zone]: _dropped, ...rest } = map;
  return rest;
}

/** A patch may have left anything in the pin list; only a list counts. */
const pinsOf = (device: Device): string[] => (Array.isArray(device.extraZones) ? device.extraZones : []);

/** The device no longer pinned to the zone, without its rotation and position there. */
export function unpin(device: Device, zone: string): Device {
  const pins = pinsOf(device);
  const rotations = dropZoneEntry(device.extraRotations, zone);
  const positions = dropZoneEntry(device.extraPositions, zone);
  if (!pins.includes(zone) && rotations === device.extraRotations && positions === device.extraPositions) return device;
  return { ...device, extraZones: pins.filter((z) => z !== zone), extraRotations: rotations ?? {}, extraPositions: positions ?? {} };
}

// Fields that every view and the cable codes read as text: a patch may not put anything else there.
const TEXT_FIELDS = ['label', 'zone', 'typeId'] as const;

function mergePatch(device: Device, patch: unknown): Device {
  if (!isObject(patch)) return device;
  const { id: _id, ...fields } = patch;
  for (const key of TEXT_FIELDS) if (key in fields && !isText(fields[key])) delete fields[key];
  if ('zoneId' in fields && fields.zoneId !== null && !isText(fields.zoneId)) delete fields.zoneId;
  return normalizeRackAssignment(withFields(device, fields as Partial<Device>));
}

const stripImageAnchors = (ports: unknown[]) =>
  ports.filter(isObject).map((p) => {
    if (!('imageAnchor' in p)) return p;
    const { imageAnchor: _anchor, ...rest } = p;
    return rest;
  });

function remapEndpoints(connections: Connection[], deviceIds: Set<string>, oldPortId: string, newPortId: string): Connection[] {
  return updateWhere(
    connections,
    () => true,
    (c) => {
      let next = c;
      if (c.fromDeviceId && deviceIds.has(c.fromDeviceId) && c.fromPortId === oldPortId) next = { ...next, fromPortId: newPortId };
      if (c.toDeviceId && deviceIds.has(c.toDeviceId) && c.toPortId === oldPortId) next = { ...next, toPortId: newPortId };
      if (Array.isArray(c.toEndpoints)) {
        const branches = updateWhere(
          c.toEndpoints,
          (b) => !!b && deviceIds.has(b.deviceId) && b.portId === oldPortId,
          (b) => ({ ...b, portId: newPortId }),
        );
        if (branches !== c.toEndpoints) next = { ...next, toEndpoints: branches };
      }
      return next;
    },
  );
}

/** Removes devices, their cables (branch ends on them alone are cut off), and their selection. */
export function removeDevicesFromState(state: ProjectState, ids: ReadonlyArray<string>): ProjectState {
  const gone = new Set(ids.filter(isText));
  if (!state.devices.some((d) => gone.has(d.id))) return state;
  const devices = state.devices.filter((d) => !gone.has(d.id));
  const kept = removeWhere(state.connections, (c) => (!!c.fromDeviceId && gone.has(c.fromDeviceId)) || (!!c.toDeviceId && gone.has(c.toDeviceId)));
  const connections = updateWhere(
    kept,
    (c) => Array.isArray(c.toEndpoints) && c.toEndpoints.some((b) => b && gone.has(b.deviceId)),
    (c) => ({ ...c, toEndpoints: (c.toEndpoints ?? []).filter((b) => !(b && gone.has(b.deviceId))) }),
  );
  const selection = state.selection && gone.has(state.selection.id) ? null : state.selection;
  const selectedDeviceIds = state.selectedDeviceIds.some((id) => gone.has(id)) ? state.selectedDeviceIds.filter((id) => !gone.has(id)) : state.selectedDeviceIds;
  return { ...state, devices, connections, selection, selectedDeviceIds };
}

export function reduceDevices(state: ProjectState, a: Payload & { type: string }): ProjectState {
  switch (a.type) {
    case 'ADD_DEVICE': {
      if (!isText(a.typeId) || a.typeId === '' || !finite(a.x) || !finite(a.y)) return state;
      const device = createPlacedDevice({
        typeId: a.typeId,
        x: a.x,
        y: a.y,
        label: isText(a.label) ? a.label : a.typeId,
        zone: isText(a.zone) ? a.zone : '',
        zoneId: isText(a.zoneId) && a.zoneId !== '' ? a.zoneId : null,
      });
      return { ...state, devices: [...state.devices, device], selection: { kind: 'device', id: device.id }, selectedDeviceIds: [device.id] };
    }
    case 'MOVE_DEVICE':
      return withDevices(state, updateById(state.devices, a.id, (d) => moveOne(d, a.x, a.y, a.zone)));
    case 'UPDATE_DEVICE_POSITIONS_BATCH': {
      if (!Array.isArray(a.moves)) return state;
      let devices = state.devices;
      for (const m of a.moves) if (isObject(m)) devices = updateById(devices, m.deviceId, (d) => moveOne(d, m.x, m.y, m.zone));
      return withDevices(state, devices);
    }
    case 'SET_DEVICE_ZONE': {
      const zone = isText(a.zone) ? a.zone : '';
      const zoneId = isText(a.zoneId) && a.zoneId !== '' ? a.zoneId : null;
      return withDevices(
        state,
        updateById(state.devices, a.id, (d) => {
          const next = withFields(d, { zone, zoneId });
          return zoneId && pinsOf(next).includes(zoneId) ? unpin(next, zoneId) : next;
        }),
      );
    }
    case 'SET_DEVICE_SIZE':
      return withDevices(state, updateById(state.devices, a.id, (d) => withFields(d, { customWidth: a.width as number, customHeight: a.height as number })));
    case 'SET_DEVICE_LAYOUT_SIZE':
      return withDevices(state, updateById(state.devices, a.id, (d) => withFields(d, { layoutWidthMm: a.widthMm as number, layoutHeightMm: a.heightMm as number })));
    case 'SET_DEVICE_PART_NUMBER':
      return withDevices(state, updateById(state.devices, a.id, (d) => withFields(d, { customPartNumber: a.partNumber as string })));
    case 'SET_DEVICE_STYLE':
      return withDevices(state, updateById(state.devices, a.id, (d) => mergePatch(d, a.patch)));
    case 'SET_DEVICES_STYLE': {
      const ids = new Set(textList(a.ids));
      return withDevices(state, updateWhere(state.devices, (d) => ids.has(d.id), (d) => mergePatch(d, a.patch)));
    }
    case 'PIN_DEVICE_TO_ZONE': {
      if (!isText(a.zone) || a.zone === '') return state;
      const zone = a.zone;
      return withDevices(state, updateById(state.devices, a.id, (d) => (pinsOf(d).includes(zone) ? d : { ...d, extraZones: [...pinsOf(d), zone] })));
    }
    case 'UNPIN_DEVICE_FROM_ZONE':
      if (!isText(a.zone)) return state;
      return withDevices(state, updateById(state.devices, a.id, (d) => unpin(d, a.zone as string)));
    case 'ROTATE_DEVICE':
      return withDevices(
        state,
        updateById(state.devices, a.id, (d) => {
          if (isGuestZone(d, a.zone)) {
            const base = d.extraRotations?.[a.zone] ?? d.rotation ?? 0;
            return { ...d, extraRotations: { ...(d.extraRotations ?? {}), [a.zone]: (base + 90) % 360 } };
          }
          return { ...d, rotation: ((d.rotation ?? 0) + 90) % 360 };
        }),
      );
    case 'SET_DEVICE_PORTS':
      if (!Array.isArray(a.ports)) return state;
      return withDevices(state, updateById(state.devices, a.id, (d) => ({ ...d, customPorts: stripImageAnchors(a.ports as unknown[]) as unknown as Device['customPorts'] })));
    case 'REMAP_PORT_ENDPOINTS': {
      const ids = new Set(textList(a.deviceIds));
      if (ids.size === 0 || !isText(a.oldPortId) || !isText(a.newPortId) || a.oldPortId === a.newPortId) return state;
      // Moving ends onto a port that already carries a cable end would give that port two ends.
      for (const id of ids) if (isPortOccupied(state.connections, id, a.newPortId)) return state;
      const connections = remapEndpoints(state.connections, ids, a.oldPortId, a.newPortId);
      return connections === state.connections ? state : { ...state, connections };
    }
    case 'ACCEPT_LIVE_PORT_DEFINITIONS': {
      const fallbacks = state.deviceTypeFallbacks;
      const next = updateById(fallbacks, a.typeId, (f) => acceptLivePorts(f, Array.isArray(a.livePorts) ? a.livePorts : [], textList(a.portIds)));
      return next === fallbacks ? state : { ...state, deviceTypeFallbacks: next };
    }
    case 'REMOVE_DEVICE':
      return isText(a.id) ? removeDevicesFromState(state, [a.id]) : state;
    case 'REMOVE_DEVICES_BULK':
      return removeDevicesFromState(state, textList(a.deviceIds));
    case 'REPLACE_DEVICE_TYPE':
      if (!isObject(a.request)) return state;
      return applyDeviceTypeReplacement(state, { ...a.request, deviceId: a.deviceId ?? a.request.deviceId } as never);
    case 'RENAME_DEVICE':
      if (!isText(a.label)) return state;
      return withDevices(state, updateById(state.devices, a.id, (d) => withFields(d, { label: a.label as string })));
    case 'RENAME_ALL_OF_TYPE':
      if (!isText(a.label) || !isText(a.typeId)) return state;
      return withDevices(state, updateWhere(state.devices, (d) => d.typeId === a.typeId, (d) => withFields(d, { label: a.label as string })));
    default:
      return state;
  }
}

export type { XY };
