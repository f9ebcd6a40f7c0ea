import fs from 'node:fs';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';
import { pdfPages, pdfText, qpdfCheck } from '../support/pdfReadBack';

// Multi-page prints as a new user makes them in `./run web`: a project file imported from the
// dashboard, "System Schematic" or "Cable Schedule" chosen, the toolbar's "🖨 Esporta / Stampa".
// Every written PDF is read back with poppler.

const base = { zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null };
const cableFields = { physicalCableTypeId: null, manualPoints: null, layoutRoute: null, locked: false };
const device = (id: string, typeId: string, label: string, zone: string, x: number, y: number) => ({ ...base, id, typeId, label, zone, x, y });
const cable = (id: string, code: string, type: string, from: [string, string], to: [string, string]) => ({ ...cableFields, id, code, type, fromDeviceId: from[0], fromPortId: from[1], toDeviceId: to[0], toPortId: to[1] });

/** Two small zones, and optionally a wide zone of 20 cameras with 40 cables of two signal groups. */
function projectFile({ dense = false, scheduleCables = 0, customerLogoFileId = null as string | null, printArea = false } = {}): string {
  const devices = [device('sw', 'switch-24p', 'Switch regia', 'Regia', 0, 0), device('cam1', 'ptz-camera', 'Camera regia', 'Regia', 40, 300), device('cam2', 'ptz-camera', 'Camera atrio', 'Atrio', 800, 0), device('cam3', 'ptz-camera', 'Camera ingresso', 'Atrio', 800, 300)];
  const connections = [cable('c1', 'RG-01', 'lan', ['sw', 'lan-1'], ['cam1', 'lan']), cable('c2', 'AT-01', 'lan', ['sw', 'lan-2'], ['cam2', 'lan']), cable('c3', 'AT-02', 'video', ['cam2', 'hdmi'], ['cam3', 'hdmi'])];
  if (dense) {
    devices.push(device('core', 'switch-48p', 'Switch sala', 'Sala', 3000, 2000));
    for (let i = 0; i < 20; i += 1) devices.push(device(`s${i}`, 'ptz-camera', `Camera sala ${i + 1}`, 'Sala', (i % 10) * 700, 2600 + Math.floor(i / 10) * 1200));
    for (let i = 0; i < 20; i += 1) {
      connections.push(cable(`l${i}`, `SA-${String(i + 1).padStart(2, '0')}`, 'lan', ['core', `lan-${i + 1}`], [`s${i}`, 'lan']));
      connections.push(cable(`v${i}`, `SV-${String(i + 1).padStart(2, '0')}`, 'video', [`s${i}`, 'hdmi'], [`s${(i + 1) % 20}`, 'rs232']));
    }
  }
  for (let i = 0; i < scheduleCables; i += 1) connections.push(cable(`x${i}`, `RG-${String(i + 10).padStart(3, '0')}`, 'lan', ['sw', `lan-${3 + (i % 20)}`], ['cam1', 'lan']));
  const titleBlock = { projectName: 'Teatro Nuovo', client: 'Comune', customerLogoFileId };
  const captureWindows = printArea ? [{ id: 'area-atrio', name: 'Ingresso atrio', x: 700, y: -100, width: 400, height: 600 }] : [];
  return JSON.stringify({ devices, connections, zones: [], floors: [], titleBlock, captureWindows });
}

