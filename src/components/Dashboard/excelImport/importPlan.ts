// Planning an import against the device library: which zones to create, which product codes match
// a known device type, and which become new types.
import { DEVICE_LIBRARY, getLiveDeviceType } from '../../../library/deviceTypes';
import { getTypeOverride, listCustomTypes } from '../../../library/libraryEntries';
import type { DeviceType } from '../../../library/types';
import { guessNewDeviceType } from './newDeviceTypes';
import { zoneKey, type ImportSheet, type ImportZoneRow } from './importSheet';
import type { PriceList } from './partnerOffer';

/** One entry of an organization's library with a part number. */
export interface CatalogEntry {
  entry_kind: string;
  entry_id: string;
  partNumber: string;
  name: string;
}

export interface CodeIndexEntry {
  typeId: string;
  name: string;
}

/** Lower-case part number to the organization's type. */
export type CodeIndex = ReadonlyMap<string, CodeIndexEntry>;

export type MatchSource = 'organization' | 'library';

export interface PlannedDevice {
  typeId: string;
  label: string;
  zoneName: string;
  /** The item's zone row: the device goes into the zone made from it. */
  zone: ImportZoneRow | null;
  uniqueCode: string;
  isNewType: boolean;
  matchedBy?: MatchSource;
}

export interface ImportPlan {
  newZones: ImportZoneRow[];
  newDeviceTypes: DeviceType[];
  deviceInstances: PlannedDevice[];
}

const OVERRIDE_KIND = 'device_type_override';

export function buildCodeIndex(entries: ReadonlyArray<CatalogEntry>): Map<string, CodeIndexEntry> {
  const index = new Map<string, CodeIndexEntry>();
  const kindOf = new Map<string, string>();
  for (const entry of entries) {
    const key = typeof entry.partNumber === 'string' ? entry.partNumber.trim().toLowerCase() : '';
    if (key === '' || !entry.entry_id) continue;
    // The organization's own change of a built-in type wins over a custom type of the same code.
    const replaces = index.has(key) && entry.entry_kind === OVERRIDE_KIND && kindOf.get(key) !== OVERRIDE_KIND;
    if (index.has(key) && !replaces) continue;
    index.set(key, { typeId: entry.entry_id, name: typeof entry.name === 'string' ? entry.name.trim() : '' });
    kindOf.set(key, entry.entry_kind);
  }
  return index;
}

export interface TypeMatch {
  type: Pick<DeviceType, 'id' | 'name'> & Partial<DeviceType>;
  source: MatchSource;
}

export type TypeResolver = (productCode: string) => TypeMatch | null;

/** The library's types by lower-case part number: built-in types first, then the scope's own. */
function libraryPartNumbers(): Map<string, DeviceType> {
  const byCode = new Map<string, DeviceType>();
  for (const type of [...DEVICE_LIBRARY, ...listCustomTypes()]) {
    const override = getTypeOverride(type.id);
    const partNumber = (override?.partNumber ?? type.partNumber ?? '').trim().toLowerCase();
    if (partNumber === '' || byCode.has(partNumber)) continue;
    byCode.set(partNumber, override ? ({ ...type, ...override, id: type.id } as DeviceType) : type);
  }
  return byCode;
}

/**
 * With an organization's code index, codes match only through it; without one, through the part
 * numbers of the library in use.
 */
export function buildTypeResolver(codeIndex?: CodeIndex | null): TypeResolver {
  if (codeIndex) {
    return (code) => {
      const entry = code === '' ? undefined : codeIndex.get(code.toLowerCase());
      if (!entry) return null;
      const live = getLiveDeviceType(entry.typeId);
      const type = live
        ? { ...live, name: entry.name || live.name, partNumber: code }
        : { id: entry.typeId, name: entry.name || code, partNumber: code };
      return { type, source: 'organization' };
    };
  }
  const byCode = libraryPartNumbers();
  return (code) => {
    const type = code === '' ? undefined : byCode.get(code.toLowerCase());
    return type ? { type, source: 'library' } : null;
  };
}

export interface PlanOptions {
  codeIndex?: CodeIndex | null;
}

export function planExcelImport(
  sheet: ImportSheet,
  priceList: PriceList | null,
  existingZones: ReadonlyArray<{ name: string; floor?: string | null }> = [],
  { codeIndex }: PlanOptions = {},
): ImportPlan {
  // Every row of the sheet is a zone of its own unless the project already has that zone; two areas
  // of an offer with one name on one deck stay two zones, each with its room code and its devices.
  const known = new Set(existingZones.map((zone) => zoneKey(zone.name, zone.floor)));
  const newZones = sheet.zones.filter((zone) => !known.has(zoneKey(zone.name, zone.floor)));

  const resolve = buildTypeResolver(codeIndex);
  const newTypes = new Map<string, DeviceType>();
  const deviceInstances = sheet.items.map((item): PlannedDevice => {
    const place = { zoneName: item.zoneName, zone: item.zone, uniqueCode: item.uniqueCode };
    const match = resolve(item.productCode);
    if (match) return { typeId: match.type.id, label: match.type.name, ...place, isNewType: false, matchedBy: match.source };
    const code = item.productCode.toLowerCase();
    let type = newTypes.get(code);
    if (!type) {
      type = guessNewDeviceType(item.productCode, priceList?.get(code));
      newTypes.set(code, type);
    }
    return { typeId: type.id, label: type.name, ...place, isNewType: true };
  });
  return { newZones, newDeviceTypes: [...newTypes.values()], deviceInstances };
}
