import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';

// The device library as a new user meets it in `./run web`: the library page of the start screen,
// then the library window of a new project.
describe.skipIf(inject('backendUrl') === null)('the device library in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const cards = (page: Page) => page.locator('[data-role="library-card"]');
  const cardIds = (page: Page) => cards(page).evaluateAll((els) => els.map((el) => el.getAttribute('data-type-id')).sort());
  const searchBox = (page: Page) => page.getByPlaceholder('Cerca dispositivo...');

  it('the library page finds products, narrows by category and maker, and says why nothing is shown', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 } });
    await signUp(page, uniqueEmail('library'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();

    await page.getByRole('button', { name: 'Libreria dispositivi' }).click();
    await page.getByRole('heading', { name: 'Libreria dispositivi' }).waitFor();
    await page.getByText('Sfoglia, cerca e crea dispositivi — condivisa tra tutti i tuoi progetti. Clicca un dispositivo per aprirlo.').waitFor();
    await expect.poll(() => cards(page).count()).toBe(19);
    expect(await cards(page).first().getAttribute('title')).toBe('Clicca per aprire e modificare il dispositivo');

    await searchBox(page).fill('qrl-net-');
    await expect
      .poll(() => cardIds(page))
      .toEqual(['antenna-external', 'imp-net-0550', 'router-4g', 'starlink-dish', 'starlink-router', 'switch-24p', 'switch-48p']);
    expect(await page.locator('.library-palette__group-title').allTextContents()).toEqual(['Rete']);

    await page.getByRole('combobox', { name: 'Categoria' }).selectOption({ label: 'Audio/Video' });
    await page.getByText('Nessun dispositivo trovato per "qrl-net-" con i filtri selezionati.').waitFor();
    await searchBox(page).fill('');
    await page.getByRole('combobox', { name: 'Marca' }).selectOption('Starlink');
    await page.getByText('Nessun dispositivo trovato con i filtri selezionati.').waitFor();
    await page.getByRole('combobox', { name: 'Categoria' }).selectOption({ label: 'Tutte le categorie' });
    await expect.poll(() => cardIds(page)).toEqual(['starlink-dish', 'starlink-router']);
    await page.getByRole('combobox', { name: 'Marca' }).selectOption({ label: 'Tutte le marche' });
    await searchBox(page).fill('nessun prodotto così');
    await page.getByText('Nessun dispositivo trovato per "nessun prodotto così".').waitFor();
    await context.close();
  });

  it('a type restored from a backup with its front photo shows the photo on its card', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 } });
    await signUp(page, uniqueEmail('library-photo'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();

    // A small PNG drawn by the browser, carried in a backup by the photo's asset id.
    const photo = await page.evaluate(async () => {
      const canvas = new OffscreenCanvas(96, 64);
      const context2d = canvas.getContext('2d')!;
      context2d.fillStyle = '#1d4ed8';
      context2d.fillRect(0, 0, 96, 64);
      const bytes = new Uint8Array(await (await canvas.convertToBlob({ type: 'image/png' })).arrayBuffer());
      return btoa(String.fromCharCode(...bytes));
    });
    const assetId = '0b7e5a10-4c2d-4f3e-9a1b-2c3d4e5f6a7b';
    const photographed = { id: 'e2e-photographed-panel', name: 'Pannello fotografato', category: 'av', manufacturer: 'Synthetic Maker', model: 'PH-1', partNumber: 'SYN-PH-1', width: 100, height: 60, color: '#336699', ru: 0, ports: [], images: { front: { assetId } } };
    const backup = {
      backupType: 'quorl-device-library',
      backupVersion: 1,
      createdAt: new Date().toISOString(),
      localStorage: { 'ra-rivedirud-custom-devices': JSON.stringify([photographed]) },
      resolvedLibrary: {},
      images: [{ assetId, mimeType: 'image/png', data: photo }],
    };

    await page.getByRole('button', { name: 'Libreria dispositivi' }).click();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa backup libreria' }).click();
    await (await chooser).setFiles({ name: 'libreria.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(backup)) });
    await page.getByRole('button', { name: 'Continua' }).click();
    await page.getByText('1 immagine prodotto ripristinata.').waitFor();
    const reloaded = page.waitForEvent('load');
    await page.getByRole('button', { name: 'OK' }).click();
    await reloaded;

    await page.getByRole('button', { name: 'Libreria dispositivi' }).click();
    await searchBox(page).fill('fotografato');
    const card = page.locator('[data-role="library-card"][data-type-id="e2e-photographed-panel"]');
    const shown = card.locator('img.library-card__photo[data-photo="ready"]');
    await shown.waitFor();
    await expect.poll(() => shown.evaluate((img: HTMLImageElement) => [img.complete, img.naturalWidth, img.naturalHeight, img.getBoundingClientRect().width])).toEqual([true, 96, 64, 32]);
    // A type without a photo keeps its card as it was.
    await searchBox(page).fill('switch 24');
    await page.locator('[data-role="library-card"][data-type-id="switch-24p"]').waitFor();
    expect(await page.locator('[data-role="library-card"] .library-card__photo').count()).toBe(0);
    await context.close();
  });

  it('a new project adds "Switch 24 porte PoE" from the library window, which Escape closes, and the project search finds it', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 } });
    await signUp(page, uniqueEmail('library-window'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: '+ Nuovo progetto' }).click();
    await page.getByPlaceholder('Nome progetto...').fill('Sala riunioni');
    await page.getByRole('button', { name: 'Crea', exact: true }).click();

    await page.getByTitle('Libreria dispositivi').click();
    const libraryWindow = page.getByRole('dialog', { name: 'Libreria dispositivi' });
    await libraryWindow.waitFor();
    const height = await libraryWindow.evaluate((el) => el.getBoundingClientRect().height / window.innerHeight);
    expect(height).toBeCloseTo(0.85, 2);
    await libraryWindow.getByPlaceholder('Cerca dispositivo...').fill('switch 24');
    const card = libraryWindow.locator('[data-role="library-card"][data-type-id="switch-24p"]');
    await card.getByRole('button', { name: 'Aggiungi al progetto' }).click();
    // Escape closes the window, with the focus still on the "+" just pressed.
    await page.keyboard.press('Escape');
    await libraryWindow.waitFor({ state: 'detached' });

    await page.keyboard.press('Control+K');
    await page.getByRole('searchbox', { name: 'Cerca' }).fill('Switch 24');
    await page.locator('[data-result*="device:"]').filter({ hasText: 'Switch 24 porte PoE' }).first().waitFor();
    await context.close();
  });
});
