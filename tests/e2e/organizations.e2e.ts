import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, PASSWORD, signIn, signUp, uniqueEmail } from './support/session';

// A 1 × 1 PNG: the file service keeps only real images as logos.
const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==', 'base64');

// Organizations, clients and the account page as two new users meet them in `./run web`: an owner
// who builds the organization and a colleague added to it as a plain member.
describe.skipIf(inject('backendUrl') === null || inject('filesUrl') === null)('organizations, clients and the account page in Chromium', () => {
  let browser: Browser;
  const contexts: BrowserContext[] = [];
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    for (const context of contexts) await context.close().catch(() => undefined);
    await browser?.close();
  });

  async function newUser(label: string): Promise<{ page: Page; context: BrowserContext; email: string }> {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 900 } });
    contexts.push(context);
    const email = uniqueEmail(label);
    await signUp(page, email);
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    return { page, context, email };
  }

  const nav = (page: Page, name: string) => page.getByRole('navigation', { name: 'Navigazione' }).getByRole('button', { name, exact: true }).click();
  const logoSquare = (page: Page) => page.locator('[data-role="organization-profile"] .brand-logo');
  const confirmDialog = (page: Page) => page.getByRole('alertdialog');

  it('an owner builds an organization and its clients, a member reads them, and the logo follows each device’s cache offline', async () => {
    const owner = await newUser('org-owner');
    const colleague = await newUser('org-member');
    const page = owner.page;

    // A new organization with a blank name.
    await nav(page, 'Organizzazione');
    await page.getByText('Nessuna organizzazione ancora. Crea la prima per condividere progetti con altri.').waitFor();
    await page.getByRole('button', { name: '+ Nuova organizzazione' }).click();
    await page.getByRole('button', { name: 'Crea', exact: true }).click();
    await page.getByRole('button', { name: 'Organizzazione senza nome', exact: true }).click();
    await page.getByRole('heading', { name: 'Organizzazione senza nome' }).waitFor();
    expect(await page.locator('.organization-page__role').textContent()).toBe('Proprietario');

    // The profile with a name, a city and a logo uploaded to the file service.
    await page.getByText('Nessun dato profilo ancora — clicca "Modifica" per aggiungerne.').waitFor();
    await page.locator('[data-role="organization-profile"]').getByRole('button', { name: 'Modifica' }).click();
    await page.getByRole('textbox', { name: 'Nome organizzazione' }).fill('  Impianti Rossi  ');
    await page.getByRole('textbox', { name: 'Città' }).fill('Torino');
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Carica logo' }).click();
    await (await chooser).setFiles({ name: 'logo.png', mimeType: 'image/png', buffer: PNG });
    await page.getByRole('button', { name: 'Rimuovi logo' }).waitFor();
    await page.getByRole('button', { name: 'Salva', exact: true }).click();
    await page.getByRole('heading', { name: 'Impianti Rossi', exact: true }).waitFor();
    await page.getByText('Torino', { exact: true }).waitFor();
    await expect.poll(() => logoSquare(page).getAttribute('data-status')).toBe('ready');
    expect(await logoSquare(page).locator('img').evaluate((img: HTMLImageElement) => img.naturalWidth)).toBe(1);

    // The colleague joins as a member.
    const addRow = page.locator('.member-add');
    await addRow.getByRole('textbox', { name: 'Email del nuovo membro' }).fill(`  ${colleague.email} `);
    await addRow.getByRole('button', { name: 'Aggiungi' }).click();
    await page.getByRole('combobox', { name: `Ruolo di ${colleague.email}` }).waitFor();
    expect(await page.getByRole('combobox', { name: `Ruolo di ${colleague.email}` }).inputValue()).toBe('member');
    await addRow.getByRole('textbox', { name: 'Email del nuovo membro' }).fill('nessuno@quorl.test');
    await addRow.getByRole('button', { name: 'Aggiungi' }).click();
    await addRow.getByText('Nessun account registrato con questa email.').waitFor();

    // Clients: create, edit, archive and reactivate.
    await nav(page, 'Clienti');
    await page.getByRole('button', { name: 'Impianti Rossi', exact: true }).click();
    await page.getByText('Nessun cliente ancora per questa organizzazione.').waitFor();
    await page.getByRole('button', { name: '+ Nuovo cliente' }).click();
    const form = page.getByRole('dialog', { name: 'Nuovo cliente' });
    await form.getByRole('textbox', { name: 'Nome cliente *' }).fill('  Teatro Verdi ');
    await form.getByRole('textbox', { name: 'Città' }).fill('Genova');
    await form.getByRole('button', { name: 'Salva' }).click();
    await page.getByRole('button', { name: 'Teatro Verdi', exact: true }).click();
    await page.getByRole('heading', { name: 'Teatro Verdi' }).waitFor();
    await page.getByRole('button', { name: 'Modifica' }).click();
    const edit = page.getByRole('dialog', { name: 'Modifica cliente' });
    await edit.getByRole('textbox', { name: 'Telefono', exact: true }).fill('010 123456');
    await edit.getByRole('textbox', { name: 'Note' }).fill('Ingresso dal retro\nChiavi in portineria');
    await edit.getByRole('button', { name: 'Salva' }).click();
    await page.getByText('010 123456').waitFor();
    expect(await page.locator('.detail-card__notes').textContent()).toBe('Ingresso dal retro\nChiavi in portineria');
    await page.getByRole('button', { name: 'Archivia' }).click();
    await confirmDialog(page).getByText(/^Archiviare "Teatro Verdi"\?/).waitFor();
    await confirmDialog(page).getByRole('button', { name: 'Conferma' }).click();
    await page.getByText(/^Archiviato il /).waitFor();
    await page.getByRole('button', { name: '← Clienti' }).click();
    await expect.poll(() => page.locator('.client-list > li').allTextContents()).toEqual(['Archiviati', 'Teatro Verdi']);
    await page.getByRole('button', { name: 'Teatro Verdi', exact: true }).click();
    await page.getByRole('button', { name: 'Riattiva' }).click();
    await page.getByRole('button', { name: 'Archivia' }).waitFor();
    expect(await confirmDialog(page).count()).toBe(0);
    await page.getByRole('button', { name: '← Clienti' }).click();
    // Active again, the client shows its cloud projects' count; archived, it showed none.
    await expect.poll(() => page.locator('.client-list > li').allTextContents()).toEqual(['Teatro Verdi0 progetti']);

    // Offline, the owner's device still has the logo it uploaded.
    await owner.context.setOffline(true);
    await nav(page, 'Progetti');
    await nav(page, 'Organizzazione');
    await page.getByRole('button', { name: 'Impianti Rossi', exact: true }).click();
    await expect.poll(() => logoSquare(page).getAttribute('data-status')).toBe('ready');
    await owner.context.setOffline(false);

    // The member reads the organization, offline first: the logo has never been on this device.
    const member = colleague.page;
    await member.reload();
    await member.getByRole('heading', { name: 'Progetti' }).waitFor();
    // The list of organizations loads online; only the page of the organization opens offline.
    await nav(member, 'Organizzazione');
    const memberRow = member.getByRole('button', { name: 'Impianti Rossi', exact: true });
    await memberRow.waitFor();
    await colleague.context.setOffline(true);
    await memberRow.click();
    expect(await member.locator('.organization-page__role').textContent()).toBe('Membro');
    await expect.poll(() => logoSquare(member).textContent()).toBe('Non disponibile offline');
    await colleague.context.setOffline(false);
    await nav(member, 'Progetti');
    await nav(member, 'Organizzazione');
    await member.getByRole('button', { name: 'Impianti Rossi', exact: true }).click();
    await expect.poll(() => logoSquare(member).getAttribute('data-status')).toBe('ready');
    await member.getByText(owner.email).waitFor();
    await member.getByRole('button', { name: 'Salva standard' }).or(member.getByText('Solo proprietari e amministratori possono modificarli.', { exact: false })).first().waitFor();
    for (const control of ['Modifica', 'Aggiungi', 'Rimuovi', 'Salva standard', 'Elimina organizzazione']) {
      expect(await member.getByRole('button', { name: control, exact: true }).count(), control).toBe(0);
    }
    expect(await member.getByRole('combobox', { name: /^Ruolo di / }).count()).toBe(0);
    await nav(member, 'Clienti');
    await member.getByRole('button', { name: 'Impianti Rossi', exact: true }).click();
    await member.getByRole('button', { name: 'Teatro Verdi', exact: true }).click();
    await member.getByText('010 123456').waitFor();
    for (const control of ['+ Nuovo cliente', 'Modifica', 'Archivia']) {
      expect(await member.getByRole('button', { name: control, exact: true }).count(), control).toBe(0);
    }
  });

  it('a user changes the password after each refused one, then removes the device’s data and signs in again', async () => {
    const { page, email } = await newUser('account');
    await page.getByRole('button', { name: /^Account: / }).click();
    await page.getByRole('menuitem', { name: 'Account' }).click();
    await page.getByRole('heading', { name: 'Account', level: 1 }).waitFor();

    const form = page.locator('[data-role="password-change"]');
    const attempts: Array<[string, string, string, string]> = [
      [PASSWORD, 'corta', 'diversa', 'La nuova password deve avere almeno 6 caratteri.'],
      [PASSWORD, 'nuova-password-1', 'nuova-password-2', 'Le due password non coincidono.'],
      [PASSWORD, PASSWORD, PASSWORD, 'La nuova password deve essere diversa da quella attuale.'],
      ['non-e-questa', 'nuova-password-1', 'nuova-password-1', 'La password attuale non è corretta.'],
    ];
    for (const [current, next, confirmation, text] of attempts) {
      await form.getByLabel('Password attuale').fill(current);
      await form.getByLabel('Nuova password', { exact: true }).fill(next);
      await form.getByLabel('Conferma nuova password').fill(confirmation);
      await form.getByRole('button', { name: 'Aggiorna password' }).click();
      await expect.poll(() => form.getByRole('alert').textContent()).toBe(text);
    }
    await form.getByLabel('Password attuale').fill(PASSWORD);
    await form.getByRole('button', { name: 'Aggiorna password' }).click();
    await form.getByText('Password aggiornata.').waitFor();

    await page.getByRole('button', { name: 'Rimuovi i dati di Quorl da questo dispositivo' }).click();
    await confirmDialog(page).getByText(/^Rimuovere da questo dispositivo tutti i dati di Quorl/).waitFor();
    await Promise.all([page.waitForEvent('load'), confirmDialog(page).getByRole('button', { name: 'Continua' }).click()]);
    await page.getByText('I dati di Quorl sono stati rimossi da questo dispositivo. L’account e i dati nel cloud sono intatti.').waitFor();
    expect(await page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith('sb-') || key === 'quorl-device-wipe-pending'))).toEqual([]);

    await signIn(page, email, 'nuova-password-1');
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
  });
});
