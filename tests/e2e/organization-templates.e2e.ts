import fs from 'node:fs';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { freshPage, signUp, uniqueEmail } from './support/session';

// An organization's templates and standards as its owner meets them in `./run web`: standards set on
// the organization page, a project saved as a template in the organization and on the device, and
// new projects made from each with the organization's standards.

const projectsHeading = (page: Page) => page.getByRole('heading', { name: 'Progetti' });
const nav = (page: Page, name: string) => page.getByRole('navigation', { name: 'Navigazione' }).getByRole('button', { name, exact: true }).click();
const row = (page: Page, name: string) => page.locator('.project-row', { has: page.getByRole('button', { name, exact: true }) });

async function leaveProject(page: Page) {
  await page.getByTitle('Progetti').click();
  await projectsHeading(page).waitFor();
}

async function backupOf(page: Page, name: string): Promise<Record<string, any>> {
  const download = page.waitForEvent('download');
  await row(page, name).getByRole('button', { name: 'Backup' }).click();
  return JSON.parse(fs.readFileSync(await (await download).path(), 'utf8')).bundle;
}

async function saveAsTemplate(page: Page, project: string, name: string, destination: string, uncheck: RegExp[] = []) {
  await row(page, project).getByRole('button', { name: 'Modello…' }).click();
  const save = page.locator('[data-role="save-template"]');
  await save.getByLabel('Nome del modello').fill(name);
  for (const group of uncheck) await save.getByRole('checkbox', { name: group }).uncheck();
  await save.getByRole('radio', { name: destination }).check();
  await save.getByRole('button', { name: 'Salva modello' }).click();
  await save.getByText(/^Modello salvato /).waitFor();
  const confirmation = await save.getByText(/^Modello salvato /).textContent();
  await save.getByRole('button', { name: 'Chiudi', exact: true }).click();
  return confirmation;
}

async function createFromTemplate(page: Page, template: RegExp, expectPreselected = false) {
  await page.getByRole('button', { name: 'Nuovo da modello…' }).click();
  const create = page.locator('[data-role="new-from-template"]');
  await create.getByLabel('Standard da applicare').selectOption({ label: 'Organizzazione: Studio Neri' });
  await create.getByText('Le impostazioni predefinite dell’organizzazione valgono dove il modello non ne indica di proprie.').waitFor();
  if (expectPreselected) await expect.poll(() => create.getByRole('radio', { name: template }).isChecked()).toBe(true);
  await create.getByRole('radio', { name: template }).check();
  await create.getByRole('button', { name: 'Crea progetto' }).click();
  await page.getByTitle('Cronologia', { exact: true }).waitFor();
  await leaveProject(page);
}

describe.skipIf(inject('backendUrl') === null)('organization templates and standards in Chromium', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it('an owner sets standards, saves templates in the organization and on the device, and creates projects from both', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1300, height: 900 }, acceptDownloads: true });
    await signUp(page, uniqueEmail('org-templates'));
    await projectsHeading(page).waitFor();

    await nav(page, 'Organizzazione');
    await page.getByRole('button', { name: '+ Nuova organizzazione' }).click();
    await page.getByRole('textbox', { name: 'Nome organizzazione...' }).fill('Studio Neri');
    await page.getByRole('button', { name: 'Crea', exact: true }).click();
    await page.getByRole('button', { name: 'Studio Neri', exact: true }).click();
    const standards = page.locator('.card', { has: page.getByRole('heading', { name: 'Standard progetto' }) });
    await standards.getByRole('button', { name: 'Salva standard' }).waitFor();
    await standards.getByLabel('Numerazione cavi').selectOption('triciclo');
    await standards.getByLabel('Blocco numerazione (Triciclo)').fill('20');
    await standards.getByLabel('Cartiglio: scala').fill('1:50');
    await standards.getByRole('button', { name: 'Salva standard' }).click();
    await standards.getByText('Standard salvati: valgono per i progetti creati da ora in poi.').waitFor();

    await nav(page, 'Progetti');
    const source = {
      devices: [{ id: 'dev-1', typeId: 'switch-24p', label: 'Switch', x: 0, y: 0, zone: 'Regia', zoneId: 'zone-1', onSchematic: true, fieldData: { serial: 'X1' } }],
      connections: [],
      zones: [{ id: 'zone-1', name: 'Regia', floor: 'P0', code: 'RG' }],
      cableNumberingMode: 'zone',
      tricicloBlockSize: 50,
      titleBlock: { projectName: 'Teatro Verdi', client: 'Comune', drawnBy: 'Ufficio tecnico' },
    };
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'Teatro Verdi.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(source)) });
    await page.getByTitle('Cronologia', { exact: true }).waitFor();
    await leaveProject(page);

    // In the organization without its own conventions; on the device with them.
    expect(await saveAsTemplate(page, 'Teatro Verdi', 'Teatro di sede', 'Organizzazione: Studio Neri (visibile ai membri)', [/^Convenzioni/])).toBe(
      'Modello salvato nell’organizzazione Studio Neri.',
    );
    expect(await saveAsTemplate(page, 'Teatro Verdi', 'Teatro locale', 'Su questo dispositivo (personale, disponibile offline)')).toBe(
      'Modello salvato su questo dispositivo.',
    );

    // The organization's template becomes its default for new projects.
    await nav(page, 'Organizzazione');
    await page.getByRole('button', { name: 'Studio Neri', exact: true }).click();
    await standards.getByRole('listitem').filter({ hasText: 'Teatro di sede' }).waitFor();
    await standards.getByLabel('Modello predefinito per i nuovi progetti').selectOption({ label: 'Teatro di sede' });
    await standards.getByRole('button', { name: 'Salva standard' }).click();
    await standards.getByText('Standard salvati: valgono per i progetti creati da ora in poi.').waitFor();
    await nav(page, 'Progetti');

    await createFromTemplate(page, /Teatro di sede/, true);
    await createFromTemplate(page, /Teatro locale/);

    const fromOrganization = await backupOf(page, 'Nuovo da Teatro di sede');
    const fromDevice = await backupOf(page, 'Nuovo da Teatro locale');
    const settings = (bundle: Record<string, any>) => [
      bundle.cableNumberingMode,
      bundle.tricicloBlockSize,
      bundle.titleBlock.scale,
      bundle.titleBlock.drawnBy,
      bundle.titleBlock.client,
      bundle.zones.map((z: { name: string }) => z.name),
      bundle.auditEvents.map((e: { type: string }) => e.type),
    ];
    // The organization's standards fill what the template leaves unset; the template's own settings win.
    expect(settings(fromOrganization)).toEqual(['triciclo', 20, '1:50', 'Ufficio tecnico', '', ['Regia'], ['project_created_from_template']]);
    expect(settings(fromDevice)).toEqual(['zone', 50, '1:50', 'Ufficio tecnico', '', ['Regia'], ['project_created_from_template']]);
    expect(fromOrganization.devices[0]).not.toHaveProperty('fieldData');
    await context.close();
  });
});
