// Starts `./run web` on free ports, signs up in headless Chromium, imports a seeded synthetic
// project of 500 devices and 1,000 cables through "Importa progetto", shows every zone, waits for
// the cable layout, then times pans and wheel sweeps at scales 1 and 0.4 on the real canvas and on
// a blank canvas of the same size, and the first draw of the view beside inserting its markup.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium, type Page } from 'playwright-core';
import { backupFileText, syntheticSchematicBundle } from '../../src/components/Canvas/testing/schematicProjects';
import { contextForBackend, signUp, uniqueEmail } from '../../tests/e2e/support/accounts';
import { CHROMIUM_ARGS, CHROMIUM_PATH } from '../../tests/e2e/support/browser';
import { startRunWeb } from '../../tests/e2e/support/run-web';
import { firstDrawBesideMarkup, runGesture, type GestureSpec } from './inPage';

const DEVICES = 500;
const CABLES = 1000;
const PAN_STEPS = 120; // two seconds of frames
const ZOOM_STEPS = 42; // twelve notches in, twelve out, twelve in, six out: the zoom ends off its start
const DRAW_ROUNDS = 7;

const percentile = (values: number[], p: number) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};
const median = (values: number[]) => percentile(values, 50);
const ms = (v: number) => v.toFixed(2);

async function openSchematic(page: Page) {
  await page.getByRole('button', { name: 'System Schematic' }).click();
  await page.getByRole('button', { name: 'Seleziona tutte le zone' }).click();
  await page.waitForFunction(() => document.querySelector('[data-role="schematic-canvas"]')?.getAttribute('data-layout-pending') === 'false', null, { timeout: 180_000, polling: 200 });
}

async function scaleOf(page: Page): Promise<number> {
  return Number((await page.locator('[data-role="schematic-canvas"]').getAttribute('data-viewport'))!.split(',')[2]);
}

