import fs from 'node:fs';
import ExcelJS from 'exceljs';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';

// Starting projects from something, as a new user does in `./run web`: the Excel template
// downloaded, filled and imported; a project saved as a template and a new one made from it.

const projectsHeading = (page: Page) => page.getByRole('heading', { name: 'Progetti' });
const row = (page: Page, name: string) => page.locator('.project-row', { has: page.getByRole('button', { name, exact: true }) });

async function leaveProject(page: Page) {
  await page.getByTitle('Progetti').click();
  await projectsHeading(page).waitFor();
}

/** Collects the page's content security policy violations: the spreadsheet library must cause none. */
async function watchPolicy(page: Page): Promise<() => Promise<string[]>> {
  await page.addInitScript(() => {
    const seen: string[] = [];
    (window as unknown as { __policyViolations: string[] }).__policyViolations = seen;
    document.addEventListener('securitypolicyviolation', (event) => seen.push(`${event.violatedDirective} ${event.blockedURI}`));
  });
  return () => page.evaluate(() => (window as unknown as { __policyViolations: string[] }).__policyViolations);
}

async function backupOf(page: Page, name: string): Promise<Record<string, any>> {
  const download = page.waitForEvent('download');
  await row(page, name).getByRole('button', { name: 'Backup' }).click();
  return JSON.parse(fs.readFileSync(await (await download).path(), 'utf8')).bundle;
}

