import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';
import { pdfPages, pdfText } from '../support/pdfReadBack';

// The Rack Layout as a new user reaches it in `./run web`: a project imported from the dashboard,
// a rack created on the page, devices dragged and tapped into it, its name typed and undone, a
// device's library type opened beside it, a drawer from the palette with
// a loose camera inside, drawers arranged and undone, a custom blank panel, the power summary,
// a reload that keeps it all, every rack through the browser print and as one PDF sheet.

const base = { x: 0, y: 0, zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null, rackColumn: 'full', containerId: null };

function projectFile(): string {
  const devices = [
    { ...base, id: 'dev-mixer', typeId: 'audio-mixer', label: 'Mixer sala', zone: 'Regia' },
    { ...base, id: 'dev-amp', typeId: 'power-amp-2ch', label: 'Finale', zone: 'Regia' },
    { ...base, id: 'dev-sw', typeId: 'switch-24p', label: 'Switch core', zone: 'Regia' },
    { ...base, id: 'dev-cam', typeId: 'ptz-camera', label: 'Camera palco', zone: 'Sala' },
  ];
  return JSON.stringify({ devices, connections: [], zones: [], floors: [], titleBlock: { projectName: 'Sala Rack', client: 'Comune' } });
}

// A 4 × 4 black square on transparency, the kind of logo a customer hands over.
const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAYAAACp8Z5+AAAAEklEQVR4nGNgYGD4jwYGXgAAX0cP8bdMIx8AAAAASUVORK5CYII=', 'base64');

