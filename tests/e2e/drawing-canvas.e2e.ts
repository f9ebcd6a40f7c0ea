import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';
import { canvasPoint } from './support/plans';
import { pdfPages, pdfText, qpdfCheck } from '../support/pdfReadBack';

// The plan canvas as a new user meets it in `./run web`: a DXF picked on Device Layout is drawn by
// the render worker; a click picks the line under it and nothing a few pixels beside it; boxes
// dragged left to right take what lies inside, right to left also what they cross; the navigator
// moves the view and hides; two fingers pinch the plan larger; and after a reload, with nothing in
// memory, "Piani e zone" written as PDF at once still carries the drawn plan.

// Walls 2000 × 1200 split by a middle wall, a pillar (circle) in the left room, and a stray line far
// away that the framing leaves out.
const DXF = [
  '0', 'SECTION', '2', 'TABLES',
  '0', 'TABLE', '2', 'LAYER', '70', '2',
  '0', 'LAYER', '2', 'MURI', '70', '0', '62', '7', '6', 'CONTINUOUS',
  '0', 'LAYER', '2', 'LONTANO', '70', '0', '62', '1', '6', 'CONTINUOUS',
  '0', 'ENDTAB', '0', 'ENDSEC',
  '0', 'SECTION', '2', 'ENTITIES',
  '0', 'LINE', '8', 'MURI', '10', '0', '20', '0', '30', '0', '11', '2000', '21', '0', '31', '0',
  '0', 'LINE', '8', 'MURI', '10', '2000', '20', '0', '30', '0', '11', '2000', '21', '1200', '31', '0',
  '0', 'LINE', '8', 'MURI', '10', '2000', '20', '1200', '30', '0', '11', '0', '21', '1200', '31', '0',
  '0', 'LINE', '8', 'MURI', '10', '0', '20', '1200', '30', '0', '11', '0', '21', '0', '31', '0',
  '0', 'LINE', '8', 'MURI', '10', '1000', '20', '0', '30', '0', '11', '1000', '21', '1200', '31', '0',
  '0', 'CIRCLE', '8', 'MURI', '10', '500', '20', '600', '30', '0', '40', '150',
  '0', 'LINE', '8', 'LONTANO', '10', '90000', '20', '90000', '30', '0', '11', '90100', '21', '90000', '31', '0',
  '0', 'ENDSEC', '0', 'EOF',
].join('\n');

const viewOf = async (page: Page) => {
  const [x, y, scale] = (await page.locator('[data-role="drawing-canvas"]').getAttribute('data-viewport'))!.split(',').map(Number);
  return { x, y, scale };
};

/** Pixels the plan's bitmap has drawn on. */
const drawnPixels = (page: Page) =>
  page.locator('[data-role="drawing-bitmap"]').evaluate((canvas: HTMLCanvasElement) => {
    if (canvas.hidden || canvas.width === 0) return 0;
    const data = canvas.getContext('2d')!.getImageData(0, 0, canvas.width, canvas.height).data;
    let count = 0;
    for (let i = 3; i < data.length; i += 4) if (data[i] > 0) count += 1;
    return count;
  });

/** Dark pixels of a PDF page inside a box given as fractions of the page. */
function darkPixels(file: string, pageNumber: number, box: { x0: number; y0: number; x1: number; y1: number }): number {
  const prefix = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'plan-page-')), 'p');
  execFileSync('pdftoppm', ['-f', String(pageNumber), '-l', String(pageNumber), '-r', '50', '-gray', '-singlefile', file, prefix]);
  const pgm = fs.readFileSync(`${prefix}.pgm`);
  // Header: "P5\n<w> <h>\n255\n".
  const header = pgm.toString('latin1', 0, 40).match(/^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/)!;
  const [width, height] = [Number(header[1]), Number(header[2])];
  const pixels = pgm.subarray(header[0].length);
  let dark = 0;
  for (let y = Math.floor(box.y0 * height); y < box.y1 * height; y += 1) {
    for (let x = Math.floor(box.x0 * width); x < box.x1 * width; x += 1) if (pixels[y * width + x] < 220) dark += 1;
  }
  return dark;
}

