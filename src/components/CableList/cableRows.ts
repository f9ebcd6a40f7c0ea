// The rows of the Cable Schedule: one per cable (its main run) and one per branch end, each with
// the texts the table, the exports and the prints show. A missing device, port, rack or physical
// cable type never stops the schedule: the row shows a placeholder instead.

import { translate } from '../../i18n';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import type { PortTypeMap } from '../../library/portTypes';
import type { Port } from '../../library/types';
import { isLocalCable } from '../../project/cables/codes';
import { branchKey, installStatusSummary, MIXED_STATUS, physicalTypeSummary, type SegmentBase, type SegmentRun } from '../../project/cables/segments';
import { installStatusLabel } from '../../project/cables/statuses';
import { physicalCableTypeLabel, type PhysicalCableType, type Rack } from '../../project/catalogue/stores';
import type { BranchEndpoint, Connection, Device } from '../../project/records';
import { floorRank, portDisplayNames, zoneInitials, NO_ZONE, type FloorRecord, type ZoneRecord } from '../../project/zones';
import { connectorLabel, resolveConnector } from '../../typeEditor/connectors';

/** Written as it stands in every language, so a missing port reads the same on every printout. */
export const MISSING_PORT_LABEL = '[PORTA MANCANTE]';
const NO_SIGNAL_COLOR = '#64748b';

export interface CableEnd {
  device: Device | null;
  deviceLabel: string;
  partNumber: string;
  uniqueCode: string;
  portLabel: string;
  missingPortId: string | null;
  port: Port | null;
  zone: string;
  zoneId: string | null;
}

export interface CableScheduleEnd extends CableEnd {
  rackName: string;
}

export interface CableScheduleRow {
  id: string;
  connectionId: string;
  branchId: string | null;
  isBranchRow: boolean;
  spare: boolean;
  code: string;
  codeNumber: number | null;
  signalType: string;
  signalLabel: string;
  signalColor: string;
  connector: string;
  maxLengthMeters: number | null;
  fromConnector: string;
  toConnector: string;
  from: CableScheduleEnd;
  to: CableScheduleEnd;
  zone: string;
  zoneCode: string;
  fromZoneCode: string;
  toZoneCode: string;
  zoneFloorRank: number;
  fromZone: string;
  toZone: string;
  fromZoneLabel: string;
  toZoneLabel: string;
  fromUniqueCode: string;
  toUniqueCode: string;
  fromPartNumber: string;
  toPartNumber: string;
  fromRackName: string;
  toRackName: string;
  distanceType: 'short' | 'long';
  distanceLabel: string;
  zoneRoute: string;
  lengthMeters: number | null;
  slackMeters: number | null;
  route: string;
  estimatedLengthMeters: number | null;
  estimatedLengthLabel: string;
  installStatus: string;
  terminationStatus: string;
  testStatus: string;
  notes: string;
  revision: string;
  installer: string;
  hasSegmentOverrides: boolean;
  segmentRanges: SegmentRun[];
  segmentsSummary: string;
  segmentsDetail: string;
  effectiveStatus: string;
  effectiveStatusLabel: string;
  physicalCableTypeLabel: string;
  effectivePhysicalTypeId: string;
  effectivePhysicalTypeLabel: string;
  locked: boolean;
  raw: Connection;
}

/** The catalogues a row reads, indexed once for a whole schedule. */
export interface RowContext {
  devicesById: Map<string, Device>;
  portTypes: PortTypeMap;
  racksById: Map<string, Rack>;
  zones: ReadonlyArray<ZoneRecord>;
  zonesById: Map<string, ZoneRecord>;
  zonesByName: Map<string, ZoneRecord>;
  /** Zone names held by more than one catalogue zone: their labels carry the floor. */
  repeatedZoneNames: Set<string>;
  floors: ReadonlyArray<FloorRecord>;
  floorsByName: Map<string, FloorRecord>;
  physicalCableTypes: ReadonlyArray<PhysicalCableType>;
}

