// Zone keys and zone views of the schematic, zone lists grouped by floor, the zones of a new
// cable, cable code inputs and port display names.

import { sourceText, translate, translatePlural } from '../i18n';
import type { Port } from '../library/types';
import { naturalCompare } from '../utils/naturalOrder';
import type { Connection, Device, XY } from './records';

export interface ZoneRecord {
  id: string;
  name: string;
  /** The name of the floor the zone is on. */
  floor?: string | null;
  code?: string;
  cablePrefix?: string;
  cableStartNumber?: number;
  color?: string;
  [extra: string]: unknown;
}
export interface FloorRecord {
  id: string;
  name: string;
  code?: string;
  [extra: string]: unknown;
}

/** Both key and label of devices without a zone; never a catalogue zone. */
export const NO_ZONE: string = translate('Senza zona');

type ZonedDevice = Pick<Device, 'zone' | 'zoneId'> & Partial<Pick<Device, 'extraZones' | 'onSchematic' | 'x' | 'y' | 'rotation' | 'extraPositions' | 'extraRotations'>>;

export function deviceZoneName(device: Pick<Device, 'zone'>): string {
  const text = typeof device.zone === 'string' ? device.zone.trim() : '';
  return text === '' ? NO_ZONE : text;
}

export function deviceZoneKey(device: Pick<Device, 'zone' | 'zoneId'>): string {
  return device.zoneId ? device.zoneId : deviceZoneName(device);
}

export function deviceHomeZoneKeys(device: Pick<Device, 'zone' | 'zoneId'>): string[] {
  return device.zoneId ? [device.zoneId, deviceZoneName(device)] : [deviceZoneName(device)];
}

const pins = (device: ZonedDevice): string[] => (Array.isArray(device.extraZones) ? device.extraZones : []);

export function deviceZoneKeys(device: ZonedDevice): string[] {
  return [...deviceHomeZoneKeys(device), ...pins(device)];
}

export type ZoneFilter = ReadonlyArray<string> | null | undefined;

export function isDeviceInZoneFilter(device: ZonedDevice, filter: ZoneFilter): boolean {
  if (!filter) return true;
  if (filter.length === 0) return false;
  return deviceZoneKeys(device).some((k) => filter.includes(k));
}

export function isPinnedOnlyVisible(device: ZonedDevice, filter: ZoneFilter): boolean {
  if (!filter || filter.length === 0) return false;
  if (deviceHomeZoneKeys(device).some((k) => filter.includes(k))) return false;
  return pins(device).some((k) => filter.includes(k));
}

export const isPinnedToZone = (device: ZonedDevice, zone: string): boolean => pins(device).includes(zone);

export function isDeviceVisibleOnSchematic(device: ZonedDevice, filter: ZoneFilter): boolean {
  if (!isDeviceInZoneFilter(device, filter)) return false;
  return device.onSchematic !== false || isPinnedOnlyVisible(device, filter);
}

function isPinnedOnlyConnection(byId: Map<string, Device>, cable: Connection, filter: ZoneFilter): boolean {
  const ids = [cable.fromDeviceId, cable.toDeviceId, ...(cable.toEndpoints ?? []).map((b) => b?.deviceId)];
  const existing = ids.map((id) => (id ? byId.get(id) : undefined)).filter((d): d is Device => !!d);
  return existing.length > 0 && existing.every((d) => isPinnedOnlyVisible(d, filter));
}

export function visibleConnections(devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>, filter: ZoneFilter): Connection[] {
  const byId = new Map(devices.map((d) => [d.id, d]));
  const visible = (id: string | null) => {
    const d = id ? byId.get(id) : undefined;
    return !!d && isDeviceVisibleOnSchematic(d, filter);
  };
  return connections.filter((c) => visible(c.fromDeviceId) && visible(c.toDeviceId) && !isPinnedOnlyConnection(byId, c, filter));
}

