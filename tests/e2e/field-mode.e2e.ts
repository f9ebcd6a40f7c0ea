import fs from 'node:fs';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';

// The field view as a technician meets it in `./run web` on a phone: a site project imported from
// the dashboard opens on "Campo", and a device, its cable, a rack and an issue are reached and
// worked on with taps.
const base = { extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null, containerId: null };
const TINY_PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==', 'base64');
const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };

function siteFile(): string {
  return JSON.stringify({
    devices: [
      { ...base, x: 400, y: 100, id: 'dev-sw', typeId: 'switch-48p', label: 'Switch regia', uniqueCode: 'SW-01', zone: 'Regia', zoneId: 'z-regia', rackId: 'r1', rackPosition: 10 },
      { ...base, x: 400, y: 300, id: 'dev-rx', typeId: 'fiber-rx', label: 'Ricevitore fibra', zone: 'Regia', zoneId: 'z-regia', rackId: 'r1', containerId: 'acc-drawer' },
      { ...base, x: 100, y: 300, id: 'dev-amp', typeId: 'power-amp-2ch', label: 'Amplificatore', zone: 'Regia', zoneId: 'z-regia' },
      { ...base, x: 100, y: 100, id: 'dev-cam', typeId: 'ptz-camera', label: 'Camera sala', zone: 'Sala', zoneId: 'z-sala' },
      { ...base, x: 700, y: 100, id: 'dev-spk1', typeId: 'speaker-mono', label: 'Cassa 1', zone: 'Sala', zoneId: 'z-sala' },
      { ...base, x: 700, y: 300, id: 'dev-spk2', typeId: 'speaker-mono', label: 'Cassa 2', zone: 'Sala', zoneId: 'z-sala' },
    ],
    connections: [
      { id: 'c-lan1', code: 'LAN-001', type: 'lan', fromDeviceId: 'dev-cam', fromPortId: 'lan', toDeviceId: 'dev-sw', toPortId: 'lan-1' },
      { id: 'c-lan2', code: 'LAN-002', type: 'lan', fromDeviceId: 'dev-sw', fromPortId: 'lan-2', toDeviceId: 'dev-gone', toPortId: 'lan' },
      {
        id: 'c-spk', code: 'SPK-001', type: 'speaker', fromDeviceId: 'dev-amp', fromPortId: 'spk-l', toDeviceId: 'dev-spk1', toPortId: 'spk',
        toEndpoints: [{ id: 'b1', deviceId: 'dev-spk2', portId: 'spk' }],
      },
    ],
    issues: [{ id: 'issue-1', number: 1, title: 'Staffa piegata', status: 'open', priority: 'normal', links: [{ type: 'device', id: 'dev-cam' }], comments: [], history: [] }],
    attachments: [],
    racks: [{ id: 'r1', name: 'Rack A', totalU: 12, zone: 'z-regia' }],
    rackAccessories: [{ id: 'acc-drawer', typeId: 'drawer', rackId: 'r1', rackPosition: 3, rackColumn: 'full', ru: 1, label: 'Cassetto A', customText: '', logoDataUrl: null, logoFileId: null }],
    zones: [
      { id: 'z-regia', name: 'Regia' },
      { id: 'z-sala', name: 'Sala' },
    ],
    floors: [],
    titleBlock: { projectName: 'Auditorium', client: 'Comune' },
  });
}

const field = (page: Page) => page.locator('[data-role="field-page"]');
const screenOf = (page: Page) => field(page).getAttribute('data-screen');
const sheet = (page: Page) => page.locator('[data-role="bottom-sheet"]');

async function importSite(page: Page, email: string, touch = true) {
  await signUp(page, email);
  await page.getByRole('heading', { name: 'Progetti' }).waitFor();
  const chooser = page.waitForEvent('filechooser');
  const button = page.getByRole('button', { name: 'Importa progetto' });
  await (touch ? button.tap() : button.click());
  await (await chooser).setFiles({ name: 'Auditorium.json', mimeType: 'application/json', buffer: Buffer.from(siteFile()) });
}

/** Visible controls of the field page lower than a thumb can hit: [text, height]. */
function smallControls(page: Page): Promise<Array<[string, number]>> {
  return field(page).evaluate((root) => {
    const out: Array<[string, number]> = [];
    for (const el of root.querySelectorAll<HTMLElement>('button, select, input:not([type="file"]), textarea, a[href]')) {
      const box = el.getBoundingClientRect();
      if (box.width === 0 || box.height === 0 || el.closest('[hidden]')) continue;
      const least = el.classList.contains('field-row') ? 56 : 44;
      if (box.height < least - 0.5) out.push([(el.getAttribute('aria-label') ?? el.textContent ?? '').trim().slice(0, 40), Math.round(box.height)]);
    }
    return out;
  });
}

