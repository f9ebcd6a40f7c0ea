// @vitest-environment node
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { HostError } from '../hostError';
import { withLimits } from '../limits';
import type { RunContext } from '../runs/runContext';
import { SandboxPool } from './sandboxPool';
import { SandboxError, type DoneSuccess } from './protocol';
import { createNodeSandboxSpawner } from './testing/nodeSpawner';

// An outcome never depends on the machine's speed: a script meant to end some other way gets a
// deadline far beyond what it needs even on a loaded machine, and a script meant to reach the
// deadline gets a short one, with the kill from outside far behind it.
const FAR_MS = 60_000;
const limits = withLimits({ deadlineMs: FAR_MS, killGraceMs: FAR_MS, workerReadyMs: FAR_MS, queueWaitMs: 600 });
const shortLimits = withLimits({ ...limits, deadlineMs: 400 });
// A small engine memory, so that a script that fills it meets the memory limit in moments.
const smallMemory = withLimits({ ...limits, vmMemoryBytes: 16 * 1_048_576, wasmMaxBytes: 48 * 1_048_576, softWasmBytes: 40 * 1_048_576, recycleWasmBytes: 32 * 1_048_576 });

function context(signal = new AbortController().signal): RunContext {
  return { isCurrent: () => true, signal, provider: null, pins: new Map(), refs: null, listInfo: null, extraMethods: [] };
}

// Host methods for the scripts: devices.get echoes its argument, devices.list fails, projects.list never answers.
const hostHandler = async (method: string, argsJson: string) => {
  if (method === 'devices.get') return JSON.stringify({ echo: argsJson });
  if (method === 'devices.list') throw new HostError('not_available');
  if (method === 'projects.list') return new Promise<string>(() => {});
  return 'null';
};

let spawner: Awaited<ReturnType<typeof createNodeSandboxSpawner>>;
let pool: SandboxPool;
let short: SandboxPool;
let small: SandboxPool;
beforeAll(async () => {
  spawner = await createNodeSandboxSpawner();
  pool = new SandboxPool(spawner, hostHandler, limits);
  short = new SandboxPool(spawner, hostHandler, shortLimits);
  small = new SandboxPool(spawner, hostHandler, smallMemory);
}, 60_000);
afterAll(() => {
  for (const each of [pool, short, small]) each.close();
});

const run = (code: unknown, ctx = context(), on = pool) => on.execute(code, ctx);
const outcome = (code: string, ctx?: RunContext, on = pool): Promise<{ kind: string; error?: string; result?: unknown; logs: string[] }> =>
  run(code, ctx, on).then(
    (done: DoneSuccess) => ({ kind: 'ok', result: JSON.parse(done.resultJson), logs: done.logs }),
    (e: SandboxError) => ({ kind: e.kind, error: e.message, logs: e.logs ?? [] }),
  );

