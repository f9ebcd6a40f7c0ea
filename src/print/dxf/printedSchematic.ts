// What a schematic sheet under a zone filter shows: the devices as placed in that view, the cables
// between them, and a reference for every cable that leaves the sheet. References to devices or
// ports that no longer exist are drawn as unassigned ends, never refused.
import { portEffectiveSide, portWorldPoint, rotateSide, sideNormal } from '../../library/portGeometry';
import type { Connection, Device } from '../../project/records';
import { deviceRotationInView, devicePositionInView, isDeviceVisibleOnSchematic, type ZoneRecord } from '../../project/zones';
import { applyZoneManualPoints } from '../../components/Canvas/viewModel';
import { deviceRect } from '../../routing/geometry';
import type { Point, RoutingDeviceType } from '../../routing/types';

export interface PrintedSchematic {
  devices: Device[];
  cables: Connection[];
}

/** The devices printed under the filter (null: the whole schematic) and the cables between them. */
export function printedSchematic(
  devices: ReadonlyArray<Device>,
  connections: ReadonlyArray<Connection>,
  zoneFilter: ReadonlyArray<string> | null,
  zones: ReadonlyArray<ZoneRecord>,
): PrintedSchematic {
  const printed: Device[] = [];
  for (const device of devices) {
    if (zoneFilter ? !isDeviceVisibleOnSchematic(device, zoneFilter) : device.onSchematic === false) continue;
    if (!zoneFilter) {
      printed.push(device);
      continue;
    }
    const position = devicePositionInView(device, zoneFilter, zones);
    const rotation = deviceRotationInView(device, zoneFilter, zones);
    printed.push({ ...device, x: position.x, y: position.y, rotation });
  }
  const byId = new Map(printed.map((d) => [d.id, d]));
  const cables = connections
    .filter((c) => !!c.fromDeviceId && !!c.toDeviceId && byId.has(c.fromDeviceId) && byId.has(c.toDeviceId))
    .map((c) => (zoneFilter ? applyZoneManualPoints(c, byId, zoneFilter, zones) : c));
  return { devices: printed, cables };
}

export interface OffPageReference {
  connectionId: string;
  code: string | null;
  deviceId: string;
  point: Point;
  outward: Point;
  direction: 'in' | 'out';
  otherDeviceIds: string[];
}

type ResolveType = (device: Device) => RoutingDeviceType;

const centreOf = (device: Device, type: RoutingDeviceType): Point => {
  const r = deviceRect(device, type);
  return { x: (r.x1 + r.x2) / 2, y: (r.y1 + r.y2) / 2 };
};

/** The side facing another point, for an end whose port is gone. */
function facing(from: Point, to: Point | null): Point {
  if (!to) return { x: 1, y: 0 };
  const dx = to.x - from.x;
  const dy = to.y - from.y;
  if (Math.abs(dx) >= Math.abs(dy)) return { x: dx < 0 ? -1 : 1, y: 0 };
  return { x: 0, y: dy < 0 ? -1 : 1 };
}

/**
 * References of the cables that leave a page: one at the start port when only a branch end is
 * missing, else one at every end that is on the page.
 */
export function pageOffPageReferences(
  pageDevices: ReadonlyArray<Device>,
  allDevices: ReadonlyArray<Device>,
  connections: ReadonlyArray<Connection>,
  resolveType: ResolveType,
): OffPageReference[] {
  const onPage = new Map(pageDevices.map((d) => [d.id, d]));
  const everywhere = new Map(allDevices.map((d) => [d.id, d]));
  const out: OffPageReference[] = [];
  for (const cable of connections) {
    const ends: Array<{ deviceId: string; portId: string | null; direction: 'in' | 'out'; main: boolean }> = [];
    if (cable.fromDeviceId) ends.push({ deviceId: cable.fromDeviceId, portId: cable.fromPortId, direction: 'out', main: true });
    if (cable.toDeviceId) ends.push({ deviceId: cable.toDeviceId, portId: cable.toPortId, direction: 'in', main: true });
    for (const branch of cable.toEndpoints ?? []) {
      if (branch?.deviceId) ends.push({ deviceId: branch.deviceId, portId: branch.portId ?? null, direction: 'in', main: false });
    }
    const away = ends.filter((end) => !onPage.has(end.deviceId));
    const here = ends.filter((end) => onPage.has(end.deviceId));
    if (away.length === 0 || here.length === 0) continue;
    const otherDeviceIds = [...new Set(away.map((end) => end.deviceId))];
    const mainEndsHere = ends.filter((end) => end.main).every((end) => onPage.has(end.deviceId));
    const referenced = mainEndsHere ? here.filter((end) => end.direction === 'out').slice(0, 1) : here;
    const far = everywhere.get(otherDeviceIds[0]);
    for (const end of referenced) {
      const device = onPage.get(end.deviceId)!;
      const type = resolveType(device);
      const port = type.ports.find((p) => p.id === end.portId);
      let point: Point;
      let outward: Point;
      if (port) {
        point = portWorldPoint(device, type, port);
        outward = sideNormal(rotateSide(portEffectiveSide(type, port), device.rotation ?? 0));
      } else {
        point = centreOf(device, type);
        outward = facing(point, far ? centreOf(far, resolveType(far)) : null);
      }
      const code = typeof cable.code === 'string' && cable.code.trim() !== '' ? cable.code.trim() : null;
      out.push({ connectionId: cable.id, code, deviceId: device.id, point, outward, direction: end.direction, otherDeviceIds });
    }
  }
  return out;
}
