// Editor state of the schematic: selection, the seven exclusive modes, zone filter, hidden types.

import type { ProjectState } from '../records';
import { isObject, isText, textList, type Payload } from './util';

const MODE_FLAGS = {
  SET_EDIT_MODE: 'editMode',
  SET_SIZE_EDIT_MODE: 'sizeEditMode',
  SET_PORT_EDIT_MODE: 'portEditMode',
  SET_CLICK_CONNECT_MODE: 'clickConnectMode',
  SET_MULTI_SELECT_MODE: 'multiSelectMode',
  SET_PAN_MODE: 'panMode',
} as const;
const ALL_MODES = ['editMode', 'sizeEditMode', 'portEditMode', 'clickConnectMode', 'multiSelectMode', 'panMode', 'boundaryPickMode'] as const;

/** Copies only when a field really changes, so an idle toggle keeps the same state. */
function set(state: ProjectState, fields: Partial<ProjectState>): ProjectState {
  for (const [k, v] of Object.entries(fields)) if (!Object.is(state[k], v)) return { ...state, ...fields };
  return state;
}

const othersOff = (keep: string) => Object.fromEntries(ALL_MODES.filter((m) => m !== keep).map((m) => [m, false]));

function toggle(list: string[], value: string): string[] {
  return list.includes(value) ? list.filter((x) => x !== value) : [...list, value];
}

const sameList = (a: string[], b: string[]) => a.length === b.length && a.every((x, i) => x === b[i]);

export function reduceEditor(state: ProjectState, a: Payload & { type: string }): ProjectState {
  if (a.type in MODE_FLAGS) {
    const flag = MODE_FLAGS[a.type as keyof typeof MODE_FLAGS];
    const on = a.value === true;
    return on ? set(state, { ...othersOff(flag), [flag]: true, boundaryPickBranchId: null }) : set(state, { [flag]: false });
  }
  switch (a.type) {
    case 'SET_BOUNDARY_PICK_MODE':
      return a.value === true
        ? set(state, { ...othersOff('boundaryPickMode'), boundaryPickMode: true, boundaryPickBranchId: isText(a.branchId) ? a.branchId : null, boundaryDraft: null })
        : set(state, { boundaryPickMode: false, boundaryPickBranchId: null });
    case 'SET_BOUNDARY_DRAFT':
      return set(state, { boundaryDraft: a.draft ?? null });
    case 'SET_DRAWING_EDITOR_TARGET':
      return set(state, { drawingEditorTarget: a.target ?? null });
    case 'SET_PORT_SHAPE_EDITOR_TYPE':
      return set(state, { portShapeEditorTypeId: isText(a.typeId) ? a.typeId : null });
    case 'TOGGLE_ZONE_FILTER':
      return isText(a.zone) ? { ...state, zoneFilter: toggle(state.zoneFilter, a.zone) } : state;
    case 'CLEAR_ZONE_FILTER':
      return state.zoneFilter.length === 0 ? state : { ...state, zoneFilter: [] };
    case 'SET_ZONE_FILTER': {
      const zones = textList(a.zones);
      return sameList(zones, state.zoneFilter) ? state : { ...state, zoneFilter: zones };
    }
    case 'TOGGLE_CABLE_TYPE_VISIBILITY':
      return isText(a.cableType) ? { ...state, hiddenCableTypes: toggle(state.hiddenCableTypes, a.cableType) } : state;
    case 'SELECT': {
      const sel = isObject(a.selection) && isText(a.selection.kind) && isText(a.selection.id) ? { kind: a.selection.kind, id: a.selection.id } : null;
      const ids = sel && sel.kind === 'device' ? [sel.id] : [];
      if (JSON.stringify(sel) === JSON.stringify(state.selection) && sameList(ids, state.selectedDeviceIds)) return state;
      return { ...state, selection: sel, selectedDeviceIds: ids };
    }
    case 'SET_DEVICE_SELECTION': {
      const ids = textList(a.ids);
      const last = ids[ids.length - 1];
      const selection = last ? { kind: 'device', id: last } : null;
      if (sameList(ids, state.selectedDeviceIds) && JSON.stringify(selection) === JSON.stringify(state.selection)) return state;
      return { ...state, selectedDeviceIds: ids, selection };
    }
    case 'TOGGLE_DEVICE_SELECTION': {
      if (!isText(a.id)) return state;
      const ids = toggle(state.selectedDeviceIds, a.id);
      const last = ids[ids.length - 1];
      return { ...state, selectedDeviceIds: ids, selection: last ? { kind: 'device', id: last } : null };
    }
    default:
      return state;
  }
}
