// The project reducer: routes each action type to its domain's reducer, forwards the neighbours'
// types (governance, commissioning, agent batches, network), and the step every action goes
// through in the history (pruning network records and remembered cables afterwards).

import { pruneDetachedCables } from '../detachedCables';
import { actionTypesOfRoute, ROUTE_OF_ACTION, type ActionRoute } from '../actionTypes';
import { neighbours, type AnyAction } from '../neighbours';
import { networkReducer, pruneNetworkForDeletedDevices } from '../network/networkReducer';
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

// The reducer of each route of the action table; the neighbours' routes are forwarded below.
const DOMAIN_REDUCERS: Partial<Record<ActionRoute, DomainReducer>> = {
  devices: reduceDevices,
  kits: reduceKits,
  racks: reduceRacks,
  layout: reduceLayout,
  captureWindows: reduceCaptureWindows,
  cables: reduceCables,
  cableSegments: reduceCableSegments,
  settings: reduceSettings,
  editor: reduceEditor,
};

const ROUTE_BY_TYPE = new Map<string, DomainReducer>();
for (const [type, route] of ROUTE_OF_ACTION) {
  const reducer = DOMAIN_REDUCERS[route];
  if (reducer) ROUTE_BY_TYPE.set(type, reducer);
}
const GOVERNANCE_ACTIONS = actionTypesOfRoute('governance');
const COMMISSIONING_ACTIONS = actionTypesOfRoute('commissioning');
const NETWORK_ACTIONS = actionTypesOfRoute('network');

export const REDUCER_HANDLED_TYPES: ReadonlySet<string> = new Set([...ROUTE_BY_TYPE.keys(), ...GOVERNANCE_ACTIONS, ...actionTypesOfRoute('agent'), ...actionTypesOfRoute('load')]);

export const loadSnapshot = (current: ProjectState) => (data: unknown): ProjectState => normalizeLoadedProject(data) ?? current;

export function projectReducer(state: ProjectState, action: AnyAction): ProjectState {
  if (!isObject(action) || typeof action.type !== 'string') return state;
  const route = ROUTE_BY_TYPE.get(action.type);
  if (route) return route(state, action);
  if (action.type === 'LOAD_PROJECT') return reduceLoad(state, action.data, action.keepEditorState === true);
  if (GOVERNANCE_ACTIONS.has(action.type)) return neighbours.governanceReducer(state, action, loadSnapshot(state));
  if (action.type === 'APPLY_AGENT_BATCH') return neighbours.reduceApplyAgentBatch(state, action);
  if (COMMISSIONING_ACTIONS.has(action.type)) return neighbours.commissioningReducer(state, action);
  if (NETWORK_ACTIONS.has(action.type)) return networkReducer(state, action);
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
