// The scene of one layout: device boxes, the grown obstacle boxes, and where each cable end sits.
import { OBSTACLE_MARGIN, SEARCH_WINDOW, STUB_LENGTH } from './constants';
import { deviceRect, growRect, localToWorld, portEffectiveSide, portWorldPoint, rotateSide, sideDirection } from './geometry';
import type { Point, Rect, ResolveDeviceType, RoutingCable, RoutingDevice, RoutingDeviceType, RoutingPort } from './types';

export interface SceneIndex {
  devices: ReadonlyArray<RoutingDevice>;
  /** The first device of an id wins. */
  byId: Map<string, { device: RoutingDevice; type: RoutingDeviceType; box: Rect }>;
  /** Per device, in device order. */
  boxes: Rect[];
  /** The port captions drawn beside the devices, in device order. */
  captionBoxes: Rect[];
  obstacles: Rect[];
  obstacleDeviceIds: string[];
  resolveType: ResolveDeviceType;
}

export function resolveTypeStrict(resolveType: ResolveDeviceType, device: RoutingDevice): RoutingDeviceType {
  const type = resolveType(device);
  if (!type) throw new Error(`cableLayoutCore: no device type for device ${device.id}`);
  return type;
}

export function sceneIndex(devices: ReadonlyArray<RoutingDevice>, resolveType: ResolveDeviceType): SceneIndex {
  const byId: SceneIndex['byId'] = new Map();
  const boxes: Rect[] = [];
  const obstacles: Rect[] = [];
  const obstacleDeviceIds: string[] = [];
  const captionBoxes: Rect[] = [];
  for (const device of devices) {
    const type = resolveTypeStrict(resolveType, device);
    const box = deviceRect(device, type);
    if (!byId.has(device.id)) byId.set(device.id, { device, type, box });
    boxes.push(box);
    obstacles.push(growRect(box, OBSTACLE_MARGIN));
    obstacleDeviceIds.push(device.id);
    for (const c of type.captions ?? []) captionBoxes.push({ x1: device.x + c.x1, y1: device.y + c.y1, x2: device.x + c.x2, y2: device.y + c.y2 });
  }
  return { devices, byId, boxes, captionBoxes, obstacles, obstacleDeviceIds, resolveType };
}

export function obstaclesExcept(scene: SceneIndex, idA: string | null, idB: string | null): Rect[] {
  const out: Rect[] = [];
  for (let i = 0; i < scene.obstacles.length; i++) {
    const id = scene.obstacleDeviceIds[i];
    if (id !== idA && id !== idB) out.push(scene.obstacles[i]);
  }
  return out;
}

export function obstacleRects(
  devices: ReadonlyArray<RoutingDevice>,
  exceptIds: ReadonlyArray<string | null>,
  resolveType: ResolveDeviceType,
): Rect[] {
  return devices
    .filter((d) => !exceptIds.includes(d.id))
    .map((d) => growRect(deviceRect(d, resolveTypeStrict(resolveType, d)), OBSTACLE_MARGIN));
}

export interface PortAnchor {
  device: RoutingDevice;
  type: RoutingDeviceType;
  port: RoutingPort | null;
  side: string;
  position: Point;
  missingPortId: string | null;
}

export function resolvePortAnchor(
  deviceId: string | null,
  portId: string | null,
  scene: SceneIndex,
): PortAnchor | null {
  if (deviceId === null) return null;
  const entry = scene.byId.get(deviceId);
  if (!entry) return null;
  const { device, type } = entry;
  const rotation = device.rotation ?? 0;
  const port = type.ports.find((p) => p.id === portId) ?? null;
  if (port) {
    return {
      device,
      type,
      port,
      side: rotateSide(portEffectiveSide(type, port), rotation),
      position: portWorldPoint(device, type, port),
      missingPortId: null,
    };
  }
  return {
    device,
    type,
    port: null,
    side: rotateSide('right', rotation),
    position: localToWorld({ x: type.width / 2, y: type.height / 2 }, device, type),
    missingPortId: portId,
  };
}

/** A hand-drawn route follows its ports: the stored inner points between the live port positions. */
export function manualRoutePoints(connection: RoutingCable, scene: SceneIndex): Point[] | null {
  if (!connection.manualPoints) return null;
  const from = resolvePortAnchor(connection.fromDeviceId, connection.fromPortId, scene);
  const to = resolvePortAnchor(connection.toDeviceId, connection.toPortId, scene);
  if (!from || !to) return null;
  const inner = connection.manualPoints.slice(1, -1).map((p) => ({ x: p.x, y: p.y }));
  return [from.position, ...inner, to.position];
}

/** How far a stub may run out of a port: half the gap to a facing end, at most the stub length. */
export function wantedStubLength(port: Point, direction: Point, otherEnd: Point | null): number {
  if (!otherEnd || (direction.x === 0 && direction.y === 0)) return STUB_LENGTH;
  const d = (otherEnd.x - port.x) * direction.x + (otherEnd.y - port.y) * direction.y;
  return d > 0 ? Math.min(STUB_LENGTH, d / 2) : STUB_LENGTH;
}

/** The limit an obstacle puts on a stub, or Infinity when it is not in the stub's way. */
export function stubLimit(port: Point, direction: Point, o: Rect): number {
  if (direction.x === 0 && direction.y !== 0) {
    if (!(o.x1 < port.x && port.x < o.x2)) return Infinity;
    if (direction.y < 0) return o.y1 < port.y ? port.y - o.y2 : Infinity;
    return o.y2 > port.y ? o.y1 - port.y : Infinity;
  }
  if (direction.y === 0 && direction.x !== 0) {
    if (!(o.y1 < port.y && port.y < o.y2)) return Infinity;
    if (direction.x < 0) return o.x1 < port.x ? port.x - o.x2 : Infinity;
    return o.x2 > port.x ? o.x1 - port.x : Infinity;
  }
  return Infinity;
}

export function portStubEnd(port: Point, side: string, obstacles: ReadonlyArray<Rect>, otherEnd: Point | null): Point {
  const direction = sideDirection(side);
  let length = wantedStubLength(port, direction, otherEnd);
  for (const o of obstacles) length = Math.min(length, stubLimit(port, direction, o));
  length = Math.max(0, length);
  return { x: port.x + direction.x * length, y: port.y + direction.y * length };
}

/** Only obstacles and earlier runs within this rectangle around the stub ends take part in a search. */
export function searchWindow(fromStub: Point, toStub: Point): Rect {
  return growRect(
    {
      x1: Math.min(fromStub.x, toStub.x),
      y1: Math.min(fromStub.y, toStub.y),
      x2: Math.max(fromStub.x, toStub.x),
      y2: Math.max(fromStub.y, toStub.y),
    },
    SEARCH_WINDOW,
  );
}

export function deviceRects(devices: ReadonlyArray<RoutingDevice>, resolveType: ResolveDeviceType): Rect[] {
  return devices.map((d) => deviceRect(d, resolveTypeStrict(resolveType, d)));
}
