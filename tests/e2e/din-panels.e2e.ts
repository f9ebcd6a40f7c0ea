import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';
import { pdfPages, pdfText } from '../support/pdfReadBack';

// The Electrical Panel Layout as a new user reaches it in `./run web`: a project imported from the
// dashboard, a flush panel made with the form, DIN devices and modules placed by drag and by tap,
// a module renamed, the zoom, a reload that keeps it all, and the panels as PDF sheets, alone and
// at the end of the whole project.

const base = { x: 0, y: 0, zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null, rackColumn: 'full', containerId: null };

function projectFile(): string {
  const devices = [
    { ...base, id: 'dev-router', typeId: 'router-4g', label: 'Router 4G', zone: 'Garage', dinMountable: true, dinModuleWidth: 4 },
    { ...base, id: 'dev-fiber', typeId: 'fiber-tx', label: 'Convertitore fibra', zone: 'Garage', dinMountable: true },
    { ...base, id: 'dev-cam', typeId: 'ptz-camera', label: 'Camera ingresso', zone: 'Garage' },
  ];
  return JSON.stringify({ devices, connections: [], zones: [], floors: [], titleBlock: { projectName: 'Villa Rossi', client: 'Rossi' } });
}

// The front is drawn at 0.45 px per mm × the default zoom of 1.8: the middle of a row, in px from its top.
const rowMiddle = (row: number) => ({ x: 140 * 0.81, y: (40 + 150 * row + 75) * 0.81 });

