// What the Commissioning view shows of the project: the zone scope, the device and cable filters
// with their search, and the cable rows' order. Pure, so that the page only wires them.

import type { Rack } from '../../../project/catalogue/stores';
import type { Connection, Device } from '../../../project/records';
import { connectionEndpoints } from '../../../project/portUse';
import { devicesByZoneRow, type ZoneRecord, type ZoneRow } from '../../../project/zones';
import { naturalCompare } from '../../../utils/naturalOrder';
import { connectionsTouchingDevices, zoneObjectKeys } from '../objectRefs';
import { isBlockingIssue, isIssueOpen } from '../issues';
import type { CommissioningProgress } from '../progress';

export const PAGE_SIZE = 200;
export const TODO_LIMIT = 500;

export type DeviceFilter = 'all' | 'notInstalled' | 'installedNotCommissioned' | 'failed' | 'blocking' | 'complete';
export type CableFilter = 'all' | 'notInstalled' | 'untested' | 'failed' | 'blocking' | 'complete';

export interface CommissioningScope {
  devices: Device[];
  connections: Connection[];
  /** The zone's object keys; null without a zone. */
  zoneKeys: Set<string> | null;
}

/** Without a zone, everything; with one, its devices (each ambiguous match counts), the cables that reach them and its keys. */
export function commissioningScope(
  { devices, connections, racks, zones }: { devices: ReadonlyArray<Device>; connections: ReadonlyArray<Connection>; racks: ReadonlyArray<Rack>; zones: ReadonlyArray<ZoneRecord> },
  zoneRow: Pick<ZoneRow, 'key' | 'name'> | null,
): CommissioningScope {
  if (!zoneRow) return { devices: [...devices], connections: [...connections], zoneKeys: null };
  const zoneDevices = (devicesByZoneRow(devices, zones).byRowKey.get(zoneRow.key) ?? []).map((entry) => entry.device);
  const zoneRacks = racks.filter((r) => r.zone !== '' && (r.zone === zoneRow.key || r.zone === zoneRow.name));
  return {
    devices: zoneDevices,
    connections: connectionsTouchingDevices(connections, zoneDevices.map((d) => d.id)),
    zoneKeys: zoneObjectKeys(zoneRow.key, { zoneDevices, zoneRacks, connections }),
  };
}

export function keepsDevice(filter: DeviceFilter, state: { state: string; installed: boolean; blocking: boolean } | undefined): boolean {
  if (!state) return filter === 'all';
  switch (filter) {
    case 'notInstalled':
      return !state.installed;
    case 'installedNotCommissioned':
      return state.installed && state.state !== 'complete';
    case 'failed':
      return state.state === 'failed';
    case 'blocking':
      return state.blocking;
    case 'complete':
      return state.state === 'complete';
    default:
      return true;
  }
}

export function keepsCable(filter: CableFilter, state: { state: string; stages: { installed: boolean; tested: boolean }; blocking: boolean } | undefined): boolean {
  if (!state) return filter === 'all';
  switch (filter) {
    case 'notInstalled':
      return !state.stages.installed;
    case 'untested':
      return !state.stages.tested && state.state !== 'failed';
    case 'failed':
      return state.state === 'failed';
    case 'blocking':
      return state.blocking;
    case 'complete':
      return state.state === 'complete';
    default:
      return true;
  }
}

const contains = (needle: string, ...texts: unknown[]): boolean => texts.some((t) => typeof t === 'string' && t.toLowerCase().includes(needle));

/** The device rows in project order; the search is trimmed and lower-cased. */
export function filterDevices(
  devices: ReadonlyArray<Device>,
  progress: CommissioningProgress,
  filter: DeviceFilter,
  search: string,
  textsOf: (device: Device) => { category: string; zone: string },
): Device[] {
  const needle = search.trim().toLowerCase();
  return devices.filter((d) => {
    if (!keepsDevice(filter, progress.deviceStates.get(d.id))) return false;
    if (needle === '') return true;
    const { category, zone } = textsOf(d);
    return contains(needle, d.label, d.uniqueCode, category, zone);
  });
}

/** The devices a cable ends on: its origin, its destination and every branch's device. */
export function cableEndDeviceIds(connection: Connection): { from: string | null; to: string[] } {
  const ends = connectionEndpoints(connection);
  const from = typeof connection.fromDeviceId === 'string' ? connection.fromDeviceId : null;
  const to: string[] = [];
  for (const end of ends) if (typeof end.deviceId === 'string' && end.deviceId !== from && !to.includes(end.deviceId)) to.push(end.deviceId);
  return { from, to };
}

/** The cable rows sorted by code (digit runs as numbers); the search reads code and end devices. */
export function filterCables(
  connections: ReadonlyArray<Connection>,
  progress: CommissioningProgress,
  filter: CableFilter,
  search: string,
  deviceLabel: (id: string | null) => string,
): Connection[] {
  const needle = search.trim().toLowerCase();
  const kept = connections.filter((c) => {
    if (!keepsCable(filter, progress.cableStates.get(c.id))) return false;
    if (needle === '') return true;
    const { from, to } = cableEndDeviceIds(c);
    return contains(needle, c.code, deviceLabel(from), ...to.map(deviceLabel));
  });
  return kept.sort((a, b) => naturalCompare(a.code ?? '', b.code ?? ''));
}

export interface ScopeCounts {
  devices: { total: number; complete: number; notInstalled: number; toCommission: number; failed: number; blocking: number };
  cables: { total: number; complete: number; notInstalled: number; untested: number; failed: number };
  issues: { total: number; done: number; unresolved: number; blocking: number };
}

/** The progress cards' numbers over the scope, read from the whole project's progress. */
export function scopeCounts(progress: CommissioningProgress, scope: Pick<CommissioningScope, 'devices' | 'connections'>, issues: ReadonlyArray<Readonly<Record<string, unknown>>>): ScopeCounts {
  const devices = { total: 0, complete: 0, notInstalled: 0, toCommission: 0, failed: 0, blocking: 0 };
  for (const d of scope.devices) {
    const s = progress.deviceStates.get(d.id);
    if (!s) continue;
    devices.total += 1;
    if (s.state === 'complete') devices.complete += 1;
    if (!s.installed) devices.notInstalled += 1;
    else if (s.state !== 'complete') devices.toCommission += 1;
    if (s.state === 'failed') devices.failed += 1;
    if (s.blocking) devices.blocking += 1;
  }
  const cables = { total: 0, complete: 0, notInstalled: 0, untested: 0, failed: 0 };
  let tested = 0;
  for (const c of scope.connections) {
    const s = progress.cableStates.get(c.id);
    if (!s) continue;
    cables.total += 1;
    if (s.state === 'complete') cables.complete += 1;
    if (!s.stages.installed) cables.notInstalled += 1;
    if (s.stages.tested) tested += 1;
    if (s.state === 'failed') cables.failed += 1;
  }
  cables.untested = cables.total - tested - cables.failed;
  const counts = { total: issues.length, done: 0, unresolved: 0, blocking: 0 };
  for (const issue of issues) {
    if (issue.status === 'resolved' || issue.status === 'closed') counts.done += 1;
    if (isIssueOpen(issue)) {
      counts.unresolved += 1;
      if (isBlockingIssue(issue)) counts.blocking += 1;
    }
  }
  return { devices, cables, issues: counts };
}

/** Done ÷ total as a whole percentage; 0 for an empty total. */
export const percentOf = (done: number, total: number): number => (total > 0 ? Math.round((done / total) * 100) : 0);