export function visibleCableTypes(devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>, filter: ZoneFilter): string[] {
  const types: string[] = [];
  for (const c of visibleConnections(devices, connections, filter)) if (c.type && !types.includes(c.type)) types.push(c.type);
  return types;
}

/** A per-zone entry: by the catalogue zone's id, then by the key itself, then by that zone's name. */
export function zoneOverrideValue<T>(map: Record<string, T> | null | undefined, key: string, zones: ReadonlyArray<ZoneRecord>): T | undefined {
  if (!map || typeof map !== 'object') return undefined;
  const zone = zones.find((z) => z.id === key) ?? zones.find((z) => z.name === key);
  const has = (k: string | undefined) => k !== undefined && Object.prototype.hasOwnProperty.call(map, k) && map[k] !== undefined && map[k] !== null;
  if (zone && has(zone.id)) return map[zone.id];
  if (has(key)) return map[key];
  if (zone && has(zone.name)) return map[zone.name];
  return undefined;
}

function singleGuestZone(device: ZonedDevice, filter: ZoneFilter): string | null {
  if (!filter || filter.length !== 1) return null;
  const key = filter[0];
  return deviceHomeZoneKeys(device).includes(key) ? null : key;
}

export function devicePositionInView(device: ZonedDevice, filter: ZoneFilter, zones: ReadonlyArray<ZoneRecord>): XY {
  const key = singleGuestZone(device, filter);
  const entry = key === null ? undefined : zoneOverrideValue(device.extraPositions, key, zones);
  if (entry) return { x: entry.x, y: entry.y };
  return { x: device.x ?? 0, y: device.y ?? 0 };
}

export function deviceRotationInView(device: ZonedDevice, filter: ZoneFilter, zones: ReadonlyArray<ZoneRecord>): number {
  const key = singleGuestZone(device, filter);
  const entry = key === null ? undefined : zoneOverrideValue(device.extraRotations, key, zones);
  if (entry !== undefined) return entry;
  return device.rotation ?? 0;
}

// ---- zone rows ----

export interface ZoneRow {
  key: string;
  id: string | null;
  name: string;
  floor: string | null;
  label: string;
}

function catalogueZoneLabel(zone: ZoneRecord, zones: ReadonlyArray<ZoneRecord>): string {
  const repeated = zones.some((z) => z !== zone && z.name === zone.name);
  return repeated && zone.floor ? `${zone.floor} — ${zone.name}` : zone.name;
}

export function zoneRows(devices: ReadonlyArray<Device>, zones: ReadonlyArray<ZoneRecord>): ZoneRow[] {
  const rows: ZoneRow[] = zones.map((z) => ({ key: z.id, id: z.id, name: z.name, floor: z.floor ? z.floor : null, label: catalogueZoneLabel(z, zones) }));
  const names = new Set(zones.map((z) => z.name));
  let anyWithoutZone = false;
  const freeText = new Set<string>();
  for (const d of devices) {
    const text = typeof d.zone === 'string' ? d.zone.trim() : '';
    if (text === '') {
      if (!d.zoneId) anyWithoutZone = true;
      continue;
    }
    if (!names.has(text)) freeText.add(text);
  }
  for (const text of freeText) rows.push({ key: text, id: null, name: text, floor: null, label: text });
  rows.sort((a, b) => naturalCompare(a.label, b.label) || (a.key < b.key ? -1 : a.key > b.key ? 1 : 0));
  if (anyWithoutZone) rows.push({ key: NO_ZONE, id: null, name: '', floor: null, label: NO_ZONE });
  return rows;
}

export const UNKNOWN_FLOOR_RANK = 1e9;

export function floorRank(floorName: string | null | undefined, floors: ReadonlyArray<FloorRecord>): number {
  if (!floorName) return UNKNOWN_FLOOR_RANK;
  const i = floors.findIndex((f) => f.name === floorName);
  return i < 0 ? UNKNOWN_FLOOR_RANK : i;
}

