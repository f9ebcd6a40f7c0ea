// The bill of materials of every rack: accessories and devices with their unit range, make,
// model and codes, one line each, racks in catalogue order and each rack from its top unit down;
// devices in a drawer or shelf follow the positioned rows of their rack.
import { translate } from '../../../i18n';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { getRackAccessoryType } from '../../../library/accessories/rackAccessoryTypes';
import type { Rack } from '../../../project/catalogue/stores';
import { deviceRackUnits } from '../../../project/rackRules';
import type { Device, RackAccessory } from '../../../project/records';
import { csvText, verbatim, type CsvField } from '../../../utils/csv';

// "Accessorio" and "Dispositivo" are codes a spreadsheet filters on: the same in every language.
const ACCESSORY_KIND = 'Accessorio';
const DEVICE_KIND = 'Dispositivo';

export function rackListHeader(): string[] {
  return [
    'Rack',
    'U',
    translate('Altezza (U)'),
    translate('Tipo'),
    translate('Nome'),
    translate('Marca'),
    translate('Modello'),
    translate('Codice prodotto'),
    translate('Codice univoco'),
    'Watt',
  ];
}

/** "7" for one unit, "10-11" for two, nothing without a position. */
export function unitRangeText(position: number | null | undefined, units: number): string {
  if (typeof position !== 'number' || !Number.isFinite(position)) return '';
  return units > 1 ? `${position}-${position + units - 1}` : String(position);
}

const accessoryName = (accessory: RackAccessory): string => accessory.label || getRackAccessoryType(accessory.typeId)?.name || accessory.typeId;

function containerName(id: string, accessories: ReadonlyArray<RackAccessory>, devices: ReadonlyArray<Device>): string {
  const accessory = accessories.find((a) => a.id === id);
  if (accessory) return accessoryName(accessory);
  const device = devices.find((d) => d.id === id);
  if (device) return device.label || getEffectiveDeviceTypeCached(device).name || device.typeId;
  return id;
}

const text = (value: unknown): string => (typeof value === 'string' ? value : '');
const number = (value: number): CsvField => (value > 0 ? verbatim(String(value)) : '');

interface Row {
  position: number | null;
  fields: CsvField[];
}

export function rackListCsv(racks: ReadonlyArray<Rack>, devices: ReadonlyArray<Device>, accessories: ReadonlyArray<RackAccessory>): string {
  const lines: CsvField[][] = [rackListHeader()];
  for (const rack of racks) {
    const rows: Row[] = [];
    for (const accessory of accessories) {
      if (accessory.rackId !== rack.id) continue;
      const units = Number.isFinite(accessory.ru) ? Math.max(0, accessory.ru) : 0;
      const position = typeof accessory.rackPosition === 'number' ? accessory.rackPosition : null;
      rows.push({
        position,
        fields: [rack.name, verbatim(unitRangeText(position, units)), number(units), ACCESSORY_KIND, accessoryName(accessory), '', '', '', '', ''],
      });
    }
    for (const device of devices) {
      if (device.rackId !== rack.id) continue;
      const type = getEffectiveDeviceTypeCached(device);
      const units = deviceRackUnits(device).ru;
      const contained = !!device.containerId;
      const position = contained || typeof device.rackPosition !== 'number' ? null : device.rackPosition;
      const where = contained ? translate('In {0}', [containerName(device.containerId!, accessories, devices)]) : unitRangeText(position, units);
      rows.push({
        position,
        fields: [
          rack.name,
          contained ? where : verbatim(where),
          number(units),
          DEVICE_KIND,
          text(device.label),
          text(type.manufacturer),
          text(type.model),
          text(type.partNumber),
          text(device.uniqueCode),
          number(Number(type.wattsMax) || 0),
        ],
      });
    }
    // A stable sort keeps unpositioned rows in their order, after the positioned ones.
    rows.sort((a, b) => (a.position ?? Infinity) - (b.position ?? Infinity) || 0);
    for (const row of rows) lines.push(row.fields);
  }
  return csvText(lines);
}
