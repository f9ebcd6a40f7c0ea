// Cable actions: adding (also as zone wiring copies and spares), branch ends, repatching,
// re-attaching, removing with memory, codes, fields, routes and physical cable types.

import { getFloors, getZones } from '../catalogue/stores';
import { CableCodeIndex } from '../cables/codeIndex';
import { classicCodeIn, type ClassicCodeSettings } from '../cables/codes';
import { forgetDetachedCable, rememberDetachedCable } from '../detachedCables';
import { nextEntityId } from '../ids';
import { cableUsesPort, connectionEndpoints, isPortOccupied, occupiedPortKeys, portKey } from '../portUse';
import type { BranchEndpoint, Connection, ProjectState, XY } from '../records';
import { repatchVerdict } from '../verdicts';
import { newCableEndpointZones, type CableZones } from '../zones';
import { isObject, isText, removeWhere, updateById, updateWhere, type Payload } from './util';

export const MAX_SPARE_CABLES = 500;

const withCables = (state: ProjectState, connections: Connection[]) => (connections === state.connections ? state : { ...state, connections });

interface NewCableInput {
  fromDeviceId: unknown;
  fromPortId: unknown;
  toDeviceId: unknown;
  toPortId: unknown;
  type: unknown;
  code?: unknown;
  physicalCableTypeId?: unknown;
}

function classicSettings(state: ProjectState): ClassicCodeSettings {
  return {
    mode: state.cableNumberingMode,
    zones: getZones(),
    localTagEnabled: state.localCableTagEnabled,
    codeFormat: state.codeFormat,
    floors: getFloors(),
    blockSize: state.tricicloBlockSize,
  };
}

/** Which devices exist and which ports are free, for checking the ends of new cables. */
interface EndChecks {
  hasDevice(id: string): boolean;
  isFree(deviceId: string, portId: string): boolean;
  /** Marks the ends of a cable just appended as used. */
  use(cable: Connection): void;
}

/** For one new cable: plain scans of the project cost less than building sets. */
const scannedEnds = (state: ProjectState): EndChecks => ({
  hasDevice: (id) => state.devices.some((d) => d.id === id),
  isFree: (deviceId, portId) => !isPortOccupied(state.connections, deviceId, portId),
  use: () => {},
});

/** For a batch: sets built once and kept up as cables are appended, so it reads the project once. */
function indexedEnds(state: ProjectState): EndChecks {
  const occupied = occupiedPortKeys(state.connections);
  const deviceIds = new Set(state.devices.map((d) => d.id));
  return {
    hasDevice: (id) => deviceIds.has(id),
    isFree: (deviceId, portId) => !occupied.has(portKey(deviceId, portId)),
    use: (cable) => {
      for (const end of connectionEndpoints(cable)) if (isText(end.deviceId) && isText(end.portId)) occupied.add(portKey(end.deviceId, end.portId));
    },
  };
}

/**
 * New cables appended one after another, each checked and numbered against the project's cables
 * and the ones appended before it. The codes in use are indexed once, when a code is first needed.
 */
function cableBatch(state: ProjectState, ends: EndChecks) {
  const cables = [...state.connections];
  const settings = classicSettings(state);
  let codes: CableCodeIndex | null = null;
  const append = (cable: Connection) => {
    cables.push(cable);
    ends.use(cable);
    codes?.add(cable.code);
    return cable;
  };
  /** The given code, else the next classic code for these zones. */
  const code = (given: unknown, zones: CableZones) => {
    if (isText(given)) return given;
    codes ??= new CableCodeIndex(cables.map((c) => c.code));
    return classicCodeIn(codes, zones, settings);
  };
  return {
    cables,
    code,
    append,
    /** Appends a cable between two free, distinct ports of existing devices, or gives null. */
    connect(input: NewCableInput, zones: CableZones): Connection | null {
      const { fromDeviceId, fromPortId, toDeviceId, toPortId } = input;
      if (!isText(fromDeviceId) || !isText(fromPortId) || !isText(toDeviceId) || !isText(toPortId)) return null;
      if (fromDeviceId === toDeviceId && fromPortId === toPortId) return null;
      if (!ends.hasDevice(fromDeviceId) || !ends.hasDevice(toDeviceId)) return null;
      if (!ends.isFree(fromDeviceId, fromPortId) || !ends.isFree(toDeviceId, toPortId)) return null;
      return append({
        id: nextEntityId('cbl'),
        fromDeviceId,
        fromPortId,
        toDeviceId,
        toPortId,
        type: isText(input.type) ? input.type : 'any',
        code: code(input.code, zones),
        manualPoints: null,
        layoutRoute: null,
        locked: false,
        physicalCableTypeId: isText(input.physicalCableTypeId) ? input.physicalCableTypeId : null,
      });
    },
  };
}

