import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { backupFileText, smallSchematicBundle } from '../../src/components/Canvas/testing/schematicProjects';
import { launchBrowser } from './support/browser';
import { apiClientAs, must } from './support/api';
import { backendLinkOf, freshPage, signUp, uniqueEmail } from './support/session';

// Two people edit one cloud project at once, as they reach it in `./run web`: the owner imports a
// project, saves it to the cloud into an organization with a client from the project list, and
// shares it; the colleague opens it from the cloud list. Both edit cable lengths in the Cable
// Schedule and see each other's edits, also after the owner's line to the backend was cut. A
// colleague's save leaves what the other is looking at on the schematic as it was.

const base = { x: 0, y: 0, zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null };
const cable = { type: 'lan', physicalCableTypeId: null, manualPoints: null, layoutRoute: null, locked: false };
const PROJECT = JSON.stringify({
  devices: [
    { ...base, id: 'dev-sw', typeId: 'switch-48p', label: 'Switch core', zone: 'Regia' },
    { ...base, id: 'dev-cam1', typeId: 'ptz-camera', label: 'Camera palco', zone: 'Palco' },
    { ...base, id: 'dev-cam2', typeId: 'ptz-camera', label: 'Camera sala', zone: 'Sala' },
    { ...base, id: 'dev-cam3', typeId: 'ptz-camera', label: 'Camera atrio', zone: 'Atrio' },
  ],
  connections: [
    { ...cable, id: 'cbl-1', code: 'PA-01', fromDeviceId: 'dev-sw', fromPortId: 'lan-1', toDeviceId: 'dev-cam1', toPortId: 'lan', lengthMeters: 10 },
    { ...cable, id: 'cbl-2', code: 'SA-02', fromDeviceId: 'dev-sw', fromPortId: 'lan-2', toDeviceId: 'dev-cam2', toPortId: 'lan', lengthMeters: 10 },
    { ...cable, id: 'cbl-3', code: 'AT-03', fromDeviceId: 'dev-sw', fromPortId: 'lan-3', toDeviceId: 'dev-cam3', toPortId: 'lan', lengthMeters: 10 },
  ],
  zones: [],
  floors: [],
});

const length = (page: Page, id: string) => page.locator(`[data-role="cable-table"] [data-row-id="${id}"]`).getByRole('textbox', { name: 'Lunghezza (m)' });
const status = (page: Page) => page.locator('[data-role="sync-status-text"]').textContent();
const presence = (page: Page) => page.locator('[data-role="presence-list"]').getAttribute('data-count');

async function setLength(page: Page, id: string, value: string) {
  await length(page, id).fill(value);
  await length(page, id).blur();
}

async function openSchedule(page: Page) {
  await page.locator('nav, aside').getByRole('button', { name: 'Cable Schedule' }).click();
  await page.locator('[data-role="cable-list"]').waitFor();
}

async function backToProjects(page: Page) {
  await page.locator('nav, aside').getByRole('button', { name: 'Progetti' }).click();
  await page.getByRole('heading', { name: 'Progetti' }).waitFor();
}