export function buildRowContext(
  devices: ReadonlyArray<Device>,
  portTypes: PortTypeMap,
  racks: ReadonlyArray<Rack>,
  zones: ReadonlyArray<ZoneRecord>,
  floors: ReadonlyArray<FloorRecord>,
  physicalCableTypes: ReadonlyArray<PhysicalCableType>,
): RowContext {
  const zonesByName = new Map<string, ZoneRecord>();
  const repeatedZoneNames = new Set<string>();
  for (const z of zones) {
    if (zonesByName.has(z.name)) repeatedZoneNames.add(z.name);
    else zonesByName.set(z.name, z);
  }
  const floorsByName = new Map<string, FloorRecord>();
  for (const f of floors) if (!floorsByName.has(f.name)) floorsByName.set(f.name, f);
  return {
    devicesById: new Map(devices.map((d) => [d.id, d])),
    portTypes,
    racksById: new Map(racks.map((r) => [r.id, r])),
    zones,
    zonesById: new Map(zones.map((z) => [z.id, z])),
    zonesByName,
    repeatedZoneNames,
    floors,
    floorsByName,
    physicalCableTypes,
  };
}

/** The number formed by the last run of digits of a code, or null. */
export function codeNumber(code: string): number | null {
  const match = /(\d+)\D*$/.exec(code);
  return match ? Number(match[1]) : null;
}

// ---- zones of an end ----

interface EndZone {
  /** The catalogue zone, when the end has one. */
  record: ZoneRecord | null;
  /** The zone's name (empty without zone), as codes and local checks compare it. */
  name: string;
  id: string | null;
  /** Display label; "Senza zona" for none. */
  label: string;
}

function catalogueLabel(zone: ZoneRecord, ctx: RowContext): string {
  return ctx.repeatedZoneNames.has(zone.name) && zone.floor ? `${zone.floor} — ${zone.name}` : zone.name;
}

function endZone(zoneId: string | null | undefined, zoneName: string | null | undefined, ctx: RowContext): EndZone {
  const byId = zoneId ? ctx.zonesById.get(zoneId) : undefined;
  const name = typeof zoneName === 'string' ? zoneName.trim() : '';
  const record = byId ?? (name !== '' ? (ctx.zonesByName.get(name) ?? null) : null);
  if (byId) return { record, name: byId.name, id: byId.id, label: catalogueLabel(byId, ctx) };
  return { record, name, id: zoneId ?? null, label: name === '' ? NO_ZONE : name };
}

/** "<floor code or initials> - <zone>" for a zone on a floor, else the zone's label. */
function zoneLabelWithFloor(zone: EndZone, ctx: RowContext): string {
  const floorName = zone.record?.floor;
  if (!zone.record || !floorName) return zone.label;
  const floor = ctx.floorsByName.get(floorName);
  const code = floor && typeof floor.code === 'string' && floor.code.trim() !== '' ? floor.code.trim() : zoneInitials(floorName);
  return `${code} - ${zone.record.name}`;
}

export function scheduleZoneCode(zone: { record: ZoneRecord | null; name: string }): string {
  if (zone.record && typeof zone.record.code === 'string' && zone.record.code.trim() !== '') return zone.record.code.trim().toUpperCase();
  return zoneInitials(zone.record ? zone.record.name : zone.name);
}

// ---- ends ----

const portNamesCache = new WeakMap<ReadonlyArray<Port>, Map<string, { port: Port; display: string }>>();

function namedPort(ports: ReadonlyArray<Port>, portId: string | null): { port: Port; display: string } | null {
  let names = portNamesCache.get(ports);
  if (!names) {
    names = new Map(portDisplayNames(ports).map((entry) => [entry.id, { port: entry.port, display: entry.display }]));
    portNamesCache.set(ports, names);
  }
  return portId === null ? null : (names.get(portId) ?? null);
}

interface BuiltEnd {
  end: CableScheduleEnd;
  zone: EndZone;
}