function addConnection(state: ProjectState, a: Payload): ProjectState {
  const from = state.devices.find((d) => d.id === a.fromDeviceId);
  const to = state.devices.find((d) => d.id === a.toDeviceId);
  const batch = cableBatch(state, scannedEnds(state));
  const cable = batch.connect({ ...a, type: a.signalType } as unknown as NewCableInput, newCableEndpointZones(state.zoneFilter, getZones(), from, to));
  if (!cable) return state;
  return { ...state, connections: batch.cables, selection: { kind: 'connection', id: cable.id }, selectedDeviceIds: [] };
}

function applyZoneWiringCopy(state: ProjectState, a: Payload): ProjectState {
  const list = a.connections;
  if (!Array.isArray(list) || list.length === 0) return state;
  const batch = cableBatch(state, indexedEnds(state));
  for (const entry of list) {
    if (!isObject(entry)) return state;
    const zones = {
      fromZone: isText(entry.fromZone) ? entry.fromZone : '',
      toZone: isText(entry.toZone) ? entry.toZone : '',
      fromZoneId: isText(entry.fromZoneId) ? entry.fromZoneId : null,
      toZoneId: isText(entry.toZoneId) ? entry.toZoneId : null,
    };
    if (!batch.connect(entry as unknown as NewCableInput, zones)) return state;
  }
  return { ...state, connections: batch.cables };
}

export function spareQuantity(value: unknown): number {
  const n = typeof value === 'number' ? Math.trunc(value) : typeof value === 'string' && value.trim() !== '' ? Math.trunc(Number(value)) : NaN;
  if (!Number.isFinite(n) || n === 0) return 1;
  return Math.min(MAX_SPARE_CABLES, Math.max(1, n));
}

function addSpares(state: ProjectState, a: Payload): ProjectState {
  const quantity = spareQuantity(a.quantity);
  const codes = Array.isArray(a.codes) ? a.codes : null;
  const zones = {
    fromZone: isText(a.fromZone) ? a.fromZone : '',
    toZone: isText(a.toZone) ? a.toZone : '',
    fromZoneId: isText(a.fromZoneId) && a.fromZoneId !== '' ? a.fromZoneId : null,
    toZoneId: isText(a.toZoneId) && a.toZoneId !== '' ? a.toZoneId : null,
  };
  // Spare cables have no device ends to check.
  const batch = cableBatch(state, scannedEnds(state));
  let last: Connection | null = null;
  for (let i = 0; i < quantity; i += 1) {
    last = batch.append({
      id: nextEntityId('cbl'),
      spare: true,
      ...zones,
      fromDeviceId: null,
      fromPortId: null,
      toDeviceId: null,
      toPortId: null,
      type: isText(a.signalType) ? a.signalType : 'any',
      code: batch.code(codes ? codes[i] : undefined, zones),
      physicalCableTypeId: isText(a.physicalCableTypeId) ? a.physicalCableTypeId : null,
      manualPoints: null,
      layoutRoute: null,
      locked: false,
    });
  }
  return { ...state, connections: batch.cables, selection: last ? { kind: 'connection', id: last.id } : state.selection, selectedDeviceIds: [] };
}

