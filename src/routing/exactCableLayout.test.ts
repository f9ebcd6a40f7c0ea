import { afterEach, describe, expect, it, vi } from 'vitest';
import { createLayoutWorkerMain } from './cableLayoutWorkerMain';
import { exactCableLayout, LayoutCancelledError } from './exactCableLayout';
import { sceneResolver, syntheticScene } from './reference/syntheticScenes';

/** A worker stand-in running the real worker side; its slices run on timers like a real worker's. */
class FakeWorker {
  static created: FakeWorker[] = [];
  static sliceDelayMs = 5;
  onmessage: ((event: MessageEvent) => void) | null = null;
  onerror: ((event: ErrorEvent) => void) | null = null;
  terminated = false;
  private readonly main = createLayoutWorkerMain({
    post: (reply) => !this.terminated && this.onmessage?.({ data: reply } as MessageEvent),
    schedule: (next) => setTimeout(() => !this.terminated && next(), FakeWorker.sliceDelayMs),
    now: () => performance.now(),
  });
  constructor() {
    FakeWorker.created.push(this);
  }
  static failNext = false;
  postMessage(data: unknown) {
    if (FakeWorker.failNext) {
      FakeWorker.failNext = false;
      const id = (data as { id: string }).id;
      setTimeout(() => this.onmessage?.({ data: { type: 'error', id, message: 'broken' } } as MessageEvent), 0);
      return;
    }
    setTimeout(() => this.main({ data }), 0);
  }
  terminate() {
    this.terminated = true;
  }
}

vi.mock('./layoutWorkerFactory', () => ({ workersAvailable: () => true, createCableLayoutWorker: () => new FakeWorker() }));

describe('export layout in a worker', () => {
  const scene = syntheticScene(5, 30, 60);
  const resolveType = sceneResolver(scene);
  afterEach(() => {
    vi.restoreAllMocks();
    FakeWorker.sliceDelayMs = 5;
  });

  it('answers the cable records with their renders and reports completion', async () => {
    const progress: Array<[number, number]> = [];
    const result = await exactCableLayout(scene.devices, scene.cables, { resolveType, onProgress: (p) => progress.push([p.routed, p.total]) });
    expect(result.every((r) => scene.cables.includes(r.connection))).toBe(true);
    expect(progress[progress.length - 1]).toEqual([60, 60]);
    expect(FakeWorker.created[FakeWorker.created.length - 1].terminated).toBe(true);
  });

  it('stops the worker when cancelled and does not lay out on the page instead', async () => {
    // A slow clock keeps the job running in many slices, and slow slices keep it running well past
    // the first cancel poll however fast the router is; the first progress asks to cancel.
    let clock = 0;
    vi.spyOn(performance, 'now').mockImplementation(() => (clock += 20));
    FakeWorker.sliceDelayMs = 20;
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    let cancel = false;
    const error = await exactCableLayout(scene.devices, scene.cables, {
      resolveType,
      onProgress: () => (cancel = true),
      shouldCancel: () => cancel,
    }).catch((e) => e);
    expect(error).toBeInstanceOf(LayoutCancelledError);
    expect(FakeWorker.created[FakeWorker.created.length - 1].terminated).toBe(true);
    expect(errors).not.toHaveBeenCalled();
  });

  it('falls back to the page when the worker answers an error', async () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    FakeWorker.failNext = true;
    const result = await exactCableLayout(scene.devices, scene.cables, { resolveType });
    expect(errors).toHaveBeenCalledWith('[exactCableLayout] worker unavailable, laying out on the main thread', new Error('broken'));
    expect(result.length).toBeGreaterThan(50);
  });
});
