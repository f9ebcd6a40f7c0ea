import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';
import { pdfText } from '../support/pdfReadBack';

// The Equipment Schedule as a new user reaches it in `./run web`: a project imported from the
// dashboard, "Equipment Schedule" chosen in the navigation, then searched, filtered, sorted,
// rearranged, followed into the System Schematic and saved as PDF.

const base = { x: 0, y: 0, zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null };

function projectFile(): string {
  const devices = [
    { ...base, id: 'dev-sw', typeId: 'switch-48p', label: 'Switch core', zone: 'Regia' },
    { ...base, id: 'dev-cam2', typeId: 'ptz-camera', label: 'Camera 2', zone: 'Sala' },
    { ...base, id: 'dev-cam10', typeId: 'ptz-camera', label: 'Camera 10', zone: 'Palco' },
    { ...base, id: 'dev-k1', typeId: 'ptz-camera', label: 'Kit cam', zone: 'Sala', kitInstanceId: 'kit-1', kitRole: 'TELECAMERA' },
  ];
  const kitInstances = [
    { id: 'kit-1', productTypeId: 'switch-48p', code: null, components: [{ role: 'TELECAMERA', deviceId: 'dev-k1' }] },
    { id: 'kit-2', productTypeId: 'switch-48p', code: null, components: [{ role: 'TELECAMERA', deviceId: null }] },
  ];
  return JSON.stringify({ devices, connections: [], kitInstances, zones: [], floors: [], titleBlock: { projectName: 'Teatro', client: 'Comune' } });
}

describe.skipIf(inject('backendUrl') === null)('the Equipment Schedule in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const count = (page: Page) => page.locator('[data-role="equipment-count"]').textContent();
  const labels = (page: Page) => page.locator('[data-role="equipment-table"] [role="row"][data-row-id] [data-column="label"]').allTextContents();
  const headers = (page: Page) => page.locator('[data-role="equipment-table"] [role="columnheader"]').evaluateAll((els) => els.map((el) => el.getAttribute('data-column')));

  it('is searched, filtered, sorted, rearranged, saved as PDF, printed and followed to the schematic', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1500, height: 900 }, acceptDownloads: true });
    await signUp(page, uniqueEmail('equipment'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Teatro.json', mimeType: 'application/json', buffer: Buffer.from(projectFile()) });
    await page.locator('nav, aside').getByRole('button', { name: 'Equipment Schedule' }).click();
    await page.locator('[data-role="equipment-schedule"]').waitFor();

    // Three loose devices and one row for the two kits; the kit's own camera is counted in it.
    expect(await count(page)).toBe('4 / 4 voci');
    expect(await labels(page)).toEqual(['Camera 2', 'Camera 10', '⚠ Switch 48 porte PoE', 'Switch core']);

    // Typed in lower case, it finds the kit by its member's role.
    await page.getByRole('searchbox').fill('telecamera');
    await expect.poll(() => count(page)).toBe('1 / 4 voci');
    expect(await labels(page)).toEqual(['⚠ Switch 48 porte PoE']);
    await page.getByRole('searchbox').fill('');

    const zoneHeader = page.locator('[role="columnheader"][data-column="zone"]');
    await zoneHeader.getByRole('button', { name: 'Filtra colonna' }).click();
    await page.locator('[data-role="equipment-column-filter"]').getByRole('button', { name: 'Nessuno' }).click();
    await expect.poll(() => count(page)).toBe('0 / 4 voci');
    await page.getByText('Nessun dispositivo corrisponde ai filtri correnti.').waitFor();
    await page.locator('[data-role="equipment-column-filter"]').getByRole('checkbox', { name: '—' }).check();
    await expect.poll(() => labels(page)).toEqual(['⚠ Switch 48 porte PoE']);
    await page.locator('[data-role="equipment-column-filter"]').getByRole('button', { name: 'Tutti' }).click();
    await page.locator('[data-role="equipment-column-filter"]').getByRole('button', { name: '✕' }).click();

    await page.locator('[role="columnheader"][data-column="quantity"] .equipment-table__header-label').click();
    await page.locator('[role="columnheader"][data-column="quantity"] .equipment-table__header-label').click();
    await expect.poll(async () => (await labels(page))[0]).toBe('⚠ Switch 48 porte PoE');

    // A header dragged onto another takes its place.
    const from = await page.locator('[role="columnheader"][data-column="category"] .equipment-table__header-label').boundingBox();
    const to = await page.locator('[role="columnheader"][data-column="label"] .equipment-table__header-label').boundingBox();
    await page.mouse.move(from!.x + 5, from!.y + 5);
    await page.mouse.down();
    await page.mouse.move(from!.x - 40, from!.y + 5, { steps: 4 });
    await page.mouse.move(to!.x + 5, to!.y + 5, { steps: 8 });
    await page.mouse.up();
    await expect.poll(async () => (await headers(page)).slice(0, 2)).toEqual(['category', 'label']);

    // The PDF of the current view holds every row, whatever the screen shows.
    await page.locator('[data-role="export-menu"]').click();
    const download = page.waitForEvent('download', { timeout: 60_000 });
    await page.getByRole('menuitem', { name: 'Esporta PDF: vista corrente' }).click();
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-equipment-e2e-')), 'schedule.pdf');
    await (await download).saveAs(file);
    const text = pdfText(file);
    expect(text).toContain('Equipment Schedule');
    expect(text).toContain('4 voci · pag. 1/1');
    expect(text).toContain('Teatro — Comune');

    // Its browser print puts the same schedule on paper, once, with nothing of the screen around it.
    await page.emulateMedia({ media: 'print' });
    await page.evaluate(() => {
      const w = window as unknown as { __paper: string[] };
      w.__paper = [];
      window.print = () => {
        w.__paper.push(document.body.innerText);
        window.dispatchEvent(new Event('afterprint'));
      };
    });
    await page.locator('[data-role="export-menu"]').click();
    await page.getByRole('menuitem', { name: 'Stampa: vista corrente' }).click();
    const paper = () => page.evaluate(() => (window as unknown as { __paper: string[] }).__paper);
    await expect.poll(async () => (await paper()).length).toBe(1);
    const [printed] = await paper();
    expect(printed.split('4 voci · pag. 1/1')).toHaveLength(2);
    expect(printed).toContain('Camera 10');
    expect(printed).not.toContain('Esporta / Stampa');
    await page.emulateMedia({ media: 'screen' });

    await page.locator('[data-role="equipment-table"] [data-row-id="dev-cam10"]').click();
    await page.getByRole('button', { name: '→ Apri dispositivo in System Schematic' }).click();
    await page.locator('main[data-view="schematic"]').waitFor();
    await context.close();
  });
});
