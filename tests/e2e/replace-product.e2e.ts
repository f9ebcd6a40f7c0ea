import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage } from './support/session';
import { openSmallSchematic } from './support/smallSchematic';

// Replacing the product of a cabled device from its properties beside the System Schematic, as a
// designer does in `./run web`: the cable stays, moved to the port the user chose.
describe.skipIf(inject('backendUrl') === null)('replacing a device product in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const panel = (page: Page) => page.locator('[data-role="properties-panel"]');
  const port = (page: Page, deviceId: string, portId: string) => page.locator(`[data-role="port"][data-device-id="${deviceId}"][data-port-id="${portId}"]`);

  it('swaps a cabled speaker for a stereo pair, its cable moved to the chosen port', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1700, height: 950 } });
    await openSmallSchematic(page, 'replace');

    await page.locator('[data-role="device-body"][data-device-id="dev-5-spka1"]').click();
    await expect.poll(() => panel(page).locator('[data-role="device-properties"] input').first().inputValue()).toBe('Diffusore sinistro');
    expect(await port(page, 'dev-5-spka1', 'spk').getAttribute('data-occupied')).toBe('true');

    await panel(page).getByRole('button', { name: 'Sostituisci prodotto…' }).click();
    const dialog = page.locator('[data-role="replace-product-dialog"]');
    await dialog.getByText('Il dispositivo Diffusore sinistro passa dal prodotto Generic · Diffusore Mono a un altro', { exact: false }).waitFor();
    await dialog.getByPlaceholder('Cerca per nome, marca, modello o codice').fill('stereo');
    await dialog.getByRole('button', { name: 'Generic · Diffusori Stereo (coppia L/R) · QRL-AV-0761' }).click();
    // No port of the new product has the old id: nothing is chosen for the user.
    await dialog.getByText('La porta SPK (spk) è in uso: scegli dove spostarla.').waitFor();
    expect(await dialog.getByRole('button', { name: 'Sostituisci', exact: true }).isDisabled()).toBe(true);

    await dialog.getByLabel('Destinazione della porta SPK (spk)').selectOption('r');
    await dialog.getByText('Cavi aggiornati: 1 · interfacce spostate: 0 · scollegate: 0 · porte switch spostate: 0').waitFor();
    await dialog.getByRole('button', { name: 'Sostituisci', exact: true }).click();

    await panel(page).getByText('Prodotto sostituito: porte e collegamenti sono stati mantenuti.').waitFor();
    expect(await dialog.count()).toBe(0);
    // The device now has the stereo pair's ports; the speaker cable ends on R, L stays free.
    await expect.poll(() => port(page, 'dev-5-spka1', 'r').getAttribute('data-occupied')).toBe('true');
    expect(await port(page, 'dev-5-spka1', 'l').getAttribute('data-occupied')).toBe('false');
    expect(await port(page, 'dev-5-spka1', 'spk').count()).toBe(0);
    expect(await page.locator('.schematic-cable[data-cable-id="cbl-3-spk01"]').count()).toBe(1);

    // One undo brings the mono speaker back with its cable on its old port.
    await page.keyboard.press('Control+z');
    await expect.poll(() => port(page, 'dev-5-spka1', 'spk').getAttribute('data-occupied')).toBe('true');
    expect(await port(page, 'dev-5-spka1', 'r').count()).toBe(0);
    await context.close();
  });
});
