// What an edit of the floor and zone catalogues means for the rest of the project: which zones
// follow a renamed floor, which devices follow a renamed or deleted zone, and how the typed fields
// of a zone are stored. Devices and cables are never deleted by these edits.

import type { Device } from '../records';
import { devicesOfZoneRow, type ZoneRecord } from '../zones';

/** A typed start number: absent when empty or not a number, else whole and at least 0. */
export function parseCableStartNumber(text: string): number | undefined {
  const trimmed = text.trim();
  if (trimmed === '') return undefined;
  const value = Number(trimmed.replace(',', '.'));
  if (!Number.isFinite(value)) return undefined;
  return Math.max(0, Math.round(value));
}

export interface ZoneDraft {
  name: string;
  floor: string;
  code: string;
  cablePrefix: string;
  cableStartNumber: string;
}

/** The stored fields of a zone editor's draft; an empty name keeps the old one. */
export function zoneCommitPatch(zone: ZoneRecord, draft: ZoneDraft): Partial<ZoneRecord> {
  const prefix = draft.cablePrefix.trim();
  return {
    name: draft.name.trim() || zone.name,
    floor: draft.floor,
    code: draft.code,
    cablePrefix: prefix === '' ? undefined : prefix,
    cableStartNumber: parseCableStartNumber(draft.cableStartNumber),
  };
}

/** Zones that name the floor by its old name, to carry the new one. */
export const zonesOnFloor = (zones: ReadonlyArray<ZoneRecord>, floorName: string): ZoneRecord[] => zones.filter((z) => z.floor === floorName);

/** The devices of one catalogue zone: by id, or by a name that matches only this zone. */
export const devicesOfZone = (devices: ReadonlyArray<Device>, zones: ReadonlyArray<ZoneRecord>, zoneId: string): Device[] => devicesOfZoneRow(devices, zones, zoneId);

export interface ZoneDeletion {
  /** Devices that go back to no zone. */
  cleared: string[];
  /** Devices pinned to the zone, to be unpinned. */
  unpinned: string[];
}

export function zoneDeletion(devices: ReadonlyArray<Device>, zones: ReadonlyArray<ZoneRecord>, zoneId: string): ZoneDeletion {
  return {
    cleared: devicesOfZone(devices, zones, zoneId).map((d) => d.id),
    unpinned: devices.filter((d) => Array.isArray(d.extraZones) && d.extraZones.includes(zoneId)).map((d) => d.id),
  };
}
