// The worker side of drag routing: the cables touching the moved devices are routed against the
// runs of the routes that stay, as the canvas did on the page before, but off its thread.
import { errorMessage, toWire, type LayoutDevice } from '../../../routing/protocol';
import { routeChangedCables } from '../../../routing/relayout';
import type { CableRender, RoutingDeviceType } from '../../../routing/types';
import type { DragRouteReply, DragRouteRequest } from './dragRouteProtocol';

declare const self: { postMessage(reply: DragRouteReply): void };

let devices = new Map<string, LayoutDevice>();
let types = new Map<string, RoutingDeviceType>();
let kept: CableRender[] = [];

const resolveType = (device: { id: string }): RoutingDeviceType => {
  const type = types.get(device.id);
  if (!type) throw new Error(`dragRouteWorker: no type for device ${device.id}`);
  return type;
};

export function onMessage(event: { data: unknown }): void {
  const request = event.data as DragRouteRequest | null;
  if (!request || typeof request !== 'object') return;
  if (request.type === 'start') {
    devices = new Map(request.devices.map((d) => [d.id, d]));
    types = new Map(request.types);
    // Only the points of the routes that stay are read: they are what the new routes steer around.
    kept = request.kept.map((points) => ({ points }) as CableRender);
    return;
  }
  if (request.type !== 'route') return;
  try {
    for (const d of request.moved) devices.set(d.id, d);
    const routed = routeChangedCables(kept, [...devices.values()], request.cables, resolveType);
    self.postMessage({ type: 'routes', seq: request.seq, renders: [...routed.values()].map(toWire) });
  } catch (error) {
    self.postMessage({ type: 'error', seq: request.seq, message: errorMessage(error) });
  }
}
