import { describe, expect, it, vi } from 'vitest';
import { buildEntityGrid } from '../drawing/grid';
import type { VectorEntity } from '../drawing/model';
import { layerVisibility, nearestEntity, selectEntitiesInArea } from './entityHits';
import { renderEntitiesToCanvas } from './renderEntities';
import { GeometryRenderClient, type RenderWorkerLike } from './renderWorkerClient';
import { createRenderWorkerHandler } from './renderWorkerCore';
import type { FromRenderWorker, RenderedAnswer, ToRenderWorker } from './renderWorkerProtocol';

/** Records what is drawn, so that two renderers can be compared call by call. */
function recordingContext() {
  const calls: string[] = [];
  const log = (name: string) => (...args: unknown[]) => calls.push(`${name}(${args.map((a) => (typeof a === 'number' ? Number(a.toFixed(6)) : String(a))).join(',')})`);
  const context = {
    strokeStyle: '' as unknown,
    lineWidth: 1,
    setTransform: log('setTransform'),
    clearRect: log('clearRect'),
    beginPath: log('beginPath'),
    moveTo: log('moveTo'),
    lineTo: log('lineTo'),
    arc: log('arc'),
    closePath: log('closePath'),
    stroke: () => calls.push(`stroke(${String(context.strokeStyle)},${Number(context.lineWidth.toFixed(6))})`),
  };
  return { context, calls };
}

interface FakeBitmap {
  calls: string[];
  close(): void;
  closed: boolean;
}

/**
 * A worker in the same thread: messages both ways and the worker's pauses are tasks in one queue,
 * as a message channel's are, and the clock moves 10 ms whenever it is read, so a render pauses
 * at every check point.
 */
function fakeWorker() {
  let clock = 0;
  const sent: FromRenderWorker<FakeBitmap>[] = [];
  const worker: RenderWorkerLike = {
    onmessage: null,
    onerror: null,
    postMessage: (message: ToRenderWorker) => setTimeout(() => void handler.receive(structuredClone(message))),
    terminate: () => undefined,
  };
  const handler = createRenderWorkerHandler<FakeBitmap>({
    post: (message) => {
      sent.push(message);
      setTimeout(() => worker.onmessage?.({ data: message } as MessageEvent<FromRenderWorker>));
    },
    createSurface() {
      const { context, calls } = recordingContext();
      return { context, finish: () => ({ calls, closed: false, close() { this.closed = true; } }) };
    },
    yieldToEvents: () => new Promise<void>((resume) => setTimeout(resume)),
    now: () => (clock += 10),
  });
  return { worker, sent };
}

/** Resolves once the page has received the bitmap of this request. */
function answerTo(rendered: RenderedAnswer[], requestId: number): Promise<void> {
  return new Promise((resolve) => {
    const look = () => (rendered.some((m) => m.requestId === requestId) ? resolve() : setTimeout(look));
    look();
  });
}

function plan(count: number): VectorEntity[] {
  const out: VectorEntity[] = [];
  for (let i = 0; i < count; i += 1) {
    const x = (i * 37) % 1000;
    const y = (i * 91) % 1000;
    const layer = i % 3 === 0 ? 'doors' : 'walls';
    if (i % 4 === 0) out.push({ kind: 'line', layer, x1: x, y1: y, x2: x + 20, y2: y + 5 });
    else if (i % 4 === 1) out.push({ kind: 'circle', layer, cx: x, cy: y, r: 7 });
    else if (i % 4 === 2) out.push({ kind: 'arc', layer, cx: x, cy: y, r: 9, startAngle: 0.5, endAngle: 2 });
    else out.push({ kind: 'polyline', layer, points: [{ x, y }, { x: x + 10, y }, { x: x + 10, y: y + 10 }], closed: i % 8 === 3 });
  }
  return out;
}

const layers = [
  { name: 'walls', visible: true, color: '#ff0000' },
  { name: 'doors', visible: false, color: '#00ff00' },
];
const request = (generation: number) => ({
  generation,
  minX: 100,
  minY: 50,
  maxX: 700,
  maxY: 650,
  scale: 2,
  canvasWidthPx: 1200,
  canvasHeightPx: 1200,
  layers,
  colorByLayer: true,
  defaultStrokeColor: '#0f172a',
});

async function readyClient(entities: VectorEntity[]) {
  const { worker, sent } = fakeWorker();
  const rendered: RenderedAnswer[] = [];
  let onReady = () => undefined as void;
  const ready = new Promise<void>((resolve) => (onReady = resolve));
  const client = new GeometryRenderClient(worker, { onReady: () => onReady(), onRendered: (a) => rendered.push(a), onError: () => undefined });
  client.init(entities, 1000, 1000);
  await ready;
  const drawn = (requestId: number) => answerTo(rendered, requestId);
  return { client, sent, rendered, drawn };
}

