import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { openSmallSchematic } from './support/schematicProject';
import { freshPage } from './support/session';

// A designer edits the ports of one placed device in its properties beside the schematic: adds a
// port, names it, and removes a cabled port after moving its cable onto the new one.
describe.skipIf(inject('backendUrl') === null)('the ports of a placed device in Chromium', () => {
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
});
