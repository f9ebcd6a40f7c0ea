import fs from 'node:fs';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Download, Page } from 'playwright-core';
import { backupFileText, smallSchematicBundle } from '../../src/components/Canvas/testing/schematicProjects';
import { readDxfFiles } from '../support/dxfReadBack';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';

// The toolbar's export menu as a new user reaches it in `./run web`: a project imported from the
// dashboard, "System Schematic" opened, then the files of the menu downloaded and read back.
describe.skipIf(inject('backendUrl') === null)('the export menu in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  async function importProject(page: Page, name: string, text: string) {
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: `${name}.quorl`, mimeType: 'application/json', buffer: Buffer.from(text) });
    await page.getByRole('button', { name: 'System Schematic' }).waitFor();
  }

  async function download(page: Page, entry: string): Promise<Download> {
    await page.locator('[data-role="export-menu"]').click();
    const file = page.waitForEvent('download');
    await page.getByRole('menuitem', { name: entry, exact: true }).click();
    return file;
  }

  it('downloads the schematic as DXF, its cables as CSV, the project as JSON and a backup that imports again', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 }, acceptDownloads: true });
    await signUp(page, uniqueEmail('export'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await importProject(page, 'Teatro', await backupFileText('Teatro', smallSchematicBundle()));
    await page.getByRole('button', { name: 'System Schematic' }).click();
    await page.getByRole('button', { name: 'Seleziona tutte le zone' }).click();

    // The toolbar: nothing to undo yet, and the menu with the schematic's entries.
    expect(await page.getByRole('button', { name: /Annulla/ }).isDisabled()).toBe(true);
    await page.locator('[data-role="export-menu"]').click();
    const menu = page.locator('[data-role="export-menu-list"]');
    for (const name of ['⬇ Esporta CSV cavi', '⬇ Esporta DXF', '⬇ Backup completo (.quorl)', '⬇ Esporta progetto (.json)']) {
      await menu.getByRole('menuitem', { name, exact: true }).waitFor();
    }
    await page.keyboard.press('Escape');
    await menu.waitFor({ state: 'detached' });

    const dxf = await download(page, '⬇ Esporta DXF');
    expect(dxf.suggestedFilename()).toBe('schema.dxf');
    const [read] = readDxfFiles([(await dxf.path())!]);
    expect(read.errors + read.fixes, read.messages.join('; ')).toBe(0);
    expect(read.version).toBe('AC1009');
    expect(Object.keys(read.layers)).toEqual(expect.arrayContaining(['DEVICES', 'PORTS', 'TEXT-DEVICE', 'CABLE-LAN', 'CABLE-AUDIO', 'CABLE-SPEAKER', '0_CARTIGLIO_LINEE']));
    expect(read.polylines.filter((p) => p.layer === 'DEVICES')).toHaveLength(7);
    expect(read.polylineLineTypes.DASHED_INSTALL).toBe(1);
    expect(read.texts.map((t) => t.text)).toEqual(expect.arrayContaining(['Switch regia', 'LAN-001', 'SPK-001', 'Foglio 1 di 1']));

    const csv = await download(page, '⬇ Esporta CSV cavi');
    expect(csv.suggestedFilename()).toBe('schema_cavi.csv');
    const rows = fs.readFileSync((await csv.path())!, 'utf8').split('\r\n').filter((line) => line !== '');
    expect(rows.slice(1).map((line) => line.split(';')[0].replace(/"/g, '')).sort()).toEqual(expect.arrayContaining(['AUD-001', 'LAN-001', 'SPK-001', 'SPK-002']));

    const json = await download(page, '⬇ Esporta progetto (.json)');
    expect(json.suggestedFilename()).toBe('progetto.json');
    const text = fs.readFileSync((await json.path())!, 'utf8');
    const project = JSON.parse(text);
    expect(text.split('\n')[1]).toMatch(/^ {2}"/);
    expect(project.devices).toHaveLength(7);
    // Two speakers of one type: the type is listed once; the type not in the library is left out.
    expect(Object.keys(project.deviceTypeManifest).sort()).toEqual(['audio-mixer', 'power-amp-2ch', 'ptz-camera', 'speaker-mono', 'switch-24p']);

    const backup = await download(page, '⬇ Backup completo (.quorl)');
    // Without a name in the title block the backup still keeps the project's own name.
    expect(backup.suggestedFilename()).toBe('Teatro.quorl');
    const backupText = fs.readFileSync((await backup.path())!, 'utf8');
    expect(JSON.parse(backupText).project).toEqual({ name: 'Teatro' });
    await page.getByRole('button', { name: 'Progetti', exact: true }).click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await importProject(page, 'copia scaricata', backupText);
    await page.getByRole('button', { name: 'System Schematic' }).click();
    await page.getByRole('button', { name: 'Seleziona tutte le zone' }).click();
    await expect.poll(() => page.locator('[data-role="device-body"]').count()).toBe(7);
    // The import comes back under the project's name, beside the project it was made from.
    await page.getByRole('button', { name: 'Progetti', exact: true }).click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await expect.poll(() => page.locator('.project-row__name').allTextContents()).toEqual(['Teatro', 'Teatro']);
    await context.close();
  });

  it('names the DXF after the zone shown, picks zones, and offers no menu on a phone', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 }, acceptDownloads: true });
    await signUp(page, uniqueEmail('export-zone'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const bundle = smallSchematicBundle();
    await importProject(page, 'Teatro', await backupFileText('Teatro', { ...bundle, titleBlock: { projectName: 'Teatro Comunale' } }));
    await page.getByRole('button', { name: 'System Schematic' }).click();
    // The palette leads to a zone: the schematic then shows that zone alone.
    await page.keyboard.press('Control+K');
    await page.getByRole('searchbox', { name: 'Cerca' }).fill('Sala Regia');
    await page.locator('[data-result="zone:zone-regia"] .palette__main').click();
    await page.locator('[data-role="schematic-canvas"]').waitFor();
    const dxf = await download(page, '⬇ Esporta DXF');
    expect(dxf.suggestedFilename()).toBe('Teatro Comunale_Sala Regia.dxf');
    const [read] = readDxfFiles([(await dxf.path())!]);
    expect(read.errors + read.fixes).toBe(0);
    expect(read.texts.map((t) => t.text)).toEqual(expect.arrayContaining(['Zona: Sala Regia', 'LAN-001', 'AUD-001']));

    // The zone picker exports nothing without a ticked zone.
    await page.locator('[data-role="export-menu"]').click();
    await page.getByRole('menuitem', { name: 'Seleziona zone…' }).click();
    const picker = page.getByRole('dialog', { name: 'Seleziona zone da esportare' });
    // Only the stage draws cables of its own: the control room starts unticked.
    await picker.getByText('1 di 2 zone selezionate').waitFor();
    const exportPdf = picker.getByRole('button', { name: '⬇ Esporta PDF' });
    expect(await exportPdf.isDisabled()).toBe(false);
    await picker.getByRole('button', { name: 'Nessuna' }).click();
    await picker.getByText('0 di 2 zone selezionate').waitFor();
    expect(await exportPdf.isDisabled()).toBe(true);
    await picker.getByRole('button', { name: '✕ Chiudi' }).click();
    await picker.waitFor({ state: 'detached' });
    await page.setViewportSize({ width: 390, height: 844 });
    await expect.poll(() => page.locator('[data-role="export-menu"]').count()).toBe(0);
    await context.close();
  });
});