describe.skipIf(inject('backendUrl') === null)('the plan canvas, in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it('draws the plan in its worker, picks lines and boxes, navigates, pinches, and prints the plan it waited for', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1500, height: 950 }, hasTouch: true, acceptDownloads: true });
    const pageErrors: string[] = [];
    page.on('pageerror', (error) => pageErrors.push(error.message));
    await signUp(page, uniqueEmail('plan-canvas'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: '+ Nuovo progetto' }).click();
    await page.getByPlaceholder('Nome progetto...').fill('Officina');
    await page.getByRole('button', { name: 'Crea', exact: true }).click();
    await page.locator('[data-role="project-toolbar"]').waitFor();
    await page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();
    const chooser = page.waitForEvent('filechooser');
    await page.locator('[data-role="import-drawing"]').click();
    await (await chooser).setFiles({ name: 'officina.dxf', mimeType: '', buffer: Buffer.from(DXF) });
    const canvas = page.locator('[data-role="drawing-canvas"]');
    // Read in the import worker and stored as a geometry file: on a busy machine that takes a while.
    await expect.poll(() => canvas.getAttribute('data-entity-count'), { timeout: 60_000 }).toBe('7');
    await expect.poll(() => canvas.getAttribute('data-geometry-status')).toBe('ready');

    // The bitmap comes from the render worker, and it holds the walls.
    expect(await canvas.getAttribute('data-renderer')).toBe('worker');
    await expect.poll(() => drawnPixels(page)).toBeGreaterThan(1000);

    // The framed view puts the middle wall in the middle of the canvas.
    await page.locator('[data-role="tool-rail"] [data-tool="select"]').click();
    const count = page.locator('[data-role="entity-selection-count"]');
    const selected = async () => ((await count.count()) === 0 ? 0 : Number((await count.textContent())!.replace('Selezionate: ', '')));
    const middle = await canvasPoint(page, 0.5, 0.5);
    const press = async (from: { x: number; y: number }, to = from) => {
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      if (to !== from) await page.mouse.move(to.x, to.y, { steps: 5 });
      await page.mouse.up();
    };
    // Six pixels off the wall picks it; twelve pixels off picks nothing.
    await press({ x: middle.x + 6, y: middle.y });
    await expect.poll(selected).toBe(1);
    await expect.poll(() => page.locator('[data-role="layer-row"][data-layer="MURI"]').getAttribute('data-highlighted')).toBe('true');
    await press({ x: middle.x + 12, y: middle.y });
    await expect.poll(selected).toBe(0);

    // A small box over the middle wall: left to right takes nothing (the wall runs out of it),
    // right to left takes the wall it crosses. A box around all the walls takes them and the pillar.
    await press({ x: middle.x - 20, y: middle.y - 20 }, { x: middle.x + 20, y: middle.y + 20 });
    await expect.poll(selected).toBe(0);
    await press({ x: middle.x + 20, y: middle.y - 20 }, { x: middle.x - 20, y: middle.y + 20 });
    await expect.poll(selected).toBe(1);
    await press(await canvasPoint(page, 0.02, 0.02), await canvasPoint(page, 0.98, 0.98));
    await expect.poll(selected).toBe(6);

    // The navigator centres the view where it is pressed, and hides.
    await page.locator('[data-role="tool-rail"] [data-tool="pan"]').click();
    const navigator = page.locator('[data-role="drawing-navigator"]');
    const map = navigator.locator('svg');
    const before = await viewOf(page);
    const mapBox = (await map.boundingBox())!;
    await page.mouse.click(mapBox.x + mapBox.width * 0.2, mapBox.y + mapBox.height * 0.5);
    await expect.poll(async () => (await viewOf(page)).x).not.toBe(before.x);
    expect((await viewOf(page)).scale).toBe(before.scale);
    await navigator.getByRole('button', { name: 'Nascondi navigatore' }).click();
    await navigator.getByRole('button', { name: 'Mostra navigatore' }).click();
    await map.waitFor();

    // Two fingers spread from 100 to 200 pixels apart double the zoom.
    const start = await viewOf(page);
    const touch = await context.newCDPSession(page);
    const centre = await canvasPoint(page, 0.4, 0.5);
    const fingers = (gap: number) => [
      { x: centre.x - gap / 2, y: centre.y, id: 1 },
      { x: centre.x + gap / 2, y: centre.y, id: 2 },
    ];
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [fingers(100)[0]] });
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(100) });
    for (const gap of [125, 150, 175, 200]) await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(gap) });
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await expect.poll(async () => (await viewOf(page)).scale / start.scale).toBeCloseTo(2, 2);
    // Zoomed in past the region's scale, the worker draws the plan again, sharper.
    await expect.poll(async () => Number(await canvas.getAttribute('data-rendered-scale')) / start.scale).toBeGreaterThan(1.5);

    // After a reload nothing of the plan is in memory; the PDF written at once waits for it.
    await page.reload();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: 'Officina', exact: true }).click();
    await page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();
    const download = page.waitForEvent('download', { timeout: 240_000 });
    await page.locator('[data-role="export-menu"]').click();
    await page.locator('[data-role="print-device-layout"]').getByRole('menuitem').filter({ hasText: '⬇ PDF' }).click();
    const file = (await (await download).path())!;
    expect(() => qpdfCheck(file)).not.toThrow();
    const planPage = pdfPages(file).findIndex((_, i) => pdfText(file, { first: i + 1, last: i + 1 }).includes('officina.dxf')) + 1;
    expect(planPage).toBeGreaterThan(0);
    // The plan is framed on its walls: the middle wall runs down the middle of the sheet, where
    // nothing else is drawn.
    expect(darkPixels(file, planPage, { x0: 0.42, y0: 0.3, x1: 0.62, y1: 0.7 })).toBeGreaterThan(40);
    expect(pageErrors).toEqual([]);
    await context.close();
  }, 300_000);
});
