import ExcelJS from 'exceljs';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Locator, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { apiClientAs, must } from './support/api';
import { freshPage, signUp, uniqueEmail } from './support/session';

// An organization's projects as its owner meets them in `./run web`: a project of the user's own
// devices saved into the organization for one of its clients, counted and listed on the client and
// organization pages; its library copied into the organization; a partner offer imported straight
// into the organization; then a move out and a deletion from the organization's page.

const projectsHeading = (page: Page) => page.getByRole('heading', { name: 'Progetti', exact: true });
const nav = (page: Page, name: string) => page.getByRole('navigation', { name: 'Navigazione' }).getByRole('button', { name, exact: true }).click();
/** The list row named so, inside the given part of the page (the inner locator is relative to the row). */
const row = (scope: Page | Locator, name: string) => {
  const page = 'goto' in scope ? scope : scope.page();
  return scope.locator('li.project-row', { has: page.getByRole('button', { name, exact: true }) });
};

/** Back from the open project to the start screen, on the section it was left on. */
async function leaveProject(page: Page) {
  await page.getByTitle('Progetti').click();
  await page.getByRole('navigation', { name: 'Navigazione' }).waitFor();
}

async function workbook(sheets: Record<string, unknown[][]>): Promise<Buffer> {
  const book = new ExcelJS.Workbook();
  for (const [name, rows] of Object.entries(sheets)) book.addWorksheet(name).addRows(rows);
  return Buffer.from(await book.xlsx.writeBuffer());
}

async function importExcel(page: Page, dialogOpener: () => Promise<void>, file: { name: string; buffer: Buffer }, expected: RegExp) {
  await dialogOpener();
  const dialog = page.locator('[data-role="excel-import"]');
  const chooser = page.waitForEvent('filechooser');
  await dialog.getByRole('button', { name: /Trascina qui un file \.xlsx/ }).click();
  await (await chooser).setFiles({ ...file, mimeType: 'application/octet-stream' });
  await dialog.getByText(expected).waitFor();
  await dialog.getByRole('button', { name: 'Crea progetto' }).click();
  await page.getByTitle('Cronologia', { exact: true }).waitFor();
  await leaveProject(page);
}