function repatch(state: ProjectState, a: Payload): ProjectState {
  const request = { id: a.id as string, end: a.end as 'from' | 'to', deviceId: a.deviceId as string, portId: a.portId as string, signalType: a.signalType as string | undefined };
  const verdict = repatchVerdict(state, request);
  if (!verdict.ok || verdict.noop) return state;
  return withCables(
    state,
    updateById(state.connections, a.id, (c) => {
      const stays = request.end === 'from' ? c.fromDeviceId === request.deviceId && c.fromPortId === request.portId : c.toDeviceId === request.deviceId && c.toPortId === request.portId;
      const type = isText(request.signalType) ? request.signalType : c.type;
      if (stays) return { ...c, type };
      const { manualPointsByZone: _routes, ...rest } = c;
      const end = request.end === 'from' ? { fromDeviceId: request.deviceId, fromPortId: request.portId } : { toDeviceId: request.deviceId, toPortId: request.portId };
      return { ...rest, ...end, type, manualPoints: null, layoutRoute: null } as Connection;
    }),
  );
}

function reattach(state: ProjectState, a: Payload): ProjectState {
  const cable = a.connection as Connection | undefined;
  if (!isObject(cable) || !isText(cable.id) || cable.id === '') return state;
  if (state.connections.some((c) => c.id === cable.id)) return state;
  if (isText(cable.code) && cable.code !== '' && state.connections.some((c) => c.code === cable.code)) return state;
  for (const [d, p] of [
    [cable.fromDeviceId, cable.fromPortId],
    [cable.toDeviceId, cable.toPortId],
  ]) {
    if (!isText(d) || !isText(p) || !state.devices.some((x) => x.id === d)) return state;
    if (isPortOccupied(state.connections, d, p)) return state;
  }
  if (cable.fromDeviceId === cable.toDeviceId && cable.fromPortId === cable.toPortId) return state;
  if (Array.isArray(cable.toEndpoints) && cable.toEndpoints.length > 0) return state;
  return {
    ...state,
    connections: [...state.connections, cable],
    detachedCables: forgetDetachedCable(state.detachedCables, cable),
    selection: { kind: 'connection', id: cable.id },
    selectedDeviceIds: [],
  };
}

function removeConnection(state: ProjectState, a: Payload): ProjectState {
  const cable = state.connections.find((c) => c.id === a.id);
  if (!cable) return state;
  const keep = isObject(a.keep) && isText(a.keep.deviceId) && isText(a.keep.portId) ? { deviceId: a.keep.deviceId, portId: a.keep.portId } : null;
  return {
    ...state,
    connections: state.connections.filter((c) => c !== cable),
    selection: state.selection && state.selection.id === cable.id ? null : state.selection,
    detachedCables: keep ? rememberDetachedCable(state.detachedCables, { ...keep, connection: cable }) : state.detachedCables,
  };
}

function setManualPoints(state: ProjectState, a: Payload): ProjectState {
  const points = Array.isArray(a.points) ? (a.points as XY[]) : null;
  return withCables(
    state,
    updateById(state.connections, a.id, (c) => {
      if (!isText(a.zone) || a.zone === '') return c.manualPoints === points ? c : { ...c, manualPoints: points };
      const map = { ...(c.manualPointsByZone ?? {}) };
      if (points) map[a.zone] = points;
      else if (a.zone in map) delete map[a.zone];
      else return c;
      const { manualPointsByZone: _old, ...rest } = c;
      return (Object.keys(map).length === 0 ? rest : { ...rest, manualPointsByZone: map }) as Connection;
    }),
  );
}

function remapSegmentsType<T extends { segments?: Connection['segments'] }>(holder: T, oldId: string, newId: string): T {
  if (!Array.isArray(holder.segments) || !holder.segments.some((s) => s?.overrides?.physicalCableTypeId === oldId)) return holder;
  return {
    ...holder,
    segments: holder.segments.map((s) => (s?.overrides?.physicalCableTypeId === oldId ? { ...s, overrides: { ...s.overrides, physicalCableTypeId: newId } } : s)),
  };
}

