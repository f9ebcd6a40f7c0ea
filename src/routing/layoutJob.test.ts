import { afterEach, describe, expect, it, vi } from 'vitest';
import { createLayoutWorkerMain } from './cableLayoutWorkerMain';
import { exactCableLayout, LayoutCancelledError } from './exactCableLayout';
import { createCableLayout, layoutCables } from './layoutJob';
import { buildLayoutRequest, type CableLayoutReply } from './protocol';
import { sceneResolver, syntheticScene } from './reference/syntheticScenes';
import { mergeRoutes, relayoutMovedCables, reuseIdenticalRoutes } from './relayout';
import { setCableLayoutTypeResolver } from './typeResolver';
import type { RoutingCable, RoutingDevice, RoutingDeviceType } from './types';

vi.mock('./layoutWorkerFactory', () => ({ workersAvailable: () => false, createCableLayoutWorker: () => { throw new Error('no workers here'); } }));

const TYPE: RoutingDeviceType = { width: 100, height: 60, ports: [{ id: 'l', side: 'left', offset: 0.5 }, { id: 'r', side: 'right', offset: 0.5 }] };
const resolve = () => TYPE;
const devices: RoutingDevice[] = [
  { id: 'a', x: 0, y: 0 },
  { id: 'b', x: 300, y: 0 },
  { id: 'c', x: 0, y: 200 },
  { id: 'd', x: 300, y: 200 },
];
const wire = (id: string, from: string, to: string): RoutingCable => ({ id, fromDeviceId: from, fromPortId: 'r', toDeviceId: to, toPortId: 'l', code: id });
const cables = [wire('ab', 'a', 'b'), wire('cd', 'c', 'd'), wire('ad', 'a', 'd')];

afterEach(() => setCableLayoutTypeResolver(null));

describe('layout job', () => {
  it('routes exactly one cable per step with a budget of 0, then finishes', () => {
    const job = createCableLayout(devices, cables, resolve);
    expect([job.step(0), job.routedCount, job.partialRenders().length]).toEqual([false, 1, 1]);
    expect([job.step(0), job.routedCount, job.partialRenders().length]).toEqual([false, 2, 2]);
    expect([job.step(0), job.done]).toEqual([true, true]);
    expect(job.result!.map((r) => r.connection)).toEqual(cables);
  });

  it('skips a cable whose device is gone and marks a port that is gone', () => {
    const result = layoutCables(devices, [wire('x', 'a', 'ghost'), { ...wire('m', 'a', 'b'), toPortId: 'old' }], resolve);
    expect(result.map((r) => [r.connection.id, r.toMissingPortId])).toEqual([['m', 'old']]);
    expect(result[0].points[result[0].points.length - 1]).toEqual({ x: 350, y: 30 });
  });

  it('fails clearly without an installed type resolver', () => {
    expect(() => layoutCables(devices, cables)).toThrow('cableLayoutCore: no device type resolver installed (import utils/cableLayout)');
    setCableLayoutTypeResolver(resolve);
    expect(layoutCables(devices, cables)).toHaveLength(3);
  });

  it('branch ends get their own paths from the origin', () => {
    const branched = { ...wire('ab', 'a', 'b'), toEndpoints: [{ deviceId: 'd', portId: 'l' }, { deviceId: 'ghost', portId: 'l' }] };
    const [render] = layoutCables(devices, [branched], resolve);
    expect(render.extraPaths.map((p) => [p.branchId, p.points[0], p.points[p.points.length - 1]])).toEqual([
      ['legacy:d:l', { x: 100, y: 30 }, { x: 300, y: 230 }],
    ]);
  });
});