describe.skipIf(inject('backendUrl') === null)('templates and Excel import in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it('downloads the Excel template, fills it, imports it and finds the devices off the schematic', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 900 }, acceptDownloads: true });
    const violations = await watchPolicy(page);
    await page.reload();
    await signUp(page, uniqueEmail('excel'));
    await projectsHeading(page).waitFor();

    await page.getByRole('button', { name: 'Importa da Excel' }).click();
    const dialog = page.locator('[data-role="excel-import"]');
    const download = page.waitForEvent('download');
    await dialog.getByRole('button', { name: '📥 Scarica modello' }).click();
    const template = await download;
    expect(template.suggestedFilename()).toBe('Modello import dispositivi.xlsx');

    const workbook = new ExcelJS.Workbook();
    await workbook.xlsx.readFile(await template.path());
    const sheet = workbook.getWorksheet('Dispositivi')!;
    expect(sheet.getRow(1).getCell(1).value).toBe('Codice prodotto');
    sheet.addRow(['QRL-NET-0176', 'Sala', 'P1', 'S1', 'SW-P1', 'Switch di piano', 'Quorl']);
    sheet.addRow(['CAM-9', 'Sala', 'P2', 'S2', 'CAM-P2', 'Telecamera', 'Acme']);
    sheet.addRow(['cam-9', 'Sala', 'P2', 'S2', '', 'Telecamera', 'Acme']);
    const filled = Buffer.from(await workbook.xlsx.writeBuffer());

    const chooser = page.waitForEvent('filechooser');
    await dialog.getByRole('button', { name: /Trascina qui un file \.xlsx/ }).click();
    await (await chooser).setFiles({ name: 'Villa Rossi.xlsx', mimeType: 'application/octet-stream', buffer: filled });
    await dialog.getByText('4 zone, 5 dispositivi (1 già in libreria), 3 nuovi codici prodotto da creare.').waitFor();
    expect(await dialog.getByLabel('Nome progetto').inputValue()).toBe('Villa Rossi');
    await dialog.getByRole('button', { name: 'Crea progetto' }).click();
    await page.getByTitle('Cronologia', { exact: true }).waitFor();

    // The switch matched a library type with ports: the cable form offers it.
    await page.locator('nav, aside').getByRole('button', { name: 'Cable Schedule' }).click();
    await page.getByRole('button', { name: '+ Nuovo cavo' }).click();
    await page.locator('[data-role="new-cable-form"]').getByText('Switch 24 porte PoE').first().waitFor();
    await page.keyboard.press('Escape');
    await leaveProject(page);

    const bundle = await backupOf(page, 'Villa Rossi');
    const zoneOf = (device: { zoneId: string }) => bundle.zones.find((z: { id: string }) => z.id === device.zoneId);
    expect(bundle.devices.map((d: any) => [d.label, d.uniqueCode, zoneOf(d)?.name, zoneOf(d)?.floor, d.x, d.y, d.onSchematic])).toEqual([
      ['SW-24P-POE', 'SALA-01-SW-01', 'Sala Regia', 'Piano 1', 60, 60, false],
      ['AP-100', '', 'Corridoio', 'Piano 1', 220, 60, false],
      ['Switch 24 porte PoE', 'SW-P1', 'Sala', 'P1', 380, 60, false],
      ['CAM-9', 'CAM-P2', 'Sala', 'P2', 540, 60, false],
      ['CAM-9', '', 'Sala', 'P2', 700, 60, false],
    ]);
    expect(bundle.floors.map((f: { name: string }) => f.name)).toEqual(['Piano 1', 'P1', 'P2']);
    expect(await violations()).toEqual([]);
    await context.close();
  });

  it('saves a project as a template on the device and creates an independent project from it', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 900 }, acceptDownloads: true });
    await signUp(page, uniqueEmail('template'));
    await projectsHeading(page).waitFor();

    const source = {
      devices: [{ id: 'dev-1', typeId: 'switch-24p', label: 'Switch', x: 0, y: 0, zone: 'Regia', zoneId: 'zone-1', onSchematic: true, commissioningStatus: 'done', fieldData: { serial: 'X1' } }],
      connections: [],
      zones: [{ id: 'zone-1', name: 'Regia', floor: 'P0', code: 'RG' }],
      floors: [{ id: 'floor-1', name: 'P0', code: 'P0' }],
      titleBlock: { projectName: 'Teatro Verdi', client: 'Comune', drawnBy: 'Studio Neri', scale: '1:100' },
      issues: [{ id: 'issue-1', title: 'Crepa' }],
      auditEvents: [{ id: 'evt-old', type: 'device_added' }],
    };
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Teatro Verdi.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(source)) });
    await page.getByTitle('Cronologia', { exact: true }).waitFor();
    await leaveProject(page);

    await row(page, 'Teatro Verdi').getByRole('button', { name: 'Modello…' }).click();
    const save = page.locator('[data-role="save-template"]');
    expect(await save.getByLabel('Nome del modello').inputValue()).toBe('Modello da Teatro Verdi');
    await save.getByText('1 zona · 1 piano · 0 rack · 0 quadri').waitFor();
    await save.getByText('redatto da Studio Neri').waitFor();
    await save.getByLabel('Nome del modello').fill('Teatro tipo');
    await save.getByRole('checkbox', { name: /Aree di stampa dello schema/ }).uncheck();
    await save.getByRole('button', { name: 'Salva modello' }).click();
    await save.getByText('Modello salvato su questo dispositivo.').waitFor();
    await save.getByRole('button', { name: 'Chiudi', exact: true }).click();

    await page.getByRole('button', { name: 'Nuovo da modello…' }).click();
    const create = page.locator('[data-role="new-from-template"]');
    await create.getByRole('radio', { name: /Teatro tipo/ }).check();
    await create.getByRole('button', { name: 'Crea progetto' }).click();
    await page.getByTitle('Cronologia', { exact: true }).waitFor();
    await leaveProject(page);

    const bundle = await backupOf(page, 'Nuovo da Teatro tipo');
    expect(bundle.devices).toEqual([expect.objectContaining({ id: 'dev-1', label: 'Switch' })]);
    expect(bundle.devices[0]).not.toHaveProperty('fieldData');
    expect(bundle.devices[0]).not.toHaveProperty('commissioningStatus');
    expect(bundle.zones.map((z: any) => [z.id, z.name, z.floor, z.code])).toEqual([['zone-1', 'Regia', 'P0', 'RG']]);
    expect(bundle.titleBlock).toMatchObject({ projectName: 'Nuovo da Teatro tipo', client: '', drawnBy: 'Studio Neri', scale: '1:100' });
    expect([bundle.issues, bundle.revisions, bundle.lifecycle.state]).toEqual([[], [], 'draft']);
    expect(bundle.auditEvents.map((e: { type: string; summary: string }) => [e.type, e.summary])).toEqual([
      ['project_created_from_template', 'Progetto creato dal modello "Teatro tipo"'],
    ]);

    // A template of this device can be deleted from the same dialog.
    await page.getByRole('button', { name: 'Nuovo da modello…' }).click();
    await create.locator('.template-choice', { hasText: 'Teatro tipo' }).getByRole('button', { name: 'Elimina' }).click();
    await expect.poll(() => create.locator('.template-choice').count()).toBe(1);
    await context.close();
  });
});
