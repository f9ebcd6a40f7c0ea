import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';
import { readDxfFiles } from '../support/dxfReadBack';
import { pdfPages, pdfText } from '../support/pdfReadBack';

// The I/O Mapping view as a new user reaches it in `./run web`: a project imported from the
// dashboard with a racked switch and two cabled cameras, then the view from the sidebar, a cable
// end moved by dragging, a camera disconnected and dragged back under its old code, a VLAN made
// and set on two ports at once, and the switch, project and rack files from the toolbar menu.

const base = { x: 0, y: 0, zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null, rackColumn: 'full', containerId: null };

function projectFile(extra: ReadonlyArray<object> = []): string {
  const devices = [
    { ...base, id: 'dev-sw', typeId: 'switch-24p', label: 'Switch core', zone: 'Regia', rackId: 'rack-a', rackPosition: 1 },
    { ...base, id: 'dev-cam1', typeId: 'ptz-camera', label: 'Camera 1', zone: 'Sala' },
    { ...base, id: 'dev-cam2', typeId: 'ptz-camera', label: 'Camera 2', zone: 'Sala' },
    ...extra,
  ];
  const cable = (id: string, code: string, from: string, to: string) => ({ id, code, type: 'lan', fromDeviceId: from, fromPortId: 'lan', toDeviceId: 'dev-sw', toPortId: to });
  return JSON.stringify({
    devices,
    connections: [cable('c1', 'NET-01', 'dev-cam1', 'lan-1'), cable('c2', 'NET-02', 'dev-cam2', 'lan-2')],
    racks: [{ id: 'rack-a', name: 'Rack A', totalU: 12, zone: '' }],
    switchPorts: [],
    zones: [],
    floors: [],
    titleBlock: { projectName: 'Sala IO', client: 'Comune' },
  });
}

