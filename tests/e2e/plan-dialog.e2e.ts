import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Download, Locator, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';
import { pdfPages, pdfText, qpdfCheck } from '../support/pdfReadBack';

// The schematic's multi-sheet PDF as a new user makes it in `./run web`: a project without a name
// imported from the dashboard, "System Schematic", the toolbar's "🖨 Esporta / Stampa" and its
// "📐 PDF multi-foglio…". The preview's counts are checked against the PDF poppler reads back.

const base = { zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null };
const cableFields = { physicalCableTypeId: null, manualPoints: null, layoutRoute: null, locked: false };
const device = (id: string, typeId: string, label: string, zone: string, x: number, y: number) => ({ ...base, id, typeId, label, zone, x, y });
const cable = (id: string, code: string, type: string, from: [string, string], to: [string, string]) => ({ ...cableFields, id, code, type, fromDeviceId: from[0], fromPortId: from[1], toDeviceId: to[0], toPortId: to[1] });

/** Two small zones, and a print area over each. */
function projectFile(): string {
  const devices = [device('sw', 'switch-24p', 'Switch regia', 'Regia', 0, 0), device('cam1', 'ptz-camera', 'Camera regia', 'Regia', 40, 300), device('cam2', 'ptz-camera', 'Camera atrio', 'Atrio', 800, 0), device('cam3', 'ptz-camera', 'Camera ingresso', 'Atrio', 800, 300)];
  const connections = [cable('c1', 'RG-01', 'lan', ['sw', 'lan-1'], ['cam1', 'lan']), cable('c2', 'AT-01', 'lan', ['sw', 'lan-2'], ['cam2', 'lan']), cable('c3', 'AT-02', 'video', ['cam2', 'hdmi'], ['cam3', 'hdmi'])];
  const captureWindows = [
    { id: 'w1', name: 'Banco regia', x: -60, y: -60, width: 500, height: 520 },
    { id: 'w2', name: 'Atrio nord', x: 700, y: -60, width: 400, height: 520 },
  ];
  return JSON.stringify({ devices, connections, captureWindows, zones: [], floors: [], titleBlock: { projectName: '' } });
}

describe.skipIf(inject('backendUrl') === null)('the multi-sheet PDF dialog in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  async function openDialog(page: Page): Promise<Locator> {
    await page.locator('[data-role="export-menu"]').click();
    await page.getByRole('menuitem', { name: '📐 PDF multi-foglio…' }).click();
    const dialog = page.locator('[data-role="plan-dialog"]');
    await dialog.getByRole('heading', { name: 'Esporta PDF multi-foglio — System Schematic' }).waitFor();
    return dialog;
  }

  async function savedPdf(download: Promise<Download>): Promise<{ name: string; file: string }> {
    const written = await download;
    const file = (await written.path())!;
    expect(() => qpdfCheck(file)).not.toThrow();
    return { name: written.suggestedFilename(), file };
  }

  it('previews the sheets of the zones, then of the ticked print areas, and writes as many pages as it said', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 }, acceptDownloads: true });
    await signUp(page, uniqueEmail('plan'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Piani.json', mimeType: 'application/json', buffer: Buffer.from(projectFile()) });
    await page.locator('nav, aside').getByRole('button', { name: 'System Schematic' }).click();

    // By zone: a sheet each, with a cover and an index in front.
    let dialog = await openDialog(page);
    await dialog.getByText('4 pagine — 2 fogli + copertina e indice').waitFor();
    expect(await dialog.locator('[data-role="plan-sheets"] li').allTextContents()).toEqual([expect.stringMatching(/^S-001 Atrio · Non in scala/), expect.stringMatching(/^S-002 Regia · Non in scala/)]);
    await dialog.locator('[data-role="plan-sheet-preview"][data-sheet="S-001"] [data-part="title-block"]').waitFor();
    let download = page.waitForEvent('download', { timeout: 60_000 });
    await dialog.getByRole('button', { name: '⬇ Esporta PDF (2 fogli)' }).click();
    let { name, file } = await savedPdf(download);
    expect(name).toBe('schema_multi-foglio.pdf');
    expect(pdfPages(file)).toHaveLength(4);
    expect(pdfText(file, { first: 1, last: 1 })).toContain('SYSTEM SCHEMATIC');
    expect(pdfText(file, { first: 2, last: 2 })).toMatch(/S-001\s+Atrio/);
    expect(pdfText(file, { first: 4, last: 4 })).toMatch(/S-002 · Foglio 4 di 4/);

    // The print areas: both ticked at first; with one left, its single sheet and no cover.
    dialog = await openDialog(page);
    await dialog.getByRole('radio', { name: 'Aree di stampa' }).click();
    await dialog.getByText('4 pagine — 2 fogli + copertina e indice').waitFor();
    await dialog.getByRole('checkbox', { name: 'Banco regia' }).uncheck();
    await dialog.getByText('1 pagina — 1 foglio').waitFor();
    await dialog.getByRole('checkbox', { name: 'Atrio nord' }).uncheck();
    expect(await dialog.getByRole('button', { name: /^⬇ Esporta PDF/ }).isDisabled()).toBe(true);
    await dialog.getByRole('checkbox', { name: 'Atrio nord' }).check();
    download = page.waitForEvent('download', { timeout: 60_000 });
    await dialog.getByRole('button', { name: '⬇ Esporta PDF (1 foglio)' }).click();
    ({ name, file } = await savedPdf(download));
    expect(name).toBe('schema_multi-foglio.pdf');
    expect(pdfPages(file)).toHaveLength(1);
    const text = pdfText(file);
    for (const t of ['Atrio nord', 'AT-02', 'Camera ingresso']) expect(text).toContain(t);
    expect(text).not.toContain('Banco regia');
    await context.close();
  });
});
