// Serves the built benchmark page with the web deployment's server, runs it in headless Chromium
// and prints its figures, the summary line last.
import { chromium } from 'playwright-core';
import { createWebServer } from '../../scripts/serve-web.mjs';

const CHROMIUM_ARGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const rounds = Number(process.argv[3] ?? '3');

const server = createWebServer(process.argv[2]);
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const browser = await chromium.launch({ executablePath: process.env.QUORL_CHROMIUM ?? '/usr/bin/chromium', headless: true, args: CHROMIUM_ARGS });
try {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => typeof globalThis.runPdfExportBench === 'function');
  const r = await page.evaluate((n) => globalThis.runPdfExportBench(n), rounds);
  const ms = (v) => v.toFixed(0);
  const kb = (v) => (v / 1024).toFixed(0);
  const ratio = r.subjectMs / r.referenceMs;
  const sizeRatio = r.subjectBytes / r.referenceBytes;
  console.log(`engine: headless Chromium; ${r.pages} A3 vector sheets (50 tables of 40 rows, 50 mounted sheets of 30 devices and 60 cables); medians of ${rounds} alternating rounds`);
  console.log(`through the export queue: ${ms(r.subjectMs)} ms, ${kb(r.subjectBytes)} KiB; page p50 ${r.pageP50.toFixed(1)} ms, p95 ${r.pageP95.toFixed(1)} ms`);
  const step = (name) => ms(r.steps[name] ?? 0);
  const labelled = ['drawVector', 'mount', 'ready', 'unmount', 'betweenPages', 'pdfOutput', 'writeFileToTarget'].reduce((sum, name) => sum + (r.steps[name] ?? 0), 0);
  console.log(`  of which (last round): drawing ${step('drawVector')} ms (SVG layers ${step('svg2pdf')} ms), mounting ${step('mount')} ms, sheets ready ${step('ready')} ms, unmounting ${step('unmount')} ms, between pages ${step('betweenPages')} ms, document bytes ${step('pdfOutput')} ms; the rest ${ms(r.lastRoundMs - labelled)} ms of ${ms(r.lastRoundMs)} ms`);
  console.log(`same drawing calls in a plain loop: ${ms(r.referenceMs)} ms, ${kb(r.referenceBytes)} KiB`);
  console.log(`time ratio ${ratio.toFixed(2)} (goal at most 2.0); size ratio ${sizeRatio.toFixed(2)} (goal at most 1.2)`);
  console.log(`pdf-export: pages=${r.pages} queue_ms=${ms(r.subjectMs)} loop_ms=${ms(r.referenceMs)} ratio=${ratio.toFixed(2)} ratio_goal=2 queue_bytes=${r.subjectBytes} loop_bytes=${r.referenceBytes} size_ratio=${sizeRatio.toFixed(2)} size_goal=1.2 page_p50_ms=${r.pageP50.toFixed(1)} page_p95_ms=${r.pageP95.toFixed(1)}`);
} finally {
  await browser.close();
  server.close();
}
