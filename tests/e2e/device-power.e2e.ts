import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { backupFileText, smallSchematicBundle } from '../../src/components/Canvas/testing/schematicProjects';
import { cable, device } from '../../src/project/testFixtures';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';

// The power figures of a device as a designer reads them in `./run web`: the PoE card of a switch
// feeding two cameras, the card and heat load of a camera, and the budget after an edit.
describe.skipIf(inject('backendUrl') === null)('PoE and heat load in the device properties, in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const canvas = (page: Page) => page.locator('[data-role="schematic-canvas"]');
  const properties = (page: Page) => page.locator('[data-role="properties-panel"] [data-role="device-properties"]');
  const poeCard = (page: Page) => properties(page).locator('[data-role="device-poe-card"]');
  const thermalBox = (page: Page) => properties(page).locator('[data-role="device-thermal-box"]');
  const select = (page: Page, deviceId: string) => page.locator(`[data-role="device-body"][data-device-id="${deviceId}"]`).click();

  /** The small stage with a second camera on the stage switch. */
  function stageWithTwoCameras() {
    const bundle = smallSchematicBundle();
    const devices = bundle.devices as ReturnType<typeof device>[];
    const connections = bundle.connections as ReturnType<typeof cable>[];
    const palco = devices.find((d) => d.id === 'dev-3-camer')!;
    return {
      ...bundle,
      devices: [...devices, device('dev-8-camer', 'ptz-camera', { label: 'Camera palco destra', x: 360, y: 180, zone: palco.zone, zoneId: palco.zoneId })],
      connections: [...connections, cable('cbl-6-lan02', ['dev-1-switc', 'lan-4'], ['dev-8-camer', 'lan'], { code: 'LAN-002', installStatus: 'posato' })],
    };
  }

  it('reads the switch budget, a camera request and heat, and the budget exceeded after an edit', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1700, height: 950 } });
    await signUp(page, uniqueEmail('power'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Teatro.quorl', mimeType: 'application/json', buffer: Buffer.from(await backupFileText('Teatro', stageWithTwoCameras())) });
    await page.getByRole('button', { name: 'System Schematic' }).click();
    await page.locator('[data-role="zones-panel"]').getByRole('button', { name: 'Seleziona tutte', exact: true }).click();
    await expect.poll(() => canvas(page).getAttribute('data-layout-pending')).toBe('false');
    await page.getByRole('button', { name: 'Adatta — inquadra i dispositivi e i cavi del progetto' }).click();

    // The 24-port switch gives 370 W; each of its two cameras takes 25 W.
    await select(page, 'dev-1-switc');
    await expect.poll(() => poeCard(page).locator('[data-role="poe-budget"]').textContent()).toBe('Budget: 370 W · In uso: 50 W · Disponibile: 320 W');
    await expect.poll(() => thermalBox(page).locator('[data-role="thermal-load"]').textContent()).toBe('370 W · 1262 BTU/h');

    // A camera: what it asks, from whom, and the heat of its 25 W.
    await select(page, 'dev-8-camer');
    await expect.poll(() => poeCard(page).locator('[data-role="poe-request"]').textContent()).toBe('Richiesta: 25 W · Sorgente: Switch regia · Stato: OK');
    await expect.poll(() => thermalBox(page).locator('[data-role="thermal-load"]').textContent()).toBe('25 W · 85 BTU/h');
    expect(await thermalBox(page).textContent()).toContain('Potenza max dispositivo');

    // The unknown product has neither box.
    await select(page, 'dev-7-ignot');
    await expect.poll(() => properties(page).locator('input').first().inputValue()).toBe('Apparato sconosciuto');
    expect(await poeCard(page).count()).toBe(0);
    expect(await thermalBox(page).count()).toBe(0);

    // Holding the switch to 40 W puts it over budget.
    await select(page, 'dev-1-switc');
    const supply = properties(page).getByLabel('PoE erogato (W)');
    await supply.fill('40');
    await supply.press('Enter');
    await expect.poll(() => poeCard(page).locator('[data-role="poe-budget"]').textContent()).toBe('Budget: 40 W · In uso: 50 W · Disponibile: -10 W');
    await poeCard(page).getByText('⚠ Budget PoE superato').waitFor();
    await context.close();
  });
});
