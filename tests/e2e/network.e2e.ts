import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import ExcelJS from 'exceljs';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';

// The Network / IP Plan as a new user reaches it in `./run web`: a project imported from the
// dashboard with one camera on a wrong address and one without interface, then the overview's
// network panel, the page, its sheets, switch ports, exports, undo, reload and the same profile on a phone.

const base = { x: 0, y: 0, zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null };

function projectFile(): string {
  const devices = [
    { ...base, id: 'dev-sw', typeId: 'switch-48p', label: 'Switch core', zone: 'Regia' },
    { ...base, id: 'dev-cam1', typeId: 'ptz-camera', label: 'Camera 1', zone: 'Sala' },
    { ...base, id: 'dev-cam2', typeId: 'ptz-camera', label: 'Camera 2', zone: 'Sala' },
  ];
  const cable = (id: string, code: string, from: string, to: string) => ({ id, code, type: 'lan', fromDeviceId: from, fromPortId: 'lan', toDeviceId: 'dev-sw', toPortId: to });
  const networkInterfaces = [
    {
      id: 'nif-cam1', deviceId: 'dev-cam1', portId: 'lan', name: 'LAN', role: 'av', mac: 'AA:BB:CC:00:00:01', hostname: 'cam-1', mode: 'static', ipv4: '10.0.0.9',
      subnetId: 'subnet-video', vlanId: null, gateway: '', dnsServers: [], observedIp: '', notes: '', updatedAt: null, updatedBy: null,
    },
  ];
  const subnets = [{ id: 'subnet-video', name: 'Video', cidr: '10.0.0.0/29', vlanId: null, gateway: '10.0.0.1', dnsServers: [], dhcpStart: '', dhcpEnd: '', purpose: 'av', notes: '' }];
  return JSON.stringify({
    devices,
    connections: [cable('c1', 'NET-01', 'dev-cam1', 'lan-1'), cable('c2', 'NET-02', 'dev-cam2', 'lan-2')],
    networkInterfaces,
    subnets,
    switchPorts: [],
    zones: [],
    floors: [],
    titleBlock: { projectName: 'Sala Regia 2', client: 'Comune' },
  });
}

