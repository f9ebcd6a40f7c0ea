// The project reducer: routes each action type to its domain's reducer, forwards the neighbours'
// types (governance, commissioning, agent batches, network), and the step every action goes
// through in the history (pruning network records and remembered cables afterwards).

import { pruneDetachedCables } from '../detachedCables';
import { COMMISSIONING_ACTIONS, GOVERNANCE_ACTIONS, neighbours, type AnyAction } from '../neighbours';
import { networkActionTypes, networkReducer, pruneNetworkForDeletedDevices } from '../network/networkReducer';
import type { ProjectState } from '../records';
import { reduceCableSegments } from './cableSegments';
import { reduceCables } from './cables';
import { reduceCaptureWindows } from './captureWindows';
import { reduceDevices } from './devices';
import { reduceEditor } from './editor';
import { reduceKits } from './kits';
import { reduceLayout } from './layout';
import { normalizeLoadedProject, reduceLoad } from './load';
import { reduceRacks } from './racks';
import { reduceSettings } from './settings';
import { isObject, type Payload } from './util';

type DomainReducer = (state: ProjectState, action: Payload & { type: string }) => ProjectState;

const ROUTES: ReadonlyArray<[DomainReducer, ReadonlyArray<string>]> = [
  [
    reduceDevices,
    [
      'ADD_DEVICE', 'MOVE_DEVICE', 'UPDATE_DEVICE_POSITIONS_BATCH', 'SET_DEVICE_ZONE', 'SET_DEVICE_SIZE', 'SET_DEVICE_LAYOUT_SIZE',
      'SET_DEVICE_PART_NUMBER', 'SET_DEVICE_STYLE', 'SET_DEVICES_STYLE', 'PIN_DEVICE_TO_ZONE', 'UNPIN_DEVICE_FROM_ZONE', 'ROTATE_DEVICE',
      'SET_DEVICE_PORTS', 'REMAP_PORT_ENDPOINTS', 'ACCEPT_LIVE_PORT_DEFINITIONS', 'REMOVE_DEVICE', 'REMOVE_DEVICES_BULK',
      'REPLACE_DEVICE_TYPE', 'RENAME_DEVICE', 'RENAME_ALL_OF_TYPE',
    ],
  ],
  [reduceKits, ['ADD_KIT_INSTANCE', 'REMOVE_KIT_COMPONENT', 'REMOVE_KIT_INSTANCE', 'DETACH_KIT_COMPONENT', 'DUPLICATE_KIT_INSTANCE']],
  [
    reduceRacks,
    [
      'SET_DEVICE_RACK_SLOT', 'SET_DEVICE_RACK_COLUMN', 'SET_DEVICE_CONTAINER', 'SET_CONTAINER_POSITIONS_BATCH', 'NORMALIZE_RACK_ASSIGNMENTS',
      'ADD_RACK_ACCESSORY', 'SET_RACK_ACCESSORY_SLOT', 'SET_RACK_ACCESSORY_COLUMN', 'SET_RACK_ACCESSORY_STYLE', 'REMOVE_RACK_ACCESSORY',
      'UNASSIGN_RACK', 'SET_DEVICE_DIN_SLOT', 'ADD_DIN_ACCESSORY', 'RENAME_DIN_ACCESSORY', 'REMOVE_DIN_ACCESSORY', 'UNASSIGN_DIN_PANEL',
    ],
  ],
  [
    reduceLayout,
    ['SET_DEVICE_LAYOUT_PLACEMENT', 'MOVE_DEVICE_LAYOUT', 'ROTATE_DEVICE_LAYOUT', 'UNASSIGN_DRAWING', 'APPLY_CAD_TRANSACTION', 'APPLY_DRAWING_REVISION_ALIGNMENT'],
  ],
  [reduceCaptureWindows, ['ADD_CAPTURE_WINDOW', 'RENAME_CAPTURE_WINDOW', 'UPDATE_CAPTURE_WINDOW', 'REMOVE_CAPTURE_WINDOW']],
  [
    reduceCables,
    [
      'ADD_CONNECTION', 'APPLY_ZONE_WIRING_COPY', 'ADD_CONNECTION_ENDPOINT', 'REMOVE_CONNECTION_ENDPOINT', 'ADD_SPARE_CONNECTION',
      'REPATCH_CONNECTION', 'REATTACH_CONNECTION', 'REMOVE_CONNECTION', 'SET_CONNECTION_CODE', 'SET_CONNECTION_FIELDS', 'SET_MANUAL_POINTS',
      'SET_CONNECTION_LAYOUT_ROUTE', 'TOGGLE_LOCK', 'RECOMPUTE_ALL', 'REMAP_PHYSICAL_CABLE_TYPE',
    ],
  ],
  [
    reduceCableSegments,
    [
      'ADD_CABLE_SEGMENT', 'UPDATE_CABLE_SEGMENT', 'REMOVE_CABLE_SEGMENT', 'APPLY_CABLE_SEGMENT_FIELDS', 'RESTORE_CABLE_SEGMENT_FIELDS',
      'ADD_BRANCH_SEGMENT', 'UPDATE_BRANCH_SEGMENT', 'REMOVE_BRANCH_SEGMENT', 'APPLY_BRANCH_SEGMENT_FIELDS', 'RESTORE_BRANCH_SEGMENT_FIELDS',
    ],
  ],
  [
    reduceSettings,
    ['SET_TITLE_BLOCK', 'SET_CABLE_NUMBERING_MODE', 'SET_LOCAL_CABLE_TAG_ENABLED', 'SET_CODE_FORMAT', 'SET_CABLE_CODE_TEMPLATE', 'APPLY_CABLE_CODE_REGENERATION', 'SET_TRICICLO_BLOCK_SIZE'],
  ],
  [
    reduceEditor,
    [
      'SELECT', 'SET_DEVICE_SELECTION', 'TOGGLE_DEVICE_SELECTION', 'SET_EDIT_MODE', 'SET_SIZE_EDIT_MODE', 'SET_PORT_EDIT_MODE',
      'SET_CLICK_CONNECT_MODE', 'SET_MULTI_SELECT_MODE', 'SET_PAN_MODE', 'SET_BOUNDARY_PICK_MODE', 'SET_BOUNDARY_DRAFT',
      'SET_DRAWING_EDITOR_TARGET', 'SET_PORT_SHAPE_EDITOR_TYPE', 'TOGGLE_ZONE_FILTER', 'CLEAR_ZONE_FILTER', 'SET_ZONE_FILTER',
      'TOGGLE_CABLE_TYPE_VISIBILITY',
    ],
  ],
];

