import fs from 'node:fs';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';

// The Cable Schedule as a new user reaches it in `./run web`: a project file imported from the
// dashboard, opened, and "Cable Schedule" chosen in the navigation.

const base = { x: 0, y: 0, zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null };
const cableFields = { type: 'lan', physicalCableTypeId: null, manualPoints: null, layoutRoute: null, locked: false };

/** A switch in the control room, one camera per room and, for a phone, many more cables. */
function projectFile(extraCables = 0): string {
  const devices = [
    { ...base, id: 'dev-sw', typeId: 'switch-48p', label: 'Switch core', zone: 'Regia' },
    { ...base, id: 'dev-cam1', typeId: 'ptz-camera', label: 'Camera palco', zone: 'Palco' },
    { ...base, id: 'dev-cam2', typeId: 'ptz-camera', label: 'Camera sala', zone: 'Sala' },
    { ...base, id: 'dev-cam3', typeId: 'ptz-camera', label: 'Camera atrio', zone: 'Atrio' },
    { ...base, id: 'dev-sw2', typeId: 'switch-48p', label: 'Switch piano', zone: 'Sala' },
  ];
  const connections = [
    { ...cableFields, id: 'cbl-1', code: 'PA-01', fromDeviceId: 'dev-sw', fromPortId: 'lan-1', toDeviceId: 'dev-cam1', toPortId: 'lan', lengthMeters: 12 },
    { ...cableFields, id: 'cbl-2', code: 'SA-02', fromDeviceId: 'dev-sw', fromPortId: 'lan-2', toDeviceId: 'dev-cam2', toPortId: 'lan', toEndpoints: [{ deviceId: 'dev-cam3', portId: 'lan' }] },
    { ...cableFields, id: 'cbl-3', code: 'SA-03', fromDeviceId: 'dev-sw', fromPortId: 'lan-3', toDeviceId: 'dev-sw2', toPortId: 'lan-1' },
  ];
  for (let i = 0; i < extraCables; i += 1) {
    connections.push({ ...cableFields, id: `cbl-x${i}`, code: `SA-${10 + i}`, fromDeviceId: 'dev-sw', fromPortId: `lan-${4 + (i % 44)}`, toDeviceId: 'dev-sw2', toPortId: `lan-${2 + i}` } as never);
  }
  return JSON.stringify({ devices, connections, zones: [], floors: [] });
}