function deviceEnd(deviceId: string | null, portId: string | null, spareZone: EndZone | null, ctx: RowContext): BuiltEnd {
  const device = deviceId ? ctx.devicesById.get(deviceId) : undefined;
  if (!device) {
    if (spareZone) {
      const end = { device: null, deviceLabel: translate('Spare zona'), partNumber: '', uniqueCode: '', portLabel: '', missingPortId: null, port: null, zone: spareZone.label, zoneId: spareZone.id, rackName: '' };
      return { end, zone: spareZone };
    }
    const none: EndZone = { record: null, name: '', id: null, label: '' };
    const end = { device: null, deviceLabel: translate('(dispositivo eliminato)'), partNumber: '', uniqueCode: '', portLabel: portId ?? '', missingPortId: null, port: null, zone: '', zoneId: null, rackName: '' };
    return { end, zone: none };
  }
  const type = getEffectiveDeviceTypeCached(device);
  const named = namedPort(type.ports, portId);
  const zone = endZone(device.zoneId, device.zone, ctx);
  const rack = device.rackId ? ctx.racksById.get(device.rackId) : undefined;
  return {
    end: {
      device,
      deviceLabel: device.label,
      partNumber: type.partNumber ?? '',
      uniqueCode: typeof device.uniqueCode === 'string' ? device.uniqueCode : '',
      portLabel: named ? named.display : MISSING_PORT_LABEL,
      missingPortId: named ? null : portId,
      port: named ? named.port : null,
      zone: zone.label,
      zoneId: device.zoneId ?? null,
      rackName: rack ? rack.name : '',
    },
    zone,
  };
}

function endConnector(end: CableEnd, ctx: RowContext): string {
  if (!end.port) return '';
  return connectorLabel(resolveConnector(ctx.portTypes.get(end.port.type), end.port));
}

// ---- segments ----

const percent = (fraction: number) => Math.round(fraction * 100);

export function segmentRangesSummary(base: SegmentBase, segments: unknown, physicalTypes: ReadonlyArray<PhysicalCableType>) {
  const summary = installStatusSummary(base, segments);
  const runs = summary.ranges;
  if (runs.length <= 1) return { hasSegmentOverrides: false, segmentRanges: runs, segmentsSummary: '', segmentsDetail: '' };
  const baseType = typeof base.physicalCableTypeId === 'string' ? base.physicalCableTypeId : '';
  const text = (run: SegmentRun) => {
    let out = `${percent(run.startFraction)}–${percent(run.endFraction)}% ${installStatusLabel(run.installStatus)}`;
    if (run.physicalCableTypeId !== baseType) out += ` · ${physicalCableTypeLabel(physicalTypes, run.physicalCableTypeId)}`;
    return out;
  };
  return {
    hasSegmentOverrides: true,
    segmentRanges: runs,
    segmentsSummary: runs.filter((r) => r.source === 'segment').map(text).join(' · '),
    segmentsDetail: runs.map(text).join(' | '),
  };
}

// ---- rows ----

const textOf = (value: unknown): string => (typeof value === 'string' ? value : '');
const numberOf = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) ? value : null);

