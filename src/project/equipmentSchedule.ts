// The Equipment Schedule: what is installed, one row per device, except that the members of a kit
// that lists them are counted once per kit product type. The same rows feed the screen, the print
// and the floor-plan equipment tables, so the columns live here too.

import { sourceText, translate } from '../i18n';
import type { DeviceType } from '../library/types';
import { naturalCompare } from '../utils/naturalOrder';
import { kitIntegrityIssues, missingKitRoles } from './kits';
import { deviceHeatLoad } from './power';
import type { Device, KitInstance } from './records';
import type { FloorRecord, ZoneRecord } from './zones';

export type EquipmentRowStatus = 'ok' | 'incomplete' | 'corrupt';

interface RowBase {
  id: string;
  label: string;
  description: string;
  category: string;
  manufacturer: string;
  partNumber: string;
  zone: string;
  rackName: string;
  quantity: number;
  status: EquipmentRowStatus;
  heatWatts: number | null;
  btuPerHour: number | null;
  heatWattsLabel: string;
  btuPerHourLabel: string;
}

export interface DeviceEquipmentRow extends RowBase {
  kind: 'device';
}

export interface KitEquipmentRow extends RowBase {
  kind: 'kit';
  productTypeId: string | null;
  kitInstanceIds: string[];
  completeCount: number;
  incompleteCount: number;
  roleSummary: Array<{ role: string; expected: number; present: number }>;
  firstDeviceId: string | null;
}

export type EquipmentScheduleRow = DeviceEquipmentRow | KitEquipmentRow;

export type EquipmentColumnKey = 'label' | 'description' | 'category' | 'manufacturer' | 'partNumber' | 'quantity' | 'zone' | 'rackName' | 'heatWattsLabel' | 'btuPerHourLabel' | 'id';

export interface DeviceTableColumn {
  key: EquipmentColumnKey;
  /** The Italian source text; shown through `translate`. */
  label: string;
  width: number;
  defaultVisible: boolean;
}

export const deviceTableColumns: ReadonlyArray<DeviceTableColumn> = Object.freeze([
  { key: 'label', label: sourceText('Dispositivo'), width: 220, defaultVisible: true },
  { key: 'description', label: sourceText('Descrizione'), width: 220, defaultVisible: true },
  { key: 'category', label: sourceText('Categoria'), width: 140, defaultVisible: true },
  { key: 'manufacturer', label: sourceText('Produttore'), width: 140, defaultVisible: true },
  { key: 'partNumber', label: sourceText('Codice prodotto'), width: 150, defaultVisible: true },
  { key: 'quantity', label: sourceText('Quantità'), width: 90, defaultVisible: true },
  { key: 'zone', label: sourceText('Zona'), width: 130, defaultVisible: true },
  { key: 'rackName', label: sourceText('Rack'), width: 140, defaultVisible: true },
  { key: 'heatWattsLabel', label: sourceText('Potenza (W)'), width: 110, defaultVisible: false },
  { key: 'btuPerHourLabel', label: 'BTU/h', width: 110, defaultVisible: false },
  { key: 'id', label: sourceText('ID'), width: 160, defaultVisible: false },
] as DeviceTableColumn[]);

export const DEFAULT_VISIBLE_COLUMNS: ReadonlySet<EquipmentColumnKey> = new Set(deviceTableColumns.filter((c) => c.defaultVisible).map((c) => c.key));

export interface EquipmentScheduleInputs {
  devices: ReadonlyArray<Device>;
  kitInstances: ReadonlyArray<KitInstance>;
  racks: ReadonlyArray<{ id: string; name?: unknown }>;
  zonesCatalog: ReadonlyArray<ZoneRecord>;
  floorsCatalog: ReadonlyArray<FloorRecord>;
  getEffectiveDeviceType: (device: Device) => DeviceType;
  getDeviceType: (typeId: string) => DeviceType;
  zoneLabelWithFloorCode: (device: Device, zones: ReadonlyArray<ZoneRecord>, floors: ReadonlyArray<FloorRecord>) => string;
}

const NO_PRODUCT_TYPE = '__no-product-type__:';
const text = (value: unknown): string => (typeof value === 'string' ? value : value === null || value === undefined ? '' : String(value));
const isKit = (kit: unknown): kit is KitInstance => !!kit && typeof kit === 'object';
const componentsOf = (kit: KitInstance) => (Array.isArray(kit.components) ? kit.components.filter((c) => !!c && typeof c === 'object') : []);
const productKey = (kit: KitInstance): string => (typeof kit.productTypeId === 'string' && kit.productTypeId !== '' ? kit.productTypeId : `${NO_PRODUCT_TYPE}${text(kit.id)}`);

const typeFields = (type: DeviceType | null) => ({
  description: text(type?.description),
  category: text(type?.category),
  manufacturer: text(type?.manufacturer),
  partNumber: text(type?.partNumber),
});

