// The project document model: records, the reducer, the store and the catalogue stores.

export * from './records';
export * from './ids';
export * from './deviceRecords';
export * from './actionTypes';
export * from './portUse';
export * from './zones';
export * from './rackRules';
export * from './kits';
export * from './captureWindows';
export * from './detachedCables';
export * from './verdicts';
export * from './typeFallbacks';
export * from './typeReplacement';
export * from './history';
export * from './changeTracking';
export * from './bundle';
export * from './catalogue/stores';
export * from './catalogue/dimensions';
export * from './cables/segments';
export * from './cables/codes';
export * from './network/ipv4';
export * from './network/records';
export * from './network/networkReducer';
export * from './network/migrateLegacy';
export { projectReducer, reduceProjectStep, REDUCER_HANDLED_TYPES } from './reducer';
export { removeDevicesFromState } from './reducer/devices';
export { normalizeLoadedProject } from './reducer/load';
export { KIT_COMPONENT_SPACING, DUPLICATE_OFFSET } from './reducer/kits';
export { MAX_SPARE_CABLES } from './reducer/cables';
export {
  neighbours,
  syncHooks,
  installProjectNeighbours,
  installProjectSyncHooks,
  hasPermission,
  GOVERNANCE_ACTIONS,
  GOVERNANCE_ACTION_PERMISSIONS,
  COMMISSIONING_ACTIONS,
  LIFECYCLE_STATES,
  LIFECYCLE_LABELS,
  revisionLabel,
  isLifecycleState,
  ensureLifecycle,
  type Actor,
  type AnyAction,
  type Permission,
  type ProjectNeighbours,
  type ProjectSyncHooks,
} from './neighbours';
export { ProjectStoreCore, getCurrentProjectState } from './storeCore';
export type { ProjectOperations } from './storeOperations';
export { ProjectProvider, SnapshotProvider, useSnapshot, useProject, useProjectOptional, type ProjectStoreApi, type ProjectProviderProps } from './store';
export { SnapshotContext } from './snapshotContext';
export * from './portUsage';
export * from './outsideHandles';
