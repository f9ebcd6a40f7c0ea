import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Download, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';
import { pdfPages, pdfText, pdfWordBoxes, qpdfCheck, type WordBox } from '../support/pdfReadBack';

// The floor plans printed as a new user does it in `./run web`: a project file with a calibrated
// plan (60 m × 40 m drawn in millimetres), an uncalibrated sketch, placed devices and two traced
// zones is imported from the dashboard, "Device Layout" is opened and the toolbar's
// "🖨 Esporta / Stampa" writes "Piani e zone", a multi-sheet PDF at 1:100 and the whole project;
// then the plan is turned with "⟳ Ruota 90°" and prints turned. Every PDF is read back with poppler.

const base = { zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null, layoutRotation: 0, layoutFloorId: null };
const placed = (id: string, label: string, zone: string, x: number, y: number) => ({ ...base, id, typeId: 'ptz-camera', label, zone, x: x / 10, y: y / 10, layoutDrawingId: 'plan', layoutX: x, layoutY: y });
const rect = (x: number, y: number, w: number, h: number) => [
  { x, y },
  { x: x + w, y },
  { x: x + w, y: y + h },
  { x, y: y + h },
];
const walls = (w: number, h: number) =>
  rect(0, 0, w, h).map((p, i, all) => ({ kind: 'line', layer: 'MURI', x1: p.x, y1: p.y, x2: all[(i + 1) % 4].x, y2: all[(i + 1) % 4].y }));
const drawing = (id: string, name: string, width: number, height: number, calibrated: boolean) => ({
  id,
  name,
  revision: '',
  sourceType: 'dxf',
  width,
  height,
  units: 'mm',
  bounds: { minX: 0, minY: 0, maxX: width, maxY: height },
  crop: null,
  calibration: calibrated ? { pointA: { x: 0, y: 0 }, pointB: { x: 10000, y: 0 }, realDistance: 10000, unit: 'mm' } : null,
  scale: calibrated ? 1 : null,
  rotation: 0,
  opacity: 1,
  colorByLayer: false,
  layers: [{ name: 'MURI', visible: true, color: '#38bdf8' }],
  vectorEntities: walls(width, height),
  rasterBackground: null,
  rasterFileId: null,
  sourceFileId: null,
  geometryFileId: null,
  cadEdits: null,
});

// Every plan page is captured as a bitmap; on a loaded machine that takes a while.
const EXPORT_CEILING_MS = 300_000;

function projectFile(): string {
  const devices = [placed('cam1', 'Camera platea', 'Platea', 5000, 5000), placed('cam2', 'Camera palco', 'Palco', 40000, 25000)];
  const zone = (id: string, name: string, points: Array<{ x: number; y: number }>) => ({ id, drawingId: 'plan', name, points, color: '#22c55e', zone: '', floorId: null });
  return JSON.stringify({
    devices,
    connections: [],
    zones: [],
    floors: [],
    drawings: [drawing('plan', 'Piano terra', 60000, 40000, true), drawing('sketch', 'Schizzo', 800, 500, false)],
    deviceLayoutZones: [zone('z1', 'Platea', rect(1000, 1000, 20000, 15000)), zone('z2', 'Palco', rect(30000, 20000, 20000, 15000))],
    deviceLayoutFloors: [],
    titleBlock: { projectName: 'Teatro Nuovo', client: 'Comune', revision: 'B' },
  });
}

