// Each language is measured in pairs with Italian (which loads no table): one load of each, side
// by side, in fresh browser contexts (cold cache) whose stored language is set before the page
// starts, as a choice in Preferences leaves it; the order inside a pair alternates by round. The
// first screen is the moment the application first renders into #root; a language's page awaits
// its table before that. A language's ratio is the median of its pairs' ratios, so a machine
// that slows down or speeds up during the run touches both sides of every pair alike.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { CHROMIUM_ARGS, openToFirstScreen, RECORD_FIRST_SCREEN } from '../lib/firstScreen.mjs';
import { startRunWeb } from '../lib/runWeb.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repoRoot = path.resolve(here, '../..');
const ROUNDS = Number(process.env.QUORL_BENCH_RUNS ?? 5);
const GOAL = 1.15;
/** The registry's ids, read from its source as text (the module only exists inside a Vite build). */
function languageIds() {
  const source = fs.readFileSync(path.join(repoRoot, 'src/i18n/languages.ts'), 'utf8');
  return [...source.matchAll(/^\s*lang\('([\w-]+)',/gm)].map((match) => match[1]);
}

async function firstScreen(browser, url, id) {
  const context = await browser.newContext();
  const page = await context.newPage();
  if (id !== 'it') await page.addInitScript((chosen) => localStorage.setItem('quorl-language', chosen), id);
  await page.addInitScript(RECORD_FIRST_SCREEN);
  await openToFirstScreen(page, url);
  const [ms, lang] = await page.evaluate(() => [window.__firstScreen, document.documentElement.lang]);
  await context.close();
  if (lang !== id) throw new Error(`the page asked for "${id}" started in "${lang}"`);
  return ms;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

/** The largest of these languages' tables in the build, gzipped as it travels. */
function largestTable(ids) {
  const folder = path.join(repoRoot, 'dist/locales');
  const sizes = fs
    .readdirSync(folder)
    .filter((name) => ids.includes(name.replace(/-[\w-]{8}\.js$/, '')))
    .map((name) => ({ name, gzip: zlib.gzipSync(fs.readFileSync(path.join(folder, name))).length }));
  if (sizes.length !== ids.length) throw new Error(`dist/locales holds ${sizes.length} of the ${ids.length} tables`);
  return sizes.reduce((a, b) => (b.gzip > a.gzip ? b : a));
}

async function main() {
  const others = languageIds().filter((id) => id !== 'it');
  if (others.length !== 48) throw new Error(`expected 48 languages beside Italian in the registry, read ${others.length}`);
  // English is the fallback every table stands on; the 47 are the tables the translators write.
  const tables = others.filter((id) => id !== 'en');
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-bench-languages-'));
  fs.chmodSync(dataDir, 0o711);
  const web = await startRunWeb({ QUORL_BACKEND_PORT: '0', QUORL_DATA_DIR: dataDir });
  const browser = await chromium.launch({ executablePath: process.env.QUORL_CHROMIUM ?? '/usr/bin/chromium', args: CHROMIUM_ARGS, headless: true });
  try {
    // A warm-up load, so the first measured load does not pay for starting the browser.
    await firstScreen(browser, web.url, 'it');
    const italianTimes = [];
    const pairs = new Map(tables.map((id) => [id, { ms: [], ratios: [] }]));
    for (let round = 0; round < ROUNDS; round++) {
      for (const id of tables) {
        const italianFirst = round % 2 === 0;
        const before = await firstScreen(browser, web.url, italianFirst ? 'it' : id);
        const after = await firstScreen(browser, web.url, italianFirst ? id : 'it');
        const [italian, own] = italianFirst ? [before, after] : [after, before];
        italianTimes.push(italian);
        pairs.get(id).ms.push(own);
        pairs.get(id).ratios.push(own / italian);
      }
    }
    const italian = median(italianTimes);
    const ratios = tables.map((id) => ({ id, ms: median(pairs.get(id).ms), ratio: median(pairs.get(id).ratios) }));
    for (const { id, ms, ratio } of ratios) console.log(`${id.padEnd(8)} ${ms.toFixed(1).padStart(7)} ms  ${ratio.toFixed(2)} × Italian${ratio > GOAL ? '  (over the goal)' : ''}`);
    const worst = ratios.reduce((a, b) => (b.ratio > a.ratio ? b : a));
    const over = ratios.filter((r) => r.ratio > GOAL).length;
    const table = largestTable(tables);
    const english = largestTable(['en']);
    console.log(`runs: ${ROUNDS} pairs of cold loads for each language; Italian (no table) ${italian.toFixed(1)} ms over ${italianTimes.length} loads`);
    console.log(`largest of the ${tables.length} tables: ${table.name}, ${(table.gzip / 1024).toFixed(1)} KiB gzip; the English table every language also loads: ${(english.gzip / 1024).toFixed(1)} KiB gzip`);
    console.log(
      `languages: italian_ms=${italian.toFixed(1)} worst=${worst.id} worst_ratio=${worst.ratio.toFixed(2)} ratio_goal=${GOAL} over_goal=${over} ` +
        `median_ratio=${median(ratios.map((r) => r.ratio)).toFixed(2)} largest_table_gzip_kib=${(table.gzip / 1024).toFixed(1)} english_table_gzip_kib=${(english.gzip / 1024).toFixed(1)}`,
    );
  } finally {
    await browser.close();
    await web.stop();
    fs.rmSync(dataDir, { recursive: true, force: true });
  }
}

await main();
