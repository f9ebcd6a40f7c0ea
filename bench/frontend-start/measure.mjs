// Measures both pages in alternation, each load in a fresh browser context (cold cache), and
// prints medians. The first screen is the moment the application first renders into #root.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import react from '@vitejs/plugin-react';
import { chromium } from 'playwright-core';
import { CHROMIUM_ARGS, openToFirstScreen, RECORD_FIRST_SCREEN } from '../lib/firstScreen.mjs';
import { startRunWeb } from '../lib/runWeb.mjs';
import { createWebServer } from '../../scripts/serve-web.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repoRoot = path.resolve(here, '../..');
const RUNS = Number(process.env.QUORL_BENCH_RUNS ?? 15);
async function buildBlankPage() {
  const outDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-blank-'));
  await build({
    root: path.join(here, 'blank'),
    configFile: false,
    logLevel: 'warn',
    plugins: [react()],
    base: '/',
    build: { outDir, emptyOutDir: true, sourcemap: false, target: 'es2022' },
  });
  return outDir;
}

function serve(root) {
  const server = createWebServer(root);
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ url: `http://127.0.0.1:${server.address().port}/`, stop: () => server.close() })));
}

async function loadOnce(browser, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(RECORD_FIRST_SCREEN);
  await openToFirstScreen(page, url);
  const result = await page.evaluate(() => ({
    firstScreen: window.__firstScreen,
    scripts: performance
      .getEntriesByType('resource')
      .filter((e) => new URL(e.name).pathname.endsWith('.js') && e.responseEnd <= window.__firstScreen)
      .map((e) => e.name),
  }));
  await context.close();
  return result;
}

const gzipSize = async (url) => zlib.gzipSync(Buffer.from(await (await fetch(url)).arrayBuffer())).length;
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

function jsFilesUnder(folder) {
  const out = [];
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) out.push(...jsFilesUnder(full));
    else if (entry.name.endsWith('.js')) out.push(full);
  }
  return out;
}

async function main() {
  const blankDir = await buildBlankPage();
  const blank = await serve(blankDir);
  const quorl = await startRunWeb();
  const browser = await chromium.launch({ executablePath: process.env.QUORL_CHROMIUM ?? '/usr/bin/chromium', args: CHROMIUM_ARGS, headless: true });
  try {
    // One warm-up load each, so the first measured load does not pay for starting the browser.
    await loadOnce(browser, quorl.url);
    await loadOnce(browser, blank.url);
    const times = { quorl: [], blank: [] };
    let quorlScripts = [];
    let blankScripts = [];
    for (let i = 0; i < RUNS; i++) {
      const q = await loadOnce(browser, quorl.url);
      const b = await loadOnce(browser, blank.url);
      times.quorl.push(q.firstScreen);
      times.blank.push(b.firstScreen);
      quorlScripts = q.scripts;
      blankScripts = b.scripts;
    }
    const sizes = async (urls) => (await Promise.all([...new Set(urls)].map(gzipSize))).reduce((a, b) => a + b, 0);
    const quorlJs = await sizes(quorlScripts);
    const blankJs = await sizes(blankScripts);
    const allJs = jsFilesUnder(path.join(repoRoot, 'dist')).reduce((sum, file) => sum + zlib.gzipSync(fs.readFileSync(file)).length, 0);
    const q = median(times.quorl);
    const b = median(times.blank);
    const kb = (bytes) => (bytes / 1024).toFixed(1);
    console.log(`runs: ${RUNS} cold loads of each page, alternating`);
    console.log(`first screen (median): quorl ${q.toFixed(1)} ms, blank React page ${b.toFixed(1)} ms; ratio ${(q / b).toFixed(2)} (goal at most 2)`);
    console.log(`JavaScript before the first screen (gzip): quorl ${kb(quorlJs)} KiB in ${new Set(quorlScripts).size} files, blank ${kb(blankJs)} KiB`);
    console.log(`JavaScript of the build loaded later or on demand (gzip): ${kb(allJs - quorlJs)} KiB of ${kb(allJs)} KiB`);
    console.log(
      `frontend-start: first_screen_ms=${q.toFixed(1)} blank_first_screen_ms=${b.toFixed(1)} ratio=${(q / b).toFixed(2)} ratio_goal=2 ` +
        `js_gzip_kib=${kb(quorlJs)} blank_js_gzip_kib=${kb(blankJs)} js_ratio=${(quorlJs / blankJs).toFixed(2)} lazy_js_gzip_kib=${kb(allJs - quorlJs)}`,
    );
  } finally {
    await browser.close();
    blank.stop();
    await quorl.stop();
    fs.rmSync(blankDir, { recursive: true, force: true });
  }
}

await main();
