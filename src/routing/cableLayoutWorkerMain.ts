// The worker side of cable layout: the newest request wins, and a job runs in 30 ms slices with
// a zero-delay timer between them so that newer requests are received in time.
import { PROGRESS_INTERVAL_MS, SLICE_MS } from './constants';
import { createCableLayout, type CableLayoutJob } from './layoutJob';
import { errorMessage, toWire, type CableLayoutReply, type CableLayoutRequest } from './protocol';
import { startSearchHelper, type SearchHelper } from './searchHelper';
import type { RoutingCable, RoutingDeviceType } from './types';

export interface WorkerMainHost {
  post(reply: CableLayoutReply): void;
  schedule(next: () => void): void;
  now(): number;
  /** The route-search helper, where this worker can start one; asked once. */
  startSearchHelper?(): SearchHelper | null;
}

export function createLayoutWorkerMain(host: WorkerMainHost): (event: { data: unknown }) => void {
  let currentId: string | null = null;
  let helper: SearchHelper | null | undefined;

  return function onMessage(event) {
    const request = event.data as CableLayoutRequest | null;
    if (!request || typeof request !== 'object' || request.type !== 'layout') return;
    const id = request.id;
    currentId = id;
    let job: CableLayoutJob<RoutingCable>;
    try {
      const types = new Map<string, RoutingDeviceType>(request.types);
      if (helper === undefined) helper = host.startSearchHelper?.() ?? null;
      job = createCableLayout(
        request.devices,
        request.connections,
        (device) => {
          const type = types.get(device.id);
          if (!type) throw new Error(`cableLayoutWorker: no type for device ${device.id}`);
          return type;
        },
        { searchHelper: helper },
      );
    } catch (error) {
      host.post({ type: 'error', id, message: errorMessage(error) });
      return;
    }
    let lastProgress = host.now();
    const slice = () => {
      if (currentId !== id) return;
      try {
        if (job.step(SLICE_MS)) {
          host.post({ type: 'done', id, result: job.result!.map(toWire) });
          return;
        }
        if (host.now() - lastProgress >= PROGRESS_INTERVAL_MS) {
          const fresh = job.takeNewEntries();
          if (fresh.length > 0) {
            host.post({
              type: 'progress',
              id,
              routed: fresh.map((e) => ({
                id: e.connection.id,
                points: e.points,
                fromMissingPortId: e.fromMissingPortId,
                toMissingPortId: e.toMissingPortId,
              })),
            });
            lastProgress = host.now();
          }
        }
        host.schedule(slice);
      } catch (error) {
        host.post({ type: 'error', id, message: errorMessage(error) });
      }
    };
    slice();
  };
}

interface WorkerScope {
  postMessage(message: unknown): void;
}
declare const self: WorkerScope;

/** The entry the worker start-up hands every message to. */
export const onMessage =
  typeof self !== 'undefined' && typeof (self as { postMessage?: unknown }).postMessage === 'function' && typeof window === 'undefined'
    ? createLayoutWorkerMain({
        post: (reply) => self.postMessage(reply),
        schedule: (next) => setTimeout(next, 0),
        now: () => performance.now(),
        startSearchHelper,
      })
    : () => undefined;
