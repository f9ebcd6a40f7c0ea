// Loading a document (LOAD_PROJECT, and the store's initial project): defaults for missing
// fields, catalogue zone ids, rack clean-up, lifecycle, and migration of old network data.

import { getZones } from '../catalogue/stores';
import { ensureLifecycle } from '../neighbours';
import { migrateLegacyNetworkData } from '../network/migrateLegacy';
import { normalizeRackAssignment } from '../rackRules';
import { initialProjectState, type Device, type DeviceTypeFallback, type EditorFields, type ProjectState } from '../records';
import { resolveDeviceZoneIds, zoneRows } from '../zones';
import { isObject } from './util';

const LIST_DEFAULTS = [
  'connections',
  'rackAccessories',
  'dinPanelAccessories',
  'captureWindows',
  'kitInstances',
  'deviceTypeFallbacks',
  'issues',
  'attachments',
] as const;

/** Entries that are not records cannot be edited or shown; they are left out. */
const records = <T>(value: unknown): T[] => (Array.isArray(value) ? (value.filter(isObject) as T[]) : []);

export function normalizeLoadedProject(data: unknown): ProjectState | null {
  if (!isObject(data)) return null;
  const fallbacks = records<DeviceTypeFallback>(data.deviceTypeFallbacks).filter((f) => typeof f.id === 'string');
  const fallbackMap = new Map(fallbacks.map((f) => [f.id, f]));
  const devices = resolveDeviceZoneIds(
    records<Device>(data.devices).filter((d) => typeof d.id === 'string' && typeof d.typeId === 'string'),
    getZones(),
  ).map((d) => normalizeRackAssignment(d, fallbackMap));

  const loaded: Record<string, unknown> = { ...data, devices };
  for (const key of LIST_DEFAULTS) loaded[key] = data[key] == null ? [] : records(data[key]);
  loaded.deviceTypeFallbacks = data.deviceTypeFallbacks == null ? [] : fallbacks;
  if (data.codeFormat == null || !Array.isArray(data.codeFormat)) loaded.codeFormat = initialProjectState.codeFormat;
  if (typeof data.tricicloBlockSize !== 'number' || !Number.isFinite(data.tricicloBlockSize)) loaded.tricicloBlockSize = initialProjectState.tricicloBlockSize;
  if (data.cableCodeTemplate === undefined) loaded.cableCodeTemplate = null;
  loaded.lifecycle = ensureLifecycle(data.lifecycle, { devices, connections: loaded.connections });
  loaded.auditEvents = Array.isArray(data.auditEvents) ? data.auditEvents : [];
  loaded.revisions = Array.isArray(data.revisions) ? data.revisions : [];

  const state: Record<string, unknown> = { ...initialProjectState };
  for (const [key, value] of Object.entries(loaded)) if (value !== undefined) state[key] = value;
  if (!isObject(state.titleBlock)) state.titleBlock = initialProjectState.titleBlock;
  for (const key of ['cableNumberingMode', 'localCableTagEnabled'] as const) if (state[key] === null) state[key] = initialProjectState[key];
  return migrateLegacyNetworkData(state as ProjectState);
}

// What the user is doing in the editor, apart from the document. Opening a project starts it
// afresh; a revision brought in from a collaborator must not take it away mid-work.
export const EDITOR_FIELDS = [
  'detachedCables',
  'selection',
  'selectedDeviceIds',
  'editMode',
  'sizeEditMode',
  'portEditMode',
  'clickConnectMode',
  'boundaryPickMode',
  'multiSelectMode',
  'panMode',
  'boundaryPickBranchId',
  'boundaryDraft',
  'drawingEditorTarget',
  'portShapeEditorTypeId',
  'zoneFilter',
  'hiddenCableTypes',
] as const satisfies ReadonlyArray<keyof EditorFields>;

/** The same list when nothing is dropped, so that what draws from it is not redrawn. */
const kept = (list: string[], keep: (value: string) => boolean): string[] => {
  const rest = list.filter(keep);
  return rest.length === list.length ? list : rest;
};

/**
 * The editor state of `previous` laid over a newly loaded document: the zone filter without the
 * zones that are gone, the selection without what was deleted, and a cable's segment pick only
 * while that cable is still selected.
 */
export function carryEditorState(previous: ProjectState, loaded: ProjectState): ProjectState {
  const next: Record<string, unknown> = { ...loaded };
  for (const key of EDITOR_FIELDS) next[key] = previous[key];

  const rows = zoneRows(loaded.devices, getZones());
  const zoneKeys = new Set(rows.flatMap((row) => (row.name ? [row.key, row.name] : [row.key])));
  next.zoneFilter = kept(previous.zoneFilter, (key) => zoneKeys.has(key));

  const deviceIds = new Set(loaded.devices.map((d) => d.id));
  const cableIds = new Set(loaded.connections.map((c) => c.id));
  const selectedDeviceIds = kept(previous.selectedDeviceIds, (id) => deviceIds.has(id));
  next.selectedDeviceIds = selectedDeviceIds;
  const selection = previous.selection;
  if (selection?.kind === 'device' && !deviceIds.has(selection.id)) {
    const last = selectedDeviceIds[selectedDeviceIds.length - 1];
    next.selection = last ? { kind: 'device', id: last } : null;
  } else if (selection?.kind === 'connection' && !cableIds.has(selection.id)) {
    next.selection = null;
    Object.assign(next, { boundaryPickMode: false, boundaryPickBranchId: null, boundaryDraft: null });
  }
  return next as ProjectState;
}

export function reduceLoad(state: ProjectState, data: unknown, keepEditorState = false): ProjectState {
  const loaded = normalizeLoadedProject(data);
  if (!loaded) return state;
  return keepEditorState ? carryEditorState(state, loaded) : loaded;
}