const ROUTE_BY_TYPE = new Map<string, DomainReducer>();
for (const [reducer, types] of ROUTES) for (const type of types) ROUTE_BY_TYPE.set(type, reducer);

/** The action types the reducer itself handles (forwarded ones included). */
export const REDUCER_HANDLED_TYPES: ReadonlySet<string> = new Set([...ROUTE_BY_TYPE.keys(), ...GOVERNANCE_ACTIONS, 'APPLY_AGENT_BATCH', 'LOAD_PROJECT']);

export const loadSnapshot = (current: ProjectState) => (data: unknown): ProjectState => normalizeLoadedProject(data) ?? current;

export function projectReducer(state: ProjectState, action: AnyAction): ProjectState {
  if (!isObject(action) || typeof action.type !== 'string') return state;
  const route = ROUTE_BY_TYPE.get(action.type);
  if (route) return route(state, action);
  if (action.type === 'LOAD_PROJECT') return reduceLoad(state, action.data);
  if (GOVERNANCE_ACTIONS.has(action.type)) return neighbours.governanceReducer(state, action, loadSnapshot(state));
  if (action.type === 'APPLY_AGENT_BATCH') return neighbours.reduceApplyAgentBatch(state, action);
  if (COMMISSIONING_ACTIONS.has(action.type)) return neighbours.commissioningReducer(state, action);
  if (networkActionTypes.has(action.type)) return networkReducer(state, action);
  return state;
}

export function reduceProjectStep(state: ProjectState, action: AnyAction): ProjectState {
  let next = projectReducer(state, action);
  if (next === state) return state;
  if (next.devices.length < state.devices.length) next = pruneNetworkForDeletedDevices(next);
  if (next.connections !== state.connections) {
    const detachedCables = pruneDetachedCables(next.detachedCables, next.connections);
    if (detachedCables !== next.detachedCables) next = { ...next, detachedCables };
  }
  return next;
}
