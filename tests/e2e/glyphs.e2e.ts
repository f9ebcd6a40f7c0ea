import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Locator, Page } from 'playwright-core';
import { backupFileText, smallSchematicBundle } from '../../src/components/Canvas/testing/schematicProjects';
import { LANGUAGES } from '../../src/i18n/languages';
import { launchBrowser } from './support/browser';
import { missingGlyphs } from './support/missingGlyphs.mjs';
import { freshPage, signUp, uniqueEmail } from './support/session';

// What the screens show must draw with the machine's fonts: the language names in their own
// scripts and the marks (emoji) at the start of labels, which the interface typeface lacks.
describe.skipIf(inject('backendUrl') === null)('glyphs of the interface in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  /** The characters of what `where` shows that draw as empty boxes in the font of the page's text. */
  async function boxesIn(where: Locator): Promise<string[]> {
    const texts = (await where.allInnerTexts()).filter((text) => text.trim() !== '');
    expect(texts.length).toBeGreaterThan(0);
    const font = await where.first().evaluate((element) => getComputedStyle(element).font);
    const result = await where.page().evaluate(missingGlyphs, { texts, font });
    expect(result.boxesAgree).toBe(true);
    return result.missing;
  }

  async function openImported(page: Page) {
    await signUp(page, uniqueEmail('glyphs'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Teatro.quorl', mimeType: 'application/json', buffer: Buffer.from(await backupFileText('Teatro', smallSchematicBundle())) });
    await page.getByRole('button', { name: 'System Schematic' }).waitFor();
  }

  it('the language picker draws every language name in its own script', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 } });
    await signUp(page, uniqueEmail('glyphs'));
    await page.getByRole('button', { name: /^Account: / }).click();
    await page.getByRole('menuitem', { name: 'Preferenze' }).click();
    const names = page.getByRole('radiogroup', { name: 'Lingua' }).locator('label');
    expect(await names.allInnerTexts()).toEqual(LANGUAGES.map((language) => language.label));
    expect(await boxesIn(names)).toEqual([]);
    await context.close();
  });

  it('labels with a mark draw it: the workspace with its export menu, and the Cable Schedule', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 } });
    await openImported(page);
    await page.getByRole('button', { name: 'System Schematic' }).click();
    await page.locator('[data-role="export-menu"]').click();
    const menu = page.locator('[data-role="export-menu-list"]');
    await menu.waitFor();
    expect(await page.locator('[data-role="export-menu"]').innerText()).toContain('🖨 Esporta / Stampa');
    expect(await boxesIn(page.locator('body'))).toEqual([]);
    await page.keyboard.press('Escape');

    await page.locator('nav, aside').getByRole('button', { name: 'Cable Schedule' }).click();
    await page.locator('[data-role="cable-list"]').waitFor();
    await page.getByRole('button', { name: '🎨 Regole colore' }).waitFor();
    expect(await boxesIn(page.locator('body'))).toEqual([]);
    await context.close();
  });
});
