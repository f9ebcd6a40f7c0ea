// The agent sandbox worker as the web build serves it, in headless Chromium under its own policy.
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { withLimits } from '../../src/agent/limits';
import { SANDBOX_WORKER_FILE, SANDBOX_WORKER_POLICY } from '../../scripts/sandbox-worker-policy.mjs';

const workerUrl = () => new URL(`/${SANDBOX_WORKER_FILE}`, inject('webUrl')).href;

// Runs scripts in one real worker, answering host calls the way the page does: devices.get
// echoes its arguments, anything else fails with a fixed host error.
async function runInWorker(page: Page, scripts: string[], limits: object): Promise<Array<Record<string, unknown>>> {
  return page.evaluate(
    async ([url, codes, workerLimits]) => {
      const worker = new Worker(url, { type: 'module', name: 'quorl-lang:it' });
      const next = () => new Promise<any>((resolve) => worker.addEventListener('message', (e) => resolve(e.data), { once: true }));
      worker.postMessage({ t: 'init', limits: workerLimits });
      const ready = await next();
      if (ready.t !== 'ready') return [ready];
      const results = [];
      for (const [index, code] of codes.entries()) {
        worker.postMessage({ t: 'exec', execId: index + 1, code, limits: workerLimits, extraMethods: [] });
        for (;;) {
          const message = await next();
          if (message.t === 'hostCall') {
            const reply = message.method === 'devices.get'
              ? { ok: true, json: JSON.stringify({ echo: message.argsJson }) }
              : { ok: false, error: '[not_available] The requested data is not available.' };
            worker.postMessage({ t: 'hostResult', execId: message.execId, callId: message.callId, ...reply });
            continue;
          }
          results.push(message.ok ? { kind: 'ok', result: JSON.parse(message.resultJson), logs: message.logs } : { kind: message.kind, error: message.error });
          break;
        }
      }
      worker.terminate();
      return results;
    },
    [workerUrl(), scripts, limits] as const,
  );
}

describe('the agent sandbox in Chromium', () => {
  let browser: Browser;
  let page: Page;
  beforeAll(async () => {
    browser = await launchBrowser();
    page = await browser.newPage();
    await page.goto(inject('webUrl'));
  });
  afterAll(async () => {
    await browser?.close();
  });

  it('is served alone under its locked policy', async () => {
    const worker = await fetch(workerUrl());
    expect(worker.headers.get('content-security-policy')).toBe(SANDBOX_WORKER_POLICY);
    const page = await fetch(new URL('/index.html', inject('webUrl')));
    expect(page.headers.get('content-security-policy')).toBe("frame-ancestors 'none'");
  });

  it('runs scripts with the same limits as anywhere else', async () => {
    const results = await runInWorker(
      page,
      [
        'return 1 + 1',
        "console.log('x'.repeat(5000)); return await devices.get({ id: 'd1' })",
        'try { await projects.list() } catch (e) { return e.message }',
        'let v = 1; for (let i = 0; i < 65; i++) v = [v]; return v',
        'while (true) {}',
        'await new Promise(() => {})',
        'for (let i = 0; i < 5001; i++) console.log(i); return 1',
        "try { await devices.get({ id: 'x'.repeat(4088) }) } catch (e) { return e.message }",
        'return 3',
      ],
      withLimits({ deadlineMs: 2_000 }),
    );
    expect(results).toEqual([
      { kind: 'ok', result: 2, logs: [] },
      { kind: 'ok', result: { echo: '{"id":"d1"}' }, logs: [`${'x'.repeat(4096)}…`] },
      { kind: 'ok', result: '[not_available] The requested data is not available.', logs: [] },
      { kind: 'result-too-deep', error: 'result nesting deeper than 64' },
      { kind: 'timeout', error: 'execution exceeded 2000 ms' },
      { kind: 'never-settles', error: 'promise can never settle: no pending host calls and no timers exist in the sandbox' },
      { kind: 'limit', error: 'more than 5000 log calls' },
      { kind: 'ok', result: 'host call arguments too large', logs: [] },
      { kind: 'ok', result: 3, logs: [] },
    ]);
  });

  it('a script loaded as the worker cannot fetch: its policy refuses it', async () => {
    const context = await browser.newContext();
    // Keep the served response and its headers, put a probe in place of the engine.
    await context.route(`**/${SANDBOX_WORKER_FILE}?probe`, async (route) => {
      const response = await route.fetch();
      await route.fulfill({
        response,
        body: "fetch('/index.html').then(() => postMessage('fetched'), (e) => postMessage('refused: ' + e.name));",
      });
    });
    const probe = await context.newPage();
    await probe.goto(inject('webUrl'));
    const outcome = await probe.evaluate(
      (url) =>
        new Promise<string>((resolve) => {
          const worker = new Worker(`${url}?probe`, { type: 'module' });
          worker.onmessage = (e) => resolve(String(e.data));
          worker.onerror = (e) => resolve(`error: ${e.message}`);
          setTimeout(() => resolve('no answer'), 10_000);
        }),
      workerUrl(),
    );
    expect(outcome).toBe('refused: TypeError');
    await context.close();
  });
});
