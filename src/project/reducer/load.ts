// Loading a document (LOAD_PROJECT, and the store's initial project): defaults for missing
// fields, catalogue zone ids, rack clean-up, lifecycle, and migration of old network data.

import { getZones } from '../catalogue/stores';
import { ensureLifecycle } from '../neighbours';
import { migrateLegacyNetworkData } from '../network/migrateLegacy';
import { normalizeRackAssignment } from '../rackRules';
import { initialProjectState, type Device, type DeviceTypeFallback, type ProjectState } from '../records';
import { resolveDeviceZoneIds } from '../zones';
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

export function reduceLoad(state: ProjectState, data: unknown): ProjectState {
  return normalizeLoadedProject(data) ?? state;
}
