// Zones grouped by the floor they are on, in natural order; the rows of zone selects.
// The no-zone key, the zone and floor records and the display label are the project model's own.
import { translate } from '../i18n';
import { floorRank, NO_ZONE, resolveZoneRef, type FloorRecord, type ZoneRecord } from '../project/zones';
import { naturalCompareIds, sortNatural } from './naturalOrder';

export { NO_ZONE, type FloorRecord, type ZoneRecord };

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

/** A key's zone as lists show it: the catalogue zone's display label, else the key itself. */
const zoneLabelOf = (zone: ZoneRecord | undefined, key: string, zones: readonly ZoneRecord[]) => (zone ? resolveZoneRef(zone.id, zones).label : key);

const isLast = (key: string) => key === '' || key === NO_ZONE;

export function sortZoneKeys(keys: readonly string[], zones: readonly ZoneRecord[], floors: readonly FloorRecord[]): string[] {
  const info = (key: string) => {
    const zone = findZone(key, zones);
    return { last: isLast(key) ? 1 : 0, rank: isLast(key) ? 0 : floorRank(zone?.floor, floors), label: zoneLabelOf(zone, key, zones) };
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
    const zoneLabel = zoneLabelOf(zone, zoneKey, zones);
    const label = zone?.floor && floorNames.has(zone.floor) ? `${zone.floor} · ${zoneLabel}` : zoneLabel;
    return { key: zoneKey, zoneKey, label, items: sortNatural(byZone.get(zoneKey)!, labelOf, keyOf) };
  });
}
