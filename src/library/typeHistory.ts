// The version history of library types: a snapshot recorded whenever a type really changed,
// debounced per type while it is being edited, so that a bad edit can be undone weeks later.
import { useSyncExternalStore } from 'react';
import { translate } from '../i18n';
import { canonicalJson } from '../storage/canonicalJson';
import { getDeviceType } from './deviceTypes';
import { getCustomType, getTypeOverride, removeOverride, saveOverride, writeCustomType } from './libraryEntries';
import { libraryTransport, librarySync } from './sync/librarySync';
import { typeSnapshot, type TypeSnapshot } from './typeSnapshots';
import type { DeviceType } from './types';

export const HISTORY_KIND = 'device_type_history';
export const HISTORY_DEBOUNCE_MS = 1500;

export interface TypeHistoryEntry {
  id: string;
  deviceTypeId: string;
  version: number;
  createdAt: string;
  createdBy: string | null;
  snapshot: TypeSnapshot;
}

let entryCounter = 0;
const newEntryId = (): string => `devtypehist-${++entryCounter}-${Math.random().toString(36).slice(2, 7).padEnd(5, '0')}`;

const isHistoryEntry = (value: unknown): value is TypeHistoryEntry => {
  const entry = value as Partial<TypeHistoryEntry> | null;
  return !!entry && typeof entry.deviceTypeId === 'string' && typeof entry.version === 'number' && typeof entry.snapshot === 'object' && entry.snapshot !== null;
};

let historyCache: { source: unknown; byType: Map<string, TypeHistoryEntry[]> } | null = null;

function historiesByType(): Map<string, TypeHistoryEntry[]> {
  const source = librarySync.list(HISTORY_KIND);
  if (historyCache?.source === source) return historyCache.byType;
  const byType = new Map<string, TypeHistoryEntry[]>();
  for (const item of source) {
    if (!isHistoryEntry(item.data)) continue;
    const list = byType.get(item.data.deviceTypeId) ?? [];
    list.push(item.data);
    byType.set(item.data.deviceTypeId, list);
  }
  for (const list of byType.values()) list.sort((a, b) => a.version - b.version);
  historyCache = { source, byType };
  return byType;
}

const EMPTY: ReadonlyArray<TypeHistoryEntry> = Object.freeze([]);

/** The history of one type, oldest version first; the same array while it does not change. */
export const getTypeHistory = (typeId: string): ReadonlyArray<TypeHistoryEntry> => historiesByType().get(typeId) ?? EMPTY;

export function useTypeHistory(typeId: string): ReadonlyArray<TypeHistoryEntry> {
  const read = () => getTypeHistory(typeId);
  return useSyncExternalStore(librarySync.subscribe, read, read);
}

async function signedInUserId(): Promise<string | null> {
  try {
    return (await libraryTransport()?.currentUserId()) ?? null;
  } catch {
    return null;
  }
}

/** Records the type as it is now, unless its latest version already holds exactly this. */
export function recordTypeVersion(type: DeviceType): TypeHistoryEntry | null {
  const snapshot = typeSnapshot(type);
  const history = getTypeHistory(type.id);
  const latest = history[history.length - 1];
  // Snapshots come back from the cloud with their members reordered: compared canonically.
  if (latest && canonicalJson(latest.snapshot) === canonicalJson(snapshot)) return null;
  const entry: TypeHistoryEntry = {
    id: newEntryId(),
    deviceTypeId: type.id,
    version: latest ? Math.max(...history.map((e) => e.version)) + 1 : 1,
    createdAt: new Date().toISOString(),
    createdBy: null,
    snapshot,
  };
  librarySync.put(HISTORY_KIND, entry.id, entry);
  void signedInUserId().then((userId) => {
    if (!userId || !librarySync.get(HISTORY_KIND, entry.id)) return;
    librarySync.put(HISTORY_KIND, entry.id, { ...librarySync.get(HISTORY_KIND, entry.id), createdBy: userId });
  });
  return entry;
}

const timers = new Map<string, ReturnType<typeof setTimeout>>();

function scheduleVersion(typeId: string): void {
  const pending = timers.get(typeId);
  if (pending !== undefined) clearTimeout(pending);
  timers.set(
    typeId,
    setTimeout(() => {
      timers.delete(typeId);
      recordTypeVersion(getDeviceType(typeId));
    }, HISTORY_DEBOUNCE_MS),
  );
}

/** Records a pending version now (an editor closing); nothing when none is pending. */
export function flushTypeHistory(typeId: string): void {
  const pending = timers.get(typeId);
  if (pending === undefined) return;
  clearTimeout(pending);
  timers.delete(typeId);
  recordTypeVersion(getDeviceType(typeId));
}

export function saveCustomType(type: DeviceType): void {
  const existing = getCustomType(type.id);
  if (existing && getTypeHistory(type.id).length === 0) recordTypeVersion(existing);
  writeCustomType(type);
  if (existing) scheduleVersion(type.id);
  else recordTypeVersion(getDeviceType(type.id));
}

export function saveTypeOverride(typeId: string, patch: Partial<DeviceType>): void {
  if (getTypeHistory(typeId).length === 0) recordTypeVersion(getDeviceType(typeId));
  saveOverride(typeId, patch);
  scheduleVersion(typeId);
}

export function resetTypeOverride(typeId: string): void {
  flushTypeHistory(typeId);
  removeOverride(typeId);
  recordTypeVersion(getDeviceType(typeId));
}

export function restoreTypeVersion(typeId: string, isCustom: boolean, snapshot: Record<string, unknown>): void {
  flushTypeHistory(typeId);
  const { id: _id, ...fields } = snapshot;
  if (isCustom) {
    writeCustomType({ ...fields, id: typeId } as unknown as DeviceType);
  } else {
    if (getTypeOverride(typeId)) removeOverride(typeId);
    saveOverride(typeId, fields as Partial<DeviceType>);
  }
  recordTypeVersion(getDeviceType(typeId));
}

export const IMPORT_SCOPE_REQUIRED = 'recordImportedTypes: an explicit destination library scope is required';

/** Writes new types into a scope, each with its first version; fails rather than pretend success. */
export async function recordImportedTypes(types: ReadonlyArray<DeviceType>, scope: string): Promise<number> {
  if (typeof scope !== 'string' || scope === '') throw new Error(IMPORT_SCOPE_REQUIRED);
  const fresh = types.filter((type) => !librarySync.hasIn(scope, 'custom_device', type.id));
  if (fresh.length === 0) return 0;
  const createdBy = await signedInUserId();
  const createdAt = new Date().toISOString();
  const items = fresh.flatMap((type) => {
    const history: TypeHistoryEntry = { id: newEntryId(), deviceTypeId: type.id, version: 1, createdAt, createdBy, snapshot: typeSnapshot(type) };
    return [
      { kind: 'custom_device', id: type.id, data: type },
      { kind: HISTORY_KIND, id: history.id, data: history },
    ];
  });
  const written = librarySync.putManyIn(scope, items);
  // The library cache stores behind the page: the import counts only once the types are kept.
  const kept = await librarySync.whenPersisted();
  if (written < items.length || !kept) {
    throw new Error(translate('Impossibile salvare i nuovi tipi dispositivo nella libreria: importazione annullata.'));
  }
  return fresh.length;
}
