// Serves the benchmark and the real sandbox worker (under the worker's own policy) on 127.0.0.1,
// runs it in headless Chromium and prints the figures, the summary line last.
import { createReadStream, existsSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { SANDBOX_WORKER_FILE, SANDBOX_WORKER_POLICY } from '../../scripts/sandbox-worker-policy.mjs';

const root = path.resolve(process.argv[2]);
const server = createServer((request, response) => {
  const pathname = new URL(request.url ?? '/', 'http://127.0.0.1').pathname;
  if (pathname === '/') {
    response.writeHead(200, { 'content-type': 'text/html' });
    response.end('<!doctype html><script type="module" src="/read-bench.js"></script>');
    return;
  }
  const file = path.resolve(root, `.${path.posix.normalize(pathname)}`);
  if (!file.startsWith(root + path.sep) || !file.endsWith('.js') || !existsSync(file)) {
    response.writeHead(404).end();
    return;
  }
  const headers = { 'content-type': 'text/javascript' };
  if (pathname === `/${SANDBOX_WORKER_FILE}`) headers['content-security-policy'] = SANDBOX_WORKER_POLICY;
  response.writeHead(200, headers);
  createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const { port } = server.address();
const browser = await chromium.launch({
  executablePath: process.env.QUORL_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${port}/`);
  await page.waitForFunction(() => typeof globalThis.runAgentReadBench === 'function');
  const r = await page.evaluate(() => globalThis.runAgentReadBench(2000, 5000, 11));
  const snapshotRatio = r.snapshotMs / r.stringifyMs;
  console.log(`engine: headless Chromium; synthetic project of ${r.devices} devices and ${r.cables} cables (bundle ${r.bundleChars} chars, snapshot ${r.snapshotBytes} bytes); medians of 11 rounds`);
  console.log(`buildProjectSnapshot: ${r.snapshotMs.toFixed(1)} ms; one JSON.stringify of the bundle: ${r.stringifyMs.toFixed(1)} ms; ratio ${snapshotRatio.toFixed(2)} (goal at most 3)`);
  console.log(`warm execute paging ${r.items} records in ${r.pagesPerExecute} pages of 500: ${r.executeMs.toFixed(1)} ms (goal under 1000 ms); JSON.parse of the same page texts: ${r.parseMs.toFixed(1)} ms; ratio ${(r.executeMs / r.parseMs).toFixed(1)}`);
  console.log(
    `agent-read: snapshot_ms=${r.snapshotMs.toFixed(1)} stringify_ms=${r.stringifyMs.toFixed(1)} snapshot_ratio=${snapshotRatio.toFixed(2)} execute_ms=${r.executeMs.toFixed(1)} parse_ms=${r.parseMs.toFixed(1)}`,
  );
} finally {
  await browser.close();
  server.close();
}
