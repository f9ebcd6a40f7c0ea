// The racks a technician steps through one at a time: those of the working zone when the rack
// shown is one of them, else every rack; grouped by zone in floor order.
import type { Rack } from '../../project/catalogue/stores';
import type { FloorRecord, ZoneRecord, ZoneRow } from '../../project/zones';
import { groupByZone } from '../../utils/zoneGrouping';
import { racksOfZone } from './fieldContext';

export function rackSequence(
  rackId: string,
  racks: ReadonlyArray<Rack>,
  workingZone: Pick<ZoneRow, 'key' | 'name'> | null,
  zones: ReadonlyArray<ZoneRecord>,
  floors: ReadonlyArray<FloorRecord>,
): Rack[] {
  const ofZone = workingZone ? racksOfZone(racks, workingZone) : [];
  const pool = ofZone.some((r) => r.id === rackId) ? ofZone : racks;
  return groupByZone(pool, { zonesCatalog: zones, floorsCatalog: floors, labelOf: (r) => r.name, zoneKeyOf: (r) => r.zone }).flatMap((g) => g.items);
}
