// Serves one bundled benchmark script on 127.0.0.1 (a free port), opens it in headless
// Chromium and hands the page to the caller, which runs the benchmark in it. The Inter fonts are
// served under /fonts/ as the application serves them, for benchmarks that write PDF.
import { createServer } from 'node:http';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { interFontFiles } from '../../scripts/inter-fonts.mjs';

const CHROMIUM_ARGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

/** `ready` names the page-wide function the script defines once it has loaded. */
export async function withBenchPage(bundlePath, ready, run) {
  const script = readFileSync(bundlePath, 'utf8');
  // A benchmark of screens also gets the style sheet its build extracted.
  const styleFile = readdirOrEmpty(path.dirname(bundlePath)).find((name) => name.endsWith('.css'));
  const style = styleFile ? readFileSync(path.join(path.dirname(bundlePath), styleFile), 'utf8') : '';
  let fonts = null;
  const server = createServer((request, response) => {
    if (request.url?.startsWith('/fonts/')) {
      fonts ??= interFontFiles();
      const file = fonts.get(request.url.slice(1));
      response.writeHead(file ? 200 : 404, { 'content-type': request.url.endsWith('.ttf') ? 'font/ttf' : 'application/octet-stream' });
      response.end(file ?? '');
    } else if (request.url === '/bench.js') {
      response.writeHead(200, { 'content-type': 'text/javascript' });
      response.end(script);
    } else if (request.url === '/bench.css') {
      response.writeHead(200, { 'content-type': 'text/css' });
      response.end(style);
    } else {
      response.writeHead(200, { 'content-type': 'text/html' });
      response.end('<!doctype html><meta charset="utf-8"><link rel="stylesheet" href="/bench.css"><div id="root"></div><script type="module" src="/bench.js"></script>');
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  const browser = await chromium.launch({ executablePath: process.env.QUORL_CHROMIUM ?? '/usr/bin/chromium', headless: true, args: CHROMIUM_ARGS });
  try {
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${port}/`);
    await page.waitForFunction((name) => typeof globalThis[name] === 'function', ready);
    return await run(page);
  } finally {
    await browser.close();
    server.close();
  }
}

function readdirOrEmpty(directory) {
  return existsSync(directory) ? readdirSync(directory) : [];
}