describe.skipIf(inject('backendUrl') === null)('the I/O Mapping view in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const openView = (page: Page, name: string) => page.locator('nav, aside').getByRole('button', { name }).click();
  const port = (page: Page, portId: string) => page.locator(`[data-role="port-panel"] [data-role="port"][data-device-id="dev-sw"][data-port-id="${portId}"]`);
  const attr = (page: Page, portId: string, name: string) => port(page, portId).getAttribute(name);

  async function drag(page: Page, from: ReturnType<Page['locator']>, to: ReturnType<Page['locator']>) {
    const a = (await from.boundingBox())!;
    const b = (await to.boundingBox())!;
    await page.mouse.move(a.x + a.width / 2, a.y + a.height - 12);
    await page.mouse.down();
    await page.mouse.move(b.x + b.width / 2, b.y + b.height - 12, { steps: 8 });
    await page.mouse.up();
  }

  async function download(page: Page, item: string): Promise<{ name: string; file: string }> {
    await page.locator('[data-role="export-menu"]').click();
    const waiting = page.waitForEvent('download', { timeout: 60_000 });
    await page.getByRole('menuitem', { name: item, exact: true }).click();
    const done = await waiting;
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-io-e2e-')), done.suggestedFilename());
    await done.saveAs(file);
    return { name: done.suggestedFilename(), file };
  }

  async function importProject(page: Page, file: string) {
    await signUp(page, uniqueEmail('io-mapping'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Sala.json', mimeType: 'application/json', buffer: Buffer.from(file) });
  }

  it('maps, moves, disconnects and restores cables, sets VLANs and exports the panels', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1600, height: 1000 }, acceptDownloads: true });
    await importProject(page, projectFile());

    await openView(page, 'I/O Mapping');
    await page.locator('[data-role="port-panel"][data-device-id="dev-sw"]').waitFor();
    expect([await attr(page, 'lan-1', 'data-status'), await attr(page, 'lan-1', 'data-occupied'), await attr(page, 'lan-5', 'data-status')]).toEqual(['poe', 'true', 'free']);

    // The switch end of Camera 1's cable moves from port 1 to port 5; the cable keeps its code.
    await page.getByRole('button', { name: 'Cavo', exact: true }).click();
    await drag(page, port(page, 'lan-1'), port(page, 'lan-5'));
    await expect.poll(() => attr(page, 'lan-5', 'data-occupied')).toBe('true');
    expect(await attr(page, 'lan-1', 'data-occupied')).toBe('false');
    expect(await port(page, 'lan-5').textContent()).toContain('NET-01');

    // Dropping on a cabled port changes nothing.
    await drag(page, port(page, 'lan-5'), port(page, 'lan-2'));
    expect([await attr(page, 'lan-5', 'data-occupied'), await attr(page, 'lan-2', 'data-occupied')]).toEqual(['true', 'true']);

    // "Scollega" keeps the cable for the camera; dragging the camera's port back restores it.
    await port(page, 'lan-5').click();
    const details = page.locator('[data-role="port-details"]');
    await details.getByText('Camera 1').waitFor();
    await details.getByRole('button', { name: 'Scollega' }).click();
    await expect.poll(() => attr(page, 'lan-5', 'data-occupied')).toBe('false');
    await page.getByRole('tab', { name: 'Rimossi (1)' }).click();
    const cameraPort = page.locator('[data-role="removed-list"] [data-role="port"][data-device-id="dev-cam1"][data-port-id="lan"]');
    await drag(page, cameraPort, port(page, 'lan-7'));
    await expect.poll(() => attr(page, 'lan-7', 'data-occupied')).toBe('true');
    expect(await port(page, 'lan-7').textContent()).toContain('NET-01');

    // A VLAN made in the catalogue and set on two ports at once.
    await page.getByRole('tab', { name: 'VLAN', exact: true }).click();
    await page.getByLabel('Nome nuova VLAN (es. Voce, Ospiti...)').fill('Video');
    await page.getByRole('button', { name: '+ Aggiungi' }).click();
    // The project's default VLAN comes first; the new one takes the next number.
    const made = page.locator('[data-role="vlan-row"]').last();
    await expect.poll(() => made.getByLabel('Nome VLAN').inputValue()).toBe('Video');
    const vlanId = await made.getAttribute('data-vlan-id');
    const vlanNumber = await made.getByLabel('Numero VLAN').inputValue();
    expect(vlanId).toMatch(/^vlan-custom-/);
    await page.getByLabel('☑ Selezione multipla').check();
    await port(page, 'lan-3').click();
    await port(page, 'lan-4').click();
    const multi = page.locator('[data-role="multi-selection"]');
    await multi.getByText('2 porte selezionate').waitFor();
    await multi.getByRole('combobox').selectOption({ label: `${vlanNumber} · Video` });
    await expect.poll(async () => [await attr(page, 'lan-3', 'data-vlan'), await attr(page, 'lan-4', 'data-vlan'), await attr(page, 'lan-6', 'data-vlan')]).toEqual([vlanId, vlanId, '']);

    // The switch panels and the whole project as DXF, read back as a CAD program would.
    const panels = await download(page, '⬇ Esporta DXF');
    expect(panels.name).toBe('Sala IO.dxf');
    const whole = await download(page, '⬇ Esporta DXF tutto il progetto');
    expect(whole.name).toBe('Sala IO_completo.dxf');

    // The switch as a PDF sheet, in the VLAN colours and cable codes on screen.
    await page.locator('[data-role="export-menu"]').click();
    const waitingPdf = page.waitForEvent('download', { timeout: 120_000 });
    await page.locator('[data-role="switch-all"]').getByRole('menuitem', { name: 'Esporta PDF: tutti gli switch' }).click();
    const pdfDone = await waitingPdf;
    expect(pdfDone.suggestedFilename()).toBe('Sala IO_tutti-gli-switch.pdf');
    const pdfFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-io-e2e-')), pdfDone.suggestedFilename());
    await pdfDone.saveAs(pdfFile);
    expect(pdfPages(pdfFile)).toHaveLength(1);
    for (const expected of ['Switch core', 'NET-01', 'NET-02', `${vlanNumber} · Video`, 'Nessuna VLAN']) expect(pdfText(pdfFile)).toContain(expected);

    // The rack's bill of materials and elevations from the Rack Layout's menu.
    await openView(page, 'Rack Layout');
    await page.locator('[data-role="rack-page"]').waitFor();
    const bom = await download(page, '⬇ Esporta CSV distinta rack');
    expect(bom.name).toBe('Sala IO_distinta-materiali.csv');
    const csv = fs.readFileSync(bom.file, 'utf8');
    expect(csv.startsWith('\uFEFFRack;U;Altezza (U);Tipo;Nome;Marca;Modello;Codice prodotto;Codice univoco;Watt\r\n')).toBe(true);
    expect(csv).toContain('Rack A;1;1;Dispositivo;Switch core;Generic;;QRL-NET-0176;;370\r\n');
    const racks = await download(page, '⬇ Esporta DXF');
    expect(racks.name).toBe('Sala IO.dxf');

    const [panelsRead, wholeRead, racksRead] = readDxfFiles([panels.file, whole.file, racks.file]);
    for (const read of [panelsRead, wholeRead, racksRead]) expect(read.errors + read.fixes, read.messages.join('; ')).toBe(0);
    expect(panelsRead.byLayer['POLYLINE@PANEL-PORT-POE']).toBe(2);
    expect(panelsRead.texts.map((t) => t.text)).toEqual(expect.arrayContaining(['Switch core — QRL-NET-0176', 'Camera 1', 'Camera 2']));
    expect(Object.keys(wholeRead.layers)).toEqual(expect.arrayContaining(['DEVICES', 'RACK-SCHEMA-FRAME', 'PANEL-PORT-FREE']));
    expect(racksRead.texts.map((t) => t.text)).toEqual(expect.arrayContaining(['Rack A — 12U', 'U1 Switch core']));
    await context.close();
  });
  it('completes a drop outside through the picker, refuses a code taken meanwhile, deletes a VLAN in use and prints the switch', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1600, height: 1000 } });
    const newcomer = (id: string, label: string) => ({ ...base, id, typeId: 'ptz-camera', label, zone: 'Regia' });
    await importProject(page, projectFile([newcomer('dev-cam3', 'Camera 3'), newcomer('dev-cam4', 'Camera 4')]));
    await openView(page, 'I/O Mapping');
    await page.locator('[data-role="port-panel"][data-device-id="dev-sw"]').waitFor();
    await page.getByRole('button', { name: 'Cavo', exact: true }).click();
    const cableCode = (portId: string) => port(page, portId).locator('.panel-port__label').textContent();

    // Released away from every port, the drag asks for the other end; Camera 3 is picked from the search.
    await drag(page, port(page, 'lan-10'), page.locator('[data-role="front-panel-legend"]'));
    const picker = page.locator('[data-role="connection-picker"]');
    await picker.getByText('Completa collegamento').waitFor();
    await picker.getByPlaceholder('Cerca dispositivo o porta...').fill('Camera 3');
    await picker.getByRole('button', { name: /Camera 3/ }).click();
    await expect.poll(() => attr(page, 'lan-10', 'data-occupied')).toBe('true');
    const kept = (await cableCode('lan-10'))!;
    expect(kept).not.toBe('');

    // Camera 3 is disconnected; Camera 4 is cabled meanwhile and gets the code that fell free.
    await port(page, 'lan-10').click();
    await page.locator('[data-role="port-details"]').getByRole('button', { name: 'Scollega' }).click();
    await expect.poll(() => attr(page, 'lan-10', 'data-occupied')).toBe('false');
    await page.getByRole('tab', { name: 'Da assegnare' }).click();
    await drag(page, page.locator('[data-role="to-assign"] [data-role="port"][data-device-id="dev-cam4"]'), port(page, 'lan-11'));
    await expect.poll(() => cableCode('lan-11')).toBe(kept);

    // Camera 3's old cable cannot come back under a code another cable now has.
    await page.getByRole('tab', { name: 'Rimossi (1)' }).click();
    await drag(page, page.locator('[data-role="removed-list"] [data-role="port"][data-device-id="dev-cam3"]'), port(page, 'lan-12'));
    await page.locator('[data-role="transient-notice"]').getByText(`Impossibile creare il cavo: la sigla "${kept}" è già utilizzata.`).waitFor();
    expect(await attr(page, 'lan-12', 'data-occupied')).toBe('false');

    // A VLAN set on a port is deleted after the question that counts what uses it; the port keeps no VLAN.
    await page.getByRole('tab', { name: 'VLAN', exact: true }).click();
    await page.getByLabel('Nome nuova VLAN (es. Voce, Ospiti...)').fill('Ospiti');
    await page.getByRole('button', { name: '+ Aggiungi' }).click();
    const row = page.locator('[data-role="vlan-row"]').last();
    await expect.poll(() => row.getByLabel('Nome VLAN').inputValue()).toBe('Ospiti');
    const vlanId = await row.getAttribute('data-vlan-id');
    await port(page, 'lan-11').click();
    const vlanSelect = page.locator('[data-role="port-details"]').getByRole('combobox').last();
    await vlanSelect.selectOption(vlanId!);
    await expect.poll(() => attr(page, 'lan-11', 'data-vlan')).toBe(vlanId);
    await row.getByRole('button', { name: 'Elimina VLAN' }).click();
    const question = page.getByRole('alertdialog');
    await question.getByText('VLAN Ospiti è usata da 0 subnet, 0 interfacce e 1 porta switch. Eliminarla le scollega tutte.').waitFor();
    await question.getByRole('button', { name: 'Elimina' }).click();
    await expect.poll(() => attr(page, 'lan-11', 'data-vlan')).toBe('');
    await expect.poll(() => page.locator(`[data-role="vlan-row"][data-vlan-id="${vlanId}"]`).count()).toBe(0);

    // The menu's browser print of the switch on screen shows its sheet, at the common scale, in the cable codes.
    await page.evaluate(() => {
      const w = window as unknown as { __printed: Array<{ id: string | null; outlier: string | null; scale: string | null; text: string }> };
      w.__printed = [];
      window.print = () => {
        for (const sheet of document.querySelectorAll('[data-role="print-sheets"] [data-role="front-panel-sheet"]')) {
          w.__printed.push({ id: sheet.getAttribute('data-device-id'), outlier: sheet.getAttribute('data-outlier'), scale: sheet.getAttribute('data-scale'), text: sheet.closest('.print-a3-sheet')?.textContent ?? '' });
        }
        window.dispatchEvent(new Event('afterprint'));
      };
    });
    await page.locator('[data-role="export-menu"]').click();
    await page.locator('[data-role="switch-current"]').getByRole('menuitem', { name: 'Stampa: switch corrente' }).click();
    const printed = () => page.evaluate(() => (window as unknown as { __printed: Array<{ id: string; outlier: string; scale: string; text: string }> }).__printed);
    await expect.poll(async () => (await printed()).length).toBe(1);
    const [sheet] = await printed();
    expect([sheet.id, sheet.outlier]).toEqual(['dev-sw', 'false']);
    expect(Number(sheet.scale)).toBeGreaterThan(0);
    for (const expected of ['Switch core', kept, 'NET-01', 'Nessuna VLAN']) expect(sheet.text).toContain(expected);
    await context.close();
  });

  it('prints and exports one of two same-named zones on different floors with exactly its own switch, and nothing of the screen', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1600, height: 1000 } });
    const switchIn = (id: string, label: string, zoneId: string) => ({ ...base, id, typeId: 'switch-24p', label, zone: 'Regia', zoneId });
    const file = JSON.parse(projectFile()) as Record<string, unknown>;
    file.devices = [switchIn('sw-p1', 'Switch primo piano', 'zone-p1'), switchIn('sw-p2', 'Switch secondo piano', 'zone-p2')];
    file.connections = [];
    file.floors = [{ id: 'floor-1', name: 'Piano 1', code: 'P1' }, { id: 'floor-2', name: 'Piano 2', code: 'P2' }];
    file.zones = [{ id: 'zone-p1', name: 'Regia', floor: 'Piano 1', code: 'R1' }, { id: 'zone-p2', name: 'Regia', floor: 'Piano 2', code: 'R2' }];
    await importProject(page, JSON.stringify(file));
    await openView(page, 'I/O Mapping');
    await page.locator('[data-role="port-panel"]').first().waitFor();

    // The browser print runs under the print media: what it would put on paper is the text still shown.
    await page.emulateMedia({ media: 'print' });
    await page.evaluate(() => {
      const w = window as unknown as { __printed: Array<{ ids: string[]; paper: string }> };
      w.__printed = [];
      window.print = () => {
        const ids = [...document.querySelectorAll('[data-role="print-sheets"] [data-role="front-panel-sheet"]')].map((s) => s.getAttribute('data-device-id') ?? '');
        w.__printed.push({ ids, paper: document.body.innerText });
        window.dispatchEvent(new Event('afterprint'));
      };
    });
    await page.locator('[data-role="export-menu"]').click();
    await page.getByRole('menuitem', { name: 'Stampa: zona Piano 2 — Regia' }).click();
    const printed = () => page.evaluate(() => (window as unknown as { __printed: Array<{ ids: string[]; paper: string }> }).__printed);
    await expect.poll(async () => (await printed()).length).toBe(1);
    const [{ ids, paper }] = await printed();
    expect(ids).toEqual(['sw-p2']);
    expect(paper).toContain('Switch secondo piano');
    for (const screenOnly of ['Switch primo piano', 'Stato porte', 'Esporta / Stampa']) expect(paper).not.toContain(screenOnly);
    await page.emulateMedia({ media: 'screen' });

    const written = page.waitForEvent('download', { timeout: 120_000 });
    await page.locator('[data-role="export-menu"]').click();
    await page.getByRole('menuitem', { name: 'Esporta PDF: zona Piano 1 — Regia' }).click();
    const pdf = await written;
    const saved = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-io-zone-')), pdf.suggestedFilename());
    await pdf.saveAs(saved);
    expect(pdfPages(saved)).toHaveLength(1);
    const text = pdfText(saved);
    expect(text).toContain('Switch primo piano');
    expect(text).not.toContain('Switch secondo piano');
    await context.close();
  }, 180_000);
});
