import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { apiClientAs, must } from './support/api';
import { backendLinkOf, freshPage, signUp, uniqueEmail } from './support/session';
import { ownerAndColleagueWithCloudProject, THEATRE_PROJECT } from './support/organizationProject';

// The history page as a new user meets it in `./run web`: a local project shows its log and its
// revisions only; once saved to the cloud, the owner makes R1, edits, compares R1 with the current
// state, and restores R1, which first keeps the present as R2 and leaves nothing to undo.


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
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 } });
    const email = uniqueEmail('history');
    await signUp(page, email);
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Teatro.json', mimeType: 'application/json', buffer: Buffer.from(THEATRE_PROJECT) });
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
    expect(await r1.textContent()).toContain('3 disp. · 1 cavo');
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
    expect(await tabNames(page)).toEqual(['Cronologia', 'Revisioni', 'Salvataggi cloud', 'Versioni cloud']);

    // A restore point of the synced project, an edit, and the return to it.
    await historyPage(page).getByRole('tab', { name: 'Versioni cloud' }).click();
    const versions = page.locator('[data-role="versions-tab"]');
    const createVersion = versions.getByRole('button', { name: 'Crea versione' });
    await expect.poll(() => createVersion.isDisabled(), { timeout: 30_000 }).toBe(false);
    await versions.getByRole('textbox', { name: 'Nome (es. Prima modifica rack)' }).fill('Prima della modifica');
    await createVersion.click();
    const version = versions.locator('[data-role="version-row"]', { hasText: 'Prima della modifica' });
    await version.waitFor();
    expect(await version.textContent()).toContain('Tu');
    await historyPage(page).getByRole('tab', { name: 'Salvataggi cloud' }).click();
    await expect.poll(() => page.locator('[data-role="activity-row"]').first().textContent()).toContain('Versione creata');

    // An edit made while the line to the backend is cut: no version of a state the cloud lacks.
    const link = backendLinkOf(context);
    link.cut();
    await nav(page, 'Project Overview');
    await page.locator('[data-role="project-info"] input[name="projectName"]').fill('Teatro da ripristinare');
    await expect.poll(() => page.locator('[data-role="overview-title"]').textContent()).toBe('Teatro da ripristinare');
    await expect.poll(() => page.locator('[data-role="sync-status-text"]').textContent(), { timeout: 30_000 }).toBe('Offline — salvato localmente');
    await nav(page, 'Cronologia');
    await historyPage(page).getByRole('tab', { name: 'Versioni cloud' }).click();
    const syncFirst = versions.locator('[data-role="sync-first"]');
    expect(await syncFirst.textContent()).toBe('Sincronizza il progetto prima di creare una versione. Sincronizza ora');
    expect(await createVersion.isDisabled()).toBe(true);
    expect(await versions.getByRole('textbox', { name: 'Nome (es. Prima modifica rack)' }).isDisabled()).toBe(true);
    // Back online the edit reaches the cloud, and only then may a version be made.
    link.restore();
    await expect.poll(() => createVersion.isDisabled(), { timeout: 30_000 }).toBe(false);
    expect(await syncFirst.count()).toBe(0);
    await version.getByRole('button', { name: 'Ripristina' }).click();
    const question = page.getByRole('alertdialog');
    expect(await question.textContent()).toContain('Ripristinare la versione "Prima della modifica"?');
    await question.getByRole('button', { name: 'Conferma' }).click();
    await expect.poll(() => versions.locator('[data-role="version-row"]', { hasText: 'Prima del ripristino' }).count(), { timeout: 20_000 }).toBe(1);
    await nav(page, 'Project Overview');
    await expect.poll(() => page.locator('[data-role="overview-title"]').textContent()).not.toBe('Teatro da ripristinare');
    expect(await page.locator('[data-role="project-toolbar"]').getByRole('button', { name: /Annulla/ }).isDisabled()).toBe(true);
  });

  it('a revision made before the project went to the cloud is shared with "Condividi"', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 } });
    const email = uniqueEmail('history-share');
    await signUp(page, email);
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Teatro.json', mimeType: 'application/json', buffer: Buffer.from(THEATRE_PROJECT) });
    await page.locator('[data-role="project-toolbar"]').waitFor();
    await nav(page, 'Cronologia');
    await historyPage(page).getByRole('tab', { name: 'Revisioni' }).click();
    const revisions = page.locator('[data-role="revisions-tab"]');
    await revisions.getByRole('textbox', { name: 'Nome revisione' }).fill('Bozza locale');
    await revisions.getByRole('button', { name: 'Crea R1' }).click();
    const r1 = revisions.locator('[data-role="revision-row"]', { hasText: 'R1' });
    await r1.waitFor();
    expect(await r1.getByRole('button', { name: 'Condividi' }).count()).toBe(0);

    // In the cloud, the revision is still this device's only, until it is shared.
    await nav(page, 'Progetti');
    const row = page.locator('li.project-row', { has: page.getByRole('button', { name: 'Teatro', exact: true }) });
    await row.getByRole('button', { name: '☁ Salva nel cloud' }).click();
    await expect.poll(() => row.locator('[data-role="cloud-badge"]').textContent(), { timeout: 20_000 }).toBe('Cloud aggiornato');
    await row.getByRole('button', { name: 'Teatro', exact: true }).click();
    await nav(page, 'Cronologia');
    await historyPage(page).getByRole('tab', { name: 'Revisioni' }).click();
    const api = await apiClientAs(email);
    const project = must(await api.client.from('projects').select('id').eq('name', 'Teatro').single()) as { id: string };
    const onServer = async () => (must(await api.client.from('project_revision_snapshots').select('display_number').eq('project_id', project.id)) as unknown[]).length;
    expect(await onServer()).toBe(0);
    await r1.getByRole('button', { name: 'Condividi' }).click();
    await expect.poll(() => r1.textContent(), { timeout: 20_000 }).toContain('Condivisa nel cloud');
    expect(await r1.getByRole('button', { name: 'Condividi' }).count()).toBe(0);
    await expect.poll(onServer, { timeout: 20_000 }).toBe(1);
    await context.close();
  });

  it('a version restore refused because the cloud project changed elsewhere says so and changes nothing', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 } });
    const email = uniqueEmail('history-conflict');
    await signUp(page, email);
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Teatro.json', mimeType: 'application/json', buffer: Buffer.from(THEATRE_PROJECT) });
    await page.locator('[data-role="project-toolbar"]').waitFor();
    await nav(page, 'Progetti');
    const row = page.locator('li.project-row', { has: page.getByRole('button', { name: 'Teatro', exact: true }) });
    await row.getByRole('button', { name: '☁ Salva nel cloud' }).click();
    await expect.poll(() => row.locator('[data-role="cloud-badge"]').textContent(), { timeout: 20_000 }).toBe('Cloud aggiornato');
    // No live channel from here on: the page cannot learn of the other client's change before it asks.
    await page.routeWebSocket(() => true, (socket) => void socket.close().catch(() => undefined));
    await row.getByRole('button', { name: 'Teatro', exact: true }).click();
    await nav(page, 'Cronologia');
    await historyPage(page).getByRole('tab', { name: 'Versioni cloud' }).click();
    const versions = page.locator('[data-role="versions-tab"]');
    const createVersion = versions.getByRole('button', { name: 'Crea versione' });
    await expect.poll(() => createVersion.isDisabled(), { timeout: 30_000 }).toBe(false);
    await versions.getByRole('textbox', { name: 'Nome (es. Prima modifica rack)' }).fill('Consegna');
    await createVersion.click();
    const version = versions.locator('[data-role="version-row"]', { hasText: 'Consegna' });
    await version.waitFor();

    // Another client restores it first, which moves the cloud project on.
    const api = await apiClientAs(email);
    const project = must(await api.client.from('projects').select('id,cloud_revision').eq('name', 'Teatro').single()) as { id: string; cloud_revision: number };
    const made = must(await api.client.from('project_versions').select('id').eq('project_id', project.id).eq('name', 'Consegna').single()) as { id: string };
    const answer = must(await api.client.rpc('restore_project_version', { p_project_id: project.id, p_version_id: made.id, p_expected_revision: project.cloud_revision })) as { status: string };
    expect(answer.status).toBe('ok');

    await version.getByRole('button', { name: 'Ripristina' }).click();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Conferma' }).click();
    await versions.getByRole('alert').filter({ hasText: 'Il progetto è stato modificato da un altro client dopo l’apertura della cronologia.' }).waitFor();
    const after = must(await api.client.from('projects').select('cloud_revision').eq('id', project.id).single()) as { cloud_revision: number };
    expect(after.cloud_revision).toBe(project.cloud_revision + 1);
    await context.close();
  });

  it('pages long lists of cloud versions and saves, and warns before a restore while a colleague has the project open', async () => {
    const { owner, colleague, api, other: colleagueApi, row, saved } = await ownerAndColleagueWithCloudProject(browser, {
      organization: 'Impianti Blu',
      emailPrefix: 'versions',
      project: THEATRE_PROJECT,
      projectName: 'Teatro',
    });
    const page = owner.page;

    // More restore points than one page holds, made over the API.
    const { cloud_revision: revision } = must(await api.client.from('projects').select('cloud_revision').eq('id', saved.id).single()) as { cloud_revision: number };
    for (let n = 1; n <= 51; n++) must(await api.client.rpc('create_project_checkpoint', { p_project_id: saved.id, p_expected_revision: revision, p_name: `Punto ${n}` }));
    const stored = must(await api.client.from('project_versions').select('id').eq('project_id', saved.id)) as unknown[];
    expect(stored.length).toBeGreaterThan(50);

    await row.getByRole('button', { name: 'Teatro', exact: true }).click();
    await nav(page, 'Cronologia');
    await historyPage(page).getByRole('tab', { name: 'Versioni cloud' }).click();
    const versions = page.locator('[data-role="versions-tab"]');
    const rows = versions.locator('[data-role="version-row"]');
    await expect.poll(() => rows.count(), { timeout: 20_000 }).toBe(50);
    // Newest first: the last one made heads the list, the first ones wait for the next page.
    expect(await rows.first().textContent()).toContain('Punto 51');
    expect(await versions.locator('[data-role="version-row"]', { hasText: /Punto 1(?!\d)/ }).count()).toBe(0);
    await versions.getByRole('button', { name: 'Carica altre' }).click();
    await expect.poll(() => rows.count()).toBe(stored.length);
    expect(await versions.getByRole('button', { name: 'Carica altre' }).count()).toBe(0);
    expect(new Set(await rows.allTextContents()).size).toBe(stored.length);

    // Each restore point was also a save event of the backend: that list pages the same way.
    await historyPage(page).getByRole('tab', { name: 'Salvataggi cloud' }).click();
    const activity = page.locator('[data-role="activity-tab"]');
    const saves = activity.locator('[data-role="activity-row"]');
    const firstPoint = activity.locator('[data-role="activity-row"]', { hasText: '"Punto 1"' });
    await expect.poll(() => saves.count(), { timeout: 20_000 }).toBe(50);
    expect(await saves.first().textContent()).toContain('Versione creata');
    expect(await saves.first().textContent()).toContain('"Punto 51"');
    expect(await firstPoint.count()).toBe(0);
    await activity.getByRole('button', { name: 'Carica altri' }).click();
    await expect.poll(() => firstPoint.count()).toBe(1);
    expect(await activity.getByRole('button', { name: 'Carica altri' }).count()).toBe(0);
    const events = must(await api.client.from('project_change_events').select('id').eq('project_id', saved.id)) as unknown[];
    expect(events.length).toBeGreaterThan(50);
    expect(await saves.count()).toBe(events.length);
    const points = (await saves.allTextContents()).map((text) => /"Punto (\d+)"/.exec(text)?.[1]).filter((n) => n !== undefined);
    expect(points).toEqual(Array.from({ length: 51 }, (_, i) => String(51 - i)));
    await historyPage(page).getByRole('tab', { name: 'Versioni cloud' }).click();

    // The colleague, made an editor, opens the project; a restore now says their unsynced work may be lost.
    must(await api.client.from('project_members').upsert({ project_id: saved.id, user_id: colleagueApi.userId, role: 'editor' }, { onConflict: 'project_id,user_id' }).select('user_id'));
    const other = colleague.page;
    await other.reload();
    const cloudRow = other.locator(`[data-cloud-project-id="${saved.id}"]`);
    await expect.poll(() => cloudRow.textContent(), { timeout: 20_000 }).toContain('Editor');
    await cloudRow.getByRole('button', { name: 'Apri' }).click();
    await other.locator('[data-role="project-toolbar"]').waitFor();

    // The owner renames the project, which reaches the cloud, then goes back to "Punto 51".
    await nav(page, 'Project Overview');
    const title = page.locator('[data-role="overview-title"]');
    const originalTitle = await title.textContent();
    await page.locator('[data-role="project-info"] input[name="projectName"]').fill('Teatro da ripristinare');
    await expect.poll(() => page.locator('[data-role="sync-status-text"]').textContent(), { timeout: 30_000 }).toBe('Sincronizzato');
    const undo = page.locator('[data-role="project-toolbar"]').getByRole('button', { name: /Annulla/ });
    expect(await undo.isDisabled()).toBe(false);
    await nav(page, 'Cronologia');
    await historyPage(page).getByRole('tab', { name: 'Versioni cloud' }).click();
    const { cloud_revision: beforeRestore } = must(await api.client.from('projects').select('cloud_revision').eq('id', saved.id).single()) as { cloud_revision: number };

    // The colleague's presence may arrive after the tab opens: the question is asked again, and
    // declined, until it carries the warning; that one is confirmed.
    const warning = 'Attenzione: un altro collaboratore ha il progetto aperto in questo momento — le sue modifiche non sincronizzate potrebbero andare perse.';
    const restore = rows.filter({ hasText: 'Punto 51' }).getByRole('button', { name: 'Ripristina' });
    const question = page.getByRole('alertdialog');
    const confirmedWithWarning = async () => {
      await restore.click();
      const warned = ((await question.textContent()) ?? '').includes(warning);
      await question.getByRole('button', { name: warned ? 'Conferma' : 'Annulla' }).click();
      await question.waitFor({ state: 'detached' });
      return warned;
    };
    await expect.poll(confirmedWithWarning, { timeout: 30_000 }).toBe(true);

    // Confirmed: the present is kept as a safety copy, the project is back at "Punto 51" with
    // nothing to undo, and the cloud moved on by one restore.
    await expect.poll(() => versions.locator('[data-role="version-row"]', { hasText: 'Prima del ripristino' }).count(), { timeout: 20_000 }).toBe(1);
    expect(await undo.isDisabled()).toBe(true);
    const after = must(await api.client.from('projects').select('cloud_revision').eq('id', saved.id).single()) as { cloud_revision: number };
    expect(after.cloud_revision).toBe(beforeRestore + 1);
    await nav(page, 'Project Overview');
    await expect.poll(() => title.textContent()).toBe(originalTitle);
    await owner.context.close();
    await colleague.context.close();
  });

  it('an editor approves a technician\'s proposal as one undoable edit; an outdated one stays pending', async () => {
    const { owner, colleague: technician, colleagueEmail: technicianEmail, api, other, row, saved } = await ownerAndColleagueWithCloudProject(browser, {
      organization: 'Impianti Verdi',
      emailPrefix: 'approve',
      project: THEATRE_PROJECT,
      projectName: 'Teatro',
    });
    const page = owner.page;

    // The owner gives the colleague the technician role from the overview; the log records it.
    await row.getByRole('button', { name: 'Teatro', exact: true }).click();
    const access = page.locator('[data-role="collaborators"]');
    expect(await access.locator('[data-role="my-role"]').textContent()).toBe('Proprietario');
    await access.getByRole('button', { name: 'Gestisci accesso…' }).click();
    const dialog = page.locator('[data-role="project-sharing"]');
    await dialog.getByRole('combobox', { name: "Seleziona membro dell'organizzazione…" }).selectOption({ label: technicianEmail });
    await dialog.getByRole('combobox', { name: 'Ruolo del nuovo membro' }).selectOption({ label: 'Tecnico' });
    await dialog.getByRole('button', { name: 'Aggiungi' }).click();
    await dialog.getByText("Tutti i membri dell'organizzazione hanno già accesso.").waitFor();
    await dialog.getByRole('button', { name: 'Chiudi' }).click();
    await expect.poll(() => access.locator('[data-role="collaborator-list"]').textContent()).toContain(`${technicianEmail} · Tecnico (proposte)`);
    await nav(page, 'Cronologia');
    await page.getByText(`Accesso concesso a ${technicianEmail}: Tecnico (proposte)`).waitFor();

    // The technician proposes "Posato" from the Cable Schedule; a repatch onto a port the camera
    // does not have arrives over the API, as an older client might have sent it.
    const tech = technician.page;
    await tech.reload();
    const cloudRow = tech.locator(`[data-cloud-project-id="${saved.id}"]`);
    await expect.poll(() => cloudRow.textContent(), { timeout: 20_000 }).toContain('Tecnico');
    await cloudRow.getByRole('button', { name: 'Apri' }).click();
    await nav(tech, 'Cable Schedule');
    await tech.locator('[data-role="cable-table"] [data-row-id="cbl-1"] [data-column="toZoneCode"]').click();
    const detail = tech.locator('[data-role="cable-detail"]');
    await detail.getByRole('button', { name: 'Proponi modifica' }).click();
    await detail.locator('[data-role="propose-change"]').getByRole('combobox', { name: 'Stato posa' }).selectOption({ label: 'Posato' });
    await detail.locator('[data-role="propose-change"]').getByRole('button', { name: 'Invia proposta' }).click();
    await detail.getByRole('button', { name: 'Proponi modifica' }).waitFor();
    must(
      await other.client.from('project_change_proposals').insert({
        project_id: saved.id,
        proposed_by: other.userId,
        category: 'connections',
        target_id: 'cbl-1',
        summary: 'testo memorizzato',
        changes: { end: 'to', deviceId: { from: 'dev-cam1', to: 'dev-cam2' }, portId: { from: 'lan', to: 'sdi-9' }, signalType: 'lan' },
      }),
    );

    // The technician reads the list without deciding.
    await nav(tech, 'Proposte in attesa');
    const techPanel = tech.locator('[data-role="proposals-panel"]');
    await expect.poll(() => techPanel.locator('[data-role="proposal-row"]').count(), { timeout: 20_000 }).toBe(2);
    expect(await techPanel.getByRole('button', { name: 'Approva' }).count()).toBe(0);
    expect(await techPanel.getByRole('button', { name: 'Approva tutte' }).count()).toBe(0);
    expect(await techPanel.textContent()).toContain('· Proposta da te');

    // The owner approves the status: the cable changes, the proposal is approved.
    await nav(page, 'Proposte in attesa');
    const panel = page.locator('[data-role="proposals-panel"]');
    await expect.poll(() => panel.locator('[data-role="proposal-row"]').count(), { timeout: 20_000 }).toBe(2);
    expect(await panel.getByRole('button', { name: 'Approva tutte' }).count()).toBe(1);
    const statusRow = panel.locator('[data-role="proposal-row"]', { hasText: 'stato posa' });
    expect(await statusRow.locator('.proposals-panel__summary').textContent()).toBe('Cavo PA-01: stato posa "Da posare" → "Posato"');
    await statusRow.getByRole('button', { name: 'Approva' }).click();
    await expect.poll(() => panel.locator('[data-role="resolved-proposal"]').allTextContents()).toEqual(['Cavo PA-01: stato posa "Da posare" → "Posato" Approvata']);

    // The outdated repatch is refused and stays pending; its row never shows the stored text.
    const repatchRow = panel.locator('[data-role="proposal-row"]');
    expect(await repatchRow.locator('.proposals-panel__summary').textContent()).toMatch(/^Cavo PA-01: destinazione "Camera palco \/ .+" → "Camera atrio \/ sdi-9"$/);
    await repatchRow.getByRole('button', { name: 'Approva' }).click();
    await panel.getByRole('alert').getByText(/^Proposta obsoleta/).waitFor();
    expect(await panel.locator('[data-role="proposal-row"]').count()).toBe(1);

    // The approval reached the server as an ordinary edit, and one undo takes it back.
    const installStatus = async () => {
      const bundle = must(await api.client.from('projects').select('project_bundle').eq('id', saved.id).single()) as { project_bundle: { connections: Array<{ installStatus?: string }> } };
      return bundle.project_bundle.connections[0].installStatus;
    };
    await expect.poll(installStatus, { timeout: 30_000 }).toBe('posato');
    await page.locator('[data-role="project-toolbar"]').getByRole('button', { name: /Annulla/ }).click();
    await expect.poll(installStatus, { timeout: 30_000 }).toBe('da_posare');
    const rows = must(await api.client.from('project_change_proposals').select('category,status,resolved_by').eq('project_id', saved.id).order('category')) as unknown[];
    expect(rows).toEqual([
      { category: 'commissioning', status: 'approved', resolved_by: api.userId },
      { category: 'connections', status: 'pending', resolved_by: null },
    ]);
    await owner.context.close();
    await technician.context.close();
  }, 180_000);
});