export function buildEquipmentScheduleRows(inputs: EquipmentScheduleInputs): EquipmentScheduleRow[] {
  const devices = (Array.isArray(inputs.devices) ? inputs.devices : []).filter((d) => !!d && typeof d === 'object');
  const kits = (Array.isArray(inputs.kitInstances) ? inputs.kitInstances : []).filter(isKit);
  const rackNames = new Map(inputs.racks.map((r) => [r.id, text(r.name)]));
  const kitsById = new Map<string, KitInstance>();
  for (const kit of kits) if (typeof kit.id === 'string' && !kitsById.has(kit.id)) kitsById.set(kit.id, kit);

  const rows: EquipmentScheduleRow[] = [];
  for (const device of devices) {
    let status: EquipmentRowStatus = 'ok';
    if (typeof device.kitInstanceId === 'string') {
      const kit = kitsById.get(device.kitInstanceId);
      if (kit && componentsOf(kit).some((c) => c.deviceId === device.id)) continue;
      status = 'corrupt';
    }
    const heat = deviceHeatLoad(device);
    rows.push({
      kind: 'device',
      id: device.id,
      label: text(device.label),
      ...typeFields(inputs.getEffectiveDeviceType(device)),
      zone: inputs.zoneLabelWithFloorCode(device, inputs.zonesCatalog, inputs.floorsCatalog),
      rackName: device.rackId ? (rackNames.get(device.rackId) ?? '') : '',
      quantity: 1,
      status,
      heatWatts: heat.heatWatts,
      btuPerHour: heat.btuPerHour,
      heatWattsLabel: heat.heatWatts === null ? '' : `${heat.heatWatts} W`,
      btuPerHourLabel: heat.btuPerHour === null ? '' : `${Math.round(heat.btuPerHour)} BTU/h`,
    });
  }

  const groups = new Map<string, KitInstance[]>();
  for (const kit of kits) {
    const key = productKey(kit);
    const group = groups.get(key);
    if (group) group.push(kit);
    else groups.set(key, [kit]);
  }
  if (groups.size === 0) return rows;
  const issues = kitIntegrityIssues(devices, kits);
  for (const [key, group] of groups) {
    const ids = group.map((k) => text(k.id));
    const idSet = new Set(ids);
    const corrupt = issues.some((issue) => (typeof issue.kitInstanceId === 'string' && idSet.has(issue.kitInstanceId)) || (Array.isArray(issue.kitInstanceIds) && (issue.kitInstanceIds as unknown[]).some((id) => idSet.has(text(id)))));
    const roles = new Map<string, { role: string; expected: number; present: number }>();
    let completeCount = 0;
    let firstDeviceId: string | null = null;
    for (const kit of group) {
      const missing = missingKitRoles(kit);
      if (missing.length === 0) completeCount += 1;
      for (const c of componentsOf(kit)) {
        const role = text(c.role);
        const entry = roles.get(role) ?? { role, expected: 0, present: 0 };
        entry.expected += 1;
        if (!missing.includes(role)) entry.present += 1;
        roles.set(role, entry);
        if (firstDeviceId === null && typeof c.deviceId === 'string' && c.deviceId !== '') firstDeviceId = c.deviceId;
      }
    }
    const first = group[0];
    const hasProduct = !key.startsWith(NO_PRODUCT_TYPE);
    const type = hasProduct ? inputs.getDeviceType(first.productTypeId) : null;
    rows.push({
      kind: 'kit',
      id: `kit-product:${key}`,
      label: type ? text(type.name) : translate('Kit non disponibile ({0})', [text(first.id)]),
      ...typeFields(type),
      zone: '',
      rackName: '',
      quantity: group.length,
      status: corrupt ? 'corrupt' : completeCount < group.length ? 'incomplete' : 'ok',
      heatWatts: null,
      btuPerHour: null,
      heatWattsLabel: '',
      btuPerHourLabel: '',
      productTypeId: typeof first.productTypeId === 'string' && first.productTypeId !== '' ? first.productTypeId : null,
      kitInstanceIds: ids,
      completeCount,
      incompleteCount: group.length - completeCount,
      roleSummary: [...roles.values()],
      firstDeviceId,
    });
  }
  return rows;
}

/** A sorted copy: numbers numerically (a missing one as 0), texts in natural Italian order. */
export function sortEquipmentRows(rows: ReadonlyArray<EquipmentScheduleRow>, key: EquipmentColumnKey, direction: 'asc' | 'desc'): EquipmentScheduleRow[] {
  const sign = direction === 'desc' ? -1 : 1;
  return [...rows].sort((a, b) => {
    const x = a[key] as unknown;
    const y = b[key] as unknown;
    const result = typeof x === 'number' || typeof y === 'number' ? (Number(x) || 0) - (Number(y) || 0) : naturalCompare(text(x), text(y));
    return sign * result;
  });
}

/** A cell as the table and the filters read it: "—" for an empty value. */
export function equipmentCellText(row: EquipmentScheduleRow, key: EquipmentColumnKey): string {
  const value = text(row[key] as unknown);
  return value === '' ? '—' : value;
}

/** Rows whose texts or kit roles contain the search (trimmed, any case). */
export function searchEquipmentRows(rows: ReadonlyArray<EquipmentScheduleRow>, search: string): EquipmentScheduleRow[] {
  const needle = search.trim().toLowerCase();
  if (needle === '') return [...rows];
  return rows.filter((row) => {
    const fields = [row.label, row.description, row.category, row.manufacturer, row.partNumber, row.zone, row.rackName];
    if (fields.some((f) => f.toLowerCase().includes(needle))) return true;
    return row.kind === 'kit' && row.roleSummary.some((r) => r.role.toLowerCase().includes(needle));
  });
}

export type EquipmentFilters = ReadonlyMap<EquipmentColumnKey, ReadonlySet<string>>;

export function filterEquipmentRows(rows: ReadonlyArray<EquipmentScheduleRow>, filters: EquipmentFilters): EquipmentScheduleRow[] {
  const active = deviceTableColumns.filter((c) => filters.has(c.key));
  if (active.length === 0) return [...rows];
  return rows.filter((row) => active.every((c) => filters.get(c.key)!.has(equipmentCellText(row, c.key))));
}
