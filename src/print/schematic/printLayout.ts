// A schematic drawing as it prints: which devices a zone, a print area or the whole drawing shows
// (guests of a single zone at their placement there), which cables run between them, their boxes
// and, once routed, the cables' paths.
import { schematicTypeOf } from '../../components/Canvas/nodes/deviceLabel';
import { filterByCaptureWindow } from '../../project/captureWindows';
import type { CaptureWindow, Connection, Device } from '../../project/records';
import { devicePositionInView, deviceRotationInView, isDeviceVisibleOnSchematic, isPinnedOnlyVisible, visibleConnections, type ZoneFilter, type ZoneRecord } from '../../project/zones';
import { deviceRect } from '../../routing/geometry';
import type { CableRender, RoutingDevice, RoutingDeviceType } from '../../routing/types';
import type { Box } from '../tiling/types';

/** The size of a device whose type cannot be resolved at all; it still prints. */
const FALLBACK_TYPE: RoutingDeviceType = { width: 120, height: 60, ports: [] };

export interface PrintDevice {
  device: Device;
  /** Position and rotation as printed. */
  placed: RoutingDevice;
  type: RoutingDeviceType;
  color: string | null;
  rect: Box;
  guest: boolean;
}

export interface LaidOutDrawing {
  key: string;
  title: string;
  zoneLabel: string | null;
  filter: ZoneFilter;
  devices: PrintDevice[];
  connections: Connection[];
  /** The routed cables; null until routed (a plan estimated without routes). */
  routes: CableRender<Connection>[] | null;
}

/** The node a printed sheet draws: the type grown until its label fits, so routes meet its ports. */
function resolvedType(device: Device): { type: RoutingDeviceType; color: string | null } {
  try {
    const effective = schematicTypeOf(device);
    return { type: { width: effective.width, height: effective.height, ports: effective.ports }, color: effective.color ?? null };
  } catch {
    return { type: FALLBACK_TYPE, color: null };
  }
}

export const toBox = (r: { x1: number; y1: number; x2: number; y2: number }): Box => ({ minX: r.x1, minY: r.y1, maxX: r.x2, maxY: r.y2 });

export function layoutForPrint(
  devices: ReadonlyArray<Device>,
  connections: ReadonlyArray<Connection>,
  zoneFilter: ZoneFilter,
  zones: ReadonlyArray<ZoneRecord>,
  printArea: CaptureWindow | null = null,
): { devices: PrintDevice[]; connections: Connection[] } {
  let shown: Device[];
  let cables: Connection[];
  if (printArea && Array.isArray(printArea.deviceIds)) {
    const area = filterByCaptureWindow(devices, connections, printArea);
    shown = area.devices.filter((d) => d.onSchematic !== false);
    const ids = new Set(shown.map((d) => d.id));
    cables = area.connections.filter((c) => ids.has(c.fromDeviceId ?? '') && ids.has(c.toDeviceId ?? ''));
  } else {
    shown = devices.filter((d) => isDeviceVisibleOnSchematic(d, zoneFilter));
    cables = visibleConnections(devices, connections, zoneFilter);
  }
  const filter = printArea && Array.isArray(printArea.deviceIds) ? null : zoneFilter;
  const printed = shown.map((device): PrintDevice => {
    const position = devicePositionInView(device, filter, zones);
    const placed = { id: device.id, x: position.x, y: position.y, rotation: deviceRotationInView(device, filter, zones) };
    const { type, color } = resolvedType(device);
    return { device, placed, type, color, rect: toBox(deviceRect(placed, type)), guest: isPinnedOnlyVisible(device, filter) };
  });
  return { devices: printed, connections: cables };
}

/** The router's view of the printed devices: their print placement and resolved types. */
export function routingScene(devices: ReadonlyArray<PrintDevice>): { placed: RoutingDevice[]; resolveType: (d: RoutingDevice) => RoutingDeviceType | null } {
  const byId = new Map(devices.map((d) => [d.placed.id, d.type]));
  return { placed: devices.map((d) => d.placed), resolveType: (d) => byId.get(d.id) ?? null };
}
