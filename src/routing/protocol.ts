// The messages between the page and the cable layout worker, shared by both sides.
import type { CableRender, Point, ResolveDeviceType, RoutingCable, RoutingDevice, RoutingDeviceType } from './types';
import { resolveTypeStrict } from './scene';

export interface LayoutDevice {
  id: string;
  x: number;
  y: number;
  rotation: number;
}

export interface CableLayoutRequest {
  type: 'layout';
  id: string;
  devices: LayoutDevice[];
  connections: RoutingCable[];
  types: Array<[string, RoutingDeviceType]>;
}

export interface RoutedItem {
  id: string;
  points: Point[];
  fromMissingPortId: string | null;
  toMissingPortId: string | null;
}

export type WireRender = Omit<CableRender, 'connection'> & { connectionId: string };

export type CableLayoutReply =
  | { type: 'progress'; id: string; routed: RoutedItem[] }
  | { type: 'done'; id: string; result: WireRender[] }
  | { type: 'error'; id: string; message: string };

const randomBase36 = (length: number) =>
  Array.from({ length }, () => Math.floor(Math.random() * 36).toString(36)).join('');

export const canvasRequestId = (): string => `${Date.now()}-${randomBase36(5)}`;
export const exportRequestId = (): string => `export-${Date.now()}`;

export function buildLayoutRequest(
  id: string,
  devices: ReadonlyArray<RoutingDevice>,
  connections: ReadonlyArray<RoutingCable>,
  resolveType: ResolveDeviceType,
): CableLayoutRequest {
  return {
    type: 'layout',
    id,
    devices: devices.map((d) => ({ id: d.id, x: d.x, y: d.y, rotation: d.rotation ?? 0 })),
    connections: connections.slice(),
    types: devices.map((d) => {
      const type = resolveTypeStrict(resolveType, d);
      return [d.id, { width: type.width, height: type.height, ports: type.ports, captions: type.captions }];
    }),
  };
}

export function toWire(render: CableRender): WireRender {
  const { connection, ...rest } = render;
  return { ...rest, connectionId: connection.id };
}

/** Puts the page's own cable records back into worker results (unknown cables are dropped). */
export function fromWire<C extends RoutingCable>(wire: ReadonlyArray<WireRender>, connections: ReadonlyArray<C>): CableRender<C>[] {
  const byId = new Map<string, C>();
  for (const c of connections) if (!byId.has(c.id)) byId.set(c.id, c);
  return wire.flatMap(({ connectionId, ...rest }) => {
    const connection = byId.get(connectionId);
    return connection ? [{ ...rest, connection }] : [];
  });
}

export const errorMessage = (error: unknown): string => (error instanceof Error ? error.message : String(error));