export function buildCableRow(cable: Connection, branch: BranchEndpoint | null, ctx: RowContext): CableScheduleRow {
  const spare = cable.spare === true;
  const spareFrom = spare ? endZone(cable.fromZoneId, cable.fromZone, ctx) : null;
  const spareTo = spare ? endZone(cable.toZoneId, cable.toZone, ctx) : null;
  const from = deviceEnd(cable.fromDeviceId, cable.fromPortId, spareFrom, ctx);
  const to = branch ? deviceEnd(branch.deviceId, branch.portId, null, ctx) : deviceEnd(cable.toDeviceId, cable.toPortId, spareTo, ctx);
  const signalType = textOf(cable.type);
  const known = ctx.portTypes.has(signalType);
  const signal = known ? ctx.portTypes.get(signalType) : null;
  const local = spare
    ? isLocalCable(cable.fromZone ?? '', cable.toZone ?? '', cable.fromZoneId ?? null, cable.toZoneId ?? null)
    : isLocalCable(from.end.device?.zone ?? '', to.end.device?.zone ?? '', from.end.device?.zoneId ?? null, to.end.device?.zoneId ?? null);
  const segments = branch ? branch.segments : cable.segments;
  const base = { installStatus: cable.installStatus, physicalCableTypeId: cable.physicalCableTypeId };
  const ranges = segmentRangesSummary(base, segments, ctx.physicalCableTypes);
  const status = installStatusSummary(base, segments).effectiveStatus;
  const physical = physicalTypeSummary(base, segments).effectiveTypeId;
  const code = textOf(cable.code);
  const key = branch ? branchKey(branch) : null;
  const toFloor = to.zone.record?.floor;
  return {
    id: key ? `${cable.id}:branch:${key}` : cable.id,
    connectionId: cable.id,
    branchId: key,
    isBranchRow: branch !== null,
    spare,
    code,
    codeNumber: codeNumber(code),
    signalType,
    signalLabel: signal ? signal.label : signalType,
    signalColor: signal?.color || NO_SIGNAL_COLOR,
    connector: signal?.connector ?? '',
    maxLengthMeters: numberOf(signal?.maxLengthMeters),
    fromConnector: endConnector(from.end, ctx),
    toConnector: endConnector(to.end, ctx),
    from: from.end,
    to: to.end,
    zone: to.end.zone,
    zoneCode: scheduleZoneCode(to.zone),
    fromZoneCode: scheduleZoneCode(from.zone),
    toZoneCode: scheduleZoneCode(to.zone),
    zoneFloorRank: floorRank(toFloor ?? null, ctx.floors),
    fromZone: from.end.zone,
    toZone: to.end.zone,
    fromZoneLabel: zoneLabelWithFloor(from.zone, ctx),
    toZoneLabel: zoneLabelWithFloor(to.zone, ctx),
    fromUniqueCode: from.end.uniqueCode,
    toUniqueCode: to.end.uniqueCode,
    fromPartNumber: from.end.partNumber,
    toPartNumber: to.end.partNumber,
    fromRackName: from.end.rackName,
    toRackName: to.end.rackName,
    distanceType: local ? 'short' : 'long',
    distanceLabel: local ? translate('Locale (Short)') : translate('Tra zone (Long)'),
    zoneRoute: local ? translate('{0} (locale)', [from.end.zone]) : `${from.end.zone} → ${to.end.zone}`,
    lengthMeters: numberOf(cable.lengthMeters),
    slackMeters: numberOf(cable.slackMeters),
    route: textOf(cable.route),
    estimatedLengthMeters: null,
    estimatedLengthLabel: '—',
    installStatus: textOf(cable.installStatus),
    terminationStatus: textOf(cable.terminationStatus),
    testStatus: textOf(cable.testStatus),
    notes: textOf(cable.notes),
    revision: textOf(cable.revision),
    installer: textOf(cable.installer),
    ...ranges,
    effectiveStatus: status,
    effectiveStatusLabel: status === MIXED_STATUS ? translate('Misto') : installStatusLabel(status),
    physicalCableTypeLabel: physicalCableTypeLabel(ctx.physicalCableTypes, cable.physicalCableTypeId),
    effectivePhysicalTypeId: physical,
    effectivePhysicalTypeLabel: physical === MIXED_STATUS ? translate('Misto') : physicalCableTypeLabel(ctx.physicalCableTypes, physical),
    locked: cable.locked === true,
    raw: cable,
  };
}

/**
 * Every cable in project order, each followed by its branch rows. Floor-plan length estimates join
 * the rows once floor-plan routes exist; until then every row has none.
 */
export function buildCableRows(
  devices: ReadonlyArray<Device>,
  connections: ReadonlyArray<Connection>,
  portTypes: PortTypeMap,
  racks: ReadonlyArray<Rack>,
  zones: ReadonlyArray<ZoneRecord>,
  floors: ReadonlyArray<FloorRecord>,
  physicalCableTypes: ReadonlyArray<PhysicalCableType>,
): CableScheduleRow[] {
  const ctx = buildRowContext(devices, portTypes, racks, zones, floors, physicalCableTypes);
  const rows: CableScheduleRow[] = [];
  for (const cable of connections) {
    if (!cable || typeof cable !== 'object') continue;
    rows.push(buildCableRow(cable, null, ctx));
    if (Array.isArray(cable.toEndpoints)) for (const branch of cable.toEndpoints) if (branch && typeof branch === 'object') rows.push(buildCableRow(cable, branch, ctx));
  }
  return rows;
}
