import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { openSmallSchematic } from './support/smallSchematic';
import { freshPage, signUp, uniqueEmail } from './support/session';

// A designer edits the ports of one placed device in its properties beside the schematic (adds a
// port, names it, removes a cabled port after moving its cable onto the new one), and creates a
// device of their own on the library page.
describe.skipIf(inject('backendUrl') === null)('device ports and new devices in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const editor = (page: Page) => page.locator('[data-role="properties-panel"] [data-role="port-editor"]');
  const drawnPort = (page: Page, portId: string) => page.locator(`[data-role="port"][data-device-id="dev-3-camer"][data-port-id="${portId}"]`);

  it('adds and names a port, then removes the cabled LAN port with its cable moved onto the new one', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1700, height: 950 } });
    await openSmallSchematic(page, 'ports');
    await page.locator('[data-role="device-body"][data-device-id="dev-3-camer"]').click();
    await editor(page).waitFor();

    await editor(page).getByRole('button', { name: '+ Aggiungi porta' }).click();
    const added = editor(page).locator('[data-role="port-row"][data-port-id^="custom-port-"]');
    await added.waitFor();
    const addedId = (await added.getAttribute('data-port-id'))!;
    await added.getByLabel('Identificativo della porta').fill('LAN 2');
    await drawnPort(page, addedId).waitFor();
    expect(await drawnPort(page, addedId).getAttribute('data-occupied')).toBe('false');

    // The LAN port carries LAN-001: removing it asks first, and the cable can move to "LAN 2".
    await editor(page).locator('[data-role="port-row"][data-port-id="lan"]').getByRole('button', { name: 'Rimuovi porta' }).click();
    const impact = page.locator('[data-role="port-impact"]');
    await impact.getByText('LAN-001').waitFor();
    expect(await impact.textContent()).toContain('La porta LAN è usata da 1 cavo.');
    await impact.getByLabel('Sostituisci con...').selectOption({ label: 'LAN 2' });
    await impact.getByRole('button', { name: 'Sostituisci e rimuovi' }).click();

    await expect.poll(() => drawnPort(page, 'lan').count()).toBe(0);
    await expect.poll(() => drawnPort(page, addedId).getAttribute('data-occupied')).toBe('true');
    expect(await page.locator('.schematic-cable[data-cable-id="cbl-1-lan01"]').count()).toBe(1);
    await context.close();
  });

  it('creates a device of its own on the library page, with one generic port', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 } });
    await signUp(page, uniqueEmail('new-device'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: 'Libreria dispositivi' }).click();
    await page.getByRole('button', { name: '+ Nuovo dispositivo' }).click();
    const form = page.locator('[data-role="custom-device-form"]');
    expect(await form.getByRole('button', { name: 'Crea e aggiungi alla libreria' }).isDisabled()).toBe(true);
    await form.getByLabel('RU (rack)').fill('1');
    await form.getByLabel('Nome del nuovo dispositivo').fill('Stage box 16/8');
    await form.getByRole('button', { name: 'Crea e aggiungi alla libreria' }).click();

    await expect.poll(() => form.count()).toBe(0);
    const card = page.locator('[data-role="library-card"][data-type-id^="custom-stage-box-16-8-"]');
    await card.getByText('Stage box 16/8').waitFor();
    expect(await card.getByText('1 porta').count()).toBe(1);
    await context.close();
  });
});
