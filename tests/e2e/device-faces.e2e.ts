import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { backupFileText, smallSchematicBundle } from '../../src/components/Canvas/testing/schematicProjects';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';

// A designer looks at a device's face drawings in its properties beside the System Schematic,
// gives it an icon and marks it DIN-rail mountable, as in `./run web`.
describe.skipIf(inject('backendUrl') === null)('device faces in the device properties, in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const panel = (page: Page) => page.locator('[data-role="properties-panel"] [data-role="device-properties"]');
  const body = (page: Page, deviceId: string) => page.locator(`[data-role="device-body"][data-device-id="${deviceId}"]`);

  /** The small stage, its switch carrying a front drawing of its own with where it comes from. */
  function stageWithDrawnSwitch() {
    const bundle = smallSchematicBundle() as { devices: Array<Record<string, unknown>> };
    const customDrawing = {
      graphicsStatus: 'native-generic',
      accuracy: 'accurate',
      source: { sourceName: 'Scheda tecnica' },
      elements: [
        { id: 'drawel-led', kind: 'led', x: 0.04, y: 0.5, size: 0.08, color: '#22c55e' },
        { id: 'drawel-p3', kind: 'port', portId: 'lan-3', x: 0.5, y: 0.5 },
      ],
    };
    bundle.devices = bundle.devices.map((d) => (d.id === 'dev-1-switc' ? { ...d, customDrawing } : d));
    return bundle;
  }

  async function openStage(page: Page) {
    await signUp(page, uniqueEmail('faces'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Teatro.quorl', mimeType: 'application/json', buffer: Buffer.from(await backupFileText('Teatro', stageWithDrawnSwitch())) });
    await page.getByRole('button', { name: 'System Schematic' }).click();
    await page.locator('[data-role="zones-panel"]').getByRole('button', { name: 'Seleziona tutte', exact: true }).click();
    await page.getByRole('button', { name: 'Adatta — inquadra i dispositivi e i cavi del progetto' }).click();
  }

  it('shows the front drawing with its status, picks an icon and sets the DIN width', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1700, height: 950 } });
    await openStage(page);
    await body(page, 'dev-1-switc').click();

    // The front preview draws the one placed port, captioned with the rack face's size.
    const front = panel(page).locator('[data-role="front-face"]');
    await expect.poll(() => front.locator('[data-role="face-caption"]').textContent()).toBe('450 × 44 mm (1U)');
    expect(await front.locator('[data-role="face-preview"] [data-port-id]').evaluateAll((els) => els.map((el) => el.getAttribute('data-port-id')))).toEqual(['lan-3']);
    expect(await front.locator('[data-role="graphics-status"]').textContent()).toBe('Quorl — generico · accurato · Scheda tecnica');
    await front.getByRole('button', { name: '↻ Aggiorna disegno dalla libreria' }).waitFor();
    // The top view section is there with its preview.
    await panel(page).locator('[data-role="top-face"] [data-role="face-preview"]').waitFor();

    // An icon for the I/O Mapping view; it stays chosen when the device is selected again.
    await panel(page).locator('[data-role="device-icon"]').getByTitle('router', { exact: true }).click();
    await body(page, 'dev-2-mixer').click();
    await expect.poll(() => panel(page).locator('input').first().inputValue()).toBe('Mixer FOH');
    await body(page, 'dev-1-switc').click();
    await expect.poll(() => panel(page).locator('[data-role="device-icon"]').getByTitle('router', { exact: true }).getAttribute('aria-pressed')).toBe('true');

    // DIN rail: 2 modules by default, a typed whole number is kept.
    await panel(page).getByLabel('Montabile su barra DIN (quadro elettrico)').check();
    const dinWidth = panel(page).locator('.details-row', { hasText: 'moduli DIN' }).getByLabel('Larghezza');
    await expect.poll(() => dinWidth.inputValue()).toBe('2');
    await dinWidth.fill('3');
    await dinWidth.press('Enter');
    await body(page, 'dev-2-mixer').click();
    await expect.poll(() => panel(page).locator('input').first().inputValue()).toBe('Mixer FOH');
    await body(page, 'dev-1-switc').click();
    await expect.poll(() => dinWidth.inputValue()).toBe('3');
    await context.close();
  });
});
