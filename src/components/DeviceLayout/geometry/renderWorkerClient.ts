// The page's side of the render worker: numbers the requests, answers only the newest of each kind,
// and packs the entities once per drawing.
import { languageWorkerName } from '../../../i18n/languageRuntime';
import type { Bounds, VectorEntity } from '../drawing/model';
import { packEntities, packedTransfer } from '../drawing/packedEntities';
import type { AreaMode, LayerVisibility } from './entityHits';
import type { FromRenderWorker, HitTestAnswer, RenderedAnswer, RenderRequest, ToRenderWorker } from './renderWorkerProtocol';

export interface RenderWorkerLike {
  postMessage(message: ToRenderWorker, transfer?: Transferable[]): void;
  terminate(): void;
  onmessage: ((event: MessageEvent<FromRenderWorker>) => void) | null;
  onerror: ((event: ErrorEvent) => void) | null;
}

/** Workers exist and an off-screen canvas can hand its pixels over as a transferable bitmap. */
export function canUseGeometryRenderWorker(): boolean {
  return (
    typeof Worker !== 'undefined' &&
    typeof OffscreenCanvas !== 'undefined' &&
    typeof (OffscreenCanvas.prototype as { transferToImageBitmap?: unknown }).transferToImageBitmap === 'function'
  );
}

export const createGeometryRenderWorker = (): RenderWorkerLike =>
  new Worker(new URL('./geometryRender.worker.ts', import.meta.url), { type: 'module', name: languageWorkerName() }) as unknown as RenderWorkerLike;

export interface RenderClientEvents {
  onReady(): void;
  /** Only the answer to the newest render; older bitmaps are released here. */
  onRendered(answer: RenderedAnswer): void;
  onError(message: string): void;
}

/** Settles with the answer, or with nothing when a newer request of the same kind was sent meanwhile. */
type Waiter<T> = (answer: T | undefined) => void;

export class GeometryRenderClient {
  private lastRenderId = 0;
  private lastQueryId = 0;
  private waiters = new Map<number, Waiter<unknown>>();
  /** True once the worker has answered the latest `init`. */
  ready = false;

  constructor(
    private readonly worker: RenderWorkerLike,
    private readonly events: RenderClientEvents,
  ) {
    worker.onmessage = (event) => this.receive(event.data);
    worker.onerror = (event) => {
      event.preventDefault?.();
      this.events.onError(event.message || '');
    };
  }

  init(entities: readonly VectorEntity[], nativeWidth: number, nativeHeight: number): void {
    this.ready = false;
    const packed = packEntities(entities);
    this.worker.postMessage({ type: 'init', entities: packed, nativeWidth, nativeHeight }, packedTransfer(packed));
  }

  setDeletedMask(indexes: Iterable<number>): void {
    this.worker.postMessage({ type: 'setDeletedMask', deletedIndices: [...indexes] });
  }

  setSelection(indexes: Iterable<number>): void {
    this.worker.postMessage({ type: 'setSelection', selectedIndices: [...indexes] });
  }

  render(request: Omit<RenderRequest, 'type' | 'requestId'>): number {
    this.lastRenderId += 1;
    this.worker.postMessage({ type: 'render', requestId: this.lastRenderId, ...request });
    return this.lastRenderId;
  }

  hitTest(x: number, y: number, tolerance: number, visibleLayers: LayerVisibility): Promise<HitTestAnswer | undefined> {
    const requestId = this.nextQuery();
    this.worker.postMessage({ type: 'hitTest', requestId, x, y, tolerance, visibleLayers });
    return this.awaitAnswer(requestId);
  }

  areaSelect(boundsNative: Bounds, mode: AreaMode, visibleLayers: LayerVisibility): Promise<number[] | undefined> {
    const requestId = this.nextQuery();
    this.worker.postMessage({ type: 'areaSelect', requestId, boundsNative, mode, visibleLayers });
    return this.awaitAnswer<number[]>(requestId);
  }

  terminate(): void {
    this.worker.terminate();
    for (const settle of this.waiters.values()) settle(undefined);
    this.waiters.clear();
  }

  private nextQuery(): number {
    // A newer query makes the older ones moot: only the latest answer is used.
    for (const settle of this.waiters.values()) settle(undefined);
    this.waiters.clear();
    this.lastQueryId += 1;
    return this.lastQueryId;
  }

  private awaitAnswer<T>(requestId: number): Promise<T | undefined> {
    return new Promise<T | undefined>((resolve) => this.waiters.set(requestId, resolve as Waiter<unknown>));
  }

  private settle(requestId: number, value: unknown): void {
    const settle = this.waiters.get(requestId);
    this.waiters.delete(requestId);
    settle?.(value);
  }

  private receive(message: FromRenderWorker): void {
    switch (message.type) {
      case 'ready':
        this.ready = true;
        this.events.onReady();
        return;
      case 'rendered':
        if (message.requestId !== this.lastRenderId) {
          message.imageBitmap.close?.();
          return;
        }
        this.events.onRendered(message);
        return;
      case 'hitTestResult':
        this.settle(message.requestId, message);
        return;
      case 'areaSelectResult':
        this.settle(message.requestId, message.entityIndices);
        return;
      case 'cancelled':
        return;
    }
  }
}