export function sortZonesByFloor<T extends { floor?: string | null }>(zones: ReadonlyArray<T>, floors: ReadonlyArray<FloorRecord>): T[] {
  return zones
    .map((z, i) => ({ z, i, r: floorRank(z.floor, floors) }))
    .sort((a, b) => a.r - b.r || a.i - b.i)
    .map((x) => x.z);
}

export function groupRowsByFloor(rows: ReadonlyArray<ZoneRow>, floors: ReadonlyArray<FloorRecord>): Array<{ label: string | null; rows: ZoneRow[] }> {
  if (floors.length === 0) return [{ label: null, rows: [...rows] }];
  const groups = floors.map((f) => ({ label: f.name as string | null, rows: rows.filter((r) => r.floor === f.name) }));
  const known = new Set(floors.map((f) => f.name));
  groups.push({ label: translate('Senza piano'), rows: rows.filter((r) => !r.floor || !known.has(r.floor)) });
  return groups.filter((g) => g.rows.length > 0);
}

export function resolveZoneRef(key: string | null | undefined, zones: ReadonlyArray<ZoneRecord>): { name: string; id: string | null; label: string } {
  if (key === null || key === undefined || key === NO_ZONE) return { name: '', id: null, label: NO_ZONE };
  const zone = zones.find((z) => z.id === key);
  if (zone) return { name: zone.name, id: zone.id, label: catalogueZoneLabel(zone, zones) };
  return { name: key, id: null, label: key };
}

/** On load: a device with only a zone text takes the id of the one catalogue zone of that name. */
export function resolveDeviceZoneIds<D extends Device>(devices: ReadonlyArray<D>, zones: ReadonlyArray<ZoneRecord>): D[] {
  let changed = false;
  const out = devices.map((d) => {
    if (!d || d.zoneId || typeof d.zone !== 'string' || d.zone === '') return d;
    const matches = zones.filter((z) => z.name === d.zone);
    if (matches.length !== 1) return d;
    changed = true;
    return { ...d, zoneId: matches[0].id };
  });
  return changed ? out : (devices as D[]);
}

export function devicesByZoneRow(devices: ReadonlyArray<Device>, zones: ReadonlyArray<ZoneRecord>) {
  const rows = zoneRows(devices, zones);
  const byRowKey = new Map<string, Array<{ device: Device; ambiguous: boolean }>>();
  const rowKeys = new Set(rows.map((r) => r.key));
  const catalogById = new Map(zones.map((z) => [z.id, z]));
  const push = (key: string, device: Device, ambiguous: boolean) => {
    const list = byRowKey.get(key) ?? [];
    list.push({ device, ambiguous });
    byRowKey.set(key, list);
  };
  for (const d of devices) {
    if (d.zoneId && rowKeys.has(d.zoneId)) {
      push(d.zoneId, d, false);
      continue;
    }
    const name = deviceZoneName(d);
    const matches = zones.filter((z) => z.name === name);
    if (matches.length > 0) for (const z of matches) push(z.id, d, matches.length > 1);
    else if (rowKeys.has(name)) push(name, d, false);
  }
  return { rows, byRowKey, catalogById };
}

export function devicesOfZoneRow(devices: ReadonlyArray<Device>, zones: ReadonlyArray<ZoneRecord>, key: string): Device[] {
  return (devicesByZoneRow(devices, zones).byRowKey.get(key) ?? []).filter((e) => !e.ambiguous).map((e) => e.device);
}

export function ambiguousZoneMatches(device: Device, zones: ReadonlyArray<ZoneRecord>): ZoneRecord[] {
  if (device.zoneId) return [];
  const name = deviceZoneName(device);
  if (name === NO_ZONE) return [];
  return zones.filter((z) => z.name === name);
}

export function zoneIdByName(name: string | null | undefined, zones: ReadonlyArray<ZoneRecord>): string {
  const text = (name ?? '').trim();
  if (text === '') return '';
  const matches = zones.filter((z) => z.name === text);
  return matches.length === 1 ? matches[0].id : text;
}