describe('the render worker', () => {
  it('draws only the newest of two renders: the older stops at its next pause', async () => {
    const { client, sent, rendered, drawn } = await readyClient(plan(4000));
    client.render(request(1));
    // The second request arrives while the first is drawing.
    await new Promise((resolve) => setTimeout(resolve));
    const second = client.render(request(2));
    await drawn(second);
    expect(rendered.map((a) => a.requestId)).toEqual([second]);
    expect(rendered[0].generation).toBe(2);
    const cancelled = sent.filter((m) => m.type === 'cancelled');
    expect(cancelled).toHaveLength(1);
    expect(cancelled[0]).toMatchObject({ requestId: second - 1, stage: 'mid-draw' });
    expect((cancelled[0] as { drawn: number; total: number }).drawn).toBeLessThan((cancelled[0] as { total: number }).total);
  });

  it('keeps only the newest of requests waiting behind a busy render', async () => {
    const { client, sent, drawn } = await readyClient(plan(4000));
    const ids = [client.render(request(1)), client.render(request(2)), client.render(request(3))];
    await drawn(ids[2]);
    const answered = sent.filter((m) => m.type === 'rendered' || m.type === 'cancelled').map((m) => [m.type, (m as { requestId: number }).requestId]);
    // The first had started; the second was replaced before it began; the third is drawn.
    expect(answered).toEqual([
      ['cancelled', ids[0]],
      ['rendered', ids[2]],
    ]);
  });

  it('releases the bitmap of an answer that is no longer the newest', () => {
    const posted: ToRenderWorker[] = [];
    const worker: RenderWorkerLike = { onmessage: null, onerror: null, postMessage: (m) => posted.push(m), terminate: () => undefined };
    const onRendered = vi.fn();
    const client = new GeometryRenderClient(worker, { onReady: () => undefined, onRendered, onError: () => undefined });
    const first = client.render(request(1));
    client.render(request(2));
    const close = vi.fn();
    worker.onmessage!({ data: { type: 'rendered', requestId: first, imageBitmap: { close } } } as unknown as MessageEvent<FromRenderWorker>);
    expect(close).toHaveBeenCalledOnce();
    expect(onRendered).not.toHaveBeenCalled();
  });

  it('draws what the page\u2019s own renderer draws, deletions and selection included', async () => {
    const entities = plan(1500);
    const { client, rendered, drawn } = await readyClient(entities);
    const deleted = new Set([4, 5, 6, 7, 100]);
    const selected = new Set([8, 9, 13]);
    client.setDeletedMask(deleted);
    client.setSelection(selected);
    await drawn(client.render(request(1)));
    const page = recordingContext();
    renderEntitiesToCanvas(page.context as unknown as CanvasRenderingContext2D, entities, {
      region: { minX: 100, minY: 50, maxX: 700, maxY: 650, scale: 2 },
      bitmapWidth: 1200,
      bitmapHeight: 1200,
      layers,
      colorByLayer: true,
      defaultStrokeColor: '#0f172a',
      grid: buildEntityGrid(entities, 1000, 1000),
      deleted,
      selected,
    });
    const workerCalls = (rendered[0].imageBitmap as unknown as FakeBitmap).calls;
    // The worker strokes at each pause and begins a new path; the figures drawn are the same.
    const figures = (calls: string[]) => calls.filter((c) => !c.startsWith('stroke') && !c.startsWith('beginPath'));
    expect(figures(workerCalls)).toEqual(figures(page.calls));
    expect(new Set(workerCalls.filter((c) => c.startsWith('stroke')))).toEqual(new Set(page.calls.filter((c) => c.startsWith('stroke'))));
  });

  it('answers hit tests and area selections as the page\u2019s fallback does, only the latest of them', async () => {
    const entities = plan(1500);
    const { client } = await readyClient(entities);
    const deleted = new Set([0, 1, 2, 3]);
    client.setDeletedMask(deleted);
    const visibleLayers = layerVisibility(layers);
    const page = { entities, grid: buildEntityGrid(entities, 1000, 1000), deleted, visibleLayers };
    for (const [x, y] of [[0, 0], [10, 2], [37, 91], [120, 340], [500, 500], [999, 999]]) {
      const answer = await client.hitTest(x, y, 4, visibleLayers);
      expect(answer?.hit ? answer.entityIndex : null).toBe(nearestEntity(page, x, y, 4)?.entityIndex ?? null);
    }
    for (const mode of ['window', 'crossing'] as const) {
      const box = { minX: 0, minY: 0, maxX: 300, maxY: 200 };
      expect(await client.areaSelect(box, mode, visibleLayers)).toEqual(selectEntitiesInArea(page, box, mode));
    }
    const older = client.hitTest(37, 91, 4, visibleLayers);
    const newer = client.hitTest(120, 340, 4, visibleLayers);
    expect(await older).toBeUndefined();
    expect(await newer).toBeDefined();
  });
});