function remapPhysicalType(state: ProjectState, a: Payload): ProjectState {
  if (!isText(a.oldId) || !isText(a.newId) || a.oldId === a.newId) return state;
  const oldId = a.oldId;
  const newId = a.newId;
  return withCables(
    state,
    updateWhere(
      state.connections,
      () => true,
      (c) => {
        let next = c.physicalCableTypeId === oldId ? { ...c, physicalCableTypeId: newId } : c;
        next = remapSegmentsType(next, oldId, newId);
        if (Array.isArray(next.toEndpoints)) {
          const branches = updateWhere(next.toEndpoints, () => true, (b: BranchEndpoint) => remapSegmentsType(b, oldId, newId));
          if (branches !== next.toEndpoints) next = { ...next, toEndpoints: branches };
        }
        return next;
      },
    ),
  );
}

export function reduceCables(state: ProjectState, a: Payload & { type: string }): ProjectState {
  switch (a.type) {
    case 'ADD_CONNECTION':
      return addConnection(state, a);
    case 'APPLY_ZONE_WIRING_COPY':
      return applyZoneWiringCopy(state, a);
    case 'ADD_CONNECTION_ENDPOINT': {
      const { deviceId, portId } = a;
      if (!isText(deviceId) || !isText(portId) || !state.devices.some((d) => d.id === deviceId)) return state;
      if (isPortOccupied(state.connections, deviceId, portId)) return state;
      return withCables(state, updateById(state.connections, a.connectionId, (c) => (c.spare ? c : { ...c, toEndpoints: [...(c.toEndpoints ?? []), { deviceId, portId }] })));
    }
    case 'REMOVE_CONNECTION_ENDPOINT':
      return withCables(
        state,
        updateById(state.connections, a.connectionId, (c) => {
          if (!Array.isArray(c.toEndpoints)) return c;
          const kept = removeWhere(c.toEndpoints, (b) => !!b && b.deviceId === a.deviceId && b.portId === a.portId);
          return kept === c.toEndpoints ? c : { ...c, toEndpoints: kept };
        }),
      );
    case 'ADD_SPARE_CONNECTION':
      return addSpares(state, a);
    case 'REPATCH_CONNECTION':
      return repatch(state, a);
    case 'REATTACH_CONNECTION':
      return reattach(state, a);
    case 'REMOVE_CONNECTION':
      return removeConnection(state, a);
    case 'SET_CONNECTION_CODE':
      if (!isText(a.code)) return state;
      return withCables(state, updateById(state.connections, a.id, (c) => (c.code === a.code ? c : { ...c, code: a.code as string })));
    case 'SET_CONNECTION_FIELDS': {
      if (!isObject(a.patch)) return state;
      // Ends change only through repatching, which checks the ports; a field patch never moves them.
      const { id: _id, fromDeviceId: _fd, fromPortId: _fp, toDeviceId: _td, toPortId: _tp, toEndpoints: _te, spare: _sp, ...patch } = a.patch;
      return withCables(
        state,
        updateById(state.connections, a.id, (c) => (Object.entries(patch).some(([k, v]) => !Object.is(c[k], v)) ? { ...c, ...patch } : c)),
      );
    }
    case 'SET_MANUAL_POINTS':
      return setManualPoints(state, a);
    case 'SET_CONNECTION_LAYOUT_ROUTE': {
      const points = Array.isArray(a.points) ? (a.points as XY[]) : null;
      return withCables(state, updateById(state.connections, a.id, (c) => (c.layoutRoute === points ? c : { ...c, layoutRoute: points })));
    }
    case 'TOGGLE_LOCK':
      return withCables(state, updateById(state.connections, a.id, (c) => ({ ...c, locked: !c.locked })));
    case 'RECOMPUTE_ALL':
      return withCables(
        state,
        updateWhere(state.connections, (c) => !c.locked && !c.manualPoints && !c.manualPointsByZone, (c) => ({ ...c, manualPoints: null })),
      );
    case 'REMAP_PHYSICAL_CABLE_TYPE':
      return remapPhysicalType(state, a);
    default:
      return state;
  }
}

export { cableUsesPort };