describe.skipIf(inject('backendUrl') === null)('the Network / IP Plan in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const totals = (page: Page) => page.locator('[data-role="network-totals"]').textContent();
  const sheet = (page: Page) => page.locator('[data-role="bottom-sheet"]');
  const tab = (page: Page, name: string) => page.getByRole('tab', { name, exact: true });

  const row = (page: Page, key: string) => page.locator(`[data-role="ip-plan-row"][data-key="${key}"]`);
  const openNetwork = (page: Page) => page.locator('nav, aside').getByRole('button', { name: 'Network / IP Plan' }).click();

  async function download(page: Page, item: string): Promise<{ name: string; file: string }> {
    await page.locator('[data-role="export-menu"]').click();
    const waiting = page.waitForEvent('download', { timeout: 60_000 });
    await page.getByRole('menuitem', { name: item }).click();
    const done = await waiting;
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-network-e2e-')), done.suggestedFilename());
    await done.saveAs(file);
    return { name: done.suggestedFilename(), file };
  }

  it('is planned, checked, documented, exported, undone, reloaded and read on a phone', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 }, acceptDownloads: true });
    await signUp(page, uniqueEmail('network'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Sala.json', mimeType: 'application/json', buffer: Buffer.from(projectFile()) });

    // The overview names the network problem and leads to the page.
    const networkPanel = page.locator('[data-role="health-panel"][data-panel="network"]');
    await networkPanel.getByText('Rete: 1 errore · 0 avvisi').waitFor();
    expect(await networkPanel.textContent()).toContain('Camera 1 · LAN: 10.0.0.9 fuori dalla subnet “Video” (10.0.0.0/29)');
    expect(await page.locator('[data-role="network-info"]').allTextContents()).toEqual(['Rete: 2 porte switch collegate senza configurazione VLAN documentata']);

    await openNetwork(page);
    await page.locator('[data-role="network-page"]').waitFor();
    expect(await totals(page)).toBe('Interfacce: 1 · Subnet: 1 · VLAN: 1 · Errori: 1 · Avvisi: 0');
    expect(await row(page, 'nif-cam1').locator('[data-role="row-status"]').textContent()).toBe('10.0.0.9 fuori dalla subnet “Video” (10.0.0.0/29)');

    // A camera without interface gets one on its LAN port, then the next free address of the subnet.
    await row(page, 'dev:dev-cam2').getByRole('button', { name: '+ Aggiungi interfaccia' }).click();
    await sheet(page).getByRole('heading', { name: 'Camera 2 · LAN' }).waitFor();
    await sheet(page).getByRole('button', { name: 'Statico' }).click();
    await sheet(page).getByLabel('Subnet', { exact: true }).selectOption({ label: 'Video · 10.0.0.0/29' });
    await sheet(page).getByRole('button', { name: 'Assegna prossimo libero (10.0.0.2)' }).click();
    await expect.poll(() => sheet(page).getByLabel('IPv4').inputValue()).toBe('10.0.0.2');
    await sheet(page).getByRole('button', { name: 'Fatto' }).click();
    await expect.poll(() => totals(page)).toBe('Interfacce: 2 · Subnet: 1 · VLAN: 1 · Errori: 1 · Avvisi: 0');

    // The problem opens its interface, where the address is put right.
    await page.getByRole('tab', { name: /^Problemi\s*1$/ }).click();
    await page.locator('[data-role="network-problem"][data-code="ip-outside-subnet"]').click();
    await sheet(page).getByRole('heading', { name: 'Camera 1 · LAN' }).waitFor();
    await sheet(page).getByLabel('IPv4').fill('10.0.0.3');
    await sheet(page).getByRole('button', { name: 'Fatto' }).click();
    await expect.poll(() => totals(page)).toBe('Interfacce: 2 · Subnet: 1 · VLAN: 1 · Errori: 0 · Avvisi: 0');
    await page.locator('[data-role="network-problem"][data-code="switch-ports-undocumented"]').getByText('2 porte switch collegate senza configurazione VLAN documentata').waitFor();

    // Both cabled switch ports documented: the information line is gone.
    await tab(page, 'Switch').click();
    for (const port of ['lan-1', 'lan-2']) {
      await page.locator(`[data-role="switch-port"][data-port="${port}"]`).click();
      await sheet(page).getByRole('button', { name: 'Access (untagged)' }).click();
      await sheet(page).getByRole('button', { name: 'Fatto' }).click();
    }
    expect(await page.locator('[data-role="switch-port"][data-port="lan-1"]').textContent()).toContain('Access (untagged)');
    await tab(page, 'Problemi').click();
    expect(await page.locator('[data-role="network-problem"]').allTextContents()).toEqual(['1 interfaccia senza MAC registrato']);

    // Both exports, from the toolbar menu while the Network Schedule is open.
    await tab(page, 'Network Schedule').click();
    await page.locator('[data-role="schedule-group"][data-group="Video"]').waitFor();
    const csv = await download(page, '⬇ Esporta CSV Network Schedule');
    expect(csv.name).toBe('Sala-Regia-2_network-schedule.csv');
    const csvText = fs.readFileSync(csv.file, 'utf8');
    expect(csvText.startsWith('\uFEFFDispositivo;Codice;Zona;Interfaccia')).toBe(true);
    expect(csvText).toContain('— Video —\r\nCamera 2;');
    expect(csvText).toContain('10.0.0.3');
    const xlsx = await download(page, '⬇ Esporta Excel Network Schedule');
    expect(xlsx.name).toBe('Sala-Regia-2_network-schedule.xlsx');
    const workbook = new ExcelJS.Workbook();
    await workbook.xlsx.readFile(xlsx.file);
    const schedule = workbook.getWorksheet('Network Schedule')!;
    expect([schedule.getCell('A1').value, schedule.getCell('A4').value, schedule.getCell('A5').value, schedule.getCell('J5').value]).toEqual([
      'Network Schedule — Sala Regia 2',
      'Video',
      'Camera 2',
      '10.0.0.2',
    ]);

    // Ctrl+Z undoes an interface edit.
    await tab(page, 'IP Plan').click();
    await row(page, 'nif-cam1').click();
    await sheet(page).getByLabel('Hostname').fill('cam-uno');
    await sheet(page).getByRole('button', { name: 'Fatto' }).click();
    await expect.poll(() => row(page, 'nif-cam1').locator('td').nth(5).textContent()).toBe('cam-uno');
    await page.keyboard.press('Control+z');
    await expect.poll(() => row(page, 'nif-cam1').locator('td').nth(5).textContent()).toBe('cam-1');

    // A reload keeps the plan.
    await page.getByTitle('Progetti').click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.reload();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.locator('.project-row__name').first().click();
    await openNetwork(page);
    await expect.poll(() => totals(page)).toBe('Interfacce: 2 · Subnet: 1 · VLAN: 1 · Errori: 0 · Avvisi: 0');
    const camera2 = page.locator('[data-role="ip-plan-row"]', { hasText: 'Camera 2' });
    expect(await camera2.locator('td').nth(7).textContent()).toBe('10.0.0.2');

    // The same profile on a phone: the project opens on its field screens, and the IP plan,
    // reached by taps through "Altro", lists its rows as cards.
    const profile = await context.storageState({ indexedDB: true });
    await context.close();
    const phone = await freshPage(browser, { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, storageState: profile });
    await phone.page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await phone.page.locator('.project-row__name').first().tap();
    await phone.page.locator('nav.phone-bar').getByRole('button', { name: 'Campo' }).and(phone.page.locator('[aria-current="page"]')).waitFor();
    await phone.page.locator('nav.phone-bar').getByRole('button', { name: 'Altro' }).tap();
    await phone.page.getByRole('dialog', { name: 'Altre viste' }).getByRole('button', { name: 'Network / IP Plan' }).tap();
    const cards = phone.page.locator('[data-role="ip-plan-cards"] [data-role="field-row"]');
    await expect.poll(() => cards.count()).toBe(3);
    expect(await cards.first().textContent()).toContain('Camera 2 · LAN');
    await phone.context.close();
  });
});