describe.skipIf(inject('backendUrl') === null)('the Rack Layout in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const openRacks = (page: Page) => page.locator('nav, aside').getByRole('button', { name: 'Rack Layout' }).click();
  const unit = (page: Page, n: number, column = 'full') => page.locator(`[data-role="rack-unit"][data-unit="${n}"][data-column="${column}"]`);
  const occupant = (page: Page, id: string) => page.locator(`[data-role="rack-occupant"][data-id="${id}"]`);
  const occupantUnits = (page: Page) => page.locator('[data-role="rack-occupant"]').evaluateAll((els) => els.map((e) => `${(e as HTMLElement).dataset.id}@${(e as HTMLElement).dataset.unit}`).sort());
  const candidate = (page: Page, id: string) => page.locator(`[data-role="rack-candidate"][data-id="${id}"]`);
  const containedX = (page: Page, id: string) => page.locator(`[data-role="contained-device"][data-id="${id}"] rect`).getAttribute('x');

  it('is created, filled, arranged, undone, customised, kept across a reload and printed', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1600, height: 1000 } });
    await signUp(page, uniqueEmail('racks'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Sala.json', mimeType: 'application/json', buffer: Buffer.from(projectFile()) });

    await openRacks(page);
    await page.locator('[data-role="rack-page"]').waitFor();
    await page.locator('[data-role="rack-empty"]').waitFor();
    await page.getByLabel('Nome nuovo rack').fill('Rack A');
    await page.getByLabel('Nome nuovo rack').press('Enter');
    const drawing = page.locator('[data-role="rack-drawing"]');
    await drawing.waitFor();
    expect(await drawing.getAttribute('height')).toBe(String(42 * 44.45 * 0.45 + 80 * 0.45));

    // A 2U device fits at U41, not at U42; a tap places the switch at U1.
    await candidate(page, 'dev-amp').dragTo(unit(page, 42));
    await candidate(page, 'dev-mixer').dragTo(unit(page, 41));
    await occupant(page, 'dev-mixer').waitFor();
    await candidate(page, 'dev-sw').getByRole('button', { name: '📍' }).click();
    await page.locator('[data-role="rack-armed-banner"]').getByText('📍 Switch core — tocca una posizione nel rack').waitFor();
    await unit(page, 1).click();
    await occupant(page, 'dev-sw').waitFor();
    expect(await occupantUnits(page)).toEqual(['dev-mixer@41', 'dev-sw@1']);
    expect(await candidate(page, 'dev-amp').count()).toBe(1);
    expect(await page.locator('[data-role="rack-armed-banner"]').count()).toBe(0);

    // The rack's name is written as it is typed; one Ctrl+Z takes back the whole edit.
    const rackName = page.getByLabel('Nome rack');
    await rackName.click();
    await rackName.press('End');
    await rackName.pressSequentially(' Regia', { delay: 30 });
    await rackName.press('Tab');
    await page.locator('body').click({ position: { x: 5, y: 5 } });
    expect(await rackName.inputValue()).toBe('Rack A Regia');
    await page.keyboard.press('Control+z');
    await expect.poll(() => rackName.inputValue()).toBe('Rack A');
    expect(await occupantUnits(page)).toEqual(['dev-mixer@41', 'dev-sw@1']);

    // A device's library type opens in the right column; picking in the rack brings the details back.
    await occupant(page, 'dev-sw').click();
    await page.locator('[data-role="rack-details-device"][data-id="dev-sw"]').getByRole('button', { name: '✎ Modifica oggetto in libreria' }).click();
    await page.locator('[data-role="rack-type-details"][data-type-id="switch-24p"]').waitFor();
    await occupant(page, 'dev-mixer').click();
    await page.locator('[data-role="rack-details-device"][data-id="dev-mixer"]').waitFor();
    expect(await page.locator('[data-role="rack-type-details"]').count()).toBe(0);

    // A drawer from the palette, and the loose camera dropped into it.
    await page.getByRole('tab', { name: 'Accessori' }).click();
    await page.locator('[data-role="rack-palette-type"][data-type-id="drawer"]').getByRole('button', { name: '1U', exact: true }).dragTo(unit(page, 5));
    const drawer = page.locator('[data-role="rack-occupant"][data-kind="accessory"][data-unit="5"]');
    await drawer.waitFor();
    expect(await drawer.textContent()).toBe('Cassetto 1U');
    await page.getByRole('tab', { name: 'Dispositivi' }).click();
    await candidate(page, 'dev-cam').dragTo(drawer);
    await page.locator('[data-role="contained-device"][data-id="dev-cam"]').waitFor();
    expect(await drawer.getAttribute('title')).toContain('· Contiene: Camera palco');

    // Arranged in one change, undone with one Ctrl+Z.
    const before = await containedX(page, 'dev-cam');
    await page.getByRole('button', { name: 'Disponi nei cassetti' }).click();
    expect(await page.locator('[data-role="rack-arrange-notice"]').textContent()).toBe('1 contenitore disposto.');
    await expect.poll(() => containedX(page, 'dev-cam')).not.toBe(before);
    await page.locator('body').click({ position: { x: 5, y: 5 } });
    await page.keyboard.press('Control+z');
    await expect.poll(() => containedX(page, 'dev-cam')).toBe(before);

    // A custom blank panel with its text and an uploaded logo.
    await page.getByRole('tab', { name: 'Accessori' }).click();
    await page.locator('[data-role="rack-palette-type"][data-type-id="blank-panel-custom"]').getByRole('button', { name: '1U', exact: true }).click();
    await unit(page, 10).click();
    const panel = page.locator('[data-role="rack-occupant"][data-kind="accessory"][data-unit="10"]');
    await panel.click();
    const custom = page.locator('[data-role="rack-custom-panel"]');
    await custom.getByPlaceholder('es. VUOTO / RISERVATO / nome cliente').fill('RISERVATO');
    const logoChooser = page.waitForEvent('filechooser');
    await custom.getByRole('button', { name: 'Carica logo' }).click();
    await (await logoChooser).setFiles({ name: 'logo.png', mimeType: 'image/png', buffer: PNG });
    await custom.locator('[data-role="rack-logo-preview"] img').waitFor();
    await expect.poll(() => page.locator('[data-role="blank-panel-text"]').textContent()).toBe('RISERVATO');
    await page.locator('[data-role="blank-panel-logo"][data-status="ready"] image').waitFor({ state: 'attached' });

    // The power summary of the rack: mixer 60 W, switch 370 W, camera 25 W.
    const stats = page.locator('[data-role="rack-card"] [data-role="rack-stats"]');
    expect(await stats.locator('[data-stat="power"]').textContent()).toBe('455 W');
    expect(await stats.textContent()).toContain('Prese necessarie');

    // A reload keeps the rack and everything in it.
    await page.getByTitle('Progetti').click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.reload();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.locator('.project-row__name').first().click();
    await openRacks(page);
    await expect.poll(() => occupantUnits(page)).toEqual(expect.arrayContaining(['dev-mixer@41', 'dev-sw@1']));
    expect(await page.locator('[data-role="rack-occupant"][data-kind="accessory"]').count()).toBe(2);
    await page.locator('[data-role="contained-device"][data-id="dev-cam"]').waitFor();
    expect(await page.locator('[data-role="blank-panel-text"]').textContent()).toBe('RISERVATO');

    // "Tutti i rack" through the browser print: under the print media the paper holds the rack's
    // sheet with its summary, and nothing of the screen around it.
    await page.emulateMedia({ media: 'print' });
    await page.evaluate(() => {
      const w = window as unknown as { __printed: Array<{ sheets: number; paper: string }> };
      w.__printed = [];
      window.print = () => {
        w.__printed.push({ sheets: document.querySelectorAll('[data-role="print-sheets"] [data-role="rack-print-sheet"]').length, paper: document.body.innerText });
        window.dispatchEvent(new Event('afterprint'));
      };
    });
    await page.locator('[data-role="export-menu"]').click();
    await page.locator('[data-role="rack-all"]').getByRole('menuitem', { name: 'Stampa: tutti i rack' }).click();
    const printed = () => page.evaluate(() => (window as unknown as { __printed: Array<{ sheets: number; paper: string }> }).__printed);
    await expect.poll(async () => (await printed()).length).toBe(1);
    const [{ sheets, paper }] = await printed();
    expect(sheets).toBe(1);
    for (const expected of ['Rack A', 'Potenza totale', '455 W', 'Mixer sala', 'Switch core']) expect(paper).toContain(expected);
    for (const screenOnly of ['Disponi nei cassetti', 'Esporta / Stampa']) expect(paper).not.toContain(screenOnly);
    await page.emulateMedia({ media: 'screen' });

    // "Tutti i rack" as PDF: one rack, one sheet, with its summary.
    await page.locator('[data-role="export-menu"]').click();
    const download = page.waitForEvent('download', { timeout: 120_000 });
    await page.locator('[data-role="rack-all"]').getByRole('menuitem', { name: 'Esporta PDF: tutti i rack' }).click();
    const done = await download;
    expect(done.suggestedFilename()).toBe('Sala-Rack_rack.pdf');
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-racks-e2e-')), done.suggestedFilename());
    await done.saveAs(file);
    expect(pdfPages(file)).toHaveLength(1);
    const text = pdfText(file);
    for (const expected of ['Rack A', 'Potenza totale', '455 W', 'Carico termico', 'Prese necessarie', 'Mixer sala', 'Switch core']) expect(text).toContain(expected);

    // The multi-sheet dialog: the rack on an A4 portrait sheet of its own.
    await page.locator('[data-role="export-menu"]').click();
    await page.getByRole('menuitem', { name: '📐 PDF multi-foglio…' }).click();
    const dialog = page.getByRole('dialog', { name: 'Esporta PDF multi-foglio — Rack Layout' });
    await dialog.getByLabel('Formato').selectOption('A4');
    await dialog.getByLabel('Orientamento').selectOption('portrait');
    expect(await dialog.locator('[data-role="plan-page-count"]').textContent()).toBe('1 pagina — 1 foglio');
    expect(await dialog.locator('[data-role="plan-sheets"] button').textContent()).toMatch(/^R-001 Rack A · CAD 1:\d+ · A4 vert\.$/);
    const planned = page.waitForEvent('download', { timeout: 120_000 });
    await dialog.getByRole('button', { name: '⬇ Esporta PDF (1 foglio)' }).click();
    const sheet = await planned;
    expect(sheet.suggestedFilename()).toBe('Sala-Rack_multi-foglio.pdf');
    const sheetFile = path.join(path.dirname(file), sheet.suggestedFilename());
    await sheet.saveAs(sheetFile);
    const pages = pdfPages(sheetFile);
    expect(pages).toHaveLength(1);
    // A4 portrait: 595 × 842 points.
    expect([Math.round(pages[0].widthPt), Math.round(pages[0].heightPt)]).toEqual([595, 842]);
    await context.close();
  });
});