describe.skipIf(inject('backendUrl') === null)('the Cable Schedule in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  async function openSchedule(page: Page, name: string, file: string, phone = false) {
    await signUp(page, uniqueEmail('cables'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: `${name}.json`, mimeType: 'application/json', buffer: Buffer.from(file) });
    if (phone) await page.locator('.phone-bar').getByRole('button', { name: 'Cavi' }).click();
    else await page.locator('nav, aside').getByRole('button', { name: 'Cable Schedule' }).click();
    await page.locator('[data-role="cable-list"]').waitFor();
  }

  const count = (page: Page) => page.locator('[data-role="cable-count"]').textContent();
  const row = (page: Page, id: string) => page.locator(`[data-role="cable-table"] [data-row-id="${id}"]`);

  it('filters by a column and drops the filter once every value is ticked again; deletes a cable selected twice once', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 } });
    await openSchedule(page, 'Teatro', projectFile());
    expect(await count(page)).toBe('4 / 4 cavi');
    // Main row and branch row of the split cable.
    expect(await row(page, 'cbl-2:branch:legacy:dev-cam3:lan').count()).toBe(1);

    await page.locator('[data-column="toZone"][role="columnheader"]').getByRole('button', { name: /Filtra colonna/ }).click();
    await page.locator('[data-role="column-filter"]').getByRole('checkbox', { name: 'Palco' }).uncheck();
    await expect.poll(() => count(page)).toBe('3 / 4 cavi');
    await page.locator('[data-role="clear-filters"]', { hasText: '1 filtro' }).waitFor();
    await page.locator('[data-role="column-filter"]').getByRole('checkbox', { name: 'Palco' }).check();
    await expect.poll(() => count(page)).toBe('4 / 4 cavi');
    expect(await page.locator('[data-role="clear-filters"]').count()).toBe(0);
    await page.keyboard.press('Escape');

    await row(page, 'cbl-2').getByRole('checkbox').check();
    await row(page, 'cbl-2:branch:legacy:dev-cam3:lan').getByRole('checkbox').check();
    await page.locator('[data-role="bulk-edit-bar"]').getByText('2 selezionati').waitFor();
    await page.getByRole('button', { name: '🗑 Elimina selezionati' }).click();
    const dialog = page.getByRole('alertdialog');
    expect(await dialog.textContent()).toContain('Eliminare 1 cavo selezionato?');
    await dialog.getByRole('button', { name: 'Conferma' }).click();
    await expect.poll(() => count(page)).toBe('2 / 2 cavi');
    await context.close();
  });

  it('stores a cleared length as empty, refuses a negative one or a code in use with a message, and refuses spare quantities out of range', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 } });
    await openSchedule(page, 'Uffici', projectFile());
    const length = row(page, 'cbl-1').getByRole('textbox', { name: 'Lunghezza (m)' });
    expect(await length.inputValue()).toBe('12');
    await length.fill('');
    await length.pressSequentially('-5');
    await page.locator('[data-role="transient-notice"]', { hasText: 'Lunghezza (m): "-5" è negativo, serve un numero da 0 in su. Resta il valore salvato.' }).waitFor();
    await length.blur();
    expect(await length.inputValue()).toBe('12');
    const code = row(page, 'cbl-1').getByRole('textbox', { name: 'Codice' });
    await code.fill('');
    await code.pressSequentially('SA-02');
    await page.locator('[data-role="transient-notice"]', { hasText: 'La sigla "SA-02" è già utilizzata da un altro cavo. Resta la sigla salvata.' }).waitFor();
    await code.blur();
    expect(await code.inputValue()).toBe('PA-01');
    await length.fill('');
    await length.blur();
    expect(await length.inputValue()).toBe('');
    // What was stored survives leaving and opening the project again: empty, not zero.
    await page.locator('nav, aside').getByRole('button', { name: 'Progetti' }).click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: 'Uffici', exact: true }).click();
    await page.locator('nav, aside').getByRole('button', { name: 'Cable Schedule' }).click();
    await page.locator('[data-role="cable-list"]').waitFor();
    expect(await row(page, 'cbl-1').getByRole('textbox', { name: 'Lunghezza (m)' }).inputValue()).toBe('');

    await page.getByRole('button', { name: '+ Cavo spare' }).click();
    const spare = page.locator('[data-role="spare-dialog"]');
    const quantity = spare.getByRole('textbox', { name: 'Quantità' });
    for (const value of ['0', '101', '2.5']) {
      await quantity.fill(value);
      await spare.getByText('La quantità deve essere un numero da 1 a 100.').waitFor();
      expect(await spare.getByRole('button', { name: 'Aggiungi' }).isDisabled()).toBe(true);
    }
    await quantity.fill('3');
    await spare.getByRole('button', { name: 'Aggiungi 3 cavi' }).click();
    await expect.poll(() => count(page)).toBe('7 / 7 cavi');
    await context.close();
  });

  it('exports the visible rows from the toolbar menu as CSV and Excel files', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 }, acceptDownloads: true });
    await openSchedule(page, 'Export', projectFile());
    await page.locator('[data-role="export-menu"]').click();
    await page.getByRole('menuitem', { name: 'Cable Schedule (cavi filtrati)…' }).click();
    const exportDialog = page.locator('[data-role="export-dialog"]');
    const csv = page.waitForEvent('download');
    await exportDialog.getByRole('button', { name: '⬇ Esporta CSV' }).click();
    const file = await csv;
    expect(file.suggestedFilename()).toBe('cable-schedule.csv');
    const text = fs.readFileSync(await file.path(), 'utf8');
    expect(text.startsWith('\uFEFFCodice;Tipo;Da;A;')).toBe(true);
    expect(text.split('\r\n').filter((l) => l !== '')).toHaveLength(5);

    await page.locator('[data-role="export-menu"]').click();
    await page.getByRole('menuitem', { name: 'Cable Schedule (cavi filtrati)…' }).click();
    const xlsx = page.waitForEvent('download');
    await exportDialog.getByRole('button', { name: '⬇ Esporta Excel' }).click();
    const book = await xlsx;
    expect(book.suggestedFilename()).toBe('cable-schedule.xlsx');
    expect(fs.readFileSync(await book.path()).subarray(0, 2).toString()).toBe('PK');
    await context.close();
  });

  it('shows a phone 100 cards across the screen and more on request', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 390, height: 844 } });
    await openSchedule(page, 'Telefono', projectFile(120), true);
    const cards = page.locator('[data-role="cable-cards"] article');
    await expect.poll(() => cards.count()).toBe(100);
    // The details sheet waits behind its trigger: the cards take the width of the screen and a
    // code reads on one line.
    const first = (await cards.first().boundingBox())!;
    expect(first.width).toBeGreaterThan(340);
    const code = (await cards.first().locator('.cable-card__code').boundingBox())!;
    expect(code.height).toBeLessThan(30);
    expect(await count(page)).toBe('124 / 124 righe');
    await page.getByRole('button', { name: 'Mostra altri (24)' }).click();
    await expect.poll(() => cards.count()).toBe(124);
    await context.close();
  });
});
