// Starts `./run web` on free ports, imports the seeded synthetic project of 500 devices and 1,000
// cables, shows every zone and times a pan, a drag of a device with 20 cables and a drag of a group
// of 30, each move from when the pointer made it to the presented frame that shows it (paint
// included). The marquee and spread figures of measure.ts come in as JSON.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium, type Page } from 'playwright-core';
import type { Connection, Device } from '../../src/project/records';
import { backupFileText, syntheticSchematicBundle, withBusyDevice } from '../../src/components/Canvas/testing/schematicProjects';
import { contextForBackend, signUp, uniqueEmail } from '../../tests/e2e/support/accounts';
import { CHROMIUM_ARGS, CHROMIUM_PATH } from '../../tests/e2e/support/browser';
import { startRunWeb } from '../../tests/e2e/support/run-web';
import { runDrag, type DragSpec, type DragTimes } from './inPage';

const DEVICES = 500;
const CABLES = 1000;
const STEPS = 90;

const quantile = (values: number[], q: number) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.max(0, Math.ceil(q * values.length) - 1))];
const ms = (v: number) => v.toFixed(2);

const BUSY_CABLES = 20;
const busy = withBusyDevice(syntheticSchematicBundle(2025, DEVICES, CABLES), BUSY_CABLES);
const bundle = busy.bundle as { devices: Device[]; connections: Connection[] };
const { deriveMs, marqueeMs, spreadMs, rounds } = JSON.parse(process.argv[2]) as { deriveMs: number; marqueeMs: number; spreadMs: number; rounds: number };
const [busiest, busiestCables] = [busy.deviceId, busy.cables];

