// What the zones panel does to the project: members and borrowed devices of a row, a device
// dropped on a row, a renamed or deleted zone, and pinning devices into the zones on screen.
import { translate, translatePlural } from '../../../i18n';
import type { Connection, Device } from '../../../project/records';
import { devicesByZoneRow, deviceZoneKey, isPinnedToZone, resolveZoneRef, type ZoneRecord } from '../../../project/zones';
import { naturalCompare } from '../../../utils/naturalOrder';

export interface RowMember {
  device: Device;
  ambiguous: boolean;
}

export interface RowContents {
  members: RowMember[];
  /** Devices pinned into this row whose home zone is another. */
  borrowed: Device[];
}

export function rowContents(devices: ReadonlyArray<Device>, zones: ReadonlyArray<ZoneRecord>): Map<string, RowContents> {
  const { rows, byRowKey } = devicesByZoneRow(devices, zones);
  const out = new Map<string, RowContents>();
  for (const row of rows) {
    const members = [...(byRowKey.get(row.key) ?? [])].sort((a, b) => naturalCompare(a.device.label, b.device.label));
    const memberIds = new Set(members.map((m) => m.device.id));
    const borrowed = devices.filter((d) => !memberIds.has(d.id) && isPinnedToZone(d, row.key));
    out.set(row.key, { members, borrowed });
  }
  return out;
}

interface ZoneEditor {
  setDeviceZone(id: string, zone: string, zoneId?: string | null): void;
  unpinDeviceFromZone(id: string, zone: string): void;
  pinDeviceToZone(id: string, zone: string): void;
}

/** A device dropped on a row takes that row's zone, unless it is already its home zone. */
export function dropDeviceOnRow(device: Device | undefined, rowKey: string, zones: ReadonlyArray<ZoneRecord>, project: ZoneEditor): boolean {
  if (!device || deviceZoneKey(device) === rowKey) return false;
  const zone = resolveZoneRef(rowKey, zones);
  project.setDeviceZone(device.id, zone.name, zone.id);
  return true;
}

/** After a rename, every unambiguous member carries the zone's new name. */
export function renameMembers(members: ReadonlyArray<RowMember>, zone: { id: string; name: string }, project: ZoneEditor): void {
  for (const m of members) if (!m.ambiguous) project.setDeviceZone(m.device.id, zone.name, zone.id);
}

/** Deleting a zone: members go back to no zone, borrowed devices are unpinned from it. */
export function releaseZoneDevices(contents: RowContents | undefined, zoneId: string, project: ZoneEditor): void {
  if (!contents) return;
  for (const m of contents.members) if (!m.ambiguous) project.setDeviceZone(m.device.id, '', null);
  for (const d of contents.borrowed) project.unpinDeviceFromZone(d.id, zoneId);
}

/** The pin button of a member row while other zones are shown: add it to them, or take it out. */
export function pinState(device: Device, filter: ReadonlyArray<string>): 'pin' | 'unpin' {
  return filter.some((key) => isPinnedToZone(device, key)) ? 'unpin' : 'pin';
}

export function togglePins(device: Device, filter: ReadonlyArray<string>, project: ZoneEditor): void {
  if (pinState(device, filter) === 'unpin') {
    for (const key of filter) if (isPinnedToZone(device, key)) project.unpinDeviceFromZone(device.id, key);
  } else {
    for (const key of filter) project.pinDeviceToZone(device.id, key);
  }
}

/** The question before deleting one device from a zone row. */
export function deleteDeviceQuestion(device: Device, connections: ReadonlyArray<Connection>): string {
  const count = connections.filter((c) => c.fromDeviceId === device.id || c.toDeviceId === device.id).length;
  const tail = count === 0 ? '' : ` ${translatePlural(count, 'Verrà rimosso anche il suo collegamento.', 'Verranno rimossi anche i suoi {n} collegamenti.')}`;
  return translate('Eliminare "{0}" dal progetto?{1}', [device.label, tail]);
}
