// The final routes of the cables a drag moves, asked of a worker while the canvas draws their
// provisional paths. The newest request wins: at most one is in flight, later ones wait as one,
// and only the answer to the newest request is kept, so no route for a place the devices have
// left is drawn over a newer one. Without workers (tests, old engines) the same routing runs on
// the page in a task of its own.
import { languageWorkerName } from '../../../i18n/languageRuntime';
import { workersAvailable } from '../../../routing/layoutWorkerFactory';
import { buildLayoutRequest, errorMessage, fromWire, type LayoutDevice } from '../../../routing/protocol';
import { routeChangedCables } from '../../../routing/relayout';
import type { CableRender, ResolveDeviceType, RoutingCable, RoutingDevice } from '../../../routing/types';
import type { DragRouteReply, DragRouteRequest } from './dragRouteProtocol';

export interface DragRouteAnswer<C extends RoutingCable> {
  /** The device list the routes were asked for. */
  devices: ReadonlyArray<RoutingDevice>;
  renders: ReadonlyMap<string, CableRender<C>>;
}

export interface DragRouter<C extends RoutingCable> {
  request(devices: ReadonlyArray<RoutingDevice>, cables: ReadonlyArray<C>): void;
  /** The answer to the newest request, once there is one. */
  answer(): DragRouteAnswer<C> | null;
  dispose(): void;
}

interface Asked<C extends RoutingCable> {
  seq: number;
  devices: ReadonlyArray<RoutingDevice>;
  cables: ReadonlyArray<C>;
}

/** Runs the routing for one request and hands back its records, or throws. */
type Route<C extends RoutingCable> = (asked: Asked<C>, done: (renders: CableRender<C>[] | Error) => void) => void;

function pageRoute<C extends RoutingCable>(kept: ReadonlyArray<CableRender>, resolveType: ResolveDeviceType): Route<C> {
  return (asked, done) => {
    setTimeout(() => {
      try {
        done([...routeChangedCables(kept as ReadonlyArray<CableRender<C>>, asked.devices, asked.cables, resolveType).values()]);
      } catch (error) {
        done(error instanceof Error ? error : new Error(errorMessage(error)));
      }
    }, 0);
  };
}

const layoutDevice = (d: RoutingDevice): LayoutDevice => ({ id: d.id, x: d.x, y: d.y, rotation: d.rotation ?? 0 });

function workerRoute<C extends RoutingCable>(
  worker: Worker,
  kept: ReadonlyArray<CableRender>,
  devices: ReadonlyArray<RoutingDevice>,
  resolveType: ResolveDeviceType,
  movedIds: ReadonlySet<string>,
): Route<C> {
  const scene = buildLayoutRequest('drag', devices, [], resolveType);
  const start: DragRouteRequest = { type: 'start', devices: scene.devices, types: scene.types, kept: kept.map((r) => r.points) };
  worker.postMessage(start);
  let waiting: { seq: number; cables: ReadonlyArray<C>; done: (renders: CableRender<C>[] | Error) => void } | null = null;
  worker.onmessage = (event: MessageEvent<DragRouteReply>) => {
    const reply = event.data;
    if (!waiting || reply?.seq !== waiting.seq) return;
    const { cables, done } = waiting;
    waiting = null;
    done(reply.type === 'routes' ? fromWire(reply.renders, cables) : new Error(reply.message));
  };
  return (asked, done) => {
    waiting = { seq: asked.seq, cables: asked.cables, done };
    const moved = asked.devices.filter((d) => movedIds.has(d.id)).map(layoutDevice);
    const request: DragRouteRequest = { type: 'route', seq: asked.seq, moved, cables: asked.cables.slice() };
    worker.postMessage(request);
  };
}

export function createDragRouter<C extends RoutingCable>(
  kept: ReadonlyArray<CableRender>,
  devicesAtStart: ReadonlyArray<RoutingDevice>,
  movedIds: ReadonlySet<string>,
  resolveType: ResolveDeviceType,
  onAnswer: () => void,
): DragRouter<C> {
  let worker: Worker | null = null;
  let route: Route<C>;
  try {
    if (!workersAvailable()) throw new Error('no workers');
    worker = new Worker(new URL('./dragRouteWorker.ts', import.meta.url), { type: 'module', name: languageWorkerName() });
    route = workerRoute(worker, kept, devicesAtStart, resolveType, movedIds);
  } catch {
    worker = null;
    route = pageRoute(kept, resolveType);
  }
  let seq = 0;
  let inFlight = false;
  let next: Asked<C> | null = null;
  let latest: DragRouteAnswer<C> | null = null;
  let disposed = false;

  const send = (asked: Asked<C>) => {
    inFlight = true;
    route(asked, (result) => {
      inFlight = false;
      if (disposed) return;
      if (result instanceof Error) console.error('[dragRouter]', result.message);
      else if (asked.seq === seq) {
        latest = { devices: asked.devices, renders: new Map(result.map((r) => [r.connection.id, r])) };
        onAnswer();
      }
      const waiting = next;
      next = null;
      if (waiting) send(waiting);
    });
  };

  return {
    request(devices, cables) {
      seq += 1;
      const asked = { seq, devices, cables };
      if (inFlight) next = asked;
      else send(asked);
    },
    answer: () => latest,
    dispose() {
      disposed = true;
      worker?.terminate();
    },
  };
}