export function deviceZoneRef(device: Device, zones: ReadonlyArray<ZoneRecord>): string {
  if (device.zoneId) return device.zoneId;
  const name = deviceZoneName(device);
  if (name === NO_ZONE) return NO_ZONE;
  return zoneIdByName(name, zones);
}

/** Initials of a name: two characters of a single word, else the first letters of up to three words. */
export function zoneInitials(text: unknown): string {
  const trimmed = typeof text === 'string' ? text.trim() : '';
  if (trimmed === '') return '';
  const words = trimmed.split(/\s+/);
  if (words.length === 1) return [...words[0]].slice(0, 2).join('').toUpperCase();
  return words
    .slice(0, 3)
    .map((w) => [...w][0] ?? '')
    .join('')
    .toUpperCase();
}

export function zoneDisplayWithFloor(device: Device, zones: ReadonlyArray<ZoneRecord>, floors: ReadonlyArray<FloorRecord>): string {
  const zone = (device.zoneId ? zones.find((z) => z.id === device.zoneId) : undefined) ?? zones.find((z) => z.name === device.zone);
  const zoneName = zone ? zone.name : deviceZoneName(device);
  if (!zone || !zone.floor) return zoneName;
  const floor = floors.find((f) => f.name === zone.floor);
  const code = floor && typeof floor.code === 'string' && floor.code.trim() !== '' ? floor.code.trim() : zoneInitials(zone.floor);
  return `${code} - ${zoneName}`;
}

export function zoneFilterLabel(filter: ZoneFilter, zones: ReadonlyArray<ZoneRecord>): string | null {
  if (!filter || filter.length === 0) return null;
  if (filter.length === 1) return resolveZoneRef(filter[0], zones).label;
  return translatePlural(filter.length, '{n} zona', '{n} zone');
}

export function zonesWithConnections(rows: ReadonlyArray<ZoneRow>, devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>): ZoneRow[] {
  const withCables = rows.filter((r) => visibleConnections(devices, connections, [r.key]).length > 0);
  return withCables.length > 0 ? withCables : [...rows];
}

// ---- new cables and code inputs ----

export interface CableZones {
  fromZone: string;
  toZone: string;
  fromZoneId: string | null;
  toZoneId: string | null;
}

export function newCableEndpointZones(zoneFilter: ZoneFilter, zones: ReadonlyArray<ZoneRecord>, fromDevice: Device | undefined, toDevice: Device | undefined): CableZones {
  if (zoneFilter && zoneFilter.length === 1 && zoneFilter[0] !== NO_ZONE) {
    const ref = resolveZoneRef(zoneFilter[0], zones);
    return { fromZone: ref.name, toZone: ref.name, fromZoneId: ref.id, toZoneId: ref.id };
  }
  const end = (d: Device | undefined) => {
    const text = d && typeof d.zone === 'string' ? d.zone : '';
    return { zone: text, zoneId: text !== '' && d ? (d.zoneId ?? null) : null };
  };
  const a = end(fromDevice);
  const b = end(toDevice);
  return { fromZone: a.zone, toZone: b.zone, fromZoneId: a.zoneId, toZoneId: b.zoneId };
}

export interface CableTypeRecord {
  id: string;
  label: string;
  code: string;
}

export interface CableContext {
  devicesById: Map<string, Device>;
  zonesByName: Map<string, ZoneRecord>;
  zonesById: Map<string, ZoneRecord>;
  cableTypesById: Map<string, CableTypeRecord>;
}

export function buildCableContext(devices: ReadonlyArray<Device>, zones: ReadonlyArray<ZoneRecord>, cableTypes: ReadonlyArray<CableTypeRecord>): CableContext {
  const zonesByName = new Map<string, ZoneRecord>();
  for (const z of zones) if (!zonesByName.has(z.name)) zonesByName.set(z.name, z);
  return {
    devicesById: new Map(devices.map((d) => [d.id, d])),
    zonesByName,
    zonesById: new Map(zones.map((z) => [z.id, z])),
    cableTypesById: new Map(cableTypes.map((t) => [t.id, t])),
  };
}

