import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createLayoutWorkerMain } from './cableLayoutWorkerMain';
import { sceneResolver, syntheticScene } from './reference/syntheticScenes';
import { useCableLayoutWorker } from './useCableLayoutWorker';

/** A worker stand-in that runs the real worker side on this thread, one slice per `tick`. */
class FakeWorker {
  static created: FakeWorker[] = [];
  clock = 0;
  listeners = new Set<(event: MessageEvent) => void>();
  slices: Array<() => void> = [];
  terminated = false;
  main = createLayoutWorkerMain({
    post: (reply) => this.listeners.forEach((l) => l({ data: reply } as MessageEvent)),
    schedule: (next) => this.slices.push(next),
    now: () => (this.clock += 100),
  });
  constructor() {
    FakeWorker.created.push(this);
  }
  addEventListener(_: string, l: (event: MessageEvent) => void) {
    this.listeners.add(l);
  }
  removeEventListener(_: string, l: (event: MessageEvent) => void) {
    this.listeners.delete(l);
  }
  lastId = '';
  postMessage(data: unknown) {
    this.lastId = (data as { id: string }).id;
    this.main({ data });
  }
  terminate() {
    this.terminated = true;
  }
  tick() {
    this.slices.shift()?.();
  }
}

let available = true;
vi.mock('./layoutWorkerFactory', () => ({
  workersAvailable: () => available,
  createCableLayoutWorker: () => new FakeWorker(),
}));

describe('canvas layout source', () => {
  // A slow clock, so that each 30 ms slice of the worker routes only a cable or two.
  let clock = 0;
  beforeEach(() => vi.spyOn(performance, 'now').mockImplementation(() => (clock += 20)));
  afterEach(() => vi.restoreAllMocks());

  const scene = syntheticScene(11, 60, 81);
  const resolve = sceneResolver(scene);

  it('lays out 80 cables on the page', () => {
    const { result } = renderHook(() => useCableLayoutWorker(scene.devices, scene.cables.slice(0, 80), resolve));
    expect(result.current.exact).not.toBeNull();
    expect(result.current.pending).toBeNull();
    expect(FakeWorker.created).toHaveLength(0);
  });

  it('sends 81 cables to a worker and shows progress until the result arrives', () => {
    const { result, unmount } = renderHook(() => useCableLayoutWorker(scene.devices, scene.cables, resolve));
    const worker = FakeWorker.created[0];
    expect(result.current.exact).toBeNull();
    expect(result.current.pending).toEqual({ routed: expect.any(Number), total: 81 });
    let sawPartial = false;
    while (!result.current.exact) {
      act(() => worker.tick());
      if (result.current.partial.length > 0 && !result.current.exact) sawPartial = true;
    }
    expect(sawPartial).toBe(true);
    expect(result.current.pending).toBeNull();
    expect(result.current.exact!.map((r) => r.connection)).toEqual(scene.cables.filter((c) => result.current.exact!.some((r) => r.connection === c)));
    unmount();
    expect(worker.terminated).toBe(true);
  });

  it('continues on the page when the worker answers an error', () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { result } = renderHook(() => useCableLayoutWorker(scene.devices, scene.cables, resolve));
    const worker = FakeWorker.created[FakeWorker.created.length - 1];
    act(() => worker.listeners.forEach((l) => l({ data: { type: 'error', id: 'stale', message: 'old' } } as MessageEvent)));
    expect(result.current.exact).toBeNull();
    act(() => worker.listeners.forEach((l) => l({ data: { type: 'error', id: worker.lastId, message: 'broken' } } as MessageEvent)));
    expect(errors).toHaveBeenCalledWith('[cableLayoutWorker]', 'broken');
    expect(result.current.exact).not.toBeNull();
    errors.mockRestore();
  });

  it('without workers lays out on the page', () => {
    available = false;
    const { result } = renderHook(() => useCableLayoutWorker(scene.devices, scene.cables, resolve));
    expect(result.current.exact).toHaveLength(scene.cables.filter((c) => c.toDeviceId !== 'dev-missing').length);
    available = true;
  });
});
