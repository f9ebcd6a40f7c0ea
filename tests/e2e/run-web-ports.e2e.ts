import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { signUp, uniqueEmail } from './support/accounts';
import { startRunWeb, type RunningWeb } from './support/run-web';

// A second `./run web` beside a backend on the default ports: its page talks to its own backend and
// file service only, with no help from the browser (no rerouted requests).

const DEFAULT_PORTS = [54321, 54331, 54332];

/** A free loopback port, as the operating system picks one. */
function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address() as net.AddressInfo;
      server.close(() => resolve(port));
    });
  });
}

/**
 * Stands in for the first backend on a default port, counting what reaches it; null when another
 * program (a running backend) holds the port already.
 */
function firstBackendOn(port: number): Promise<{ server: http.Server; requests: string[] } | null> {
  const requests: string[] = [];
  const server = http.createServer((req, res) => {
    requests.push(`${req.method} ${req.url}`);
    res.writeHead(503).end();
  });
  server.on('upgrade', (req, socket) => {
    requests.push(`upgrade ${req.url}`);
    socket.destroy();
  });
  return new Promise((resolve) => {
    server.once('error', () => resolve(null));
    server.listen(port, '127.0.0.1', () => resolve({ server, requests }));
  });
}

describe('./run web on ports of its own beside a backend on the default ones', () => {
  let browser: Browser;
  let web: RunningWeb;
  let dataDir: string;
  const standIns: Array<{ server: http.Server; requests: string[] }> = [];

  beforeAll(async () => {
    for (const port of DEFAULT_PORTS) {
      const standIn = await firstBackendOn(port);
      if (standIn) standIns.push(standIn);
    }
    dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-e2e-ports-'));
    fs.chmodSync(dataDir, 0o711);
    // Only the gateway's port is given, as the README's second backend does: the file service
    // takes free ports beside it.
    web = await startRunWeb({ QUORL_DATA_DIR: dataDir, QUORL_BACKEND_PORT: String(await freePort()) });
    browser = await launchBrowser();
  });

  afterAll(async () => {
    await browser?.close();
    await web?.stop();
    for (const { server } of standIns) {
      server.closeAllConnections();
      server.close();
    }
    if (dataDir) fs.rmSync(dataDir, { recursive: true, force: true });
  });

  it('sends every request of a sign-up to its own backend and file service', async () => {
    const own = [web.url, web.backendUrl, web.filesUrl].map((url) => new URL(url!).port);
    expect(own.some((port) => DEFAULT_PORTS.includes(Number(port)))).toBe(false);

    const context = await browser.newContext();
    const page = await context.newPage();
    const reached = new Set<string>();
    page.on('request', (request) => {
      const url = new URL(request.url());
      if (/^https?:$/.test(url.protocol)) reached.add(url.origin);
    });
    page.on('websocket', (socket) => reached.add(new URL(socket.url()).origin.replace(/^ws/, 'http')));
    await page.goto(web.url);
    await signUp(page, uniqueEmail('ports'));
    await page.getByTestId('app-root').waitFor();
    await page.waitForLoadState('networkidle');
    await context.close();

    const backend = new URL(web.backendUrl!).origin;
    expect(reached).toContain(backend);
    expect([...reached].filter((origin) => ![new URL(web.url).origin, backend, new URL(web.filesUrl!).origin].includes(origin))).toEqual([]);
    expect(standIns.flatMap(({ requests }) => requests)).toEqual([]);
  });
});
