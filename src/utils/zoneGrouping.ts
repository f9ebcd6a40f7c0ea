// Zones grouped by the floor they are on, in natural order; the rows of zone selects.
import { translate } from '../i18n';
import { naturalCompareIds, sortNatural } from './naturalOrder';

export const NO_ZONE = 'Senza zona';

export interface ZoneRecord {
  id: string;
  name: string;
  /** The name of the floor the zone is on. */
  floor?: string | null;
}
export interface FloorRecord {
  name: string;
}

export interface ZoneGroup {
  label: string | null;
  zones: ZoneRecord[];
}

export function groupZonesByFloor(zones: readonly ZoneRecord[], floors: readonly FloorRecord[]): ZoneGroup[] {
  const sorted = sortNatural(zones, (z) => z.name);
  if (floors.length === 0) return sorted.length > 0 ? [{ label: null, zones: sorted }] : [];
  const floorNames = new Set(floors.map((f) => f.name));
  const groups: ZoneGroup[] = floors.map((f) => ({ label: f.name, zones: sorted.filter((z) => z.floor === f.name) }));
  groups.push({ label: translate('Senza piano'), zones: sorted.filter((z) => !z.floor || !floorNames.has(z.floor)) });
  return groups.filter((g) => g.zones.length > 0);
}

function findZone(key: string, zones: readonly ZoneRecord[]): ZoneRecord | undefined {
  return zones.find((z) => z.id === key) ?? zones.find((z) => z.name === key);
}

/** The position of a zone's floor in the catalogue; zones off the catalogue come after. */
function floorRank(zone: ZoneRecord | undefined, floors: readonly FloorRecord[]): number {
  const index = zone?.floor ? floors.findIndex((f) => f.name === zone.floor) : -1;
  return index < 0 ? floors.length : index;
}

const isLast = (key: string) => key === '' || key === NO_ZONE;

export function sortZoneKeys(keys: readonly string[], zones: readonly ZoneRecord[], floors: readonly FloorRecord[]): string[] {
  const info = (key: string) => {
    const zone = findZone(key, zones);
    return { last: isLast(key) ? 1 : 0, rank: isLast(key) ? 0 : floorRank(zone, floors), label: zone?.name ?? key };
  };
  return [...keys].sort((a, b) => {
    const x = info(a);
    const y = info(b);
    return x.last - y.last || x.rank - y.rank || naturalCompareIds(x.label, y.label, a, b);
  });
}

export interface ItemGroup<T> {
  key: string;
  zoneKey: string;
  label: string;
  items: T[];
}

export interface GroupByZoneOptions<T> {
  zonesCatalog: readonly ZoneRecord[];
  floorsCatalog: readonly FloorRecord[];
  labelOf: (item: T) => unknown;
  keyOf?: (item: T) => unknown;
  zoneKeyOf: (item: T) => string | null | undefined;
}

export function groupByZone<T>(items: readonly T[], options: GroupByZoneOptions<T>): ItemGroup<T>[];
export function groupByZone<T>(
  items: readonly T[],
  zones: readonly ZoneRecord[],
  floors: readonly FloorRecord[],
  labelOf: (item: T) => unknown,
  keyOf: (item: T) => unknown,
  zoneKeyOf: (item: T) => string | null | undefined,
): ItemGroup<T>[];
export function groupByZone<T>(
  items: readonly T[],
  zonesOrOptions: readonly ZoneRecord[] | GroupByZoneOptions<T>,
  floorsArg: readonly FloorRecord[] = [],
  labelArg?: (item: T) => unknown,
  keyArg?: (item: T) => unknown,
  zoneKeyArg?: (item: T) => string | null | undefined,
): ItemGroup<T>[] {
  const options: GroupByZoneOptions<T> = Array.isArray(zonesOrOptions)
    ? { zonesCatalog: zonesOrOptions, floorsCatalog: floorsArg, labelOf: labelArg!, keyOf: keyArg, zoneKeyOf: zoneKeyArg! }
    : (zonesOrOptions as GroupByZoneOptions<T>);
  return groupItemsByZone(items, options);
}

function groupItemsByZone<T>(items: readonly T[], { zonesCatalog: zones, floorsCatalog: floors, labelOf, keyOf = (item) => (item as { id?: unknown }).id ?? item, zoneKeyOf }: GroupByZoneOptions<T>): ItemGroup<T>[] {
  const byZone = new Map<string, T[]>();
  for (const item of items) {
    const zoneKey = zoneKeyOf(item) || NO_ZONE;
    byZone.set(zoneKey, [...(byZone.get(zoneKey) ?? []), item]);
  }
  const floorNames = new Set(floors.map((f) => f.name));
  return sortZoneKeys([...byZone.keys()], zones, floors).map((zoneKey) => {
    const zone = findZone(zoneKey, zones);
    const zoneLabel = zone?.name ?? zoneKey;
    const label = zone?.floor && floorNames.has(zone.floor) ? `${zone.floor} · ${zoneLabel}` : zoneLabel;
    return { key: zoneKey, zoneKey, label, items: sortNatural(byZone.get(zoneKey)!, labelOf, keyOf) };
  });
}
