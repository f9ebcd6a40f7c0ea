import { jsPDF } from 'jspdf';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Locator, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';
import { framedPng } from './support/plans';

// Floor plans as a new user brings them into `./run web`: a new project, "Device Layout", then a
// PNG, a two-page PDF, an SVG and a DXF picked, a DXF dropped, a DWG placeholder, files of other
// kinds refused with their reason, a replace of another size, and a reload that keeps every plan.

const SVG = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100" width="400" height="200">
  <g id="Muri"><rect x="10" y="10" width="180" height="80" fill="none" stroke="black"/><path d="M10 50 L190 50"/></g>
  <g id="Arredi"><circle cx="50" cy="30" r="10"/></g>
  <text x="100" y="70" font-size="8">Sala</text>
</svg>`;

// A DXF as CAD programs write the essentials: a layer table, a block with a base point, entities.
const DXF = [
  '0', 'SECTION', '2', 'TABLES',
  '0', 'TABLE', '2', 'LAYER', '70', '2',
  '0', 'LAYER', '2', 'MURI', '70', '0', '62', '7', '6', 'CONTINUOUS',
  '0', 'LAYER', '2', 'PORTE', '70', '0', '62', '1', '6', 'CONTINUOUS',
  '0', 'ENDTAB', '0', 'ENDSEC',
  '0', 'SECTION', '2', 'BLOCKS',
  '0', 'BLOCK', '8', '0', '2', 'PORTA', '70', '0', '10', '5', '20', '5', '30', '0', '3', 'PORTA',
  '0', 'LINE', '8', '0', '10', '5', '20', '5', '30', '0', '11', '15', '21', '5', '31', '0',
  '0', 'ENDBLK', '8', '0',
  '0', 'ENDSEC',
  '0', 'SECTION', '2', 'ENTITIES',
  '0', 'LINE', '8', 'MURI', '10', '0', '20', '0', '30', '0', '11', '1000', '21', '0', '31', '0',
  '0', 'LINE', '8', 'MURI', '10', '1000', '20', '0', '30', '0', '11', '1000', '21', '600', '31', '0',
  '0', 'CIRCLE', '8', 'MURI', '10', '500', '20', '300', '30', '0', '40', '50',
  '0', 'ARC', '8', 'PORTE', '10', '200', '20', '0', '30', '0', '40', '80', '50', '0', '51', '90',
  '0', 'TEXT', '8', 'MURI', '10', '400', '20', '500', '30', '0', '40', '25', '1', 'Ufficio',
  '0', 'INSERT', '8', 'PORTE', '2', 'PORTA', '10', '100', '20', '100', '30', '0',
  '0', 'ENDSEC', '0', 'EOF',
].join('\n');

function twoPagePdf(): Buffer {
  const doc = new jsPDF({ orientation: 'landscape', unit: 'pt', format: [400, 300] });
  doc.text('Piano terra', 40, 60);
  doc.rect(30, 30, 340, 240);
  doc.addPage([400, 300], 'landscape');
  doc.text('Piano primo', 40, 60);
  return Buffer.from(doc.output('arraybuffer'));
}

describe.skipIf(inject('backendUrl') === null)('floor plans in the Device Layout, in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const rows = (page: Page) => page.locator('[data-role="drawing-row"]');
  const canvas = (page: Page) => page.locator('[data-role="drawing-canvas"]');
  const importError = (page: Page) => page.locator('[data-role="import-error"]');

  async function pick(page: Page, file: { name: string; mimeType: string; buffer: Buffer }) {
    const chooser = page.waitForEvent('filechooser');
    await page.locator('[data-role="import-drawing"]').click();
    await (await chooser).setFiles(file);
  }

  /** A drop as the browser delivers it: the drag's types say files, the drop carries them. */
  async function drop(page: Page, target: Locator, name: string, text: string) {
    const transfer = await page.evaluateHandle(
      ({ name: fileName, text: content }) => {
        const data = new DataTransfer();
        data.items.add(new File([content], fileName));
        return data;
      },
      { name, text },
    );
    await target.dispatchEvent('dragenter', { dataTransfer: transfer });
    await target.dispatchEvent('dragover', { dataTransfer: transfer });
    await page.locator('[data-role="drop-overlay"]').waitFor();
    await target.dispatchEvent('drop', { dataTransfer: transfer });
  }


  async function expectActive(page: Page, name: string, sourceType: string) {
    await page.locator('[data-role="drawing-row"].is-active', { hasText: name }).waitFor();
    expect(await page.locator('[data-role="drawing-row"].is-active').getAttribute('data-source-type')).toBe(sourceType);
    expect(await page.locator('[data-role="drawing-section"] .device-layout__name').textContent()).toBe(name);
  }

  it('imports every kind of plan, picked or dropped, refuses what it cannot read, replaces, and keeps all across a reload', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 } });
    const pageErrors: string[] = [];
    page.on('pageerror', (error) => pageErrors.push(error.message));
    await signUp(page, uniqueEmail('drawings'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: '+ Nuovo progetto' }).click();
    await page.getByPlaceholder('Nome progetto...').fill('Uffici');
    await page.getByRole('button', { name: 'Crea', exact: true }).click();
    await page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();
    await page.getByText('Nessun disegno importato ancora.').waitFor();
    await page.getByText('Seleziona o importa un disegno dalla colonna a sinistra.').waitFor();

    // A PNG keeps its size and shows as the background.
    await pick(page, { name: 'pianta.png', mimeType: 'image/png', buffer: await framedPng(page, 640, 320) });
    await expectActive(page, 'pianta.png', 'image');
    expect(await page.locator('[data-role="drawing-size"]').textContent()).toBe('640 × 320 px');
    await page.locator('[data-role="drawing-raster"]').waitFor();

    // A two-page PDF: each chosen page becomes its own drawing, named after the page.
    await pick(page, { name: 'piani.pdf', mimeType: 'application/pdf', buffer: twoPagePdf() });
    const dialog = page.locator('[data-role="pdf-page-dialog"]');
    await dialog.getByText('Pagine (2) — ogni pagina selezionata diventa un disegno separato').waitFor();
    expect(await dialog.locator('[data-role="pdf-page"] input:checked').count()).toBe(2);
    await dialog.getByRole('button', { name: 'Importa 2 pagine' }).click();
    await dialog.waitFor({ state: 'detached' });
    await expectActive(page, 'piani.pdf — pagina 2', 'pdf');
    // The page is rendered so that its longer side is the raster limit.
    expect(await page.locator('[data-role="drawing-size"]').textContent()).toBe('6000 × 4500 px');

    // An SVG: shapes become entities drawn into the bitmap, its groups layers.
    await pick(page, { name: 'sala.svg', mimeType: 'image/svg+xml', buffer: Buffer.from(SVG) });
    await expectActive(page, 'sala.svg', 'svg');
    await expect.poll(() => canvas(page).getAttribute('data-entity-count')).toBe('4');
    await page.locator('[data-role="drawing-bitmap"]').waitFor();

    // A DXF picked, parsed in its worker: 5 entities and the block's line.
    await pick(page, { name: 'uffici.dxf', mimeType: '', buffer: Buffer.from(DXF) });
    await expectActive(page, 'uffici.dxf', 'dxf');
    await expect.poll(() => canvas(page).getAttribute('data-entity-count')).toBe('6');
    await page.locator('.drawing-canvas__texts text', { hasText: 'Ufficio' }).waitFor();

    // The same DXF dropped on the page.
    await drop(page, page.locator('[data-role="device-layout"]'), 'copia.dxf', DXF);
    await expectActive(page, 'copia.dxf', 'dxf');
    expect(await rows(page).count()).toBe(6);

    // Files of other kinds say why and add nothing, picked or dropped.
    await drop(page, page.locator('[data-role="device-layout"]'), 'note.txt', 'ciao');
    expect(await importError(page).textContent()).toBe('Formato non supportato (note.txt) — importabili: PNG, JPG, PDF, SVG, DXF, DWG.');
    await pick(page, { name: 'rotto.svg', mimeType: 'image/svg+xml', buffer: Buffer.from('<svg><g></svg>') });
    await expect.poll(() => importError(page).textContent()).toBe('SVG non valido: "rotto.svg" non è un XML ben formato.');
    expect(await rows(page).count()).toBe(6);

    // A DWG in a project without cloud becomes a placeholder that leads to the cloud.
    await pick(page, { name: 'pianta.DWG', mimeType: '', buffer: Buffer.from('AC1032 not really') });
    await expectActive(page, 'pianta.DWG', 'dwg');
    await page.locator('[data-role="dwg-status"]').getByText('Per convertire un file DWG, salva prima il progetto nel cloud.').waitFor();
    expect(await page.locator('[data-role="drawing-size"]').textContent()).toBe('100 × 100 px');

    // Replacing the PNG with one of another size keeps the drawing and says what was rescaled.
    await rows(page).filter({ hasText: 'pianta.png' }).locator('.device-layout__drawing-name').click();
    const chooser = page.waitForEvent('filechooser');
    await page.locator('[data-role="replace-drawing"]').click();
    await (await chooser).setFiles({ name: 'pianta-rev2.png', mimeType: 'image/png', buffer: await framedPng(page, 1280, 640) });
    await page.getByRole('button', { name: 'Conferma', exact: true }).click();
    await page.locator('[data-role="replace-message"]').getByText('Disegno sostituito — dimensioni cambiate (640×320 → 1280×640 px)', { exact: false }).waitFor();
    await expectActive(page, 'pianta.png', 'image');
    expect(await page.locator('[data-role="drawing-size"]').textContent()).toBe('1280 × 640 px');

    // A reload keeps every plan, and the DXF still draws.
    await page.getByTitle('Progetti').click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.reload();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: 'Uffici', exact: true }).click();
    await page.locator('nav, aside').getByRole('button', { name: 'Device Layout' }).click();
    await expect.poll(() => rows(page).count()).toBe(7);
    await rows(page).filter({ hasText: 'uffici.dxf' }).locator('.device-layout__drawing-name').click();
    await expect.poll(() => canvas(page).getAttribute('data-entity-count')).toBe('6');
    expect(pageErrors).toEqual([]);
    await context.close();
  });
});