export function resolveCableContext(cable: Connection, context: CableContext) {
  const typeRecord = cable.physicalCableTypeId ? context.cableTypesById.get(cable.physicalCableTypeId) : undefined;
  const cableType = typeRecord ?? (cable.type ? { id: null, label: cable.type, code: cable.type } : null);
  const deviceZone = (d: Device | undefined) =>
    d ? ((d.zoneId ? context.zonesById.get(d.zoneId) : undefined) ?? context.zonesByName.get(d.zone) ?? null) : null;
  const spareZone = (id: string | null | undefined, name: string | undefined) =>
    (id ? context.zonesById.get(id) : undefined) ?? (name ? context.zonesByName.get(name) : undefined) ?? null;
  if (cable.spare) {
    return {
      cableType,
      sourceZone: spareZone(cable.fromZoneId, cable.fromZone),
      destZone: spareZone(cable.toZoneId, cable.toZone),
      sourceDevice: null,
      destDevice: null,
    };
  }
  const sourceDevice = cable.fromDeviceId ? (context.devicesById.get(cable.fromDeviceId) ?? null) : null;
  const destDevice = cable.toDeviceId ? (context.devicesById.get(cable.toDeviceId) ?? null) : null;
  return { cableType, sourceZone: deviceZone(sourceDevice ?? undefined), destZone: deviceZone(destDevice ?? undefined), sourceDevice, destDevice };
}

// ---- port names ----

export const PORT_SIDE_LABELS: Readonly<Record<string, string>> = Object.freeze({
  left: sourceText('Sinistra'),
  right: sourceText('Destra'),
  top: sourceText('Alto'),
  bottom: sourceText('Basso'),
});
export const PORT_SIDE_ORDER: Readonly<Record<string, number>> = Object.freeze({ left: 0, top: 1, bottom: 2, right: 3 });
const sideRank = (side: string) => PORT_SIDE_ORDER[side] ?? 9;

export function sortPorts<P extends Port>(ports: ReadonlyArray<P>): P[] {
  const indexed = ports.map((p, i) => ({ p, i }));
  if (ports.length > 0 && ports.every((p) => typeof p.order === 'number' && Number.isFinite(p.order))) {
    return indexed.sort((a, b) => (a.p.order as number) - (b.p.order as number) || a.i - b.i).map((x) => x.p);
  }
  return indexed
    .sort((a, b) => naturalCompare(String(a.p.label ?? ''), String(b.p.label ?? '')) || sideRank(a.p.side) - sideRank(b.p.side) || a.i - b.i)
    .map((x) => x.p);
}

export function portDisplayNames<P extends Port>(ports: ReadonlyArray<P>): Array<{ id: string; port: P; label: string; display: string }> {
  const sorted = sortPorts(ports);
  const byLabel = new Map<string, P[]>();
  for (const p of sorted) {
    const label = String(p.label ?? '');
    byLabel.set(label, [...(byLabel.get(label) ?? []), p]);
  }
  const counters = new Map<string, number>();
  return sorted.map((port) => {
    const label = String(port.label ?? '');
    const same = byLabel.get(label) ?? [];
    let display = label;
    if (same.length > 1) {
      const multiSide = new Set(same.map((p) => p.side)).size > 1;
      const key = multiSide ? `${label}\u0000${port.side}` : label;
      const n = (counters.get(key) ?? 0) + 1;
      counters.set(key, n);
      display = multiSide ? `${label} · ${translate(PORT_SIDE_LABELS[port.side] ?? String(port.side))} ${n}` : `${label} · ${n}`;
    }
    return { id: port.id, port, label, display: display.replace(/\s+/g, ' ').trim() };
  });
}

export function portDisplayName(ports: ReadonlyArray<Port>, id: string): string | null {
  return portDisplayNames(ports).find((r) => r.id === id)?.display ?? null;
}