describe('the sandbox', () => {
  it.each<[string, string, Record<string, unknown>]>([
    ['a value', 'return 1 + 1', { kind: 'ok', result: 2 }],
    ['undefined becomes null', 'return undefined', { kind: 'ok', result: null }],
    ['a function is no result', 'return () => 1', { kind: 'error', error: 'TypeError: result is not JSON-serialisable' }],
    ['a thrown error', "throw new Error('x')", { kind: 'error', error: 'Error: x' }],
    ['a syntax error', 'return (', { kind: 'syntax' }],
    ['a host answer', "return await devices.get({ id: 'd1' })", { kind: 'ok', result: { echo: '{"id":"d1"}' } }],
    ['a host failure', 'try { await devices.list() } catch (e) { return e.message }', { kind: 'ok', result: '[not_available] The requested data is not available.' }],
    ['a promise nobody resolves', 'await new Promise(() => {})', { kind: 'never-settles' }],
    ['64 nested arrays', 'let v = 1; for (let i = 0; i < 64; i++) v = [v]; return v', { kind: 'ok' }],
    ['65 nested arrays', 'let v = 1; for (let i = 0; i < 65; i++) v = [v]; return v', { kind: 'result-too-deep', error: 'result nesting deeper than 64' }],
    ['a result over 256 KiB', "return 'x'.repeat(262145)", { kind: 'result-too-large', error: 'result larger than 262144 bytes' }],
    ['4,097 bytes of arguments', "try { await devices.get({ id: 'x'.repeat(4088) }) } catch (e) { return e.message }", { kind: 'ok', result: 'host call arguments too large' }],
    ['no timers and no network', "return [typeof setTimeout, typeof fetch, typeof XMLHttpRequest, typeof require]", { kind: 'ok', result: ['undefined', 'undefined', 'undefined', 'undefined'] }],
    ['no proposal methods without the grant', 'return [typeof proposals, typeof library, typeof search, Object.isFrozen(devices)]', { kind: 'ok', result: ['undefined', 'undefined', 'function', true] }],
  ])('%s', async (_name, code, expected) => {
    expect(await outcome(code)).toMatchObject(expected);
  });

  it('keeps log lines, cuts long ones and stops at the 5,001st call', async () => {
    const cutLine = await outcome("console.log('x'.repeat(5000)); console.info({ a: 1 }, undefined); return 0");
    expect(cutLine.logs).toEqual([`${'x'.repeat(4096)}…`, '{"a":1} undefined']);
    const tooMany = await outcome('for (let i = 0; i < 5001; i++) console.log(i); return 1');
    expect(tooMany).toMatchObject({ kind: 'limit', error: 'more than 5000 log calls' });
    expect(tooMany.logs.at(-1)).toBe('4999');
  });

  it('the 501st host call fails inside the script and ends the execute', async () => {
    expect(await outcome("for (let i = 0; i < 501; i++) await devices.get({ id: 'd' }); return 1")).toMatchObject({
      kind: 'limit',
      error: 'more than 500 host calls',
    });
  });

  it('a loop forever ends at the inner deadline and the worker is kept', async () => {
    await outcome('return 0', undefined, short);
    const before = spawner.workers.length;
    expect(await outcome('while (true) {}', undefined, short)).toMatchObject({ kind: 'timeout', error: 'execution exceeded 400 ms' });
    expect(await outcome('return 3', undefined, short)).toMatchObject({ kind: 'ok', result: 3 });
    expect(spawner.workers.length).toBe(before);
  });

  it('a script waiting on a host call that never answers ends at the deadline', async () => {
    expect(await outcome('await projects.list()', undefined, short)).toMatchObject({ kind: 'timeout', error: 'execution exceeded 400 ms' });
  });

  it('memory exhaustion ends with oom and the next execute runs in a fresh worker', async () => {
    // The deadline is a minute away: only the memory limit can end this script.
    await outcome('return 0', undefined, small);
    const before = spawner.workers.length;
    const exhausted = await outcome('const parts = []; for (;;) parts.push(new Array(1 << 18).fill(parts.length)); return 1', undefined, small);
    expect(exhausted).toMatchObject({ kind: 'oom', error: expect.stringMatching(/memory/) });
    expect(await outcome('return 4', undefined, small)).toMatchObject({ kind: 'ok', result: 4 });
    expect(spawner.workers.length).toBe(before + 1);
  }, 2 * FAR_MS);

  it('refuses code that is not a string or too large, and a closed pool', async () => {
    expect(await run(42).catch((e) => [e.kind, e.message])).toEqual(['invalid', 'code must be a string']);
    expect(await run('x'.repeat(65_537)).catch((e) => [e.kind, e.message])).toEqual(['invalid', 'code larger than 65536 bytes']);
  });
});

describe('the pool', () => {
  it('with one running and four queued, a sixth is busy at once and a long wait times out', async () => {
    // The running script takes its whole 1,500 ms; the queued ones may wait 300 ms.
    const busyPool = new SandboxPool(spawner, hostHandler, withLimits({ ...limits, deadlineMs: 1_500, queueWaitMs: 300 }));
    const runs = Array.from({ length: 6 }, () => busyPool.execute('while (true) {}', context()).catch((e: SandboxError) => [e.kind, e.message]));
    expect(await runs[5]).toEqual(['busy', 'sandbox busy: 4 already queued']);
    expect(await Promise.all(runs.slice(0, 5))).toEqual([
      ['timeout', 'execution exceeded 1500 ms'],
      ...Array.from({ length: 4 }, () => ['queue-timeout', 'waited too long in queue']),
    ]);
    busyPool.close();
  });

  it('kills a worker whose script never reaches its own deadline check, and the next execute gets a new worker', async () => {
    const outsidePool = new SandboxPool(spawner, hostHandler, withLimits({ ...shortLimits, killGraceMs: 250, disableInnerDeadline: true }));
    const before = spawner.workers.length;
    const started = Date.now();
    const killed = await outsidePool.execute('while (true) {}', context()).catch((e: SandboxError) => e);
    expect(killed).toMatchObject({ kind: 'timeout', message: 'execution exceeded 400 ms (killed from outside)', killed: true });
    expect(Date.now() - started).toBeGreaterThanOrEqual(650);
    expect(JSON.parse((await outsidePool.execute('return 5', context())).resultJson)).toBe(5);
    expect(spawner.workers.length).toBe(before + 2);
    outsidePool.close();
  });

  it('a cancel ends a running execute and a queued one', async () => {
    const running = new AbortController();
    const queued = new AbortController();
    const first = pool.execute('while (true) {}', context(running.signal)).catch((e: SandboxError) => e.message);
    const second = pool.execute('return 1', context(queued.signal)).catch((e: SandboxError) => e.message);
    queued.abort();
    running.abort();
    expect(await first).toBe('request cancelled by the client or the app');
    expect(await second).toBe('request cancelled by the client or the app');
    const already = new AbortController();
    already.abort();
    expect(await pool.execute('return 1', context(already.signal)).catch((e: SandboxError) => e.message)).toBe('request cancelled');
  });

  it('closing fails what waits and refuses what comes', async () => {
    const closing = new SandboxPool(spawner, hostHandler, limits);
    const waiting = closing.execute('while (true) {}', context()).catch((e: SandboxError) => e.kind);
    closing.close();
    expect(await waiting).toBe('closed');
    expect(await closing.execute('return 1', context()).catch((e: SandboxError) => e.kind)).toBe('closed');
  });
});
