// The messages between the canvas and the drag route worker, shared by both sides. At the start
// of a drag the worker learns the scene and the routes that stay; each request then names only
// where the moved devices are and which cables touch them.
import type { LayoutDevice, WireRender } from '../../../routing/protocol';
import type { Point, RoutingCable, RoutingDeviceType } from '../../../routing/types';

export type DragRouteRequest =
  | { type: 'start'; devices: LayoutDevice[]; types: Array<[string, RoutingDeviceType]>; kept: Point[][] }
  | { type: 'route'; seq: number; moved: LayoutDevice[]; cables: RoutingCable[] };

export type DragRouteReply = { type: 'routes'; seq: number; renders: WireRender[] } | { type: 'error'; seq: number; message: string };