describe.skipIf(inject('backendUrl') === null)('floor-plan prints in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  async function savedPdf(download: Promise<Download>): Promise<{ name: string; file: string }> {
    const written = await download;
    const file = (await written.path())!;
    expect(() => qpdfCheck(file)).not.toThrow();
    return { name: written.suggestedFilename(), file };
  }

  async function openPlans(): Promise<{ page: Page; close: () => Promise<void> }> {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 }, acceptDownloads: true });
    await signUp(page, uniqueEmail('plans'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Teatro.json', mimeType: 'application/json', buffer: Buffer.from(projectFile()) });
    await page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();
    return { page, close: () => context.close() };
  }

  it('prints "Piani e zone" through the browser print, and writes it as PDF: cover, index, a page per drawing and per zone with the placed devices', async () => {
    const { page, close } = await openPlans();
    // Under the print media the paper holds the sheets alone, none of the screen around them.
    await page.emulateMedia({ media: 'print' });
    await page.evaluate(() => {
      const w = window as unknown as { __printed: string[]; __paper: string[] };
      w.__printed = [];
      w.__paper = [];
      window.print = () => {
        w.__printed.push(document.querySelector('[data-role="print-sheets"]')?.textContent ?? '');
        w.__paper.push(document.body.innerText);
        window.dispatchEvent(new Event('afterprint'));
      };
    });
    await page.locator('[data-role="export-menu"]').click();
    await page.locator('[data-role="print-device-layout"]').getByRole('menuitem').filter({ hasText: '🖨' }).click();
    await expect.poll(() => page.evaluate(() => (window as unknown as { __printed: string[] }).__printed)).toHaveLength(1);
    const [sheets] = await page.evaluate(() => (window as unknown as { __printed: string[] }).__printed);
    for (const text of ['Piano terra', 'Schizzo', 'Camera platea', 'Foglio 3 di 6']) expect(sheets).toContain(text);
    const [paper] = await page.evaluate(() => (window as unknown as { __paper: string[] }).__paper);
    expect(paper).toContain('Camera platea');
    expect(paper).not.toContain('Esporta / Stampa');
    await page.emulateMedia({ media: 'screen' });

    const download = page.waitForEvent('download', { timeout: EXPORT_CEILING_MS });
    await page.locator('[data-role="export-menu"]').click();
    await page.locator('[data-role="print-device-layout"]').getByRole('menuitem').filter({ hasText: '⬇ PDF' }).click();
    const { name, file } = await savedPdf(download);
    expect(name).toBe('Teatro Nuovo_piani-e-zone.pdf');
    expect(pdfPages(file)).toHaveLength(6);
    expect(pdfText(file, { first: 1, last: 1 })).toContain('DEVICE LAYOUT');
    const index = pdfText(file, { first: 2, last: 2 });
    for (const entry of ['Piano terra', 'Schizzo', 'Platea', 'Palco']) expect(index).toContain(entry);
    expect(index).toMatch(/Pag 3\s+Piano terra/);
    // The placed content is vector text over the captured drawing: the whole plan, then each zone alone.
    const plan = pdfText(file, { first: 3, last: 3 });
    for (const text of ['Camera platea', 'Camera palco', 'Platea', 'Palco']) expect(plan).toContain(text);
    const platea = pdfText(file, { first: 5, last: 5 });
    expect(platea).toContain('Camera platea');
    expect(platea).not.toContain('Palco');
    // The page's header and its number are text of the PDF: the title in the band above the frame,
    // "Foglio n di m" under it, at the bottom right of the A3 sheet.
    const words = pdfWordBoxes(file);
    for (const [n, title] of [
      [3, 'Piano terra'],
      [5, 'Platea'],
    ] as const) {
      const on = words.filter((w) => w.page === n);
      const heading = on.filter((w) => w.yMax < 10).map((w) => w.word);
      expect(heading.join(' ')).toContain(title);
      const foglio = on.find((w) => w.word === 'Foglio')!;
      expect(on.filter((w) => w.yMin > 285).map((w) => w.word).join(' ')).toBe(`Foglio ${n} di 6`);
      expect(foglio.xMin).toBeGreaterThan(350);
    }
    await close();
  }, EXPORT_CEILING_MS);

  it('writes a multi-sheet PDF of the calibrated plan tiled at 1:100, the sketch fitted with a warning, a footer band on every sheet', async () => {
    const { page, close } = await openPlans();
    await page.locator('[data-role="export-menu"]').click();
    await page.getByRole('menuitem', { name: '📐 PDF multi-foglio…' }).click();
    const dialog = page.locator('[data-role="plan-dialog"]');
    await dialog.getByRole('heading', { name: 'Esporta PDF multi-foglio — Device Layout' }).waitFor();
    const modes = await dialog.getByRole('radio').allTextContents();
    expect(modes).toEqual(['Automatico', 'Per piano', 'Per zona', 'Griglia', 'Pagina singola']);
    expect(await dialog.locator('[data-role="plan-min-scale"]').inputValue()).toBe('100');
    await dialog.getByRole('radio', { name: 'Griglia' }).click();
    await dialog.getByText('⚠ "Schizzo" non è calibrata: nessuna scala reale, stampata adattata al foglio.').waitFor();
    const rows = await dialog.locator('[data-role="plan-sheets"] li').allTextContents();
    expect(rows.some((row) => row.includes('Scala 1:100'))).toBe(true);
    const sheets = rows.length;
    expect(sheets).toBeGreaterThan(3);

    const download = page.waitForEvent('download', { timeout: EXPORT_CEILING_MS });
    await dialog.getByRole('button', { name: `⬇ Esporta PDF (${sheets} fogli)` }).click();
    const { name, file } = await savedPdf(download);
    expect(name).toBe('Teatro-Nuovo_multi-foglio.pdf');
    const pages = pdfPages(file).length;
    const leading = pages - sheets;
    expect(leading).toBeGreaterThanOrEqual(2);
    expect(pdfText(file, { first: 1, last: 1 })).toContain('DEVICE LAYOUT');
    for (let n = leading + 1; n <= pages; n += 1) {
      const text = pdfText(file, { first: n, last: n });
      expect(text).toMatch(new RegExp(`S-0\\d\\d · Foglio ${n} di ${pages} · (Scala 1:\\d+|Non in scala)`));
      expect(text).toContain('Teatro Nuovo');
      expect(text).toContain('Cliente: Comune');
    }
    expect(pdfText(file)).toContain('Scala 1:100');
    await close();
  }, EXPORT_CEILING_MS);

  it('prints the plan turned by "⟳ Ruota 90°" as the screen shows it, on a multi-sheet page, on its A3 page and in the whole project', async () => {
    const { page, close } = await openPlans();
    await page.locator('[data-role="drawing-row"]', { hasText: 'Piano terra' }).locator('.device-layout__drawing-name').click();
    await page.locator('[data-role="drawing-row"].is-active', { hasText: 'Piano terra' }).waitFor();
    await page.getByRole('button', { name: '⟳ Ruota 90°' }).click();
    expect(await page.locator('[data-role="drawing-rotation"]').textContent()).toBe('90°');
    // On screen the turn carries "Camera platea" (left, high on the plan) to the top right and
    // "Camera palco" (right, low) to the lower left.
    const onScreen = async (label: string) => (await page.locator('[data-role="drawing-canvas"] [data-kind="device"]', { hasText: label }).boundingBox())!;
    const [screenPlatea, screenPalco] = [await onScreen('Camera platea'), await onScreen('Camera palco')];
    expect(screenPlatea.x).toBeGreaterThan(screenPalco.x);
    expect(screenPlatea.y).toBeLessThan(screenPalco.y);
    const at = (words: WordBox[], page: number, word: string) => words.find((w) => w.page === page && w.word === word)!;

    // The single-page plan with the sheet's orientation left to the plan: a page as upright as the screen.
    let download = page.waitForEvent('download', { timeout: EXPORT_CEILING_MS });
    await page.locator('[data-role="export-menu"]').click();
    await page.getByRole('menuitem', { name: '📐 PDF multi-foglio…' }).click();
    const dialog = page.locator('[data-role="plan-dialog"]');
    await dialog.getByRole('radio', { name: 'Pagina singola' }).click();
    const sheets = await dialog.locator('[data-role="plan-sheets"] li').count();
    await dialog.getByRole('button', { name: `⬇ Esporta PDF (${sheets} fogli)` }).click();
    const planned = pdfWordBoxes((await savedPdf(download)).file);
    const first = Math.min(...planned.filter((w) => w.word === 'platea').map((w) => w.page));
    expect(at(planned, first, 'platea').xMin).toBeGreaterThan(at(planned, first, 'palco').xMax);
    expect(at(planned, first, 'platea').yMax).toBeLessThan(at(planned, first, 'palco').yMin);

    // "Piani e zone" keeps A3 landscape: the turned plan stands taller than wide, so like any tall
    // plan it lies a further quarter turn on the page, "Camera platea" now low on the right.
    download = page.waitForEvent('download', { timeout: EXPORT_CEILING_MS });
    await page.locator('[data-role="export-menu"]').click();
    await page.locator('[data-role="print-device-layout"]').getByRole('menuitem').filter({ hasText: '⬇ PDF' }).click();
    const single = pdfWordBoxes((await savedPdf(download)).file);
    expect(at(single, 3, 'platea').xMin).toBeGreaterThan(at(single, 3, 'palco').xMax);
    expect(at(single, 3, 'platea').yMin).toBeGreaterThan(at(single, 3, 'palco').yMax);

    // "Tutto il progetto" prints the plans the same way.
    download = page.waitForEvent('download', { timeout: EXPORT_CEILING_MS });
    await page.locator('[data-role="export-menu"]').click();
    await page.getByRole('group', { name: 'Tutto il progetto' }).getByRole('menuitem').filter({ hasText: '⬇ PDF' }).click();
    const whole = pdfWordBoxes((await savedPdf(download)).file);
    const plan = whole.find((w) => w.word === 'platea' && whole.some((o) => o.page === w.page && o.word === 'palco'))!.page;
    expect(at(whole, plan, 'platea').xMin).toBeGreaterThan(at(whole, plan, 'palco').xMax);
    expect(at(whole, plan, 'platea').yMin).toBeGreaterThan(at(whole, plan, 'palco').yMax);
    await close();
  }, EXPORT_CEILING_MS);

  it('includes the floor plans in "Tutto il progetto"', async () => {
    const { page, close } = await openPlans();
    const download = page.waitForEvent('download', { timeout: EXPORT_CEILING_MS });
    await page.locator('[data-role="export-menu"]').click();
    await page.getByRole('group', { name: 'Tutto il progetto' }).getByRole('menuitem').filter({ hasText: '⬇ PDF' }).click();
    const { name, file } = await savedPdf(download);
    expect(name).toBe('Teatro Nuovo_completo.pdf');
    const text = pdfText(file);
    expect(text).toContain('DEVICE LAYOUT');
    expect(text).toContain('Camera platea');
    const last = pdfPages(file).length;
    expect(pdfText(file, { first: last, last })).toContain('Palco');
    await close();
  }, EXPORT_CEILING_MS);
});
