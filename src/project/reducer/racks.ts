// Rack and DIN panel actions: device slots, containers, rack accessories and panel modules.

import { nextEntityId } from '../ids';
import { assignRackSlot, normalizeRackAssignment } from '../rackRules';
import type { DinAccessory, ProjectState, RackAccessory, RackColumn } from '../records';
import { finite, idOrNull, isObject, isText, removeWhere, updateById, updateWhere, withFields, type Payload } from './util';

const COLUMNS: ReadonlyArray<unknown> = ['full', 'left', 'right'];
const column = (v: unknown, fallback: RackColumn = 'full'): RackColumn => (COLUMNS.includes(v) ? (v as RackColumn) : fallback);
const intOrNull = (v: unknown) => (finite(v) ? v : null);

function patchState(state: ProjectState, devices = state.devices, rackAccessories = state.rackAccessories, dinPanelAccessories = state.dinPanelAccessories): ProjectState {
  if (devices === state.devices && rackAccessories === state.rackAccessories && dinPanelAccessories === state.dinPanelAccessories) return state;
  return { ...state, devices, rackAccessories, dinPanelAccessories };
}

export function reduceRacks(state: ProjectState, a: Payload & { type: string }): ProjectState {
  switch (a.type) {
    case 'SET_DEVICE_RACK_SLOT':
      if (!isText(a.id)) return state;
      return patchState(state, assignRackSlot(state.devices, a.id, idOrNull(a.rackId), intOrNull(a.rackPosition), COLUMNS.includes(a.rackColumn) ? (a.rackColumn as RackColumn) : null));
    case 'SET_DEVICE_RACK_COLUMN':
      if (!COLUMNS.includes(a.column)) return state;
      return patchState(state, updateById(state.devices, a.id, (d) => withFields(d, { rackColumn: a.column as RackColumn })));
    case 'SET_DEVICE_CONTAINER': {
      const containerId = idOrNull(a.containerId);
      const container = containerId ? state.rackAccessories.find((x) => x.id === containerId) : undefined;
      return patchState(
        state,
        updateById(state.devices, a.id, (d) =>
          withFields(d, { containerId, rackId: container?.rackId ?? null, rackPosition: null, containerX: null, containerY: null }),
        ),
      );
    }
    case 'SET_CONTAINER_POSITIONS_BATCH': {
      if (!Array.isArray(a.moves)) return state;
      let devices = state.devices;
      for (const m of a.moves) {
        if (!isObject(m)) continue;
        devices = updateById(devices, m.deviceId, (d) => (d.containerId ? withFields(d, { containerX: m.containerX as number, containerY: m.containerY as number }) : d));
      }
      return patchState(state, devices);
    }
    case 'NORMALIZE_RACK_ASSIGNMENTS':
      return patchState(state, updateWhere(state.devices, () => true, (d) => normalizeRackAssignment(d)));
    case 'ADD_RACK_ACCESSORY': {
      if (!isText(a.typeId)) return state;
      const rackId = idOrNull(a.rackId);
      const accessory: RackAccessory = {
        id: nextEntityId('acc'),
        typeId: a.typeId,
        rackId,
        rackPosition: intOrNull(a.rackPosition),
        rackColumn: column(a.rackColumn),
        ru: finite(a.ru) ? a.ru : 1,
        label: isText(a.label) ? a.label : '',
        customText: '',
        logoDataUrl: null,
        logoFileId: null,
      };
      const extra = isObject(a.extra) ? a.extra : {};
      const { id: _ignored, ...extraFields } = extra;
      return { ...state, rackAccessories: [...state.rackAccessories, { ...accessory, ...extraFields }] };
    }
    case 'SET_RACK_ACCESSORY_SLOT': {
      const rackId = idOrNull(a.rackId);
      const accessories = updateById(state.rackAccessories, a.id, (x) =>
        withFields(x, { rackId, rackPosition: rackId ? intOrNull(a.rackPosition) : null, rackColumn: rackId ? column(a.rackColumn) : 'full' }),
      );
      if (accessories === state.rackAccessories) return state;
      const devices = updateWhere(state.devices, (d) => d.containerId === a.id, (d) => withFields(d, { rackId }));
      return patchState(state, devices, accessories);
    }
    case 'SET_RACK_ACCESSORY_COLUMN':
      if (!COLUMNS.includes(a.column)) return state;
      return patchState(state, state.devices, updateById(state.rackAccessories, a.id, (x) => withFields(x, { rackColumn: a.column as RackColumn })));
    case 'SET_RACK_ACCESSORY_STYLE': {
      if (!isObject(a.patch)) return state;
      const { id: _id, ...patch } = a.patch;
      return patchState(state, state.devices, updateById(state.rackAccessories, a.id, (x) => withFields(x, patch as Partial<RackAccessory>)));
    }
    case 'REMOVE_RACK_ACCESSORY': {
      const accessories = removeWhere(state.rackAccessories, (x) => x.id === a.id);
      if (accessories === state.rackAccessories) return state;
      const devices = updateWhere(state.devices, (d) => d.containerId === a.id, (d) => withFields(d, { containerId: null, rackId: null, rackPosition: null }));
      return patchState(state, devices, accessories);
    }
    case 'UNASSIGN_RACK': {
      if (!isText(a.rackId)) return state;
      const gone = new Set(state.rackAccessories.filter((x) => x.rackId === a.rackId).map((x) => x.id));
      const devices = updateWhere(
        state.devices,
        (d) => d.rackId === a.rackId || (!!d.containerId && gone.has(d.containerId)),
        (d) => withFields(d, { rackId: null, rackPosition: null, containerId: null, containerX: null, containerY: null, rackColumn: 'full' }),
      );
      return patchState(state, devices, removeWhere(state.rackAccessories, (x) => gone.has(x.id)));
    }
    case 'SET_DEVICE_DIN_SLOT':
      return patchState(
        state,
        updateById(state.devices, a.id, (d) => withFields(d, { dinPanelId: idOrNull(a.dinPanelId), dinPanelRow: intOrNull(a.row), dinPanelModuleStart: intOrNull(a.moduleStart) })),
      );
    case 'ADD_DIN_ACCESSORY': {
      if (!isText(a.typeId) || !isText(a.dinPanelId)) return state;
      const accessory: DinAccessory = {
        id: nextEntityId('dinacc'),
        typeId: a.typeId,
        dinPanelId: a.dinPanelId,
        row: finite(a.row) ? a.row : 0,
        moduleStart: finite(a.moduleStart) ? a.moduleStart : 0,
        moduleWidth: finite(a.moduleWidth) ? a.moduleWidth : 1,
        label: isText(a.label) ? a.label : '',
      };
      return { ...state, dinPanelAccessories: [...state.dinPanelAccessories, accessory] };
    }
    case 'RENAME_DIN_ACCESSORY':
      if (!isText(a.label)) return state;
      return patchState(state, state.devices, state.rackAccessories, updateById(state.dinPanelAccessories, a.id, (x) => withFields(x, { label: a.label as string })));
    case 'REMOVE_DIN_ACCESSORY':
      return patchState(state, state.devices, state.rackAccessories, removeWhere(state.dinPanelAccessories, (x) => x.id === a.id));
    case 'UNASSIGN_DIN_PANEL': {
      if (!isText(a.dinPanelId)) return state;
      const devices = updateWhere(state.devices, (d) => d.dinPanelId === a.dinPanelId, (d) => withFields(d, { dinPanelId: null, dinPanelRow: null, dinPanelModuleStart: null }));
      return patchState(state, devices, state.rackAccessories, removeWhere(state.dinPanelAccessories, (x) => x.dinPanelId === a.dinPanelId));
    }
    default:
      return state;
  }
}
