// What the "Dispositivi" column lists: the devices still to place, grouped by zone, or the devices
// of one zone with whether each is placed. A device on a plan that no longer exists counts as not
// placed, so it can be placed again.

import type { Device } from '../../../project/records';
import { deviceZoneKeys, type FloorRecord, type ZoneRecord } from '../../../project/zones';
import { sortNatural } from '../../../utils/naturalOrder';
import { groupByZone, type ItemGroup } from '../../../utils/zoneGrouping';

const finite = (n: unknown): n is number => typeof n === 'number' && Number.isFinite(n);

/** Placed on one of the existing drawings, with a position. */
export function isPlacedOnPlan(device: Pick<Device, 'layoutDrawingId' | 'layoutX' | 'layoutY'>, drawingIds: ReadonlySet<string>): boolean {
  return !!device.layoutDrawingId && drawingIds.has(device.layoutDrawingId) && finite(device.layoutX) && finite(device.layoutY);
}

export function unplacedByZone(devices: ReadonlyArray<Device>, drawingIds: ReadonlySet<string>, zones: readonly ZoneRecord[], floors: readonly FloorRecord[]): ItemGroup<Device>[] {
  const unplaced = devices.filter((d) => !isPlacedOnPlan(d, drawingIds));
  return groupByZone(unplaced, { zonesCatalog: zones, floorsCatalog: floors, labelOf: (d) => d.label, zoneKeyOf: (d) => d.zoneId || d.zone });
}

export interface ZoneListing {
  devices: Array<{ device: Device; placed: boolean }>;
  placedCount: number;
  /** Devices of other zones still to place. */
  unplacedElsewhere: Device[];
}

/** The devices of a zone (main or extra), in natural order of their labels, then the others still to place. */
export function zoneListing(devices: ReadonlyArray<Device>, zoneKey: string, drawingIds: ReadonlySet<string>): ZoneListing {
  const inZone = (d: Device) => deviceZoneKeys(d).includes(zoneKey);
  const rows = sortNatural(devices.filter(inZone), (d) => d.label).map((device) => ({ device, placed: isPlacedOnPlan(device, drawingIds) }));
  const unplacedElsewhere = sortNatural(
    devices.filter((d) => !inZone(d) && !isPlacedOnPlan(d, drawingIds)),
    (d) => d.label,
  );
  return { devices: rows, placedCount: rows.filter((r) => r.placed).length, unplacedElsewhere };
}
