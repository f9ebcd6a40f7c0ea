// The zones, floors and devices of an imported project. Devices start off the schematic, in a
// grid that keeps them apart until the user places them.
import { makeDeviceRecord } from '../../../project/deviceRecords';
import type { Device } from '../../../project/records';
import type { FloorRecord, ZoneRecord } from '../../../project/zones';
import { randomBase36 } from '../../../utils/randomIds';
import type { ImportZoneRow } from './importSheet';
import type { ImportPlan } from './importPlan';

export const IMPORT_GRID = { columns: 8, originX: 60, originY: 60, stepX: 160, stepY: 100 } as const;

let importCounter = 0;

/** One counter per page: the prefix, "-xls-", the counter, "-" and five random characters. */
export function nextImportId(prefix: 'zone' | 'floor' | 'dev'): string {
  importCounter += 1;
  return `${prefix}-xls-${importCounter}-${randomBase36(5)}`;
}

export function importGridPosition(index: number): { x: number; y: number } {
  const { columns, originX, originY, stepX, stepY } = IMPORT_GRID;
  return { x: originX + (index % columns) * stepX, y: originY + Math.floor(index / columns) * stepY };
}

export interface ImportedProjectParts {
  zones: ZoneRecord[];
  floors: FloorRecord[];
  devices: Device[];
}

export function buildImportedProject(plan: ImportPlan): ImportedProjectParts {
  const zoneIdByRow = new Map<ImportZoneRow, string>();
  const zones: ZoneRecord[] = plan.newZones.map((row) => {
    const zone = { id: nextImportId('zone'), name: row.name, floor: row.floor, code: row.code };
    zoneIdByRow.set(row, zone.id);
    return zone;
  });

  const floorNames: string[] = [];
  for (const zone of zones) {
    const name = (zone.floor ?? '').trim();
    if (name !== '' && !floorNames.includes(name)) floorNames.push(name);
  }
  const floors: FloorRecord[] = floorNames.map((name) => ({ id: nextImportId('floor'), name, code: '' }));

  const devices = plan.deviceInstances.map((instance, index) => {
    // The zone id keeps two zones of one name apart; the name alone would leave them ambiguous.
    const zoneId = instance.zone ? (zoneIdByRow.get(instance.zone) ?? null) : null;
    const device = makeDeviceRecord({
      id: nextImportId('dev'),
      typeId: instance.typeId,
      ...importGridPosition(index),
      label: instance.label,
      zone: instance.zoneName,
      zoneId,
    });
    device.uniqueCode = instance.uniqueCode ?? '';
    device.onSchematic = false;
    return device;
  });
  return { zones, floors, devices };
}
