import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { apiClientAs, must } from './support/api';
import { freshPage, signUp, uniqueEmail } from './support/session';

// The history page as a new user meets it in `./run web`: a local project shows its log and its
// revisions only; once saved to the cloud, the owner makes R1, edits, compares R1 with the current
// state, and restores R1, which first keeps the present as R2 and leaves nothing to undo.

const base = { x: 0, y: 0, zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null };
const PROJECT = JSON.stringify({
  devices: [
    { ...base, id: 'dev-sw', typeId: 'switch-48p', label: 'Switch core', zone: 'Regia' },
    { ...base, id: 'dev-cam1', typeId: 'ptz-camera', label: 'Camera palco', zone: 'Palco' },
  ],
  connections: [
    { id: 'cbl-1', code: 'PA-01', type: 'lan', fromDeviceId: 'dev-sw', fromPortId: 'lan-1', toDeviceId: 'dev-cam1', toPortId: 'lan', installStatus: 'da_posare', physicalCableTypeId: null, manualPoints: null, layoutRoute: null, locked: false },
  ],
  zones: [],
  floors: [],
});

const nav = (page: Page, name: string) => page.locator('nav, aside').getByRole('button', { name, exact: true }).click();
const historyPage = (page: Page) => page.locator('[data-role="history-page"]');
const tabNames = (page: Page) => historyPage(page).getByRole('tab').allTextContents();

describe.skipIf(inject('backendUrl') === null)('the history page in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it('makes, compares and restores revisions of a cloud project, and lists the verified log', async () => {
    const { page } = await freshPage(browser, { viewport: { width: 1400, height: 900 } });
    const email = uniqueEmail('history');
    await signUp(page, email);
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Teatro.json', mimeType: 'application/json', buffer: Buffer.from(PROJECT) });
    await page.locator('[data-role="project-toolbar"]').waitFor();

    // A local project: two tabs, and its events carry no provenance.
    await nav(page, 'Cronologia');
    await historyPage(page).waitFor();
    expect(await historyPage(page).getByRole('heading', { level: 2 }).textContent()).toBe('Ciclo di vita, attività e revisioni');
    expect(await tabNames(page)).toEqual(['Cronologia', 'Revisioni']);
    expect(await page.locator('[data-role="audit-row"][data-provenance]').count()).toBe(0);

    // Saved to the cloud, the page gains the server's tabs.
    await nav(page, 'Progetti');
    const row = page.locator('li.project-row', { has: page.getByRole('button', { name: 'Teatro', exact: true }) });
    await row.getByRole('button', { name: '☁ Salva nel cloud' }).click();
    await expect.poll(() => row.locator('[data-role="cloud-badge"]').textContent(), { timeout: 20_000 }).toBe('Cloud aggiornato');
    await row.getByRole('button', { name: 'Teatro', exact: true }).click();
    await page.locator('[data-role="project-toolbar"]').waitFor();
    await nav(page, 'Cronologia');
    await historyPage(page).waitFor();

    // R1 of the imported state, shared with the server.
    await historyPage(page).getByRole('tab', { name: 'Revisioni' }).click();
    const revisions = page.locator('[data-role="revisions-tab"]');
    await revisions.getByRole('textbox', { name: 'Nome revisione' }).fill('Emissione per gara');
    await revisions.getByRole('button', { name: 'Crea R1' }).click();
    const r1 = revisions.locator('[data-role="revision-row"]', { hasText: 'R1' });
    await expect.poll(() => r1.textContent(), { timeout: 20_000 }).toContain('Condivisa nel cloud');
    expect(await r1.textContent()).toContain('Emissione per gara');
    expect(await r1.textContent()).toContain('2 disp. · 1 cavo');
    expect(await revisions.getByRole('button', { name: 'Crea R2' }).count()).toBe(1);

    // An edit, then R1 against the current state.
    await nav(page, 'Project Overview');
    await page.locator('[data-role="project-info"] input[name="projectName"]').fill('Teatro comunale');
    await expect.poll(() => page.locator('[data-role="overview-title"]').textContent()).toBe('Teatro comunale');
    await nav(page, 'Cronologia');
    await historyPage(page).getByRole('tab', { name: 'Revisioni' }).click();
    const compare = page.locator('[data-role="compare-revisions"]');
    const compareButton = compare.getByRole('button', { name: 'Confronta' });
    expect(await compareButton.isDisabled()).toBe(true);
    await compare.getByRole('combobox', { name: 'Revisione A' }).selectOption({ label: 'R1 — Emissione per gara' });
    expect(await compare.getByRole('combobox', { name: 'Revisione B' }).inputValue()).toBe('current');
    await compareButton.click();
    const diff = page.locator('[data-role="revision-diff"]');
    await diff.waitFor();
    expect(await diff.locator('h3').textContent()).toBe('R1 — Emissione per gara → Stato attuale: +0 · −0 · ~1');
    await diff.locator('[data-group="project"] button').first().click();
    expect(await diff.locator('[data-group="project"] [data-kind="changed"]').textContent()).toContain('Teatro comunale');

    // Restoring R1 keeps the present as R2 first, and leaves nothing to undo.
    await r1.getByRole('button', { name: 'Ripristina…' }).click();
    const dialog = page.locator('[data-role="restore-revision-dialog"]');
    expect(await dialog.textContent()).toContain('Lo stato attuale viene prima salvato come revisione automatica (R2, “Prima del ripristino”).');
    await dialog.getByRole('button', { name: 'Ripristina R1' }).click();
    await dialog.waitFor({ state: 'detached' });
    await expect.poll(() => diff.count()).toBe(0);
    const r2 = revisions.locator('[data-role="revision-row"]', { hasText: 'R2' });
    await expect.poll(() => r2.textContent(), { timeout: 20_000 }).toContain('Prima del ripristino');
    expect(await page.locator('[data-role="project-toolbar"]').getByRole('button', { name: /Annulla/ }).isDisabled()).toBe(true);
    await nav(page, 'Project Overview');
    await expect.poll(() => page.locator('[data-role="overview-title"]').textContent()).not.toBe('Teatro comunale');

    // The server holds both revisions; the log shows its rows as verified.
    const api = await apiClientAs(email);
    const project = must(await api.client.from('projects').select('id').eq('name', 'Teatro').single()) as { id: string };
    await expect
      .poll(async () => ((must(await api.client.from('project_revision_snapshots').select('display_number,kind').eq('project_id', project.id).order('display_number')) as unknown[]) ?? []), { timeout: 20_000 })
      .toEqual([{ display_number: 1, kind: 'named' }, { display_number: 2, kind: 'pre_restore' }]);
    await nav(page, 'Cronologia');
    await expect.poll(() => page.locator('[data-role="audit-row"][data-provenance="verified"]').count(), { timeout: 30_000 }).toBeGreaterThan(0);
    expect(await page.locator('[data-role="server-status"]').textContent()).toMatch(/^Cronologia del server/);
  });
});
