// The entries of the current library scope that type resolution reads: custom device types,
// overrides of built-in device types and port type overrides. Their persistence and
// synchronisation live in the library sync layer, which fills this registry; resolution only
// needs the present lists and a version that changes whenever any of them does.

import { useSyncExternalStore } from 'react';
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

/** Back to an empty scope (tests and scope switches). */
export function resetLibraryEntries(): void {
  commit({ customTypes: [], typeOverrides: new Map(), portTypeEntries: [] });
}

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

export function saveCustomType(type: DeviceType): void {
  const clean = withoutAnchors(type);
  const rest = lists.customTypes.filter((t) => t.id !== type.id);
  commit({ ...lists, customTypes: [...rest, clean] });
}

export const getTypeOverride = (id: string): Partial<DeviceType> | null => lists.typeOverrides.get(id) ?? null;

/** The stored override is the old override's fields overlaid by the patch. */
export function saveOverride(id: string, patch: Partial<DeviceType>): void {
  const next = new Map(lists.typeOverrides);
  next.set(id, withoutAnchors({ ...(lists.typeOverrides.get(id) ?? {}), ...patch }));
  commit({ ...lists, typeOverrides: next });
}

export function removeOverride(id: string): void {
  if (!lists.typeOverrides.has(id)) return;
  const next = new Map(lists.typeOverrides);
  next.delete(id);
  commit({ ...lists, typeOverrides: next });
}
