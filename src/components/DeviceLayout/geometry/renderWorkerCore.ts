// What the render worker does with each message, free of the worker's globals so that tests can
// drive it. Only the newest render matters: a render in progress pauses every few milliseconds,
// and when a newer request has come in meanwhile it stops and the newer one starts.
import { buildEntityGrid, queryEntityGrid, type EntityGrid } from '../drawing/grid';
import type { VectorEntity } from '../drawing/model';
import { unpackEntities } from '../drawing/packedEntities';
import { nearestEntity, selectEntitiesInArea, type HitSource } from './entityHits';
import { SEGMENTS_PER_STROKE, SELECTION_COLOR, tracePath } from './renderEntities';
import type { CancelStage, FromRenderWorker, RenderRequest, ToRenderWorker } from './renderWorkerProtocol';

const YIELD_EVERY_ENTITIES = 200;
const YIELD_AFTER_MS = 6;

type Context = Pick<CanvasRenderingContext2D, 'setTransform' | 'clearRect' | 'beginPath' | 'moveTo' | 'lineTo' | 'arc' | 'closePath' | 'stroke'> & {
  strokeStyle: unknown;
  lineWidth: number;
};

export interface RenderSurface<Bitmap> {
  context: Context;
  /** Hands the drawn pixels over; the surface is not used again. */
  finish(): Bitmap;
}

export interface RenderWorkerEnvironment<Bitmap> {
  post(message: FromRenderWorker<Bitmap>, transfer?: Transferable[]): void;
  createSurface(width: number, height: number): RenderSurface<Bitmap>;
  /** Lets the worker's event loop deliver waiting messages. */
  yieldToEvents(): Promise<void>;
  now(): number;
}

const round = (value: number, digits: number) => Number(value.toFixed(digits));

