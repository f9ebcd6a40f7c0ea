import fs from 'node:fs';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, uniqueEmail, signUp } from './support/session';

// The projects dashboard as a new user meets it in `./run web`, with no test hook.
describe.skipIf(inject('backendUrl') === null)('the projects dashboard in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const rowNames = (page: Page) => page.locator('.project-row__name').allTextContents();
  const row = (page: Page, name: string) => page.locator('.project-row', { has: page.getByRole('button', { name, exact: true }) });
  const projectsHeading = (page: Page) => page.getByRole('heading', { name: 'Progetti' });

  async function createProject(page: Page, name: string, press: 'click' | 'dblclick' = 'click') {
    await page.getByRole('button', { name: '+ Nuovo progetto' }).click();
    await page.getByPlaceholder('Nome progetto...').fill(name);
    await page.getByRole('button', { name: 'Crea', exact: true })[press]();
    await page.getByTitle('Cronologia', { exact: true }).waitFor();
  }

  async function leaveProject(page: Page) {
    await page.getByTitle('Progetti').click();
    await projectsHeading(page).waitFor();
  }

  it('a new user creates, opens, renames, favours, duplicates, backs up, re-imports and deletes projects', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 }, acceptDownloads: true });
    await signUp(page, uniqueEmail('dashboard'));
    await projectsHeading(page).waitFor();
    await page.getByText('Nessun progetto ancora. Creane uno per iniziare.').waitFor();

    await createProject(page, 'Teatro comunale');
    await leaveProject(page);
    // A double click on "Crea" makes one project.
    await createProject(page, 'Uffici', 'dblclick');
    await leaveProject(page);
    await expect.poll(() => rowNames(page)).toEqual(['Uffici', 'Teatro comunale']);

    // Opening from the list and leaving again.
    await page.getByRole('button', { name: 'Teatro comunale', exact: true }).click();
    await page.getByTitle('Cronologia', { exact: true }).waitFor();
    await leaveProject(page);

    await row(page, 'Uffici').getByRole('button', { name: 'Rinomina' }).click();
    await page.getByRole('textbox', { name: 'Nome progetto...' }).fill('Uffici piano 2');
    await page.keyboard.press('Enter');
    await page.getByRole('button', { name: 'Uffici piano 2', exact: true }).waitFor();

    await row(page, 'Teatro comunale').getByRole('button', { name: 'Aggiungi ai preferiti' }).click();
    await expect.poll(() => rowNames(page)).toEqual(['Teatro comunale', 'Uffici piano 2']);

    await row(page, 'Teatro comunale').getByRole('button', { name: 'Duplica' }).click();
    await page.getByRole('button', { name: 'Teatro comunale (copia)', exact: true }).waitFor();

    const download = page.waitForEvent('download');
    await row(page, 'Uffici piano 2').getByRole('button', { name: 'Backup' }).click();
    const backup = await download;
    expect(backup.suggestedFilename()).toBe('Uffici piano 2.quorl');
    const backupPath = await backup.path();
    expect(JSON.parse(fs.readFileSync(backupPath, 'utf8')).format).toBe('quorl-project-backup');

    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Uffici piano 2.quorl', mimeType: 'application/json', buffer: fs.readFileSync(backupPath) });
    await page.getByTitle('Cronologia', { exact: true }).waitFor();
    await leaveProject(page);
    await expect.poll(async () => (await rowNames(page)).filter((name) => name === 'Uffici piano 2')).toHaveLength(2);

    await row(page, 'Teatro comunale (copia)').getByRole('button', { name: 'Elimina' }).click();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Conferma' }).click();
    await expect.poll(() => rowNames(page)).not.toContain('Teatro comunale (copia)');

    const before = await rowNames(page);
    await page.reload();
    await projectsHeading(page).waitFor();
    await expect.poll(() => rowNames(page)).toEqual(before);
    expect(before[0]).toBe('Teatro comunale');
    await context.close();
  });

  it('collapses the navigation on narrow windows and follows the stored choice on wide ones', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1100, height: 800 } });
    await signUp(page, uniqueEmail('nav'));
    await projectsHeading(page).waitFor();
    const collapsed = () => page.locator('.dashboard').evaluate((el) => el.classList.contains('dashboard--nav-collapsed'));
    await expect.poll(collapsed).toBe(true);
    await page.setViewportSize({ width: 1300, height: 800 });
    await expect.poll(collapsed).toBe(false);
    await page.getByRole('button', { name: 'Riduci il menu' }).click();
    await page.setViewportSize({ width: 1100, height: 800 });
    await page.getByRole('button', { name: 'Espandi il menu' }).click();
    await expect.poll(collapsed).toBe(false);
    await page.setViewportSize({ width: 1300, height: 800 });
    await expect.poll(collapsed).toBe(true);
    await context.close();
  });

  it('reaches Preferences and About from the account menu; a language choice reloads the page in it', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 860 } });
    await signUp(page, uniqueEmail('prefs'));
    await projectsHeading(page).waitFor();

    await page.getByRole('button', { name: /^Account: / }).click();
    await page.getByRole('menuitem', { name: 'Informazioni su Quorl' }).click();
    await page.getByText(/^Versione 1\.2\.4 · App web/).waitFor();
    const served = await page.evaluate(() => fetch('/third-party-notices.txt').then((r) => r.text()));
    expect(served).toContain('react-dom');
    await page.getByText('Licenze di terze parti').click();
    expect(await page.locator('.notices__text').textContent()).toBe(served);

    await page.getByRole('button', { name: /^Account: / }).click();
    await page.getByRole('menuitem', { name: 'Preferenze' }).click();
    await Promise.all([page.waitForEvent('load'), page.getByRole('radio', { name: 'English' }).click()]);
    await page.getByRole('heading', { name: 'Projects' }).waitFor();
    expect(await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir])).toEqual(['en', 'ltr']);

    await page.getByRole('button', { name: /^Account: / }).click();
    await page.getByRole('menuitem', { name: 'Preferences' }).click();
    await Promise.all([page.waitForEvent('load'), page.getByRole('radio', { name: 'العربية' }).click()]);
    await page.locator('.dashboard').waitFor();
    expect(await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir])).toEqual(['ar', 'rtl']);
    await context.close();
  });
});