describe.skipIf(inject('backendUrl') === null)('the Electrical Panel Layout in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const openPanels = (page: Page) => page.locator('nav, aside').getByRole('button', { name: 'Electrical Panel Layout' }).click();
  const front = (page: Page) => page.locator('[data-role="din-front"]').first();
  const candidate = (page: Page, id: string) => page.locator(`[data-role="din-candidate"][data-id="${id}"]`);
  const placed = (page: Page) =>
    page.locator('[data-role="din-front"]').first().locator('[data-role="din-item"]').evaluateAll((els) => els.map((e) => `${e.getAttribute('data-kind')}:${e.getAttribute('data-id')}@${e.getAttribute('data-row')}.${e.getAttribute('data-module')}`).sort());
  const savePdf = async (page: Page, entry: string, expectedName: string) => {
    await page.locator('[data-role="export-menu"]').click();
    const download = page.waitForEvent('download', { timeout: 120_000 });
    await page.getByRole('menuitem', { name: entry }).click();
    const done = await download;
    expect(done.suggestedFilename()).toBe(expectedName);
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-din-e2e-')), done.suggestedFilename());
    await done.saveAs(file);
    return file;
  };

  it('is made with the form, filled by drag and tap, kept across a reload and printed', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1600, height: 1000 } });
    await signUp(page, uniqueEmail('din-panels'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Villa.json', mimeType: 'application/json', buffer: Buffer.from(projectFile()) });

    await openPanels(page);
    await page.locator('[data-role="din-page"]').waitFor();
    await page.locator('[data-role="din-empty"]').waitFor();
    // Only the two devices marked DIN mountable wait for a panel, each with its width.
    expect(await page.locator('[data-role="din-candidate"]').evaluateAll((els) => els.map((e) => e.textContent))).toEqual(['Router 4G4m📍', 'Convertitore fibra2m📍']);

    // A flush panel of 2 rows × 8 modules.
    await page.getByLabel('Nome nuovo quadro').fill('QE Garage');
    await page.getByLabel('Installazione').selectOption({ label: 'Incasso' });
    await page.getByLabel('File DIN').selectOption('2');
    await page.getByLabel('Moduli per fila').selectOption('8');
    expect(await page.locator('[data-role="din-capacity"]').textContent()).toBe('Capacità: 16 moduli (2 × 8)');
    await page.getByLabel('Nome nuovo quadro').press('Enter');
    await front(page).waitFor();
    await page.getByText('CAD · proporzioni reali · 280×380mm').waitFor();
    await page.getByText('Scatola incasso 246×346mm').waitFor();

    // The router dragged onto the second row, the converter armed and tapped onto the first.
    await candidate(page, 'dev-router').dragTo(front(page), { targetPosition: rowMiddle(1) });
    await expect.poll(() => placed(page)).toEqual(['device:dev-router@1.0']);
    await candidate(page, 'dev-fiber').getByRole('button', { name: '📍' }).click();
    await page.locator('[data-role="din-armed-banner"]').getByText('📍 Convertitore fibra — tocca una fila in un quadro').waitFor();
    await front(page).click({ position: rowMiddle(0) });
    await expect.poll(() => placed(page)).toEqual(['device:dev-fiber@0.0', 'device:dev-router@1.0']);
    expect(await page.locator('[data-role="din-armed-banner"]').count()).toBe(0);
    await page.locator('[data-role="din-no-candidates"]').waitFor();

    // Modules from the catalogue: a residual-current breaker dragged after the router, a breaker tapped in after it.
    await page.getByRole('tab', { name: 'Accessori' }).click();
    await page.locator('[data-role="din-palette-type"][data-type-id="rcd"]').dragTo(front(page), { targetPosition: rowMiddle(1) });
    await page.locator('[data-role="din-palette-type"][data-type-id="mcb"]').click();
    await front(page).click({ position: rowMiddle(1) });
    const modules = page.locator('[data-role="din-front"] [data-role="din-item"][data-kind="accessory"]');
    await expect.poll(() => modules.evaluateAll((els) => els.map((e) => `${e.getAttribute('data-row')}.${e.getAttribute('data-module')}`))).toEqual(['1.4', '1.6']);
    // The row is full but for one module: a second residual-current breaker (2 modules) is refused.
    await page.locator('[data-role="din-palette-type"][data-type-id="rcd"]').dragTo(front(page), { targetPosition: rowMiddle(1) });
    expect(await modules.count()).toBe(2);

    // The breaker renamed from the details; the schematic shows the new name.
    await page.locator('[data-role="din-front"] [data-role="din-item"][data-module="6"]').click();
    await page.locator('[data-role="din-accessory-details"]').getByLabel('Nome').fill('Luci garage');
    await page.locator('[data-role="din-accessory-details"]').getByLabel('Nome').press('Enter');
    await page.locator('[data-role="din-schematic-item"]').getByText('Luci garage').waitFor();
    expect(await page.locator('[data-role="din-schematic-item"]').evaluateAll((els) => els.map((e) => e.getAttribute('title')))).toEqual([
      'Fila 1 · Convertitore fibra',
      'Fila 2 · Router 4G',
      'Fila 2 · Interruttore differenziale',
      'Fila 2 · Luci garage',
    ]);

    // The panel's details, and the zoom.
    await page.locator('[data-role="din-card"] .rack-card__settings').click();
    const details = page.locator('[data-role="din-panel-details"]');
    expect(await details.textContent()).toContain('16 (2 × 8)');
    expect(await details.textContent()).toContain('Larghezza incasso');
    await page.getByRole('button', { name: '−' }).click();
    expect(await page.locator('[data-role="din-zoom-value"]').textContent()).toBe('150%');
    expect(Number(await front(page).getAttribute('width'))).toBeCloseTo(280 * 0.45 * 1.5, 6);

    // A reload keeps the panel and everything on it.
    await page.getByTitle('Progetti').click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.reload();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.locator('.project-row__name').first().click();
    await openPanels(page);
    await expect.poll(() => placed(page)).toEqual(expect.arrayContaining(['device:dev-fiber@0.0', 'device:dev-router@1.0']));
    expect(await page.locator('[data-role="din-item"][data-kind="accessory"]').count()).toBe(2);

    // One panel prints as one sheet with its items.
    const one = await savePdf(page, 'Esporta PDF: tutti i quadri', 'Villa Rossi_tutti-i-quadri.pdf');
    expect(pdfPages(one)).toHaveLength(1);
    const text = pdfText(one);
    for (const expected of ['QE Garage', 'Convertitore fibra', 'Router 4G', 'Luci garage']) expect(text).toContain(expected);

    // A second panel: every panel prints behind a cover and an index; one panel under its own name.
    await page.getByLabel('Nome nuovo quadro').fill('QE Cantina');
    await page.getByLabel('Nome nuovo quadro').press('Enter');
    await expect.poll(() => page.locator('[data-role="din-card"]').count()).toBe(2);
    const all = await savePdf(page, 'Esporta PDF: tutti i quadri', 'Villa Rossi_tutti-i-quadri.pdf');
    expect(pdfPages(all)).toHaveLength(4);
    expect(pdfText(all, { first: 2, last: 2 })).toContain('QE Cantina');
    const cellar = await savePdf(page, 'Esporta PDF: quadro "QE Cantina"', 'Villa Rossi_QE-Cantina.pdf');
    expect(pdfPages(cellar)).toHaveLength(1);

    // The whole project ends with the panels, after the schematic's zones.
    const whole = await savePdf(page, 'Esporta PDF: tutto il progetto', 'Villa Rossi_completo.pdf');
    const pages = pdfPages(whole).length;
    expect(pdfText(whole, { first: pages - 1, last: pages })).toMatch(/QE Garage[\s\S]*QE Cantina|QE Cantina[\s\S]*QE Garage/);
    expect(pdfText(whole, { first: pages - 3, last: pages - 2 })).toContain('ELECTRICAL PANEL LAYOUT');
    await context.close();
  });
});
