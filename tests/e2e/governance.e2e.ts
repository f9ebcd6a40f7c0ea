import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { apiClientAs, must } from './support/api';
import { freshPage, signUp, uniqueEmail } from './support/session';

// The project's phase as a new user meets it in `./run web`: changed from the overview with a
// revision of the present first, signed with the user's name, untouched by undo, kept across a
// reload, listed on the field page, named in a project made from a template, and followed by the
// server once the project is saved to the cloud.

describe.skipIf(inject('backendUrl') === null)('the project phase and its record in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  const summary = (page: Page) => page.locator('[data-role="governance-summary"]');
  const toolbarBadge = (page: Page) => page.locator('[data-role="project-toolbar"] [data-role="lifecycle-badge"]');

  async function expectPhaseShown(page: Page, email: string) {
    await expect.poll(() => summary(page).locator('[data-role="lifecycle-badge"]').textContent()).toBe('Progettazione');
    expect(await summary(page).locator('[data-role="latest-revision"]').textContent()).toContain('R1 — Fine Bozza');
    expect(await summary(page).locator('[data-role="lifecycle-line"]').textContent()).toContain(email);
    expect(await summary(page).locator('[data-role="latest-change"]').textContent()).toContain(email);
    expect(await toolbarBadge(page).getAttribute('data-state')).toBe('engineering');
    expect(await toolbarBadge(page).getAttribute('title')).toBe('Fase del progetto (Overview / Cronologia)');
  }

  it('changes the phase from the overview, keeps it through undo and a reload, and sends the record to the server', async () => {
    const { page } = await freshPage(browser, { viewport: { width: 1300, height: 900 } });
    const email = uniqueEmail('phase');
    await signUp(page, email);
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.getByRole('button', { name: '+ Nuovo progetto' }).click();
    await page.getByPlaceholder('Nome progetto...').fill('Auditorium');
    await page.getByRole('button', { name: 'Crea', exact: true }).click();
    await summary(page).waitFor();
    expect(await summary(page).locator('[data-role="lifecycle-line"]').textContent()).toBe('Fase iniziale del progetto.');

    // An edit first, so that undo has a step to take back.
    await page.locator('[data-role="project-info"] input[name="projectName"]').fill('Auditorium');
    await expect.poll(() => page.locator('[data-role="overview-title"]').textContent()).toBe('Auditorium');

    await summary(page).getByRole('button', { name: 'Cambia fase…' }).click();
    const dialog = page.locator('[data-role="lifecycle-change-dialog"]');
    expect(await dialog.getByRole('combobox').inputValue()).toBe('engineering');
    expect(await dialog.textContent()).toContain(email);
    await dialog.getByRole('checkbox', { name: 'Crea una revisione dello stato attuale prima del cambio' }).check();
    await dialog.getByRole('button', { name: 'Conferma: Progettazione' }).click();
    await dialog.waitFor({ state: 'detached' });
    await expectPhaseShown(page, email);

    // Undo takes back the rename, not the phase or the revision.
    await page.locator('[data-role="project-toolbar"]').getByRole('button', { name: /Annulla/ }).click();
    await expect.poll(() => page.locator('[data-role="overview-title"]').textContent()).toBe('Progetto senza nome');
    expect(await summary(page).locator('[data-role="lifecycle-badge"]').textContent()).toBe('Progettazione');
    expect(await summary(page).locator('[data-role="latest-revision"]').textContent()).toContain('R1 — Fine Bozza');
    expect(await summary(page).locator('[data-role="latest-change"]').textContent()).toContain('Modifica annullata (Annulla)');

    // Leaving stores the project; it is all there again after a reload.
    await page.getByTitle('Progetti').click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await page.reload();
    const row = page.locator('li.project-row', { has: page.getByRole('button', { name: 'Auditorium', exact: true }) });
    await row.getByRole('button', { name: 'Auditorium', exact: true }).click();
    await summary(page).waitFor();
    await expectPhaseShown(page, email);

    // The field page's history lists the phase change and its revision, each signed by the user.
    await page.locator('nav, aside').getByRole('button', { name: 'Campo', exact: true }).click();
    await page.locator('[data-role="field-open-history"]').click();
    const fieldEvents = page.locator('[data-role="field-history-event"]');
    for (const text of ['Ciclo di vita: Bozza → Progettazione', 'Revisione creata: R1 — Fine Bozza']) {
      await expect.poll(() => fieldEvents.filter({ hasText: text }).count()).toBe(1);
      expect(await fieldEvents.filter({ hasText: text }).textContent()).toContain(email);
    }

    // A project made from a template saved on this device names its author.
    await page.getByTitle('Progetti').click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await row.getByRole('button', { name: 'Modello…' }).click();
    const save = page.locator('[data-role="save-template"]');
    await save.getByLabel('Nome del modello').fill('Sala tipo');
    await save.getByRole('button', { name: 'Salva modello' }).click();
    await save.getByText('Modello salvato su questo dispositivo.').waitFor();
    await save.getByRole('button', { name: 'Chiudi', exact: true }).click();
    await page.getByRole('button', { name: 'Nuovo da modello…' }).click();
    const create = page.locator('[data-role="new-from-template"]');
    await create.getByRole('radio', { name: /Sala tipo/ }).check();
    await create.getByPlaceholder('Nome progetto…').fill('Sala nuova');
    await create.getByRole('button', { name: 'Crea progetto' }).click();
    await expect.poll(() => summary(page).locator('[data-role="latest-change"]').textContent()).toContain('Progetto creato dal modello "Sala tipo"');
    expect(await summary(page).locator('[data-role="latest-change"]').textContent()).toContain(email);

    // Saved to the cloud, the revision and the next change reach the server within seconds.
    await page.getByTitle('Progetti').click();
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    await row.getByRole('button', { name: '☁ Salva nel cloud' }).click();
    // Without an organization the project goes to the personal space at once.
    await expect.poll(() => row.locator('[data-role="cloud-badge"]').textContent(), { timeout: 20_000 }).toBe('Cloud aggiornato');
    await row.getByRole('button', { name: 'Auditorium', exact: true }).click();
    await summary(page).waitFor();

    const api = await apiClientAs(email);
    const project = must(await api.client.from('projects').select('id').eq('name', 'Auditorium').single()) as { id: string };
    await expect
      .poll(async () => ((must(await api.client.from('project_revision_snapshots').select('name,display_number').eq('project_id', project.id)) as unknown[]) ?? []), { timeout: 20_000 })
      .toEqual([{ name: 'Fine Bozza', display_number: 1 }]);

    await page.locator('[data-role="project-info"] input[name="projectName"]').fill('Auditorium comunale');
    await expect
      .poll(
        async () => {
          const rows = must(await api.client.from('project_audit_events').select('event_type,actor_name,summary').eq('project_id', project.id)) as Array<{ event_type: string; actor_name: string; summary: string }>;
          return rows.find((r) => r.event_type === 'project_renamed' && r.summary.includes('Auditorium comunale'))?.actor_name ?? null;
        },
        { timeout: 30_000 },
      )
      .toBe(email);

    // The phase change goes through the server too, recorded under the id the device keeps.
    await summary(page).getByRole('button', { name: 'Cambia fase…' }).click();
    await page.locator('[data-role="lifecycle-change-dialog"]').getByRole('button', { name: 'Conferma: Installazione' }).click();
    await expect.poll(() => toolbarBadge(page).getAttribute('data-state')).toBe('installation');
    const server = must(await api.client.from('projects').select('lifecycle').eq('id', project.id).single()) as { lifecycle: { state: string; by: { name: string } } };
    expect(server.lifecycle).toMatchObject({ state: 'installation', by: { name: email } });
  });
});
