import fs from 'node:fs';
import type { AddressInfo } from 'node:net';
import os from 'node:os';
import path from 'node:path';
import vm from 'node:vm';
import { afterAll, describe, expect, it } from 'vitest';
import { createWebServer, endpointsScript } from './serve-web.mjs';

const root = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-serve-web-'));
fs.writeFileSync(path.join(root, 'index.html'), '<!doctype html>');
fs.copyFileSync(path.resolve(import.meta.dirname, '../public/quorl-endpoints.js'), path.join(root, 'quorl-endpoints.js'));
afterAll(() => fs.rmSync(root, { recursive: true, force: true }));

/** What the page's /quorl-endpoints.js sets when served by a server made with these endpoints. */
async function servedEndpoints(endpoints?: Parameters<typeof createWebServer>[1]) {
  const server = createWebServer(root, endpoints);
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    const res = await fetch(`http://127.0.0.1:${(server.address() as AddressInfo).port}/quorl-endpoints.js`);
    const window: Record<string, unknown> = {};
    vm.runInNewContext(await res.text(), { window });
    return { type: res.headers.get('content-type'), cache: res.headers.get('cache-control'), set: window.__QUORL_ENDPOINTS__ };
  } finally {
    server.close();
  }
}

describe('the page endpoints the web server hands out', () => {
  it("tells the page the addresses of the run's own backend, never to be cached", async () => {
    const endpoints = {
      url: 'http://127.0.0.1:41001/',
      publishableKey: 'sb_publishable_other',
      fileServiceUrl: 'http://127.0.0.1:41002/',
      objectStorageUrl: 'http://127.0.0.1:41003/',
    };
    expect(await servedEndpoints(endpoints)).toEqual({ type: 'text/javascript; charset=utf-8', cache: 'no-store', set: endpoints });
  });

  it("serves the build's own file, naming nothing, when it was given no backend", async () => {
    expect((await servedEndpoints()).set).toEqual({});
  });

  it.each([
    [{ url: "javascript:alert('x')" }, /not an http/],
    [{ fileServiceUrl: 'ftp://127.0.0.1/' }, /not an http/],
    [{ publishableKey: 'key"; alert(1); "' }, /one word/],
  ])('refuses %j at start', (endpoints, message) => {
    expect(() => endpointsScript(endpoints)).toThrow(message);
  });
});
