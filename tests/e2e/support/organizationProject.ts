// Two signed-up users in one organization, the first (its owner) with a project imported from
// JSON and saved to the cloud into that organization: where walks about sharing begin.
import { expect } from 'vitest';
import type { Browser } from 'playwright-core';
import { apiClientAs, must } from './api';
import { freshPage, signUp, uniqueEmail } from './session';

const base = { x: 0, y: 0, zoneId: null, extraZones: [], rotation: 0, onSchematic: true, rackId: null, rackPosition: null };
/** A small theatre: a switch, two cameras, one cable still to lay. */
export const THEATRE_PROJECT = JSON.stringify({
  devices: [
    { ...base, id: 'dev-sw', typeId: 'switch-48p', label: 'Switch core', zone: 'Regia' },
    { ...base, id: 'dev-cam1', typeId: 'ptz-camera', label: 'Camera palco', zone: 'Palco' },
    { ...base, id: 'dev-cam2', typeId: 'ptz-camera', label: 'Camera atrio', zone: 'Atrio' },
  ],
  connections: [
    { id: 'cbl-1', code: 'PA-01', type: 'lan', fromDeviceId: 'dev-sw', fromPortId: 'lan-1', toDeviceId: 'dev-cam1', toPortId: 'lan', installStatus: 'da_posare', physicalCableTypeId: null, manualPoints: null, layoutRoute: null, locked: false },
  ],
  zones: [],
  floors: [],
});

/** Two users signed up side by side, the second a plain member of the first one's new organization. */
export async function ownerAndColleagueInOrganization(
  browser: Browser,
  options: { organization: string; emailPrefix: string; viewport?: { width: number; height: number } },
) {
  const viewport = options.viewport ?? { width: 1400, height: 900 };
  const owner = await freshPage(browser, { viewport });
  const colleague = await freshPage(browser, { viewport });
  const [ownerEmail, colleagueEmail] = [uniqueEmail(`${options.emailPrefix}-owner`), uniqueEmail(`${options.emailPrefix}-tech`)];
  await signUp(owner.page, ownerEmail);
  await signUp(colleague.page, colleagueEmail);
  await owner.page.getByRole('heading', { name: 'Progetti' }).waitFor();
  await colleague.page.getByRole('heading', { name: 'Progetti' }).waitFor();

  // The organization with the colleague as a plain member, over the API.
  const api = await apiClientAs(ownerEmail);
  const other = await apiClientAs(colleagueEmail);
  const created = must(await api.client.rpc('create_organization', { p_name: options.organization })) as { id: string } | Array<{ id: string }>;
  const organizationId = Array.isArray(created) ? created[0].id : created.id;
  must(await api.client.rpc('add_existing_org_member_by_email', { p_org_id: organizationId, p_email: colleagueEmail, p_role: 'member' }));
  return { owner, colleague, colleagueEmail, api, other, organizationId };
}

export async function ownerAndColleagueWithCloudProject(
  browser: Browser,
  options: { organization: string; emailPrefix: string; project: string; projectName: string },
) {
  const { owner, colleague, colleagueEmail, api, other, organizationId } = await ownerAndColleagueInOrganization(browser, options);

  // The owner imports the project and saves it to the cloud into the organization.
  const page = owner.page;
  await page.reload();
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: 'Importa progetto' }).click();
  await (await chooser).setFiles({ name: `${options.projectName}.json`, mimeType: 'application/json', buffer: Buffer.from(options.project) });
  await page.locator('[data-role="project-toolbar"]').waitFor();
  await page.locator('nav, aside').getByRole('button', { name: 'Progetti', exact: true }).click();
  const row = page.locator('li.project-row', { has: page.getByRole('button', { name: options.projectName, exact: true }) });
  await row.getByRole('button', { name: '☁ Salva nel cloud' }).click();
  const destination = page.locator('[data-role="save-destination"]');
  await destination.getByRole('radio', { name: options.organization }).check();
  await destination.getByRole('button', { name: 'Salva' }).click();
  await expect.poll(() => row.locator('[data-role="cloud-badge"]').textContent(), { timeout: 20_000 }).toBe('Cloud aggiornato');
  const saved = must(await api.client.from('projects').select('id').eq('name', options.projectName).single()) as { id: string };
  return { owner, colleague, colleagueEmail, api, other, organizationId, row, saved };
}
