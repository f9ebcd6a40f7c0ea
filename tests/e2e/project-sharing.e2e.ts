import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { must } from './support/api';
import { ownerAndColleagueWithCloudProject, THEATRE_PROJECT } from './support/organizationProject';

// Sharing a cloud project and proposing changes to it, as two people meet them in `./run web`: the
// owner saves a project into an organization and shares it from the organization's page with a
// colleague as a technician; the colleague finds it in the cloud list, opens the Cable Schedule and,
// instead of editing, proposes a new installation status and a new destination for a cable.


const nav = (page: Page, name: string) => page.locator('nav, aside').getByRole('button', { name, exact: true }).click();

describe.skipIf(inject('backendUrl') === null)('sharing a cloud project with a technician who proposes changes', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it('the owner shares from the organization page; the technician sees the project and proposes from the Cable Schedule', async () => {
    const { owner, colleague: technician, colleagueEmail: technicianEmail, api, other, row, saved } = await ownerAndColleagueWithCloudProject(browser, {
      organization: 'Impianti Neri',
      emailPrefix: 'sharing',
      project: THEATRE_PROJECT,
      projectName: 'Teatro',
    });
    const page = owner.page;

    // Sharing from the organization's page: the colleague by e-mail, as a technician.
    await nav(page, 'Organizzazione');
    await page.getByRole('button', { name: 'Impianti Neri', exact: true }).click();
    const projects = page.locator('[data-role="organization-projects"]');
    await projects.getByRole('button', { name: 'Condivisione' }).click();
    const dialog = page.locator('[data-role="project-sharing"]');
    await dialog.getByText('Nessuno con cui è condiviso, per ora.').waitFor();
    const candidates = dialog.getByRole('combobox', { name: "Seleziona membro dell'organizzazione…" });
    expect(await candidates.locator('option').allTextContents()).toEqual(["Seleziona membro dell'organizzazione…", technicianEmail]);
    await candidates.selectOption({ label: technicianEmail });
    await dialog.getByRole('combobox', { name: 'Ruolo del nuovo membro' }).selectOption({ label: 'Tecnico' });
    await dialog.getByRole('button', { name: 'Aggiungi' }).click();
    await dialog.getByText("Tutti i membri dell'organizzazione hanno già accesso.").waitFor();
    expect(await dialog.getByRole('combobox', { name: `Ruolo di ${technicianEmail}` }).inputValue()).toBe('technician');
    await dialog.getByRole('button', { name: 'Chiudi' }).click();
    expect(must(await api.client.from('project_members').select('user_id,role').eq('project_id', saved.id))).toEqual([{ user_id: other.userId, role: 'technician' }]);

    // The technician sees it in the cloud list with the role, opens it and goes to the schedule.
    const tech = technician.page;
    await tech.reload();
    const cloudRow = tech.locator(`[data-cloud-project-id="${saved.id}"]`);
    await expect.poll(() => cloudRow.textContent()).toContain('Impianti Neri · Tecnico');
    await cloudRow.getByRole('button', { name: 'Apri' }).click();
    await nav(tech, 'Cable Schedule');
    await tech.locator('[data-role="cable-table"] [data-row-id="cbl-1"] [data-column="toZoneCode"]').click();
    const detail = tech.locator('[data-role="cable-detail"]');

    // A new installation status: the same value cannot be sent.
    await detail.getByRole('button', { name: 'Proponi modifica' }).click();
    const send = detail.locator('[data-role="propose-change"]').getByRole('button', { name: 'Invia proposta' });
    expect(await send.isDisabled()).toBe(true);
    await detail.locator('[data-role="propose-change"]').getByRole('combobox', { name: 'Stato posa' }).selectOption({ label: 'Posato' });
    await send.click();
    await detail.getByRole('button', { name: 'Proponi modifica' }).waitFor();

    // A new destination: another camera's port.
    await detail.getByRole('button', { name: 'Proponi nuovo collegamento' }).click();
    const repatch = detail.locator('[data-role="propose-repatch"]');
    await repatch.getByRole('combobox', { name: 'Seleziona dispositivo…' }).selectOption({ label: 'Camera atrio' });
    await repatch.getByRole('combobox', { name: 'Seleziona porta…' }).selectOption({ value: 'lan' });
    await repatch.getByRole('button', { name: 'Invia proposta' }).click();
    await detail.getByRole('button', { name: 'Proponi nuovo collegamento' }).waitFor();

    // Both are rows of the project, pending, in the technician's name; the cable itself is unchanged.
    const proposals = async () =>
      must(await api.client.from('project_change_proposals').select('proposed_by,status,category,target_id,summary,changes').eq('project_id', saved.id).order('created_at')) as Array<Record<string, unknown>>;
    await expect.poll(async () => (await proposals()).length).toBe(2);
    const [status, destinationProposal] = await proposals();
    expect(status).toEqual({
      proposed_by: other.userId,
      status: 'pending',
      category: 'commissioning',
      target_id: 'cbl-1',
      summary: 'Cavo PA-01: stato posa "Da posare" → "Posato"',
      changes: { installStatus: { from: 'da_posare', to: 'posato' } },
    });
    expect(destinationProposal).toMatchObject({
      proposed_by: other.userId,
      status: 'pending',
      category: 'connections',
      target_id: 'cbl-1',
      changes: { end: 'to', deviceId: { from: 'dev-cam1', to: 'dev-cam2' }, portId: { from: 'lan', to: 'lan' }, signalType: 'lan' },
    });
    expect(destinationProposal.summary).toMatch(/^Cavo PA-01: destinazione "Camera palco \/ .+" → "Camera atrio \/ .+"$/);
    const bundle = must(await api.client.from('projects').select('project_bundle').eq('id', saved.id).single()) as { project_bundle: { connections: Array<Record<string, unknown>> } };
    expect(bundle.project_bundle.connections[0]).toMatchObject({ toDeviceId: 'dev-cam1', installStatus: 'da_posare' });

    // On the organization's page the technician finds the project but no sharing control.
    await nav(tech, 'Progetti');
    await nav(tech, 'Organizzazione');
    await tech.getByRole('button', { name: 'Impianti Neri', exact: true }).click();
    const techProjects = tech.locator('[data-role="organization-projects"]');
    await techProjects.getByRole('button', { name: 'Teatro', exact: true }).waitFor();
    expect(await techProjects.getByRole('button', { name: 'Condivisione' }).count()).toBe(0);
    await owner.context.close();
    await technician.context.close();
  }, 120_000);
});
