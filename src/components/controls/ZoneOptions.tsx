// The option lists of zone selects, grouped per floor like every other zone list.
import { groupByZone, groupZonesByFloor, NO_ZONE, type FloorRecord, type ZoneRecord } from '../../utils/zoneGrouping';

export function ZoneOptions({ zones, floors }: { zones: readonly ZoneRecord[]; floors: readonly FloorRecord[] }) {
  return (
    <>
      {groupZonesByFloor(zones, floors).map((group) => {
        const options = group.zones.map((z) => (
          <option key={z.id} value={z.id}>
            {z.name}
          </option>
        ));
        return group.label === null ? options : <optgroup key={group.label} label={group.label}>{options}</optgroup>;
      })}
    </>
  );
}

export function ZoneGroupedOptions<T>(props: {
  items: readonly T[];
  zones: readonly ZoneRecord[];
  floors: readonly FloorRecord[];
  labelOf: (item: T) => string;
  valueOf: (item: T) => string;
  zoneKeyOf: (item: T) => string | null | undefined;
}) {
  const groups = groupByZone(props.items, props.zones, props.floors, props.labelOf, props.valueOf, props.zoneKeyOf);
  return (
    <>
      {groups.map((group) => (
        <optgroup key={group.key} label={group.label}>
          {group.items.map((item) => (
            <option key={props.valueOf(item)} value={props.valueOf(item)}>
              {props.labelOf(item)}
            </option>
          ))}
        </optgroup>
      ))}
    </>
  );
}

export interface ZoneRow {
  key: string;
  label: string;
  floor?: string | null;
}

/** Catalogue and free-text zone rows per floor, then the no-zone row when any device has none. */
export function ZoneRowOptions({ rows, floors = [], includeNoZone }: { rows: readonly ZoneRow[]; floors?: readonly FloorRecord[]; includeNoZone?: boolean }) {
  const zoneRows = rows.filter((r) => r.key !== NO_ZONE);
  const noZone = rows.find((r) => r.key === NO_ZONE) ?? { key: NO_ZONE, label: NO_ZONE };
  const showNoZone = includeNoZone ?? rows.some((r) => r.key === NO_ZONE);
  const asZones = zoneRows.map((r) => ({ id: r.key, name: r.label, floor: r.floor }));
  return (
    <>
      <ZoneOptions zones={asZones} floors={floors} />
      {showNoZone && <option value={noZone.key}>{noZone.label}</option>}
    </>
  );
}