const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-bench-schematic-'));
fs.chmodSync(dataDir, 0o711);
const web = await startRunWeb({ QUORL_DATA_DIR: dataDir, QUORL_BACKEND_PORT: '0' });
const browser = await chromium.launch({ executablePath: CHROMIUM_PATH, args: CHROMIUM_ARGS, headless: true });
try {
  const context = await contextForBackend(browser, web.backendUrl, { viewport: { width: 1440, height: 900 } });
  const page = await context.newPage();
  await page.goto(web.url);
  await signUp(page, uniqueEmail('bench-schematic'));
  await page.getByRole('heading', { name: 'Progetti' }).waitFor();

  const text = await backupFileText('Sintetico 500', syntheticSchematicBundle(2025, DEVICES, CABLES));
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: 'Importa progetto' }).click();
  await (await chooser).setFiles({ name: 'Sintetico 500.quorl', mimeType: 'application/json', buffer: Buffer.from(text) });
  const layoutStart = Date.now();
  await openSchematic(page);
  const layoutSeconds = (Date.now() - layoutStart) / 1000;

  const results: Array<{ name: string; canvas: number; blank: number; drawn: string; settleMs: number | null }> = [];
  const measure = async (name: string, kind: GestureSpec['kind']) => {
    const steps = kind === 'pan' ? PAN_STEPS : ZOOM_STEPS;
    const { times: canvasTimes, settleMs } = await page.evaluate(runGesture, { target: 'canvas', kind, steps } satisfies GestureSpec);
    const drawn = `${await page.locator('[data-role="device-body"]').count()} devices, ${await page.locator('.schematic-cable[data-role="cable"]').count()} cables drawn`;
    const { times: blankTimes } = await page.evaluate(runGesture, { target: 'blank', kind, steps } satisfies GestureSpec);
    results.push({ name, canvas: percentile(canvasTimes, 95), blank: percentile(blankTimes, 95), drawn, settleMs });
  };

  // The view fitted to the project, then wheeled about the canvas centre to the scale wanted
  // (a notch of 100 pixels is a factor 1.07; smaller deltas land on the scale exactly).
  const box = (await page.locator('[data-role="schematic-canvas"]').boundingBox())!;
  const zoomTo = async (target: number) => {
    await page.getByRole('button', { name: 'Adatta — inquadra i dispositivi e i cavi del progetto' }).click();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    for (let i = 0; i < 40; i += 1) {
      const steps = Math.log(target / (await scaleOf(page))) / Math.log(1.07);
      if (Math.abs(steps) < 1e-4) break;
      await page.mouse.wheel(0, Math.max(-100, Math.min(100, -100 * steps)));
    }
    await page.waitForTimeout(400);
  };
  await zoomTo(1);
  await measure(`pan at scale ${(await scaleOf(page)).toFixed(2)}`, 'pan');
  await measure(`wheel sweep at scale ${(await scaleOf(page)).toFixed(2)}`, 'zoom');
  await zoomTo(0.4);
  const lowScale = await scaleOf(page);
  await measure(`pan at scale ${lowScale.toFixed(2)}`, 'pan');
  await measure(`wheel sweep at scale ${lowScale.toFixed(2)}`, 'zoom');

  const draws: Array<{ drawMs: number; markupMs: number; devices: number; cables: number }> = [];
  for (let i = 0; i < DRAW_ROUNDS; i += 1) {
    draws.push(await page.evaluate(firstDrawBesideMarkup, { away: 'Project Overview', back: 'System Schematic' }));
    await page.waitForFunction(() => document.querySelector('[data-role="schematic-canvas"]')?.getAttribute('data-layout-pending') === 'false', null, { timeout: 180_000, polling: 200 });
  }
  const drawMs = median(draws.map((d) => d.drawMs));
  const markupMs = median(draws.map((d) => d.markupMs));
  const drawRatio = median(draws.map((d) => d.drawMs / d.markupMs));

  console.log(`engine: headless Chromium, ./run web with its backend; a seeded synthetic project of ${DEVICES} devices and ${CABLES} cables imported through "Importa progetto"`);
  console.log(`layout of the imported project finished ${layoutSeconds.toFixed(1)} s after the view opened`);
  console.log('frame work (input event until state, style and layout are done), p95 per gesture; the same gesture on a blank canvas of the same size:');
  for (const r of results) {
    const settle = r.settleMs === null ? '' : `; drawn again at the new scale ${ms(r.settleMs)} ms after the wheel rested`;
    console.log(`  ${r.name.padEnd(26)} canvas ${ms(r.canvas).padStart(6)} ms   blank ${ms(r.blank).padStart(6)} ms   ratio ${(r.canvas / r.blank).toFixed(1)}   (${r.drawn}${settle})`);
  }
  console.log(`first draw of the view (median of ${DRAW_ROUNDS}): ${ms(drawMs)} ms for ${draws[0].devices} devices and ${draws[0].cables} cables; inserting its static markup ${ms(markupMs)} ms; ratio ${drawRatio.toFixed(2)} (goal at most 3)`);
  const worstPan = Math.max(...results.filter((r) => r.name.startsWith('pan')).map((r) => r.canvas));
  const worstZoom = Math.max(...results.filter((r) => r.name.startsWith('wheel')).map((r) => r.canvas));
  console.log(`goals: pan and zoom p95 at most 16 ms (pan ${ms(worstPan)}, zoom ${ms(worstZoom)}); first draw at most 3 × its markup (${drawRatio.toFixed(2)})`);
  console.log(
    `schematic-canvas: ${results.map((r, i) => `${['pan1', 'zoom1', 'pan04', 'zoom04'][i]}_p95_ms=${ms(r.canvas)} ${['pan1', 'zoom1', 'pan04', 'zoom04'][i]}_blank_p95_ms=${ms(r.blank)}`).join(' ')} ` +
      `first_draw_ms=${ms(drawMs)} markup_ms=${ms(markupMs)} first_draw_ratio=${drawRatio.toFixed(2)}`,
  );
} finally {
  await browser.close();
  await web.stop();
  fs.rmSync(dataDir, { recursive: true, force: true });
}
