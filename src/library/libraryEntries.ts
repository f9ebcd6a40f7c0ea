// The entries of the current library scope that type resolution reads: custom device types,
// overrides of built-in device types and port type overrides. Their persistence and
// synchronisation live in the library sync layer, which fills this registry whenever its lists
// change; resolution only needs the present lists and a version that changes whenever any of
// them does. The writers here go through the sync layer.

import { useSyncExternalStore } from 'react';
import { librarySync, resetLibrarySyncForTests, type LibraryListItem } from './sync/librarySync';
import type { DeviceType, PortType } from './types';

type Listener = () => void;

interface EntryLists {
  customTypes: ReadonlyArray<DeviceType>;
  typeOverrides: ReadonlyMap<string, Partial<DeviceType>>;
  portTypeEntries: ReadonlyArray<Partial<PortType> & { id: string }>;
}

let lists: EntryLists = { customTypes: [], typeOverrides: new Map(), portTypeEntries: [] };
let version = 0;
const listeners = new Set<Listener>();

export const getLibraryVersion = (): number => version;
export const getLibraryEntryLists = (): EntryLists => lists;

export function subscribeLibrary(listener: Listener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

function commit(next: EntryLists): void {
  lists = next;
  version += 1;
  for (const listener of [...listeners]) listener();
}

export function setCustomDeviceTypes(types: ReadonlyArray<DeviceType>): void {
  commit({ ...lists, customTypes: [...types] });
}

export function setDeviceTypeOverrides(overrides: ReadonlyMap<string, Partial<DeviceType>>): void {
  commit({ ...lists, typeOverrides: new Map(overrides) });
}

export function setPortTypeEntries(entries: ReadonlyArray<Partial<PortType> & { id: string }>): void {
  commit({ ...lists, portTypeEntries: [...entries] });
}

/** Tests: back to an empty library, signed out and without a backend. */
export function resetLibraryEntries(): void {
  resetLibrarySyncForTests();
  commit({ customTypes: [], typeOverrides: new Map(), portTypeEntries: [] });
}

// Entry data carries its own id as written; an entry id differing from it wins.
const withId = <T extends { id: string }>(item: LibraryListItem): T =>
  (item.data.id === item.id ? item.data : { ...item.data, id: item.id }) as unknown as T;

// The lists as the sync layer last gave them: a kind whose list object is unchanged is not rebuilt.
const seen: { custom: unknown; overrides: unknown; ports: unknown } = { custom: null, overrides: null, ports: null };

function refreshFromLibrary(): void {
  const custom = librarySync.list('custom_device');
  const overrides = librarySync.list('device_type_override');
  const ports = librarySync.list('port_type_override');
  if (custom === seen.custom && overrides === seen.overrides && ports === seen.ports) return;
  const next: EntryLists = {
    customTypes: custom === seen.custom ? lists.customTypes : custom.map((item) => withId<DeviceType>(item)),
    typeOverrides: overrides === seen.overrides ? lists.typeOverrides : new Map(overrides.map((item: LibraryListItem) => [item.id, item.data as Partial<DeviceType>])),
    portTypeEntries: ports === seen.ports ? lists.portTypeEntries : ports.map((item) => withId<Partial<PortType> & { id: string }>(item)),
  };
  seen.custom = custom;
  seen.overrides = overrides;
  seen.ports = ports;
  commit(next);
}

librarySync.subscribe(refreshFromLibrary);

// ---- library access for types (writes of the current scope; persistence is the sync layer's) ----

export const listCustomTypes = (): ReadonlyArray<DeviceType> => lists.customTypes;
export const getCustomType = (id: string): DeviceType | null => lists.customTypes.find((t) => t.id === id) ?? null;

// ---- subscriptions for views ----

/** The custom types of the scope; the component re-renders when the library changes. */
export function useCustomTypes(): ReadonlyArray<DeviceType> {
  return useSyncExternalStore(subscribeLibrary, listCustomTypes, listCustomTypes);
}

/**
 * Re-renders the component whenever the library changes, for views that resolve types through
 * the plain getters; the returned version changes with every change.
 */
export function useLibraryVersion(): number {
  return useSyncExternalStore(subscribeLibrary, getLibraryVersion, getLibraryVersion);
}

/** Ports are always written without their transient image anchors. */
function withoutAnchors<T extends { ports?: unknown }>(type: T): T {
  if (!Array.isArray(type.ports)) return type;
  return { ...type, ports: type.ports.map((p) => {
    if (!p || typeof p !== 'object' || !('imageAnchor' in p)) return p;
    const { imageAnchor: _anchor, ...rest } = p as Record<string, unknown>;
    return rest;
  }) };
}

/** Writes a whole custom type (no version history: see saveCustomType for editors). */
export function writeCustomType(type: DeviceType): boolean {
  return librarySync.put('custom_device', type.id, withoutAnchors(type));
}

export const getTypeOverride = (id: string): Partial<DeviceType> | null => lists.typeOverrides.get(id) ?? null;

/** The stored override is the old override's fields overlaid by the patch. */
export function saveOverride(id: string, patch: Partial<DeviceType>): boolean {
  return librarySync.put('device_type_override', id, withoutAnchors({ ...(lists.typeOverrides.get(id) ?? {}), ...patch }));
}

export function removeOverride(id: string): void {
  librarySync.remove('device_type_override', id);
}