// ---- in the page: pan, device drag, group drag ----
const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-bench-drag-'));
fs.chmodSync(dataDir, 0o711);
const web = await startRunWeb({ QUORL_DATA_DIR: dataDir, QUORL_BACKEND_PORT: '0' });
const browser = await chromium.launch({ executablePath: CHROMIUM_PATH, args: CHROMIUM_ARGS, headless: true });
try {
  const context = await contextForBackend(browser, web.backendUrl, { viewport: { width: 1600, height: 950 } });
  const page: Page = await context.newPage();
  await page.goto(web.url);
  await signUp(page, uniqueEmail('bench-drag'));
  await page.getByRole('heading', { name: 'Progetti' }).waitFor();
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: 'Importa progetto' }).click();
  await (await chooser).setFiles({ name: 'Sintetico 500.quorl', mimeType: 'application/json', buffer: Buffer.from(await backupFileText('Sintetico 500', bundle)) });
  await page.getByRole('button', { name: 'System Schematic' }).click();
  await page.getByRole('button', { name: 'Seleziona tutte le zone' }).click();
  const settled = () => page.waitForFunction(() => document.querySelector('[data-role="schematic-canvas"]')?.getAttribute('data-layout-pending') === 'false', null, { timeout: 180_000, polling: 200 });
  await settled();
  const box = (await page.locator('[data-role="schematic-canvas"]').boundingBox())!;
  // The fitted view may leave the dragged device outside what is drawn: the drawn devices give the
  // mapping from the project to the screen, and a middle-button pan brings the device to the centre.
  await page.getByRole('button', { name: 'Adatta — inquadra i dispositivi e i cavi del progetto' }).click();
  await settled();
  const bodyOf = (id: string) => page.locator(`[data-role="device-body"][data-device-id="${id}"]`).first();
  if ((await bodyOf(busiest).count()) === 0) {
    const drawn = await page.locator('[data-role="device-body"]').evaluateAll((els) =>
      els.map((el) => ({ id: el.getAttribute('data-device-id')!, left: el.getBoundingClientRect().left, top: el.getBoundingClientRect().top })),
    );
    const byId = new Map(bundle.devices.map((d) => [d.id, d]));
    const upright = drawn.filter((d) => !byId.get(d.id)?.rotation);
    const a = upright[0];
    const b = upright.find((d) => byId.get(d.id)!.x !== byId.get(a.id)!.x)!;
    const [wa, wb, target] = [byId.get(a.id)!, byId.get(b.id)!, byId.get(busiest)!];
    const scale = (b.left - a.left) / (wb.x - wa.x);
    const at = { x: a.left + (target.x - wa.x) * scale, y: a.top + (target.y - wa.y) * scale };
    const start = { x: box.x + 40, y: box.y + 40 };
    await page.mouse.move(start.x, start.y);
    await page.mouse.down({ button: 'middle' });
    await page.mouse.move(start.x + (box.x + box.width / 2 - at.x), start.y + (box.y + box.height / 2 - at.y), { steps: 8 });
    await page.mouse.up({ button: 'middle' });
    await settled();
  }
  await bodyOf(busiest).waitFor({ state: 'attached', timeout: 60_000 });
  const drag = async (spec: DragSpec) => {
    const run: DragTimes = await page.evaluate(runDrag, spec);
    await settled();
    // Undo the move so the next gesture starts from the same project.
    if (spec.kind === 'device') await page.keyboard.press('Control+z');
    await settled();
    return { p50: quantile(run.times, 0.5), p95: quantile(run.times, 0.95), dropped: run.dropped, frames: run.frames };
  };
  const pan = await drag({ kind: 'pan', steps: STEPS });
  const device = await drag({ kind: 'device', deviceId: busiest, steps: STEPS });
  const visibleIds = await page.locator('[data-role="device-body"]').evaluateAll((els) => els.map((el) => el.getAttribute('data-device-id')!));
  const group = visibleIds.slice(0, 30);
  const grouped = await drag({ kind: 'device', deviceId: group[0], steps: STEPS, groupIds: group });
  const [panMs, deviceMs, groupMs] = [pan.p95, device.p95, grouped.p95];
  const droppedMoves = device.dropped + grouped.dropped;
  const row = (name: string, r: typeof pan, ratio: string) =>
    `  ${name.padEnd(36)}p50 ${ms(r.p50).padStart(8)} ms   p95 ${ms(r.p95).padStart(8)} ms   ${String(r.frames).padStart(4)} frames, ${String(r.dropped).padStart(2)} moves dropped${ratio}`;

  console.log(`engine: headless Chromium, ./run web; a seeded synthetic project of ${DEVICES} devices and ${CABLES} cables imported through "Importa progetto", every zone shown, fitted`);
  console.log(`${STEPS} pointer moves at display rate per gesture, each timed from the move to the presented frame showing it (paint included):`);
  console.log(row('pan (middle button)', pan, ''));
  console.log(row(`drag of one device (${busiestCables} cables)`, device, `   ratio to pan ${(deviceMs / panMs).toFixed(2)}`));
  console.log(row(`drag of a group of ${group.length}`, grouped, `   ratio to pan ${(groupMs / panMs).toFixed(2)}`));
  console.log(`in Node on the same project (median of ${rounds}): one full view-model derivation ${ms(deriveMs)} ms; crossing marquee over all ${DEVICES} devices ${ms(marqueeMs)} ms (ratio ${(marqueeMs / deriveMs).toFixed(3)}); spreading 200 stacked devices ${ms(spreadMs)} ms (ratio ${(spreadMs / deriveMs).toFixed(3)})`);
  console.log(`goals: drag_to_pan_ratio at most 1.5, group_to_pan_ratio at most 2, no dropped moves; marquee and spread each under one derivation`);
  console.log(
    `schematic-drag: pan_p95_ms=${ms(panMs)} pan_p50_ms=${ms(pan.p50)} device_drag_p95_ms=${ms(deviceMs)} device_drag_p50_ms=${ms(device.p50)} device_cables=${busiestCables} ` +
      `group_drag_p95_ms=${ms(groupMs)} group_drag_p50_ms=${ms(grouped.p50)} group_size=${group.length} ` +
      `drag_to_pan_ratio=${(deviceMs / panMs).toFixed(2)} group_to_pan_ratio=${(groupMs / panMs).toFixed(2)} dropped_moves=${droppedMoves} ` +
      `derive_ms=${ms(deriveMs)} marquee_ms=${ms(marqueeMs)} spread_ms=${ms(spreadMs)}`,
  );
} finally {
  await browser.close();
  await web.stop();
  fs.rmSync(dataDir, { recursive: true, force: true });
}