describe.skipIf(inject('backendUrl') === null)('one cloud project edited in two browsers', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it('merges disjoint edits without a dialog, also after a cut line, and asks when both sides changed one cable', async () => {
    const viewport = { width: 1400, height: 900 };
    const owner = await freshPage(browser, { viewport });
    const colleague = await freshPage(browser, { viewport });
    const [ownerEmail, colleagueEmail] = [uniqueEmail('owner'), uniqueEmail('editor')];
    await signUp(owner.page, ownerEmail);
    await signUp(colleague.page, colleagueEmail);
    await owner.page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await colleague.page.getByRole('heading', { name: 'Progetti' }).waitFor();

    // The organization, its client and the colleague's membership are set up over the API.
    const api = await apiClientAs(ownerEmail);
    const other = await apiClientAs(colleagueEmail);
    const organization = must(await api.client.rpc('create_organization', { p_name: 'Studio Rossi' })) as { id: string } | Array<{ id: string }>;
    const organizationId = Array.isArray(organization) ? organization[0].id : organization.id;
    must(await api.client.rpc('add_existing_org_member_by_email', { p_org_id: organizationId, p_email: colleagueEmail, p_role: 'member' }));
    const client = must(await api.client.from('clients').insert({ organization_id: organizationId, display_name: 'Teatro Comunale' }).select('id').single());

    // The owner imports the project, goes back to the list and saves it to the cloud there.
    const chooser = owner.page.waitForEvent('filechooser');
    await owner.page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Teatro.json', mimeType: 'application/json', buffer: Buffer.from(PROJECT) });
    await owner.page.locator('[data-role="project-toolbar"]').waitFor();
    await backToProjects(owner.page);
    const row = owner.page.locator('li.project-row', { has: owner.page.getByRole('button', { name: 'Teatro', exact: true }) });
    expect(await row.locator('[data-role="cloud-badge"]').textContent()).toBe('Solo locale');
    await row.getByRole('button', { name: '☁ Salva nel cloud' }).click();
    const destination = owner.page.locator('[data-role="save-destination"]');
    await destination.getByRole('radio', { name: 'Studio Rossi' }).check();
    await destination.getByRole('combobox').selectOption({ label: 'Teatro Comunale' });
    await destination.getByRole('button', { name: 'Salva' }).click();
    await expect.poll(() => row.locator('[data-role="cloud-badge"]').textContent()).toBe('Cloud aggiornato');
    expect(await row.textContent()).toContain('Studio Rossi');
    const saved = must(await api.client.from('projects').select('id,organization_id,client_id').eq('name', 'Teatro').single()) as { id: string; organization_id: string; client_id: string };
    expect(saved).toMatchObject({ organization_id: organizationId, client_id: (client as { id: string }).id });
    must(await api.client.from('project_members').insert({ project_id: saved.id, user_id: other.userId, role: 'editor' }).select('project_id'));

    // The colleague finds it in the cloud list and opens it; the owner opens the local copy.
    await colleague.page.reload();
    const cloudRow = colleague.page.locator(`[data-cloud-project-id="${saved.id}"]`);
    expect(await cloudRow.textContent()).toContain('Studio Rossi · Teatro Comunale · Editor');
    await cloudRow.getByRole('button', { name: 'Apri' }).click();
    await openSchedule(colleague.page);
    await row.getByRole('button', { name: 'Teatro', exact: true }).click();
    await openSchedule(owner.page);
    const pages = [owner.page, colleague.page];
    for (const page of pages) await expect.poll(() => presence(page), { timeout: 20_000 }).toBe('2');

    // Disjoint edits within a second: both pages and the cloud row end with both, without a dialog.
    await Promise.all([setLength(owner.page, 'cbl-1', '21'), setLength(colleague.page, 'cbl-2', '22')]);
    for (const page of pages) {
      await expect.poll(async () => [await length(page, 'cbl-1').inputValue(), await length(page, 'cbl-2').inputValue()], { timeout: 30_000 }).toEqual(['21', '22']);
      await expect.poll(() => status(page), { timeout: 30_000 }).toBe('Sincronizzato');
      expect(await page.locator('[data-role="sync-conflict-dialog"], [data-role="sync-changed-dialog"]').count()).toBe(0);
    }
    const cloudLengths = async () => {
      const bundle = must(await api.client.from('projects').select('project_bundle').eq('id', saved.id).single()) as { project_bundle: { connections: Array<{ id: string; lengthMeters: number }> } };
      return Object.fromEntries(bundle.project_bundle.connections.map((c) => [c.id, c.lengthMeters]));
    };
    expect(await cloudLengths()).toMatchObject({ 'cbl-1': 21, 'cbl-2': 22 });
    const merges = must(await api.client.from('project_change_events').select('id').eq('project_id', saved.id).eq('change_source', 'auto_merge')) as unknown[];
    expect(merges).toHaveLength(1);

    const cloudRevision = async () => (must(await api.client.from('projects').select('cloud_revision').eq('id', saved.id).single()) as { cloud_revision: number }).cloud_revision;

    // The owner's line is cut mid-edit while the colleague saves a disjoint edit; restored, both
    // end with every edit and no dialog.
    const ownerLink = backendLinkOf(owner.context);
    ownerLink.cut();
    await setLength(owner.page, 'cbl-1', '41');
    await expect.poll(() => status(owner.page), { timeout: 30_000 }).toBe('Offline — salvato localmente');
    await setLength(owner.page, 'cbl-3', '43');
    await setLength(colleague.page, 'cbl-2', '42');
    await expect.poll(() => status(colleague.page), { timeout: 30_000 }).toBe('Sincronizzato');
    ownerLink.restore();
    for (const page of pages) {
      await expect.poll(async () => [await length(page, 'cbl-1').inputValue(), await length(page, 'cbl-2').inputValue(), await length(page, 'cbl-3').inputValue()], { timeout: 45_000 }).toEqual(['41', '42', '43']);
      await expect.poll(() => status(page), { timeout: 30_000 }).toBe('Sincronizzato');
      await expect.poll(() => presence(page), { timeout: 30_000 }).toBe('2');
      expect(await page.locator('[data-role="sync-conflict-dialog"], [data-role="sync-changed-dialog"]').count()).toBe(0);
    }
    expect(await cloudLengths()).toMatchObject({ 'cbl-1': 41, 'cbl-2': 42, 'cbl-3': 43 });

    // The same cable changed on both sides: one of them is asked. While its line is cut,
    // "Sovrascrivi cloud" cannot keep the cloud version and writes nothing; back online, keeping
    // the cloud keeps the local version among the recovery copies.
    await Promise.all([setLength(owner.page, 'cbl-3', '31'), setLength(colleague.page, 'cbl-3', '32')]);
    const dialogs = pages.map((page) => page.locator('[data-role="sync-conflict-dialog"], [data-role="sync-changed-dialog"]'));
    await expect.poll(async () => (await dialogs[0].count()) + (await dialogs[1].count()), { timeout: 30_000 }).toBeGreaterThan(0);
    const asked = (await dialogs[0].count()) > 0 ? 0 : 1;
    const askedLink = backendLinkOf(asked === 0 ? owner.context : colleague.context);
    const before = await cloudRevision();
    askedLink.cut();
    await dialogs[asked].getByRole('button', { name: 'Sovrascrivi cloud' }).click();
    await dialogs[asked].getByText(/^Impossibile conservare la versione cloud: sovrascrittura annullata\./).waitFor();
    expect(await cloudRevision()).toBe(before);
    askedLink.restore();
    await dialogs[asked].getByRole('button', { name: 'Scarica cloud' }).click();
    await expect.poll(() => dialogs[asked].count(), { timeout: 20_000 }).toBe(0);
    const cloudValue = String((await cloudLengths())['cbl-3']);
    await expect.poll(() => length(pages[asked], 'cbl-3').inputValue(), { timeout: 20_000 }).toBe(cloudValue);
    await backToProjects(pages[asked]);
    await pages[asked].getByText(/Versione locale sostituita dal cloud/).first().waitFor();

    await owner.context.close();
    await colleague.context.close();
  }, 300_000);

  it("a colleague's save leaves the zones shown, the selection and the view of the schematic as they were", async () => {
    const viewport = { width: 1500, height: 900 };
    const owner = await freshPage(browser, { viewport });
    const colleague = await freshPage(browser, { viewport });
    const [ownerEmail, colleagueEmail] = [uniqueEmail('viewer-owner'), uniqueEmail('viewer-editor')];
    await signUp(owner.page, ownerEmail);
    await signUp(colleague.page, colleagueEmail);
    await owner.page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await colleague.page.getByRole('heading', { name: 'Progetti' }).waitFor();

    // The owner imports the small stage, saves it to the cloud in an organization and shares it
    // with the colleague.
    const api = await apiClientAs(ownerEmail);
    const other = await apiClientAs(colleagueEmail);
    const organization = must(await api.client.rpc('create_organization', { p_name: 'Studio Verdi' })) as { id: string } | Array<{ id: string }>;
    const organizationId = Array.isArray(organization) ? organization[0].id : organization.id;
    must(await api.client.rpc('add_existing_org_member_by_email', { p_org_id: organizationId, p_email: colleagueEmail, p_role: 'member' }));
    const chooser = owner.page.waitForEvent('filechooser');
    await owner.page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Teatro.quorl', mimeType: 'application/json', buffer: Buffer.from(await backupFileText('Teatro', smallSchematicBundle())) });
    await owner.page.locator('[data-role="project-toolbar"]').waitFor();
    await backToProjects(owner.page);
    const row = owner.page.locator('li.project-row', { has: owner.page.getByRole('button', { name: 'Teatro', exact: true }) });
    await row.getByRole('button', { name: '☁ Salva nel cloud' }).click();
    const destination = owner.page.locator('[data-role="save-destination"]');
    await destination.getByRole('radio', { name: 'Studio Verdi' }).check();
    await destination.getByRole('button', { name: 'Salva' }).click();
    await expect.poll(() => row.locator('[data-role="cloud-badge"]').textContent(), { timeout: 20_000 }).toBe('Cloud aggiornato');
    const saved = must(await api.client.from('projects').select('id').eq('name', 'Teatro').single()) as { id: string };
    must(await api.client.from('project_members').insert({ project_id: saved.id, user_id: other.userId, role: 'editor' }).select('project_id'));

    // The owner looks at the stage alone, with the stage camera selected and the view fitted.
    await row.getByRole('button', { name: 'Teatro', exact: true }).click();
    await owner.page.getByRole('button', { name: 'System Schematic' }).click();
    const zones = owner.page.locator('[data-role="zones-panel"]');
    const zoneBox = (name: string) => zones.locator('[data-role="zone-row"]').filter({ hasText: name }).getByRole('checkbox');
    await zones.getByRole('button', { name: 'Seleziona tutte', exact: true }).click();
    await zoneBox('Sala Regia').uncheck();
    const ownerCanvas = owner.page.locator('[data-role="schematic-canvas"]');
    await expect.poll(() => owner.page.locator('[data-role="device-body"]').count()).toBe(4);
    await owner.page.getByRole('button', { name: 'Adatta — inquadra i dispositivi e i cavi del progetto' }).click();
    await owner.page.locator('[data-role="device-body"][data-device-id="dev-3-camer"]').click();
    const ownerProperties = owner.page.locator('[data-role="properties-panel"] [data-role="device-properties"] input').first();
    await expect.poll(() => ownerProperties.inputValue()).toBe('Camera palco sinistra');
    const view = await ownerCanvas.getAttribute('data-viewport');

    // The colleague opens it from the cloud list and renames the camera.
    await colleague.page.reload();
    await colleague.page.locator(`[data-cloud-project-id="${saved.id}"]`).getByRole('button', { name: 'Apri' }).click();
    await colleague.page.getByRole('button', { name: 'System Schematic' }).click();
    await colleague.page.locator('[data-role="zones-panel"]').getByRole('button', { name: 'Seleziona tutte', exact: true }).click();
    await colleague.page.getByRole('button', { name: 'Adatta — inquadra i dispositivi e i cavi del progetto' }).click();
    await colleague.page.locator('[data-role="device-body"][data-device-id="dev-3-camer"]').click();
    const colleagueProperties = colleague.page.locator('[data-role="properties-panel"] [data-role="device-properties"] input').first();
    await expect.poll(() => colleagueProperties.inputValue()).toBe('Camera palco sinistra');
    await colleagueProperties.fill('Camera palco centrale');
    await colleagueProperties.blur();
    await expect.poll(() => status(colleague.page), { timeout: 30_000 }).toBe('Sincronizzato');

    // The owner gets the new name and keeps the stage, the selection and the view.
    const camera = owner.page.locator('g.schematic-device[data-device-id="dev-3-camer"]');
    const emptied = owner.page.locator('[data-role="empty-zone-filter"]');
    const arrived = async () => (await emptied.count()) > 0 || ((await camera.count()) > 0 && ((await camera.textContent()) ?? '').includes('centrale'));
    await expect.poll(arrived, { timeout: 30_000 }).toBe(true);
    expect(await emptied.count()).toBe(0);
    expect(await owner.page.locator('[data-role="device-body"]').count()).toBe(4);
    expect([await zoneBox('Palco').isChecked(), await zoneBox('Sala Regia').isChecked()]).toEqual([true, false]);
    expect(await owner.page.locator('[data-role="properties-panel"] [data-role="device-properties"]').count()).toBe(1);
    expect(await ownerProperties.inputValue()).toBe('Camera palco centrale');
    expect(await ownerCanvas.getAttribute('data-viewport')).toBe(view);

    await owner.context.close();
    await colleague.context.close();
  }, 180_000);
});
