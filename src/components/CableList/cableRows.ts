// The rows of the Cable Schedule: one per cable (its main run) and one per branch end, each with
// the texts the table, the exports and the prints show. A missing device, port, rack or physical
// cable type never stops the schedule: the row shows a placeholder instead.

import { translate } from '../../i18n';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import type { PortTypeMap } from '../../library/portTypes';
import type { Port } from '../../library/types';
import { isLocalCable } from '../../project/cables/codes';
import { branchKey, effectiveRuns, MIXED_STATUS, type SegmentBase, type SegmentRun } from '../../project/cables/segments';
import { installStatusLabel } from '../../project/cables/statuses';
import { physicalCableTypeLabel, type PhysicalCableType, type Rack } from '../../project/catalogue/stores';
import type { BranchEndpoint, Connection, Device } from '../../project/records';
import { floorRank, portDisplayNames, zoneInitials, NO_ZONE, type FloorRecord, type ZoneRecord } from '../../project/zones';
import { connectorLabel, resolveConnector } from '../../typeEditor/connectors';
import { estimateLabel, type LayoutEstimator } from '../DeviceLayout/routes/cableEstimates';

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
  /** The catalogue lists the context was built from: device facts stay valid while they do. */
  sources: { racks: ReadonlyArray<Rack>; zones: ReadonlyArray<ZoneRecord>; floors: ReadonlyArray<FloorRecord> };
  labels: RowLabels;
  /** Floor-plan length estimates; none without plans. */
  estimator: LayoutEstimator | null;
}

interface DeviceInfo {
  ports: NamedPorts;
  partNumber: string;
  uniqueCode: string;
  rackName: string;
  zone: EndZone;
  zoneLabel: string;
  zoneCode: string;
}

/** Texts every row may show, translated once per schedule. */
interface RowLabels {
  local: string;
  long: string;
  mixed: string;
  status: (value: string) => string;
  physicalType: (id: string | null | undefined) => string;
  via: (routeName: string) => string;
}

function rowLabels(physicalCableTypes: ReadonlyArray<PhysicalCableType>): RowLabels {
  const statuses = new Map<string, string>();
  const types = new Map<string, string>();
  return {
    local: translate('Locale (Short)'),
    long: translate('Tra zone (Long)'),
    mixed: translate('Misto'),
    via: (routeName) => translate('(via {0})', [routeName]),
    status: (value) => {
      let label = statuses.get(value);
      if (label === undefined) statuses.set(value, (label = installStatusLabel(value)));
      return label;
    },
    physicalType: (id) => {
      const key = id ?? '';
      let label = types.get(key);
      if (label === undefined) types.set(key, (label = physicalCableTypeLabel(physicalCableTypes, id)));
      return label;
    },
  };
}

