// What the left column of the Rack Layout lists: rack-mounted devices waiting for a rack, loose
// devices for drawers and shelves, and racked devices whose type can no longer be resolved.
import { deviceRackUnits, unresolvedZeroRuRackDevices } from '../../project/rackRules';
import type { Device } from '../../project/records';
import { deviceZoneKeys } from '../../project/zones';

export interface RackCandidates {
  unassigned: Device[];
  loose: Device[];
  unresolved: Device[];
}

/** A device whose rack is gone (a rack deletion undone) counts as unassigned; its missing container as none. */
export function rackCandidates(devices: ReadonlyArray<Device>, rackIds: ReadonlySet<string>, containerIds: ReadonlySet<string>): RackCandidates {
  const unresolved = unresolvedZeroRuRackDevices(devices).filter((d) => d.rackId && rackIds.has(d.rackId));
  const unresolvedIds = new Set(unresolved.map((d) => d.id));
  const unassigned: Device[] = [];
  const loose: Device[] = [];
  for (const d of devices) {
    if (unresolvedIds.has(d.id)) continue;
    const inContainer = !!d.containerId && containerIds.has(d.containerId);
    if (inContainer) continue;
    const ru = deviceRackUnits(d).ru;
    const racked = !!d.rackId && rackIds.has(d.rackId);
    if (ru > 0) {
      if (!racked) unassigned.push(d);
    } else loose.push(d);
  }
  return { unassigned, loose, unresolved };
}

/** With a zone chosen, a list splits into the devices of that zone and the others. */
export function splitByZone(devices: ReadonlyArray<Device>, zoneKey: string): { inZone: Device[]; others: Device[] } {
  const inZone: Device[] = [];
  const others: Device[] = [];
  for (const d of devices) (deviceZoneKeys(d).includes(zoneKey) ? inZone : others).push(d);
  return { inZone, others };
}
