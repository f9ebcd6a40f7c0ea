import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { apiClientAs, must } from './support/api';
import { freshPage, signUp, uniqueEmail } from './support/session';

// The Project Overview as a new user meets it in `./run web`: every project opens on it, an
// imported project with broken references shows its problems, and a lost port is repaired.

const base = { x: 0, y: 0, zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null };
const cableFields = { type: 'lan', physicalCableTypeId: null, manualPoints: null, layoutRoute: null, locked: false };

/** A lost camera port, a cable to a deleted device, a switch port used twice and a kit without its monitor. */
function brokenProject(): string {
  const devices = [
    { ...base, id: 'dev-sw', typeId: 'switch-48p', label: 'Switch core', zone: 'Regia' },
    { ...base, id: 'dev-cam1', typeId: 'ptz-camera', label: 'Camera palco', zone: 'Palco' },
    { ...base, id: 'dev-cam2', typeId: 'ptz-camera', label: 'Camera sala', zone: 'Sala', kitInstanceId: 'kit-1', kitRole: 'Camera' },
  ];
  const connections = [
    { ...cableFields, id: 'cbl-1', code: 'PA-01', fromDeviceId: 'dev-sw', fromPortId: 'lan-1', toDeviceId: 'dev-cam1', toPortId: 'net-old' },
    { ...cableFields, id: 'cbl-2', code: 'SA-02', fromDeviceId: 'dev-sw', fromPortId: 'lan-2', toDeviceId: 'dev-gone', toPortId: 'lan' },
    { ...cableFields, id: 'cbl-3', code: 'SA-03', fromDeviceId: 'dev-sw', fromPortId: 'lan-3', toDeviceId: 'dev-cam2', toPortId: 'lan' },
    { ...cableFields, id: 'cbl-4', code: 'SA-04', fromDeviceId: 'dev-sw', fromPortId: 'lan-3', toDeviceId: 'dev-cam2', toPortId: 'hdmi' },
  ];
  const kitInstances = [{ id: 'kit-1', productTypeId: 'ptz-camera', code: null, components: [{ role: 'Camera', deviceId: 'dev-cam2' }, { role: 'Monitor', deviceId: null }] }];
  return JSON.stringify({ devices, connections, kitInstances, zones: [], floors: [], titleBlock: { projectName: 'Teatro' } });
}

/** A device of a colleague's own library type, which this library lacks; the file keeps its copy. */
function projectWithForeignType(): string {
  const matrix = { id: 'custom-matrice-alfa', name: 'Matrice Alfa', manufacturer: 'Studio', model: 'MX-8', category: 'video', width: 160, height: 90, ru: 1, color: '#1e3a8a', ports: [{ id: 'lan', label: 'LAN', type: 'lan', direction: 'bidirectional' }] };
  const devices = [
    { ...base, id: 'dev-sw', typeId: 'switch-48p', label: 'Switch core', zone: 'Regia' },
    { ...base, id: 'dev-mx', typeId: matrix.id, label: 'Matrice regia', zone: 'Regia' },
  ];
  const connections = [{ ...cableFields, id: 'cbl-1', code: 'PA-01', fromDeviceId: 'dev-sw', fromPortId: 'lan-1', toDeviceId: 'dev-mx', toPortId: 'lan' }];
  return JSON.stringify({ devices, connections, deviceTypeFallbacks: [matrix], zones: [], floors: [], titleBlock: { projectName: 'Regia' } });
}

