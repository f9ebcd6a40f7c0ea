// Starts `./run web` on free ports with its own data folder, signs a new user up and opens the
// support page. Each round reloads the page, so no help module is loaded yet, and times the click
// on "Documentazione" until the index has drawn every area; the next round, after another reload,
// times importing the same help modules alone. Medians are printed, the summary line last.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium, type Page } from 'playwright-core';
import { contextForBackend, signUp, uniqueEmail } from '../../tests/e2e/support/accounts';
import { CHROMIUM_ARGS, CHROMIUM_PATH } from '../../tests/e2e/support/browser';
import { startRunWeb } from '../../tests/e2e/support/run-web';

const ROUNDS = Number(process.env.QUORL_BENCH_RUNS ?? 9);
// The area table as the catalogue declares it (the run starts in the repository), read as text:
// the catalogue's module table only exists inside a Vite build.
const AREA_IDS = new Set([...fs.readFileSync(path.resolve('src/help/catalogue.ts'), 'utf8').matchAll(/\{ id: '(\w+)', destination:/g)].map((match) => match[1]));
const AREAS = AREA_IDS.size;

type Measured = { ms: number; areas: number; features: number; scripts: string[] };

async function openSupport(page: Page) {
  await page.reload();
  await page.getByRole('heading', { name: 'Progetti' }).waitFor();
  await page.locator('nav, aside').getByRole('button', { name: 'Supporto', exact: true }).click();
  await page.getByRole('tab', { name: 'Documentazione' }).waitFor();
}

/** From the click on the tab until the index holds every area's group; the scripts it fetched meanwhile. */
function measureIndex(page: Page, areas: number): Promise<Measured> {
  return page.evaluate(
    (areas) =>
      new Promise<Measured>((resolve, reject) => {
        // A group that never comes is a broken index, not a slow one: say which areas are there.
        setTimeout(() => reject(new Error(`the index drew only ${[...document.querySelectorAll<HTMLElement>('[data-role="help-area"]')].map((e) => e.dataset.area).join(' ')}`)), 60_000);
        const drawn = () => document.querySelectorAll('[data-role="help-area"]').length >= areas;
        const observer = new MutationObserver(() => {
          if (!drawn()) return;
          const ms = performance.now() - start;
          observer.disconnect();
          const scripts = performance
            .getEntriesByType('resource')
            .filter((entry) => entry.startTime >= start && new URL(entry.name).pathname.endsWith('.js'))
            .map((entry) => entry.name);
          resolve({ ms, areas: document.querySelectorAll('[data-role="help-area"]').length, features: document.querySelectorAll('[data-role="help-feature"]').length, scripts });
        });
        observer.observe(document.body, { childList: true, subtree: true });
        const tab = [...document.querySelectorAll<HTMLElement>('[role="tab"]')].find((element) => element.textContent?.trim() === 'Documentazione')!;
        const start = performance.now();
        tab.click();
      }),
    areas,
  );
}

/** The same modules alone: imported at once from the page, as the catalogue asks for them. */
function measureImports(page: Page, urls: string[]): Promise<number> {
  return page.evaluate(async (urls) => {
    const start = performance.now();
    await Promise.all(urls.map((url) => import(/* @vite-ignore */ url)));
    return performance.now() - start;
  }, urls);
}

/** The fetched scripts that are help modules: named after an area, holding a map's refs or a text's intro. */
async function helpModules(urls: string[]): Promise<string[]> {
  const found: string[] = [];
  for (const url of urls) {
    const name = path.basename(new URL(url).pathname).replace(/-[\w-]{8}\.js$/, '');
    if (!AREA_IDS.has(name)) continue;
    const source = await (await fetch(url)).text();
    if (source.includes('refs:') || source.includes('intro:')) found.push(url);
  }
  return found;
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-bench-help-'));
fs.chmodSync(dataDir, 0o711);
const web = await startRunWeb({ QUORL_DATA_DIR: dataDir, QUORL_BACKEND_PORT: '0' });
const browser = await chromium.launch({ executablePath: CHROMIUM_PATH, args: CHROMIUM_ARGS, headless: true });
try {
  const context = await contextForBackend(browser, web.backendUrl, { viewport: { width: 1300, height: 900 } });
  const page = await context.newPage();
  // Every load fetches its scripts again, as a first opening of the index does.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await page.goto(web.url);
  await signUp(page, uniqueEmail('bench-help'));
  await page.getByRole('heading', { name: 'Progetti' }).waitFor();

  // A first opening finds the modules the index loads; it is not counted.
  await openSupport(page);
  const first = await measureIndex(page, AREAS);
  const modules = await helpModules(first.scripts);

  const index: number[] = [];
  const imports: number[] = [];
  let shown = first;
  for (let round = 0; round < ROUNDS; round++) {
    await openSupport(page);
    shown = await measureIndex(page, AREAS);
    if (shown.areas !== AREAS) throw new Error(`the index drew ${shown.areas} areas, not ${AREAS}`);
    index.push(shown.ms);
    await openSupport(page);
    imports.push(await measureImports(page, modules));
  }
  const indexMs = median(index);
  const importMs = median(imports);
  const ratio = indexMs / importMs;
  console.log(`engine: headless Chromium against ./run web, browser cache off; medians of ${ROUNDS} alternating rounds, each after a reload`);
  console.log(`help index: ${shown.areas} areas, ${shown.features} features; ${modules.length} help modules loaded by it (${first.scripts.length} scripts in all)`);
  console.log(`"Documentazione" clicked until ${AREAS} groups are drawn: ${indexMs.toFixed(1)} ms; the same ${modules.length} modules imported alone: ${importMs.toFixed(1)} ms; ratio ${ratio.toFixed(2)} (goal at most 1.3)`);
  console.log(`help-index: areas=${shown.areas} features=${shown.features} modules=${modules.length} index_ms=${indexMs.toFixed(1)} import_ms=${importMs.toFixed(1)} ratio=${ratio.toFixed(2)} goal=1.3`);
} finally {
  await browser.close();
  await web.stop();
  fs.rmSync(dataDir, { recursive: true, force: true });
}