export function buildRowContext(
  devices: ReadonlyArray<Device>,
  portTypes: PortTypeMap,
  racks: ReadonlyArray<Rack>,
  zones: ReadonlyArray<ZoneRecord>,
  floors: ReadonlyArray<FloorRecord>,
  physicalCableTypes: ReadonlyArray<PhysicalCableType>,
  estimator: LayoutEstimator | null = null,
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
    sources: { racks, zones, floors },
    labels: rowLabels(physicalCableTypes),
    estimator,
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

type NamedPorts = Map<string, { port: Port; display: string; connector: string }>;

// Port lists are shared by every device of a type and kept while the library is unchanged, so
// their display names and connectors are worked out once per list and port catalogue.
const namedPortsCache = new WeakMap<ReadonlyArray<Port>, { portTypes: PortTypeMap; ports: NamedPorts }>();

function namedPorts(list: ReadonlyArray<Port>, portTypes: PortTypeMap): NamedPorts {
  const hit = namedPortsCache.get(list);
  if (hit && hit.portTypes === portTypes) return hit.ports;
  const ports: NamedPorts = new Map();
  for (const entry of portDisplayNames(list)) {
    ports.set(entry.id, { port: entry.port, display: entry.display, connector: connectorLabel(resolveConnector(portTypes.get(entry.port.type), entry.port)) });
  }
  namedPortsCache.set(list, { portTypes, ports });
  return ports;
}

// Device records are immutable, so what the ends on one device share is kept with the record for
// as long as its type and the catalogues it was read from stay the same: a schedule rebuilt after
// a cable edit reads only the cables again.
const deviceInfoCache = new WeakMap<Device, { type: object; portTypes: PortTypeMap; sources: RowContext['sources']; info: DeviceInfo }>();

const sameSources = (a: RowContext['sources'], b: RowContext['sources']) => a.racks === b.racks && a.zones === b.zones && a.floors === b.floors;

function deviceInfo(device: Device, ctx: RowContext): DeviceInfo {
  const type = getEffectiveDeviceTypeCached(device);
  const hit = deviceInfoCache.get(device);
  if (hit && hit.type === type && hit.portTypes === ctx.portTypes && sameSources(hit.sources, ctx.sources)) return hit.info;
  const zone = endZone(device.zoneId, device.zone, ctx);
  const rack = device.rackId ? ctx.racksById.get(device.rackId) : undefined;
  const ports = namedPorts(type.ports, ctx.portTypes);
  const info: DeviceInfo = {
    ports,
    partNumber: type.partNumber ?? '',
    uniqueCode: typeof device.uniqueCode === 'string' ? device.uniqueCode : '',
    rackName: rack ? rack.name : '',
    zone,
    zoneLabel: zoneLabelWithFloor(zone, ctx),
    zoneCode: scheduleZoneCode(zone),
  };
  deviceInfoCache.set(device, { type, portTypes: ctx.portTypes, sources: ctx.sources, info });
  return info;
}

interface BuiltEnd {
  end: CableScheduleEnd;
  zone: EndZone;
  zoneLabel: string;
  zoneCode: string;
  connector: string;
}

const NO_END_ZONE: EndZone = { record: null, name: '', id: null, label: '' };

function deviceEnd(deviceId: string | null, portId: string | null, spareZone: EndZone | null, ctx: RowContext): BuiltEnd {
  const device = deviceId ? ctx.devicesById.get(deviceId) : undefined;
  if (!device) {
    if (spareZone) {
      const end = { device: null, deviceLabel: translate('Spare zona'), partNumber: '', uniqueCode: '', portLabel: '', missingPortId: null, port: null, zone: spareZone.label, zoneId: spareZone.id, rackName: '' };
      return { end, zone: spareZone, zoneLabel: zoneLabelWithFloor(spareZone, ctx), zoneCode: scheduleZoneCode(spareZone), connector: '' };
    }
    const end = { device: null, deviceLabel: translate('(dispositivo eliminato)'), partNumber: '', uniqueCode: '', portLabel: portId ?? '', missingPortId: null, port: null, zone: '', zoneId: null, rackName: '' };
    return { end, zone: NO_END_ZONE, zoneLabel: '', zoneCode: '', connector: '' };
  }
  const info = deviceInfo(device, ctx);
  const named = portId === null ? undefined : info.ports.get(portId);
  return {
    end: {
      device,
      deviceLabel: device.label,
      partNumber: info.partNumber,
      uniqueCode: info.uniqueCode,
      portLabel: named ? named.display : MISSING_PORT_LABEL,
      missingPortId: named ? null : portId,
      port: named ? named.port : null,
      zone: info.zone.label,
      zoneId: device.zoneId ?? null,
      rackName: info.rackName,
    },
    zone: info.zone,
    zoneLabel: info.zoneLabel,
    zoneCode: info.zoneCode,
    connector: named ? named.connector : '',
  };
}

// ---- segments ----

const percent = (fraction: number) => Math.round(fraction * 100);

export function segmentRangesSummary(base: SegmentBase, segments: unknown, physicalTypes: ReadonlyArray<PhysicalCableType>) {
  return rangesSummary(effectiveRuns(base, segments), base, rowLabels(physicalTypes));
}

function rangesSummary(runs: SegmentRun[], base: SegmentBase, labels: RowLabels) {
  if (runs.length <= 1) return { hasSegmentOverrides: false, segmentRanges: runs, segmentsSummary: '', segmentsDetail: '' };
  const baseType = typeof base.physicalCableTypeId === 'string' ? base.physicalCableTypeId : '';
  const text = (run: SegmentRun) => {
    let out = `${percent(run.startFraction)}–${percent(run.endFraction)}% ${labels.status(run.installStatus)}`;
    if (run.physicalCableTypeId !== baseType) out += ` · ${labels.physicalType(run.physicalCableTypeId)}`;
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

/** The single value of a field along the runs, else mixed. */
function runsValue(runs: ReadonlyArray<SegmentRun>, field: 'installStatus' | 'physicalCableTypeId'): string {
  const first = runs[0][field];
  return runs.every((r) => r[field] === first) ? first : MIXED_STATUS;
}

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
  const base = { installStatus: cable.installStatus, physicalCableTypeId: cable.physicalCableTypeId };
  const segments = branch ? branch.segments : cable.segments;
  // Most cables have no segments: their one run is the cable's own values.
  const runs: SegmentRun[] =
    Array.isArray(segments) && segments.length > 0
      ? effectiveRuns(base, segments)
      : [{ startFraction: 0, endFraction: 1, installStatus: textOf(base.installStatus), physicalCableTypeId: textOf(base.physicalCableTypeId), source: 'base' }];
  const ranges = runs.length > 1 ? rangesSummary(runs, base, ctx.labels) : null;
  const status = runsValue(runs, 'installStatus');
  const physical = runsValue(runs, 'physicalCableTypeId');
  const labels = ctx.labels;
  const code = textOf(cable.code);
  const key = branch ? branchKey(branch) : null;
  const toFloor = to.zone.record?.floor;
  // A branch end has no route of its own on the plan: its estimate runs from the cable's start.
  const estimate = ctx.estimator ? ctx.estimator.estimate(branch ?? cable, from.end.device, to.end.device, branch ? null : cable.layoutRoute, signalType) : null;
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
    fromConnector: from.connector,
    toConnector: to.connector,
    from: from.end,
    to: to.end,
    zone: to.end.zone,
    zoneCode: to.zoneCode,
    fromZoneCode: from.zoneCode,
    toZoneCode: to.zoneCode,
    zoneFloorRank: floorRank(toFloor ?? null, ctx.floors),
    fromZone: from.end.zone,
    toZone: to.end.zone,
    fromZoneLabel: from.zoneLabel,
    toZoneLabel: to.zoneLabel,
    fromUniqueCode: from.end.uniqueCode,
    toUniqueCode: to.end.uniqueCode,
    fromPartNumber: from.end.partNumber,
    toPartNumber: to.end.partNumber,
    fromRackName: from.end.rackName,
    toRackName: to.end.rackName,
    distanceType: local ? 'short' : 'long',
    distanceLabel: local ? labels.local : labels.long,
    zoneRoute: local ? translate('{0} (locale)', [from.end.zone]) : `${from.end.zone} → ${to.end.zone}`,
    lengthMeters: numberOf(cable.lengthMeters),
    slackMeters: numberOf(cable.slackMeters),
    route: textOf(cable.route),
    estimatedLengthMeters: estimate ? estimate.metres : null,
    estimatedLengthLabel: estimateLabel(estimate, labels.via),
    installStatus: textOf(cable.installStatus),
    terminationStatus: textOf(cable.terminationStatus),
    testStatus: textOf(cable.testStatus),
    notes: textOf(cable.notes),
    revision: textOf(cable.revision),
    installer: textOf(cable.installer),
    hasSegmentOverrides: ranges !== null,
    segmentRanges: runs,
    segmentsSummary: ranges ? ranges.segmentsSummary : '',
    segmentsDetail: ranges ? ranges.segmentsDetail : '',
    effectiveStatus: status,
    effectiveStatusLabel: status === MIXED_STATUS ? labels.mixed : labels.status(status),
    physicalCableTypeLabel: labels.physicalType(cable.physicalCableTypeId),
    effectivePhysicalTypeId: physical,
    effectivePhysicalTypeLabel: physical === MIXED_STATUS ? labels.mixed : labels.physicalType(physical),
    locked: cable.locked === true,
    raw: cable,
  };
}

/** Every cable in project order, each followed by its branch rows, with their floor-plan estimates when an estimator is given. */
export function buildCableRows(
  devices: ReadonlyArray<Device>,
  connections: ReadonlyArray<Connection>,
  portTypes: PortTypeMap,
  racks: ReadonlyArray<Rack>,
  zones: ReadonlyArray<ZoneRecord>,
  floors: ReadonlyArray<FloorRecord>,
  physicalCableTypes: ReadonlyArray<PhysicalCableType>,
  estimator: LayoutEstimator | null = null,
): CableScheduleRow[] {
  const ctx = buildRowContext(devices, portTypes, racks, zones, floors, physicalCableTypes, estimator);
  const rows: CableScheduleRow[] = [];
  for (const cable of connections) {
    if (!cable || typeof cable !== 'object') continue;
    rows.push(buildCableRow(cable, null, ctx));
    if (Array.isArray(cable.toEndpoints)) for (const branch of cable.toEndpoints) if (branch && typeof branch === 'object') rows.push(buildCableRow(cable, branch, ctx));
  }
  return rows;
}
