// The entries of the current library scope that type resolution reads: custom device types,
// overrides of built-in device types and port type overrides. Their persistence and
// synchronisation live in the library sync layer, which fills this registry; resolution only
// needs the present lists and a version that changes whenever any of them does.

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