describe.skipIf(inject('backendUrl') === null)('multi-page prints in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  async function openProject(name: string, file: string, view: 'System Schematic' | 'Cable Schedule'): Promise<{ page: Page; close: () => Promise<void> }> {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 }, acceptDownloads: true });
    await signUp(page, uniqueEmail('prints'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: `${name}.json`, mimeType: 'application/json', buffer: Buffer.from(file) });
    await page.locator('nav, aside').getByRole('button', { name: view }).click();
    return { page, close: () => context.close() };
  }

  /** Records every text the export progress panel shows from now on. */
  const watchPanel = (page: Page) =>
    page.evaluate(() => {
      const seen: string[] = [];
      (window as unknown as { __panelTexts: string[] }).__panelTexts = seen;
      new MutationObserver(() => {
        const text = document.body.innerText;
        const match = /calcolo cavi \d+ di \d+/.exec(text);
        if (match) seen.push(match[0]);
      }).observe(document.body, { subtree: true, childList: true, characterData: true });
    });
  const panelTexts = (page: Page) => page.evaluate(() => (window as unknown as { __panelTexts: string[] }).__panelTexts);

  async function allZones(page: Page, button: '⬇ PDF' | '🖨' = '⬇ PDF') {
    await page.locator('[data-role="export-menu"]').click();
    await page.locator('[data-role="export-all-zones"]').getByRole('menuitem').filter({ hasText: button }).click();
  }
  const allZonesPdf = (page: Page) => allZones(page);

  /**
   * The browser's print records what the print-only sheets hold and, under the print media, all the
   * text the paper would show, then reports it has finished.
   */
  const catchPrint = async (page: Page) => {
    await page.emulateMedia({ media: 'print' });
    await page.evaluate(() => {
      const w = window as unknown as { __printed: string[]; __paper: string[]; __roles: string[][] };
      w.__printed = [];
      w.__paper = [];
      w.__roles = [];
      window.print = () => {
        const sheets = document.querySelector('[data-role="print-sheets"]');
        w.__printed.push(sheets?.textContent ?? '');
        w.__paper.push(document.body.innerText);
        w.__roles.push([...new Set([...(sheets?.querySelectorAll<HTMLElement>('[data-role]') ?? [])].map((e) => e.dataset.role ?? ''))]);
        window.dispatchEvent(new Event('afterprint'));
      };
    });
  };
  const printed = (page: Page) => page.evaluate(() => (window as unknown as { __printed: string[] }).__printed);
  /** Nothing of the screen (navigation, toolbar, the view) reaches the paper. */
  async function expectOnlySheets(page: Page, screenOnly: ReadonlyArray<string>) {
    const paper = await page.evaluate(() => (window as unknown as { __paper: string[] }).__paper);
    expect(paper).toHaveLength(1);
    for (const text of ['Esporta / Stampa', ...screenOnly]) expect(paper[0]).not.toContain(text);
  }

  async function savedPdf(download: Promise<import('playwright-core').Download>): Promise<{ name: string; file: string }> {
    const written = await download;
    const file = await written.path();
    expect(() => qpdfCheck(file)).not.toThrow();
    return { name: written.suggestedFilename(), file };
  }

  it('prints two small zones with "Tutte le zone" at once: cover, index and a page per zone, no dialog', async () => {
    const { page, close } = await openProject('Zone', projectFile(), 'System Schematic');
    const download = page.waitForEvent('download', { timeout: 60_000 });
    await allZonesPdf(page);
    const { name, file } = await savedPdf(download);
    expect(await page.locator('[data-role="zone-readability"]').count()).toBe(0);
    expect(name).toBe('Teatro Nuovo_tutte-le-zone.pdf');
    expect(pdfPages(file)).toHaveLength(4);
    expect(pdfText(file, { first: 2, last: 2 })).toMatch(/Pag 3 Atrio\s+Pag 4 Regia/);
    const regia = pdfText(file, { first: 4, last: 4 });
    for (const text of ['Zona: Regia', 'RG-01', 'AT-01', 'Foglio 4 di 4']) expect(regia).toContain(text);
    // The zone sheet draws its devices as the canvas does, every port named on its device.
    for (const port of ['SFP1', 'SFP2', 'HDMI', 'RS232']) expect(regia).toContain(port);
    await close();
  });

  it('asks about a dense zone: "Riquadri manuali" cancels; the automatic tiles write sheets with cover and index while the panel shows the cable layout', async () => {
    const { page, close } = await openProject('Sala', projectFile({ dense: true }), 'System Schematic');
    let downloads = 0;
    page.on('download', () => (downloads += 1));
    await allZonesPdf(page);
    const dialog = page.locator('[data-role="zone-readability"]');
    await dialog.getByText('Zone troppo grandi per una sola pagina').waitFor();
    const sala = dialog.locator('[data-zone="Sala"]');
    await sala.getByText('Cavi: 40 · su una pagina il testo sarebbe a').waitFor();
    expect(await sala.getByRole('checkbox', { name: 'Un export separato per tipo di cavo: Audio/Video (20), Rete/Dati (20)' }).isChecked()).toBe(true);
    await sala.getByRole('radio', { name: /Riquadri manuali/ }).check();
    await dialog.getByRole('button', { name: 'Chiudi e crea le aree' }).click();
    await dialog.waitFor({ state: 'detached' });
    await page.waitForTimeout(1000);
    expect(downloads).toBe(0);

    await watchPanel(page);
    await allZonesPdf(page);
    await dialog.getByText('Zone troppo grandi per una sola pagina').waitFor();
    await sala.getByRole('checkbox', { name: /Un export separato per tipo di cavo/ }).uncheck();
    const download = page.waitForEvent('download', { timeout: 90_000 });
    await dialog.getByRole('button', { name: 'Continua' }).click();
    const { file } = await savedPdf(download);
    expect((await panelTexts(page)).some((t) => /calcolo cavi \d+ di \d+/.test(t))).toBe(true);
    const text = pdfText(file);
    expect(pdfText(file, { first: 1, last: 1 })).toContain('SYSTEM SCHEMATIC');
    expect(pdfText(file, { first: 2, last: 2 })).toMatch(/S-001\s+Sala — Vista d'insieme/);
    expect(text).toMatch(/LINEA DI CONTINUAZIONE — VEDI S-0\d\d/);
    expect(text).toContain('PIANTA CHIAVE');
    expect(text).toMatch(/S-002 · Foglio \d+ di \d+ · Non in scala — testo di riferimento/);
    await close();
  });

  it('prints and exports the current view of the schematic', async () => {
    const { page, close } = await openProject('Vista', projectFile(), 'System Schematic');
    await page.getByRole('button', { name: 'Seleziona tutte le zone' }).click();
    await catchPrint(page);
    await page.locator('[data-role="export-menu"]').click();
    await page.locator('[data-role="export-current-view"]').getByRole('menuitem').filter({ hasText: '🖨' }).click();
    await expect.poll(() => printed(page)).toHaveLength(1);
    const [sheets] = await printed(page);
    for (const text of ['Teatro Nuovo', 'Switch regia', 'Camera ingresso', 'RG-01', 'AT-02']) expect(sheets).toContain(text);
    await expectOnlySheets(page, ['Seleziona tutte le zone']);
    await page.emulateMedia({ media: 'screen' });

    const download = page.waitForEvent('download', { timeout: 60_000 });
    await page.locator('[data-role="export-menu"]').click();
    await page.locator('[data-role="export-current-view"]').getByRole('menuitem').filter({ hasText: '⬇ PDF' }).click();
    const { name, file } = await savedPdf(download);
    expect(name).toBe('Teatro Nuovo.pdf');
    expect(pdfPages(file)).toHaveLength(1);
    const text = pdfText(file);
    for (const t of ['RG-01', 'AT-01', 'AT-02', 'Legenda segnali']) expect(text).toContain(t);
    expect(text).toMatch(/Camera\s+ingresso/);
    await close();
  });

  it('prints two small zones through the browser print with their cover, index and pages', async () => {
    const { page, close } = await openProject('Stampa', projectFile(), 'System Schematic');
    await catchPrint(page);
    await allZones(page, '🖨');
    await expect.poll(() => printed(page)).toHaveLength(1);
    const [sheets] = await printed(page);
    for (const text of ['SYSTEM SCHEMATIC', 'Pag 3', 'Atrio', 'Regia', 'RG-01', 'AT-02', 'Foglio 4 di 4']) expect(sheets).toContain(text);
    await expectOnlySheets(page, ['Seleziona tutte le zone']);
    await close();
  });

  it('prints a print area and the whole project through the browser print, each with its own sheets', async () => {
    const { page, close } = await openProject('Aree', projectFile({ printArea: true }), 'System Schematic');
    await catchPrint(page);
    await page.locator('[data-role="export-menu"]').click();
    await page.getByRole('menuitem', { name: 'Stampa: area di stampa "Ingresso atrio"' }).click();
    await expect.poll(() => printed(page)).toHaveLength(1);
    const [area] = await printed(page);
    for (const text of ['Ingresso atrio', 'Camera atrio', 'Camera ingresso']) expect(area).toContain(text);
    await expectOnlySheets(page, ['Seleziona tutte le zone']);

    await catchPrint(page);
    await page.locator('[data-role="export-menu"]').click();
    await page.getByRole('menuitem', { name: 'Stampa: tutto il progetto' }).click();
    await expect.poll(() => printed(page)).toHaveLength(1);
    const [whole] = await printed(page);
    for (const text of ['SYSTEM SCHEMATIC', 'Atrio', 'Regia', 'RG-01']) expect(whole).toContain(text);
    const [roles] = await page.evaluate(() => (window as unknown as { __roles: string[][] }).__roles);
    expect(roles).toEqual(expect.arrayContaining(['print-schematic-zones', 'front-panel-sheet']));
    await expectOnlySheets(page, ['Seleziona tutte le zone']);
    await close();
  });

  it('turns a print of a zone split into tiles into a PDF export', async () => {
    const { page, close } = await openProject('Stampa Sala', projectFile({ dense: true }), 'System Schematic');
    await catchPrint(page);
    // The readability dialog is answered on screen.
    await page.emulateMedia({ media: 'screen' });
    await allZones(page, '🖨');
    const dialog = page.locator('[data-role="zone-readability"]');
    await dialog.getByText('I riquadri si producono solo in PDF: la stampa diretta diventa un export PDF.').waitFor();
    const download = page.waitForEvent('download', { timeout: 90_000 });
    await dialog.getByRole('button', { name: 'Esporta PDF' }).click();
    const { name, file } = await savedPdf(download);
    expect(name).toBe('Teatro Nuovo_tutte-le-zone.pdf');
    expect(pdfText(file)).toContain('Sala — Rete/Dati — Vista d');
    expect(await printed(page)).toEqual([]);
    await close();
  });

  it('prints the Cable Schedule through the browser print', async () => {
    const { page, close } = await openProject('Cavi stampa', projectFile({ scheduleCables: 46 }), 'Cable Schedule');
    await page.locator('[data-role="cable-list"]').waitFor();
    await catchPrint(page);
    await page.locator('[data-role="export-menu"]').click();
    await page.getByRole('menuitem', { name: 'Cable Schedule (cavi filtrati)…' }).click();
    await page.locator('[data-role="export-dialog"]').getByRole('button', { name: '🖨 Stampa' }).click();
    await expect.poll(() => printed(page)).toHaveLength(1);
    const [sheets] = await printed(page);
    for (const text of ['CABLE SCHEDULE', 'Pag 3', '49 cavi', 'RG-01', 'Foglio 4 di 4']) expect(sheets).toContain(text);
    await expectOnlySheets(page, []);
    await close();
  });

  it('writes the Cable Schedule of 49 rows as a cover, an index and two table pages', async () => {
    const { page, close } = await openProject('Cavi', projectFile({ scheduleCables: 46 }), 'Cable Schedule');
    await page.locator('[data-role="cable-list"]').waitFor();
    await page.locator('[data-role="export-menu"]').click();
    await page.getByRole('menuitem', { name: 'Cable Schedule (cavi filtrati)…' }).click();
    const download = page.waitForEvent('download', { timeout: 60_000 });
    await page.locator('[data-role="export-dialog"]').getByRole('button', { name: '⬇ Esporta PDF' }).click();
    const { name, file } = await savedPdf(download);
    expect(name).toBe('cable-schedule.pdf');
    expect(pdfPages(file)).toHaveLength(4);
    expect(pdfText(file, { first: 1, last: 1 })).toContain('CABLE SCHEDULE');
    expect(pdfText(file, { first: 2, last: 2 })).toMatch(/Pag 3 .*\s+Pag 4 /);
    const first = pdfText(file, { first: 3, last: 3 });
    expect(first).toContain('49 cavi');
    expect(first).toContain('Foglio 3 di 4');
    expect(pdfText(file, { first: 4, last: 4 })).toContain('Foglio 4 di 4');
    await close();
  });

  it('fails a Cable Schedule PDF whose customer logo cannot be had, naming the customer logo', async () => {
    const { page, close } = await openProject('Logo', projectFile({ scheduleCables: 47, customerLogoFileId: 'file-that-is-gone' }), 'Cable Schedule');
    await page.locator('[data-role="cable-list"]').waitFor();
    await page.locator('[data-role="export-menu"]').click();
    await page.getByRole('menuitem', { name: 'Cable Schedule (cavi filtrati)…' }).click();
    await page.locator('[data-role="export-dialog"]').getByRole('button', { name: '⬇ Esporta PDF' }).click();
    await page.getByText("Impossibile caricare logo cliente necessari all'esportazione PDF").waitFor({ timeout: 30_000 });
    await close();
  });
});
