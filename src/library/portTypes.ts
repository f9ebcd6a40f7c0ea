// The signal (port) type catalogue: the built-in types merged with the scope's overrides and
// custom types, compatibility between types and the signal type of a new cable.

import { translate } from '../i18n';
import { RAW_PORT_TYPES } from './builtinCatalogue';
import { useSyncExternalStore } from 'react';
import { getLibraryEntryLists, subscribeLibrary } from './libraryEntries';
import { librarySync } from './sync/librarySync';
import type { PortType } from './types';

const SHAPE_BORDER = { borderColor: '#0f172a', borderWidth: 0.5 };

function builtinRecord(raw: (typeof RAW_PORT_TYPES)[number]): PortType {
  const { translate: translated, ...fields } = raw;
  const record: PortType = { ...fields, label: translate(fields.label) };
  for (const key of translated) {
    if (key === 'connector' || key === 'shortLabel') record[key] = translate(fields[key]);
  }
  if (fields.shape && fields.shape.kind !== 'composite') {
    record.shape = { ...fields.shape, color: fields.color, ...SHAPE_BORDER };
  }
  return record;
}

/** The 32 built-in records, in catalogue order, with texts in the interface language. */
export const BUILTIN_PORT_TYPES: ReadonlyArray<PortType> = RAW_PORT_TYPES.map(builtinRecord);
const BUILTIN_IDS = new Set(BUILTIN_PORT_TYPES.map((t) => t.id));

export function unknownPortType(id: string): PortType {
  return {
    id,
    label: translate('Segnale sconosciuto ({0})', [id]),
    connector: '?',
    shortLabel: '?',
    color: '#94a3b8',
    maxLengthMeters: null,
    shape: { kind: 'rect', widthMm: 10, heightMm: 10, color: '#94a3b8', ...SHAPE_BORDER },
  };
}

/** A map that answers the unknown type for an id it does not hold. */
export class PortTypeMap extends Map<string, PortType> {
  override get(id: string): PortType {
    return super.get(id) ?? unknownPortType(id);
  }
}

let cachedEntries: unknown = null;
let cachedMap: PortTypeMap | null = null;

export function getPortTypes(): PortTypeMap {
  const entries = getLibraryEntryLists().portTypeEntries;
  if (cachedMap && cachedEntries === entries) return cachedMap;
  const map = new PortTypeMap();
  const byId = new Map(entries.map((entry) => [entry.id, entry]));
  for (const builtin of BUILTIN_PORT_TYPES) {
    const entry = byId.get(builtin.id);
    map.set(builtin.id, entry ? ({ ...builtin, ...entry, id: builtin.id } as PortType) : builtin);
  }
  for (const entry of entries) {
    if (!BUILTIN_IDS.has(entry.id)) map.set(entry.id, { ...entry } as PortType);
  }
  cachedEntries = entries;
  cachedMap = map;
  return map;
}

/** The merged map for views, re-rendered when the library changes. */
export function usePortTypes(): PortTypeMap {
  return useSyncExternalStore(subscribeLibrary, getPortTypes, getPortTypes);
}

export const isCustomSignalType = (id: string): boolean => !BUILTIN_IDS.has(id);

/** Writes an override or custom type; a cleared (undefined) field is stored as null so it overrides. */
export function savePortTypeOverride(id: string, patch: Partial<PortType>): void {
  const entries = getLibraryEntryLists().portTypeEntries;
  const old = entries.find((e) => e.id === id) ?? {};
  const cleaned: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(patch)) cleaned[key] = value === undefined ? null : value;
  librarySync.put('port_type_override', id, { ...old, ...cleaned, id });
}

/** Built-in types cannot be deleted: only a custom type's entry goes away. */
export function removePortTypeOverride(id: string): void {
  if (BUILTIN_IDS.has(id)) return;
  const entries = getLibraryEntryLists().portTypeEntries;
  if (!entries.some((e) => e.id === id)) return;
  librarySync.remove('port_type_override', id);
}

const PAIRS = new Set(['dante|lan', 'lan|dante', 'speaker|speaker-terminal', 'speaker-terminal|speaker']);

export function arePortTypesCompatible(a: string, b: string): boolean {
  if (a === 'any' || b === 'any') return true;
  if (a === b) return true;
  if (PAIRS.has(`${a}|${b}`)) return true;
  const types = getPortTypes();
  const ofA = types.has(a) ? types.get(a).compatibleWith : undefined;
  const ofB = types.has(b) ? types.get(b).compatibleWith : undefined;
  return (Array.isArray(ofA) && ofA.includes(b)) || (Array.isArray(ofB) && ofB.includes(a));
}

/** The signal type of a cable between ports of types a and b. */
export function resultingPortType(a: string, b: string): string {
  if (a === 'any') return b;
  if (b === 'any') return a;
  if (a === 'dante' || b === 'dante') return 'dante';
  if (a === 'speaker' || b === 'speaker') return 'speaker';
  return a;
}

/** Ports of such a type carry network interfaces and switch port records. */
export function isNetworkPortType(type: unknown): boolean {
  if (typeof type !== 'string' || type === '' || type === 'any') return false;
  return type === 'lan' || type === 'dante' || type === 'sfp' || arePortTypesCompatible(type, 'lan');
}