describe.skipIf(inject('backendUrl') === null)('the field view on a phone', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it('opens on Campo and reaches a device, its cable, a rack and an issue by taps', async () => {
    const email = uniqueEmail('field');
    const { context, page } = await freshPage(browser, { ...PHONE, acceptDownloads: true });
    await importSite(page, email);
    await field(page).waitFor();
    expect(await screenOf(page)).toBe('home');
    expect(await page.locator('[data-role="field-project-name"]').innerText()).toBe('Auditorium');
    expect(await smallControls(page)).toEqual([]);

    // Search → device → its cable → back → home.
    await page.locator('[data-role="field-open-search"]').tap();
    await page.getByRole('searchbox', { name: 'Cerca nel progetto' }).fill('switch');
    await page.locator('[data-role="field-search-device"]').getByRole('button', { name: /Switch regia/ }).tap();
    expect(await screenOf(page)).toBe('device');
    const port = page.locator('[data-role="device-port"][data-port="lan-1"]');
    expect((await port.innerText()).replace(/\s+/g, ' ')).toContain('LAN-001 ← Camera sala · LAN');
    expect(await page.locator('[data-role="device-port"][data-port="lan-2"]').innerText()).toContain('(dispositivo eliminato)');
    expect(await smallControls(page)).toEqual([]);
    await port.getByRole('button', { name: 'Apri cavo LAN-001' }).tap();
    expect(await screenOf(page)).toBe('connection');
    await page.getByRole('button', { name: 'Indietro a Switch regia' }).tap();
    expect(await screenOf(page)).toBe('device');
    await page.getByRole('button', { name: 'Torna a Campo' }).tap();
    expect(await screenOf(page)).toBe('home');

    // The cable: laid, then a test recorded.
    await page.locator('[data-role="field-open-search"]').tap();
    await page.getByRole('searchbox', { name: 'Cerca nel progetto' }).fill('LAN-001');
    await page.locator('[data-role="field-search-connection"]').getByRole('button', { name: /LAN-001/ }).tap();
    await page.getByRole('button', { name: 'Segna posato' }).tap();
    await page.getByRole('button', { name: 'Segna terminato' }).waitFor();
    await page.getByRole('button', { name: '+ Registra test' }).tap();
    await sheet(page).getByRole('button', { name: 'Salva test' }).tap();
    await sheet(page).waitFor({ state: 'detached' });
    expect(await page.locator('[data-role="cable-test-current"]').innerText()).toContain('PASS');
    expect(await smallControls(page)).toEqual([]);

    // The camera at the cable's other end: commissioned, stamped with the user.
    await page.locator('[data-role="field-connection"]').getByRole('button', { name: 'Apri dispositivo Camera sala' }).tap();
    expect(await screenOf(page)).toBe('device');
    await page.getByRole('button', { name: '✓ Segna commissionato' }).tap();
    await expect.poll(() => page.locator('[data-role="device-commissioning"]').innerText()).toContain(email);

    // Its issue: a note, a status and a photo whose thumbnail opens and downloads the same bytes.
    await page.locator('[data-role="object-issues"]').getByRole('button', { name: /Staffa piegata/ }).tap();
    expect(await screenOf(page)).toBe('issue');
    await page.getByRole('textbox', { name: 'Aggiungi una nota…' }).fill('Staffa sostituita');
    await page.getByRole('button', { name: 'Aggiungi', exact: true }).tap();
    await page.locator('.issue-detail__note-text', { hasText: 'Staffa sostituita' }).waitFor();
    expect(await smallControls(page)).toEqual([]);
    await page.getByRole('button', { name: 'Risolta', exact: true }).tap();
    await expect.poll(() => page.getByRole('button', { name: 'Risolta', exact: true }).getAttribute('aria-pressed')).toBe('true');
    const photo = page.waitForEvent('filechooser');
    await page.locator('[data-role="attachments"]').getByRole('button', { name: 'Scegli file' }).tap();
    await (await photo).setFiles({ name: 'staffa.png', mimeType: 'image/png', buffer: TINY_PNG });
    await page.getByRole('button', { name: 'Apri allegato staffa.png' }).tap();
    await sheet(page).locator('img').waitFor();
    const downloading = page.waitForEvent('download');
    await sheet(page).locator('[data-role="attachment-download"]').tap();
    const saved = await (await downloading).path();
    expect(fs.readFileSync(saved!).equals(TINY_PNG)).toBe(true);
    await sheet(page).getByRole('button', { name: 'Chiudi', exact: true }).last().tap();

    // A rack through the racks tile: its drawer holds the receiver.
    await page.getByRole('button', { name: 'Torna a Campo' }).tap();
    await page.locator('[data-role="tile-racks"]').tap();
    await page.getByRole('button', { name: /Rack A/ }).tap();
    expect(await screenOf(page)).toBe('rack');
    expect(await page.locator('[data-role="field-rack-occupants"]').innerText()).toContain('U3 · Cassetto A');
    expect(await smallControls(page)).toEqual([]);
    await page.locator('[data-role="field-rack-occupants"]').getByRole('button', { name: /Cassetto A/ }).tap();
    await page.getByRole('button', { name: /Ricevitore fibra/ }).first().tap();
    expect(await screenOf(page)).toBe('device');
    expect(await page.getByText('Rack A · U3 · in Cassetto A').count()).toBe(1);

    // A working zone narrows the tiles.
    await page.getByRole('button', { name: 'Torna a Campo' }).tap();
    expect(await page.locator('[data-role="tile-devices"]').innerText()).toContain('6');
    await page.locator('[data-role="field-working-zone"]').selectOption('z-sala');
    await expect.poll(() => page.locator('[data-role="tile-devices"] .field-tile__value').innerText()).toBe('3');
    expect(await page.locator('[data-role="tile-cables"] .field-tile__value').innerText()).toBe('2');
    await context.close();
  });

  it('reaches a device sheet from the phone schematic, and opens on Campo only where the layout is a phone', async () => {
    const phone = await freshPage(browser, PHONE);
    await importSite(phone.page, uniqueEmail('field-schematic'));
    await field(phone.page).waitFor();
    await phone.page.getByRole('button', { name: 'Altro' }).tap();
    await phone.page.getByRole('dialog', { name: 'Altre viste' }).getByRole('button', { name: 'System Schematic' }).tap();
    const library = phone.page.getByRole('button', { name: 'Apri Libreria e zone' });
    await library.tap();
    await phone.page.getByRole('dialog', { name: 'Libreria e zone' }).locator('[data-role="schematic-sidebar"]').waitFor();
    await phone.page.getByRole('button', { name: 'Chiudi Libreria e zone ×' }).tap();
    await phone.page.getByRole('button', { name: 'Seleziona tutte le zone' }).tap();
    await phone.page.locator('.schematic-device[data-device-id="dev-cam"] [data-role="device-body"]').tap();
    // A new selection opens the properties; the sheet's button leads to the device's field screen.
    await phone.page.getByRole('dialog', { name: 'Proprietà' }).locator('[data-role="properties-panel"]').waitFor();
    await phone.page.getByRole('button', { name: 'Chiudi Proprietà ×' }).tap();
    await phone.page.getByRole('button', { name: 'Scheda ›' }).tap();
    await field(phone.page).waitFor();
    expect(await screenOf(phone.page)).toBe('device');
    expect(await phone.page.getByRole('heading', { name: 'Camera sala' }).count()).toBe(1);
    await phone.context.close();

    // A phone held sideways opens on Campo; widened to a desktop, the sidebar shows and Campo stays.
    const sideways = await freshPage(browser, { viewport: { width: 900, height: 450 }, hasTouch: true, isMobile: true });
    await importSite(sideways.page, uniqueEmail('field-sideways'));
    await field(sideways.page).waitFor();
    await sideways.page.setViewportSize({ width: 1280, height: 800 });
    await sideways.page.locator('.nav-sidebar').waitFor();
    expect(await sideways.page.locator('.phone-bar').count()).toBe(0);
    expect(await sideways.page.locator('main.workspace__view').getAttribute('data-view')).toBe('field');
    await sideways.context.close();

    // A narrow window with a mouse is no phone: the project opens on its overview. On a desktop a
    // Commissioning row opens its object's field screen with its card.
    const desk = await freshPage(browser, { viewport: { width: 700, height: 900 } });
    await importSite(desk.page, uniqueEmail('field-desk'), false);
    await desk.page.locator('main.workspace__view[data-view="overview"]').waitFor();
    await desk.page.setViewportSize({ width: 1400, height: 900 });
    await desk.page.locator('nav, aside').getByRole('button', { name: 'Commissioning', exact: true }).click();
    await desk.page.locator('[data-role="todo-row"][data-id="dev-cam"]').click();
    await field(desk.page).waitFor();
    expect(await screenOf(desk.page)).toBe('device');
    expect(await desk.page.locator('[data-role="device-commissioning"]').count()).toBe(1);
    expect(await desk.page.getByRole('heading', { name: 'Camera sala' }).count()).toBe(1);
    await desk.context.close();
  });
});
