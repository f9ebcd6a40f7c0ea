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

function projectFile(): string {
  const devices = [
    { ...base, id: 'dev-sw', typeId: 'switch-24p', label: 'Switch core', zone: 'Regia', rackId: 'rack-a', rackPosition: 1 },
    { ...base, id: 'dev-cam1', typeId: 'ptz-camera', label: 'Camera 1', zone: 'Sala' },
    { ...base, id: 'dev-cam2', typeId: 'ptz-camera', label: 'Camera 2', zone: 'Sala' },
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

  it('maps, moves, disconnects and restores cables, sets VLANs and exports the panels', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1600, height: 1000 }, acceptDownloads: true });
    await signUp(page, uniqueEmail('io-mapping'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Sala.json', mimeType: 'application/json', buffer: Buffer.from(projectFile()) });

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
});