describe.skipIf(inject('backendUrl') === null)('an organization’s projects in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it('lists, copies the library of, imports, moves and deletes the organization’s projects', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 } });
    const email = uniqueEmail('org-projects');
    await signUp(page, email);
    await projectsHeading(page).waitFor();

    await nav(page, 'Organizzazione');
    await page.getByRole('button', { name: '+ Nuova organizzazione' }).click();
    await page.getByRole('textbox', { name: 'Nome organizzazione...' }).fill('Studio Brelvon');
    await page.getByRole('button', { name: 'Crea', exact: true }).click();
    await page.getByRole('button', { name: 'Studio Brelvon', exact: true }).waitFor();
    const api = await apiClientAs(email);
    const { id: organizationId } = must(await api.client.from('organizations').select('id').eq('name', 'Studio Brelvon').single()) as { id: string };
    must(await api.client.from('clients').insert({ organization_id: organizationId, display_name: 'Cantiere Navale' }).select('id'));
    // No reload: the organization just created is already a save destination.
    await nav(page, 'Progetti');
    await projectsHeading(page).waitFor();

    // A project with a device type of the user's own library, saved into the organization for its client.
    const standard = await workbook({
      Dispositivi: [
        ['Codice prodotto', 'Zona', 'Piano', 'Codice zona', 'Codice univoco', 'Descrizione', 'Marca'],
        ['CAM-NAVE-9', 'Ponte', 'P3', 'PT', 'CAM-01', 'Telecamera di ponte', 'Acme'],
      ],
    });
    await importExcel(page, () => page.getByRole('button', { name: 'Importa da Excel' }).click(), { name: 'Villa Rossi.xlsx', buffer: standard }, /1 nuovo codice prodotto da creare/);
    const local = row(page, 'Villa Rossi');
    await local.getByRole('button', { name: '☁ Salva nel cloud' }).click();
    const destination = page.locator('[data-role="save-destination"]');
    await destination.getByRole('radio', { name: 'Studio Brelvon' }).check();
    await destination.getByRole('combobox').selectOption({ label: 'Cantiere Navale' });
    await destination.getByRole('button', { name: 'Salva' }).click();
    await expect.poll(() => local.locator('[data-role="cloud-badge"]').textContent()).toBe('Cloud aggiornato');

    // The client's page counts and lists it, and opens it.
    await nav(page, 'Clienti');
    await page.getByRole('button', { name: 'Studio Brelvon', exact: true }).click();
    expect(await row(page, 'Cantiere Navale').locator('.project-row__info').textContent()).toBe('1 progetto');
    await page.getByRole('button', { name: 'Cantiere Navale', exact: true }).click();
    expect(await row(page, 'Villa Rossi').textContent()).toMatch(/Modificato \d{2} \S+ \d{4}/);
    await page.getByRole('button', { name: 'Villa Rossi', exact: true }).click();
    await page.getByTitle('Cronologia', { exact: true }).waitFor();
    await leaveProject(page);

    // The organization's page: the user's device type copied into the organization's library.
    await nav(page, 'Organizzazione');
    expect(await row(page, 'Studio Brelvon').locator('.project-row__info').textContent()).toBe('1 progetto');
    await page.getByRole('button', { name: 'Studio Brelvon', exact: true }).click();
    const projects = page.locator('[data-role="organization-projects"]');
    expect(await row(projects, 'Villa Rossi').locator('.project-row__info').textContent()).toMatch(/ · Proprietario$/);
    await row(projects, 'Villa Rossi').getByRole('button', { name: 'Copia libreria' }).click();
    const notice = projects.getByRole('status');
    await expect.poll(() => notice.textContent()).toBe('"Villa Rossi": Copiati nella libreria di destinazione: un tipo dispositivo personalizzato.');
    const orgTypes = must(
      await api.client.from('device_library_entries').select('entry_id, part_number:data->>partNumber').eq('scope_key', `org:${organizationId}`).eq('entry_kind', 'custom_device'),
    ) as Array<{ part_number: string }>;
    expect(orgTypes.map((t) => t.part_number)).toEqual(['CAM-NAVE-9']);
    await row(projects, 'Villa Rossi').getByRole('button', { name: 'Copia libreria' }).click();
    await expect.poll(() => notice.textContent()).toBe('"Villa Rossi": La libreria di destinazione ha già tutto quello che il progetto usa.');

    // A partner offer imported from the organization's page lands in the organization and opens.
    const offer = await workbook({
      'Dettaglio aree': [['CODE'], ['intestazione'], ['', 'Deck 3', 'R301', '', '', '', '', 'Cabina', ''], ['BRV-SPK-10', '', '', '', '', '', 'S1', 'Diffusore', '']],
      listino: [['CODICE'], ['BRV-SPK-10', 'Diffusore da cabina', '', '', '', 'Audio', '', '', '', '20 x 10']],
    });
    const partner = page.locator('[data-role="partner-offer-import"]');
    await importExcel(page, () => partner.getByRole('button', { name: 'Importa da Excel' }).click(), { name: 'Offerta Nave.xlsx', buffer: offer }, /1 nuovo codice prodotto da creare/);
    const imported = must(await api.client.from('projects').select('organization_id').eq('name', 'Offerta Nave').single()) as { organization_id: string };
    expect(imported.organization_id).toBe(organizationId);
    await nav(page, 'Organizzazione');
    await page.getByRole('button', { name: 'Studio Brelvon', exact: true }).click();
    await row(projects, 'Offerta Nave').waitFor();
    expect(await projects.locator('li.project-row .project-row__name').allTextContents()).toEqual(['Offerta Nave', 'Villa Rossi']);

    // Out to the personal space, then the other one deleted from the cloud.
    await row(projects, 'Villa Rossi').getByRole('button', { name: 'Sposta…' }).click();
    const move = page.locator('[data-role="move-project"]');
    await move.getByRole('radio', { name: 'Progetto personale' }).check();
    await move.locator('[data-role="move-changes"]').waitFor();
    await move.getByRole('button', { name: 'Sposta' }).click();
    await expect.poll(() => notice.textContent()).toMatch(/^"Villa Rossi" spostato in Progetto personale\./);
    await expect.poll(() => row(projects, 'Villa Rossi').count()).toBe(0);

    await row(projects, 'Offerta Nave').getByRole('button', { name: 'Elimina cloud' }).click();
    const question = page.getByRole('alertdialog');
    expect(await question.textContent()).toContain('Eliminare "Offerta Nave" dal cloud? L\'operazione non è reversibile.');
    await question.getByRole('button', { name: 'Conferma' }).click();
    await projects.getByText('Nessun progetto qui ancora.', { exact: false }).waitFor();
    expect(must(await api.client.from('projects').select('id').eq('name', 'Offerta Nave'))).toEqual([]);
    await context.close();
  }, 180_000);
});