describe.skipIf(inject('backendUrl') === null)('the Project Overview in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const overview = (page: Page) => page.locator('[data-role="project-overview"]');
  const card = (page: Page, key: string) => page.locator(`[data-role="stat-card"][data-card="${key}"]`);
  const panel = (page: Page, kind: string) => page.locator(`[data-role="health-panel"][data-panel="${kind}"]`);
  const repairRow = (page: Page) => page.locator('[data-role="repair-row"][data-connection-id="cbl-1"]');

  async function leaveProject(page: Page) {
    await page.getByTitle('Progetti').click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
  }

  it('a new project lands on an empty overview whose title block follows the edits and the preferred date format', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 900 } });
    await signUp(page, uniqueEmail('overview'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: /^Account: / }).click();
    await page.getByRole('menuitem', { name: 'Preferenze' }).click();
    await page.locator('input[name="date-format"][value="dd/mm/yyyy"]').check();
    await page.getByRole('button', { name: 'Progetti', exact: true }).first().click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();

    await page.getByRole('button', { name: '+ Nuovo progetto' }).click();
    await page.getByPlaceholder('Nome progetto...').fill('Impianto nuovo');
    await page.getByRole('button', { name: 'Crea', exact: true }).click();
    await overview(page).waitFor();
    const title = await page.locator('[data-role="overview-title"]').textContent();
    expect(title).toBe('Progetto senza nome');
    expect(await card(page, 'devices').locator('[data-role="stat-value"]').textContent()).toBe('0');
    expect(await card(page, 'layout').locator('[data-role="stat-value"]').textContent()).toBe('0 / 0');
    expect(await page.locator('[data-role="stat-card"][data-warn="true"]').count()).toBe(0);
    expect(await card(page, 'kits').count()).toBe(0);
    expect(await card(page, 'poe').count()).toBe(0);
    expect(await page.locator('[data-role="health-panel"]').count()).toBe(0);

    const info = page.locator('[data-role="project-info"]');
    await info.getByRole('heading', { name: 'Info progetto' }).waitFor();
    await info.locator('input[name="projectName"]').fill('Auditorium');
    await expect.poll(() => page.locator('[data-role="overview-title"]').textContent()).toBe('Auditorium');
    const format = info.getByLabel('Formato data in stampa');
    expect(await format.locator('option:checked').textContent()).toBe('Predefinito delle preferenze (27/03/2026)');
    await format.selectOption('yyyy-mm-dd');
    await format.selectOption('');

    // Floors, zones and physical cable types.
    const catalogues = page.locator('[data-role="floors-zones"]');
    await catalogues.getByPlaceholder('Nome nuovo piano (es. Piano Terra)').fill('Piano Terra');
    await catalogues.getByRole('button', { name: '+ Aggiungi' }).first().click();
    await catalogues.getByPlaceholder('Nome nuova zona (es. Sala Regia)').fill('Sala Regia');
    await catalogues.getByRole('button', { name: '+ Aggiungi' }).nth(1).click();
    await catalogues.locator('[data-role="zone-list"] li', { hasText: 'Sala Regia' }).getByRole('button', { name: /Sala Regia/ }).click();
    const zoneEditor = catalogues.locator('[data-role="zone-editor"]');
    await zoneEditor.getByLabel('Piano').selectOption('Piano Terra');
    await zoneEditor.getByLabel('Prefisso cavi (es. VAP)').fill('VAP');
    await zoneEditor.getByLabel('Numero iniziale').fill('-3');
    await expect.poll(() => zoneEditor.locator('[data-role="next-cable"]').textContent()).toContain('VAP');
    await zoneEditor.getByLabel('Numero iniziale').press('Enter');
    await catalogues.locator('[data-role="zone-list"]', { hasText: 'Sala Regia · Piano Terra' }).waitFor();
    const types = page.locator('[data-role="cable-types"]');
    await types.getByPlaceholder('Nome nuovo tipo fisico (es. CAT6A armato)').fill('CAT6A armato');
    await types.getByRole('button', { name: '+ Aggiungi' }).click();
    await types.locator('[data-role="cable-type-list"]', { hasText: 'CAT6A armato' }).waitFor();

    // Everything is kept by the project across a reload.
    await leaveProject(page);
    await page.reload();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.locator('.project-row__name', { hasText: /Auditorium|Impianto nuovo/ }).first().click();
    await overview(page).waitFor();
    await expect.poll(() => page.locator('[data-role="overview-title"]').textContent()).toBe('Auditorium');
    await page.locator('[data-role="zone-list"]', { hasText: 'Sala Regia · Piano Terra' }).waitFor();
    await page.locator('[data-role="cable-type-list"]', { hasText: 'CAT6A armato' }).waitFor();
    await context.close();
  });

  it('an imported project shows its broken references, and a lost port is reconnected only once confirmed, undoably', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 900 } });
    await signUp(page, uniqueEmail('overview-import'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Teatro.json', mimeType: 'application/json', buffer: Buffer.from(brokenProject()) });
    await overview(page).waitFor();

    await panel(page, 'missing-ports').getByText('1 estremità di cavo senza porta valida').waitFor();
    await panel(page, 'missing-devices').getByText('SA-02 (toPortId)').waitFor();
    await panel(page, 'shared-ports').getByText('Switch core · lan-3 · SA-03, SA-04').waitFor();
    await panel(page, 'incomplete-kits').getByText(/manca: Monitor/).waitFor();
    expect(await card(page, 'integrity').getAttribute('data-warn')).toBe('true');
    expect(await card(page, 'integrity').locator('[data-role="stat-value"]').textContent()).toBe('3');
    expect(await card(page, 'kits').locator('[data-role="stat-value"]').textContent()).toBe('0 / 1');

    const choice = repairRow(page).getByRole('combobox', { name: 'Porta sostitutiva per PA-01 su Camera palco' });
    await choice.selectOption({ label: 'LAN (lan)' });
    await repairRow(page).getByRole('button', { name: 'Ricollega' }).click();
    const dialog = page.getByRole('alertdialog');
    expect(await dialog.textContent()).toContain('Ricollegare PA-01 su Camera palco');
    await dialog.getByRole('button', { name: 'Annulla' }).click();
    expect(await repairRow(page).count()).toBe(1);

    await choice.selectOption({ label: 'LAN (lan)' });
    await repairRow(page).getByRole('button', { name: 'Ricollega' }).click();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Ricollega' }).click();
    await expect.poll(() => repairRow(page).count()).toBe(0);
    expect(await panel(page, 'missing-ports').count()).toBe(0);

    await page.locator('[data-role="project-overview"] h1').click();
    await page.keyboard.press('Control+z');
    await repairRow(page).waitFor();

    await card(page, 'integrity').click();
    await page.locator('[data-role="cable-list"]').waitFor();
    await context.close();
  });
  it("an imported project's device type missing from this library is put back into it from the overview", async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 900 } });
    await signUp(page, uniqueEmail('overview-restore-type'));
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Regia.json', mimeType: 'application/json', buffer: Buffer.from(projectWithForeignType()) });
    await overview(page).waitFor();

    const restorePanel = page.getByRole('region', { name: 'La libreria attuale non coincide con quella su cui sono stati fatti i collegamenti' });
    const row = restorePanel.getByRole('listitem').filter({ hasText: 'Il tipo Matrice Alfa non è nella libreria attuale: il progetto lo usa dalla propria copia. (1 cavo)' });
    await row.getByRole('button', { name: 'Ripristina nella libreria' }).click();
    const question = page.getByRole('alertdialog');
    expect(await question.textContent()).toContain('Aggiungere alla libreria attuale: tipo Matrice Alfa?');
    await question.getByRole('button', { name: 'Ripristina nella libreria' }).click();
    await restorePanel.getByText('Ripristinato nella libreria: tipo Matrice Alfa.').waitFor();
    await expect.poll(() => row.count()).toBe(0);

    // The type is now the library's own: listed there with its port, and the project no longer differs.
    await leaveProject(page);
    await page.getByRole('button', { name: 'Libreria dispositivi' }).click();
    await page.getByPlaceholder('Cerca dispositivo...').fill('Matrice Alfa');
    await page.locator('[data-role="library-card"][data-type-id="custom-matrice-alfa"]').waitFor();
    await page.reload();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.locator('.project-row__name').first().click();
    await overview(page).waitFor();
    await expect.poll(() => page.locator('[data-role="overview-title"]').textContent()).toBe('Regia');
    expect(await restorePanel.count()).toBe(0);
    await context.close();
  });

  it("a cloud project of an organization gets its client from the address book; a local one has no client block", async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 900 } });
    const email = uniqueEmail('overview-client');
    await signUp(page, email);
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const api = await apiClientAs(email);
    const organization = must(await api.client.rpc('create_organization', { p_name: 'Studio Verdi' })) as { id: string } | Array<{ id: string }>;
    const organizationId = Array.isArray(organization) ? organization[0].id : organization.id;
    const addClient = async (fields: Record<string, unknown>) =>
      (must(await api.client.from('clients').insert({ organization_id: organizationId, ...fields }).select('id').single()) as { id: string }).id;
    const theatre = await addClient({ display_name: 'Teatro Comunale' });
    const province = await addClient({ display_name: 'Provincia' });
    await addClient({ display_name: 'Vecchio cliente', archived_at: new Date().toISOString() });

    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Teatro.json', mimeType: 'application/json', buffer: Buffer.from(brokenProject()) });
    await overview(page).waitFor();
    await page.locator('[data-role="project-info"]').waitFor();
    expect(await page.locator('[data-role="client-assignment"]').count()).toBe(0);

    await leaveProject(page);
    const row = page.locator('li.project-row', { has: page.getByRole('button', { name: 'Teatro', exact: true }) });
    await row.getByRole('button', { name: '☁ Salva nel cloud' }).click();
    const destination = page.locator('[data-role="save-destination"]');
    await destination.getByRole('radio', { name: 'Studio Verdi' }).check();
    await destination.getByRole('combobox').selectOption({ label: 'Teatro Comunale' });
    await destination.getByRole('button', { name: 'Salva' }).click();
    await expect.poll(() => row.locator('[data-role="cloud-badge"]').textContent()).toBe('Cloud aggiornato');
    const cloudProject = async () => must(await api.client.from('projects').select('id,client_id,cloud_revision').eq('name', 'Teatro').single()) as { id: string; client_id: string | null; cloud_revision: number };
    const saved = await cloudProject();
    expect(saved.client_id).toBe(theatre);

    await row.getByRole('button', { name: 'Teatro', exact: true }).click();
    const choice = page.locator('[data-role="client-assignment"]').getByRole('combobox', { name: 'Cliente' });
    await expect.poll(() => choice.isEnabled()).toBe(true);
    expect(await choice.locator('option').allTextContents()).toEqual(['Non assegnato', 'Provincia', 'Teatro Comunale']);
    expect(await choice.inputValue()).toBe(theatre);
    await choice.selectOption({ label: 'Provincia' });
    await expect.poll(async () => (await cloudProject()).client_id).toBe(province);
    expect((await cloudProject()).cloud_revision).toBe(saved.cloud_revision);

    // The assignment is the local copy's too: it is there after a reload.
    await leaveProject(page);
    await page.reload();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: 'Teatro', exact: true }).click();
    await expect.poll(() => choice.isEnabled()).toBe(true);
    expect(await choice.inputValue()).toBe(province);
    await context.close();
  });
});
