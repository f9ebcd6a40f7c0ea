// Serves the benchmark worker on loopback, runs it in headless Chromium and prints its figures.
import { createReadStream, existsSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { CHROMIUM_ARGS, CHROMIUM_PATH } from '../../tests/e2e/support/browser';
import type { SceneFigures } from './benchWorker';

const bundleDir = process.argv[2];
const referenceOnLargest = process.env.QUORL_BENCH_REFERENCE_ALL === '1';
const TYPES: Record<string, string> = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const LIBAVOID_LIMIT_MS = 120_000;
const ALL_SCENES = [
  { devices: 40, cables: 80 },
  { devices: 200, cables: 400 },
  { devices: 500, cables: 1000 },
  { devices: 1000, cables: 2500 },
];
// QUORL_BENCH_SCENES=500/1000 runs just the scenes named (for quick comparisons while tuning).
const only = process.env.QUORL_BENCH_SCENES?.split(',');
const SCENES = only ? ALL_SCENES.filter((s) => only.includes(`${s.devices}/${s.cables}`)) : ALL_SCENES;
const PAGE = `<!doctype html><meta charset="utf-8"><script type="module">
const SCENES = ${JSON.stringify(SCENES)};
const ask = (worker, request, limitMs) => new Promise((resolve) => {
  const timer = limitMs ? setTimeout(() => resolve({ type: 'stopped' }), limitMs) : 0;
  worker.onmessage = (e) => { clearTimeout(timer); resolve(e.data); };
  worker.onerror = (e) => { clearTimeout(timer); resolve({ type: 'error', message: e.message || 'worker failed' }); };
  worker.postMessage(request);
});
window.benchMessages = [];
const engines = new Worker('worker.js', { type: 'module' });
for (const s of SCENES) {
  const withReference = s.devices < 1000 || ${referenceOnLargest};
  const reply = await ask(engines, { mode: 'engine', devices: s.devices, cables: s.cables, withReference });
  if (reply.type !== 'engine') { window.benchMessages.push(reply); break; }
  const avoid = new Worker('worker.js', { type: 'module' });
  const other = await ask(avoid, { mode: 'libavoid', devices: s.devices, cables: s.cables }, ${LIBAVOID_LIMIT_MS});
  avoid.terminate();
  const libavoidMs = other.type === 'libavoid' ? other.ms : null;
  const libavoidError = other.type === 'stopped' ? 'stopped after ' + ${LIBAVOID_LIMIT_MS / 1000} + ' s' : other.type === 'error' ? other.message : null;
  window.benchMessages.push({ type: 'scene', figures: { ...reply.figures, libavoidMs, libavoidError } });
}
window.benchMessages.push({ type: 'done' });
</script>`;

const server = createServer((req, res) => {
  const pathname = new URL(req.url ?? '/', 'http://127.0.0.1').pathname;
  if (pathname === '/' || pathname === '/index.html') {
    res.writeHead(200, { 'content-type': 'text/html' }).end(PAGE);
    return;
  }
  // Only built files: the worker, the chunks it starts, and libavoid's module.
  const file = path.resolve(bundleDir, `.${path.posix.normalize(pathname)}`);
  if (!file.startsWith(path.resolve(bundleDir) + path.sep) || !/\.(js|wasm)$/.test(file) || !existsSync(file)) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'content-type': TYPES[path.extname(file)] ?? 'application/octet-stream' });
  createReadStream(file).pipe(res);
});
await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
const port = (server.address() as { port: number }).port;

const ms = (v: number | null) => (v === null ? '-' : v < 10 ? v.toFixed(2) : v.toFixed(0));
const browser = await chromium.launch({ executablePath: CHROMIUM_PATH, args: [...CHROMIUM_ARGS, '--js-flags=--expose-gc'], headless: true });
let exitCode = 0;
try {
  const page = await browser.newPage();
  page.on('console', (m) => console.log(`[chromium] ${m.text()}`));
  await page.goto(`http://127.0.0.1:${port}/index.html`);
  const seen: SceneFigures[] = [];
  console.log('scene       cold ms (helper searches)  1 thread ms  warm ms  finish ms  per cable p50/p95/max ms  drag ms (cables)  reference ms  speed-up  identical  libavoid-js ms');
  for (;;) {
    const messages = (await page.evaluate(() => (window as unknown as { benchMessages: unknown[] }).benchMessages.length)) as number;
    if (messages > seen.length + (0)) {
      const all = (await page.evaluate(() => (window as unknown as { benchMessages: unknown[] }).benchMessages)) as Array<
        { type: 'scene'; figures: SceneFigures } | { type: 'done' } | { type: 'error'; message: string }
      >;
      const last = all[all.length - 1];
      for (const m of all.slice(seen.length)) {
        if (m.type === 'error') throw new Error(m.message);
        if (m.type !== 'scene') continue;
        const f = m.figures;
        seen.push(f);
        console.log(
          [
            f.name.padEnd(10),
            `${ms(f.coldMs)} (${f.helperSearches})`.padStart(24),
            ms(f.singleThreadMs).padStart(12),
            ms(f.warmMs).padStart(8),
            ms(f.finishMs).padStart(10),
            `${ms(f.perCable.p50)}/${ms(f.perCable.p95)}/${ms(f.perCable.max)}`.padStart(25),
            `${ms(f.dragMs)} (${f.dragCables})`.padStart(17),
            ms(f.referenceMs).padStart(13),
            (f.referenceMs === null ? '-' : `${(f.referenceMs / f.coldMs).toFixed(1)}x`).padStart(9),
            String(f.identical ?? '-').padStart(10),
            (f.libavoidMs === null ? String(f.libavoidError) : ms(f.libavoidMs)).padStart(15),
          ].join(' '),
        );
      }
      if (last && last.type === 'done') break;
    }
    await new Promise((r) => setTimeout(r, 500));
  }
  const key = seen.find((f) => f.name === '500/1000') ?? seen[seen.length - 1];
  const largest = seen[seen.length - 1];
  const allIdentical = seen.every((f) => f.identical !== false);
  if (!allIdentical) exitCode = 1;
  console.log(
    `router: cold_500_1000_ms=${ms(key.coldMs)} warm_500_1000_ms=${ms(key.warmMs)} reference_500_1000_ms=${ms(key.referenceMs)} ` +
      `speedup_500_1000=${key.referenceMs === null ? '-' : (key.referenceMs / key.coldMs).toFixed(1)} identical=${allIdentical} ` +
      `per_cable_p95_ms=${ms(key.perCable.p95)} drag_ms=${ms(key.dragMs)} libavoid_500_1000_ms=${key.libavoidMs === null ? `>${LIBAVOID_LIMIT_MS}` : ms(key.libavoidMs)} ` +
      `cold_1000_2500_ms=${ms(largest.coldMs)} single_thread_500_1000_ms=${ms(key.singleThreadMs)} helper_searches_500_1000=${key.helperSearches} ` +
      `crossing_routes=${seen.reduce((sum, f) => sum + f.crossingRoutes, 0)}`,
  );
} finally {
  await browser.close();
  server.close();
}
process.exit(exitCode);
