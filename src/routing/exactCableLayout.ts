// The complete layout that prints and exports wait for: in a fresh worker when possible, else on
// the page in slices; cancellable either way, and never retried once cancelled.
import { translate } from '../i18n/translate';
import { EXPORT_CANCEL_POLL_MS, SLICE_MS } from './constants';
import { createCableLayout } from './layoutJob';
import { createCableLayoutWorker, workersAvailable } from './layoutWorkerFactory';
import { buildLayoutRequest, exportRequestId, fromWire, type CableLayoutReply } from './protocol';
import { installedTypeResolver } from './typeResolver';
import type { CableRender, ResolveDeviceType, RoutingCable, RoutingDevice } from './types';
import { yieldToEventLoop } from '../utils/eventLoopTick';

export class LayoutCancelledError extends Error {
  constructor() {
    super(translate('Esportazione annullata'));
    this.name = 'LayoutCancelledError';
  }
}

export interface ExactLayoutOptions {
  resolveType?: ResolveDeviceType;
  onProgress?: (progress: { routed: number; total: number }) => void;
  shouldCancel?: () => boolean;
}

async function layoutOnPage<C extends RoutingCable>(
  devices: ReadonlyArray<RoutingDevice>,
  cables: ReadonlyArray<C>,
  resolveType: ResolveDeviceType,
  options: ExactLayoutOptions,
): Promise<CableRender<C>[]> {
  const job = createCableLayout(devices, cables, resolveType);
  for (;;) {
    if (options.shouldCancel?.()) throw new LayoutCancelledError();
    const done = job.step(SLICE_MS);
    options.onProgress?.({ routed: job.routedCount, total: job.total });
    if (done) return job.result!;
    await yieldToEventLoop();
  }
}

function layoutInWorker<C extends RoutingCable>(
  devices: ReadonlyArray<RoutingDevice>,
  cables: ReadonlyArray<C>,
  resolveType: ResolveDeviceType,
  options: ExactLayoutOptions,
): Promise<CableRender<C>[]> {
  return new Promise((resolve, reject) => {
    const request = buildLayoutRequest(exportRequestId(), devices, cables, resolveType);
    const worker = createCableLayoutWorker();
    const total = cables.length;
    let routed = 0;
    let poll: ReturnType<typeof setInterval> | undefined;
    const finish = (outcome: () => void) => {
      clearInterval(poll);
      worker.terminate();
      outcome();
    };
    worker.onmessage = (event: MessageEvent<CableLayoutReply>) => {
      const reply = event.data;
      if (!reply || reply.id !== request.id) return;
      if (reply.type === 'progress') {
        routed += reply.routed.length;
        options.onProgress?.({ routed, total });
      } else if (reply.type === 'done') {
        finish(() => {
          options.onProgress?.({ routed: total, total });
          resolve(fromWire(reply.result, cables));
        });
      } else {
        finish(() => reject(new Error(reply.message)));
      }
    };
    worker.onerror = (event: ErrorEvent) => finish(() => reject(new Error(event.message || 'cableLayoutWorker failed')));
    if (options.shouldCancel) {
      poll = setInterval(() => {
        if (options.shouldCancel!()) finish(() => reject(new LayoutCancelledError()));
      }, EXPORT_CANCEL_POLL_MS);
    }
    worker.postMessage(request);
  });
}

export async function exactCableLayout<C extends RoutingCable>(
  devices: ReadonlyArray<RoutingDevice>,
  cables: ReadonlyArray<C>,
  options: ExactLayoutOptions = {},
): Promise<CableRender<C>[]> {
  const resolveType = options.resolveType ?? installedTypeResolver();
  if (workersAvailable() && cables.length > 0) {
    try {
      return await layoutInWorker(devices, cables, resolveType, options);
    } catch (error) {
      if (error instanceof LayoutCancelledError) throw error;
      console.error('[exactCableLayout] worker unavailable, laying out on the main thread', error);
    }
  }
  return layoutOnPage(devices, cables, resolveType, options);
}