describe('drags and pending layouts', () => {
  const base = layoutCables(devices, cables, resolve);

  it('keeps unmoved cables as they were and re-routes the ones on a moved device without hops', () => {
    const moved = devices.map((d) => (d.id === 'd' ? { ...d, y: 260 } : d));
    const renders = relayoutMovedCables(base, moved, cables, ['d'], resolve);
    expect(renders[0]).toBe(base[0]);
    expect(renders[1]).not.toBe(base[1]);
    expect(renders[1].points[renders[1].points.length - 1]).toEqual({ x: 300, y: 290 });
    expect(renders[2].hopPoints).toEqual([]);
  });

  it('leaves a new cable out until the worker delivers it, and re-routes a changed one on the page', () => {
    const changed = { ...cables[1], toDeviceId: 'b' };
    const next = [cables[0], changed, cables[2], wire('new', 'c', 'b')];
    const renders = mergeRoutes(base, devices, devices, next, [], resolve);
    expect(renders.map((r) => r.connection.id)).toEqual(['ab', 'cd', 'ad']);
    expect(renders[0]).toBe(base[0]);
    expect(renders[1].connection).toBe(changed);
  });

  it('gives renders that did not change their old identity', () => {
    const again = layoutCables(devices, cables, resolve);
    const reused = reuseIdenticalRoutes(base, again);
    expect(reused.every((r, i) => r === base[i])).toBe(true);
    expect(reuseIdenticalRoutes(null, again)).toBe(again);
  });
});

describe('layout worker', () => {
  function fakeHost() {
    const replies: CableLayoutReply[] = [];
    const pending: Array<() => void> = [];
    let clock = 0;
    return {
      replies,
      host: { post: (r: CableLayoutReply) => replies.push(r), schedule: (f: () => void) => pending.push(f), now: () => (clock += 50) },
      drain() {
        while (pending.length) pending.shift()!();
      },
    };
  }
  const big = syntheticScene(3, 30, 60);
  const request = (id: string) => buildLayoutRequest(id, big.devices, big.cables, sceneResolver(big));

  it('answers the newest request only; the older one sends nothing more', () => {
    const { replies, host, drain } = fakeHost();
    // A slow clock, so that each 30 ms slice routes only a cable or two.
    let clock = 0;
    const now = vi.spyOn(performance, 'now').mockImplementation(() => (clock += 20));
    const onMessage = createLayoutWorkerMain(host);
    onMessage({ data: request('first') });
    onMessage({ data: request('second') });
    drain();
    now.mockRestore();
    const afterSecond = replies.filter((r) => r.id === 'first').length;
    expect(afterSecond).toBe(0);
    const last = replies[replies.length - 1];
    expect(last.type).toBe('done');
    expect(last.id).toBe('second');
    const routed = replies.flatMap((r) => (r.type === 'progress' ? r.routed : []));
    expect(routed.length).toBeGreaterThan(0);
    expect(JSON.stringify(last.type === 'done' && last.result)).toBe(
      JSON.stringify(layoutCables(big.devices, big.cables, sceneResolver(big)).map(({ connection, ...rest }) => ({ ...rest, connectionId: connection.id }))),
    );
  });

  it('answers an error when a device has no type', () => {
    const { replies, host } = fakeHost();
    const message = request('x');
    message.types.pop();
    createLayoutWorkerMain(host)({ data: message });
    expect(replies).toEqual([{ type: 'error', id: 'x', message: `cableLayoutWorker: no type for device ${big.devices[big.devices.length - 1].id}` }]);
  });

  it('ignores anything but layout requests', () => {
    const { replies, host } = fakeHost();
    createLayoutWorkerMain(host)({ data: { type: 'hello', id: 'x' } });
    expect(replies).toEqual([]);
  });
});

describe('export layout without workers', () => {
  it('lays out on the page with progress', async () => {
    const progress: number[] = [];
    const result = await exactCableLayout(devices, cables, { resolveType: resolve, onProgress: (p) => progress.push(p.routed) });
    expect(result.map((r) => r.connection)).toEqual(cables);
    expect(progress[progress.length - 1]).toBe(3);
  });

  it('is cancelled with the translated error', async () => {
    const error = await exactCableLayout(devices, cables, { resolveType: resolve, shouldCancel: () => true }).catch((e) => e);
    expect(error).toBeInstanceOf(LayoutCancelledError);
    expect([error.name, error.message]).toEqual(['LayoutCancelledError', 'Esportazione annullata']);
  });
});