export function createRenderWorkerHandler<Bitmap>(env: RenderWorkerEnvironment<Bitmap>) {
  let entities: VectorEntity[] = [];
  let grid: EntityGrid | null = null;
  let deleted = new Set<number>();
  let selected = new Set<number>();
  let pending: { request: RenderRequest; arrivedAt: number } | null = null;
  let rendering = false;
  // Messages are handled in arrival order; an init unpacks asynchronously, so later ones wait for it.
  let queue: Promise<void> = Promise.resolve();

  const hitSource = (visibleLayers: Record<string, boolean>): HitSource => ({ entities, grid, deleted, visibleLayers });

  async function draw(request: RenderRequest, arrivedAt: number): Promise<void> {
    const started = env.now();
    const cancel = (stage: CancelStage, drawn: number | null = null, total: number | null = null) => {
      env.post({
        type: 'cancelled',
        requestId: request.requestId,
        stage,
        drawn,
        total,
        wastedMs: round(env.now() - started, 2),
        cancellationLatencyMs: round(env.now() - (pending?.arrivedAt ?? env.now()), 2),
      });
    };
    const region = { minX: request.minX, minY: request.minY, maxX: request.maxX, maxY: request.maxY };
    const indexes = grid ? queryEntityGrid(grid, region) : entities.map((_, i) => i);
    const queried = env.now();
    if (pending) return cancel('after-query');

    const layers = new Map(request.layers.map((l) => [l.name, l]));
    const groups = new Map<string, VectorEntity[]>();
    const highlighted: VectorEntity[] = [];
    for (const index of indexes) {
      const entity = entities[index];
      if (entity.kind === 'text' || deleted.has(index)) continue;
      const layer = layers.get(entity.layer);
      if (layer && !layer.visible) continue;
      const color = request.colorByLayer && layer ? layer.color : request.defaultStrokeColor;
      const group = groups.get(color);
      if (group) group.push(entity);
      else groups.set(color, [entity]);
      if (selected.has(index)) highlighted.push(entity);
    }
    const grouped = env.now();
    if (pending) return cancel('after-group');

    const surface = env.createSurface(request.canvasWidthPx, request.canvasHeightPx);
    const context = surface.context;
    const sx = request.canvasWidthPx / Math.max(1e-9, region.maxX - region.minX);
    const sy = request.canvasHeightPx / Math.max(1e-9, region.maxY - region.minY);
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, request.canvasWidthPx, request.canvasHeightPx);
    context.setTransform(sx, 0, 0, sy, -region.minX * sx, -region.minY * sy);
    const cleared = env.now();
    const lineWidth = 1 / Math.max(sx, sy);
    const total = [...groups.values()].reduce((n, list) => n + list.length, highlighted.length);
    let drawn = 0;
    let lastPause = env.now();
    // Strokes in short paths, as the page's renderer does: one long path costs the rasteriser far
    // more than its pieces.
    const strokeList = async (list: readonly VectorEntity[], color: string, width: number): Promise<boolean> => {
      context.strokeStyle = color;
      context.lineWidth = width;
      context.beginPath();
      let segments = 0;
      for (let i = 0; i < list.length; i += 1) {
        segments += tracePath(context, list[i]);
        drawn += 1;
        if (segments >= SEGMENTS_PER_STROKE) {
          context.stroke();
          context.beginPath();
          segments = 0;
        }
        if (drawn % YIELD_EVERY_ENTITIES === 0 && env.now() - lastPause >= YIELD_AFTER_MS) {
          if (segments > 0) context.stroke();
          segments = 0;
          await env.yieldToEvents();
          lastPause = env.now();
          if (pending) return false;
          context.beginPath();
        }
      }
      if (segments > 0) context.stroke();
      return true;
    };
    for (const [color, list] of groups) {
      if (!(await strokeList(list, color, lineWidth))) return cancel('mid-draw', drawn, total);
    }
    if (highlighted.length > 0 && !(await strokeList(highlighted, SELECTION_COLOR, lineWidth * 2))) return cancel('mid-draw', drawn, total);
    const drawnAt = env.now();
    if (pending) return cancel('after-draw');
    const bitmap = surface.finish();
    env.post(
      {
        type: 'rendered',
        requestId: request.requestId,
        generation: request.generation,
        imageBitmap: bitmap,
        entityCount: indexes.length,
        region,
        scale: request.scale,
        canvasWidthPx: request.canvasWidthPx,
        canvasHeightPx: request.canvasHeightPx,
        timings: {
          queryMs: round(queried - started, 2),
          groupingMs: round(grouped - queried, 2),
          clearMs: round(cleared - grouped, 2),
          drawCallsMs: round(drawnAt - cleared, 2),
          totalMs: round(drawnAt - started, 2),
        },
        pendingLatestAgeMs: round(started - arrivedAt, 2),
      },
      [bitmap as unknown as Transferable],
    );
  }

  async function renderPending(): Promise<void> {
    if (rendering) return;
    rendering = true;
    try {
      while (pending) {
        const { request, arrivedAt } = pending;
        pending = null;
        await draw(request, arrivedAt);
      }
    } finally {
      rendering = false;
    }
  }

  async function handle(message: ToRenderWorker): Promise<void> {
    switch (message.type) {
      case 'init':
        entities = await unpackEntities(message.entities);
        grid = entities.length > 0 ? buildEntityGrid(entities, message.nativeWidth, message.nativeHeight) : null;
        deleted = new Set();
        env.post({ type: 'ready' });
        return;
      case 'setDeletedMask':
        deleted = new Set(message.deletedIndices);
        return;
      case 'setSelection':
        selected = new Set(message.selectedIndices);
        return;
      case 'render':
        pending = { request: message, arrivedAt: env.now() };
        return renderPending();
      case 'hitTest': {
        const hit = nearestEntity(hitSource(message.visibleLayers), message.x, message.y, message.tolerance);
        if (!hit) {
          env.post({ type: 'hitTestResult', requestId: message.requestId, hit: false });
          return;
        }
        const entity = entities[hit.entityIndex];
        env.post({
          type: 'hitTestResult',
          requestId: message.requestId,
          hit: true,
          layer: entity.layer,
          entityKind: entity.kind,
          distance: round(hit.distance, 4),
          entityIndex: hit.entityIndex,
        });
        return;
      }
      case 'areaSelect':
        env.post({
          type: 'areaSelectResult',
          requestId: message.requestId,
          entityIndices: selectEntitiesInArea(hitSource(message.visibleLayers), message.boundsNative, message.mode),
          mode: message.mode,
        });
        return;
    }
  }

  let waiting = 0;
  return {
    /**
     * Handles messages in arrival order. A render meets no queue when nothing waits before it, so
     * that a render in progress sees it at its next pause.
     */
    receive(message: ToRenderWorker): Promise<void> {
      if (message.type === 'render' && waiting === 0) return handle(message);
      waiting += 1;
      queue = queue.catch(() => undefined).then(() => handle(message)).finally(() => {
        waiting -= 1;
      });
      return queue;
    },
  };
}
