import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Browser } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { textsRunTogether } from './support/runTogether';
import { apiClientAs, apiSignUp, must } from './support/api';
import { freshPage, signUp, uniqueEmail } from './support/session';

// Moving a cloud project from the project list, as its owner does in `./run web`. O owns the
// organizations A and B. P is in A with the client K of A and three shares: E and W are members of
// A only, V of A and of B. P's cameras are of a custom type of A's library, cabled with a custom
// signal type of A's library.

const camera = (id: string, x: number) => ({ id, typeId: 'e2e-move-camera', label: `Camera ${id}`, x, y: 100, zone: '', zoneId: null });
const PROJECT = JSON.stringify({
  devices: [camera('c1', 100), camera('c2', 400)],
  connections: [{ id: 'k1', fromDeviceId: 'c1', fromPortId: 'p1', toDeviceId: 'c2', toPortId: 'p1', type: 'e2e-move-signal', code: 'K1' }],
  zones: [],
  floors: [],
});
const CAMERA_TYPE = { id: 'e2e-move-camera', name: 'Camera del cantiere', ru: 0, ports: [{ id: 'p1', label: 'Uscita', type: 'e2e-move-signal' }] };
const SIGNAL_TYPE = { id: 'e2e-move-signal', label: 'Segnale del cantiere', color: '#0088cc' };

describe.skipIf(inject('backendUrl') === null)('moving a cloud project', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it('to another organization and on to the personal space, telling who loses access', async () => {
    const { context, page } = await freshPage(browser, { viewport: { width: 1400, height: 900 } });
    const ownerEmail = uniqueEmail('mover');
    await signUp(page, ownerEmail);
    await page.getByRole('heading', { name: 'Progetti' }).waitFor();

    const owner = await apiClientAs(ownerEmail);
    const [e, w, v] = await Promise.all(['share-e', 'share-w', 'share-v'].map((label) => apiSignUp(uniqueEmail(label))));
    const emailOf = async (who: typeof e) => (await who.client.auth.getUser()).data.user!.email!;
    const [emailE, emailW, emailV] = await Promise.all([e, w, v].map(emailOf));
    const organization = async (name: string) => {
      const answer = must(await owner.client.rpc('create_organization', { p_name: name })) as { id: string } | Array<{ id: string }>;
      return Array.isArray(answer) ? answer[0].id : answer.id;
    };
    const [a, b] = [await organization('Alfa'), await organization('Beta')];
    for (const [org, email] of [[a, emailE], [a, emailW], [a, emailV], [b, emailV]]) {
      must(await owner.client.rpc('add_existing_org_member_by_email', { p_org_id: org, p_email: email, p_role: 'member' }));
    }
    must(await owner.client.from('clients').insert({ organization_id: a, display_name: 'Cliente K' }).select('id'));
    const libraryEntry = (org: string, entry_kind: string, data: { id: string }) => ({ scope_key: `org:${org}`, entry_kind, entry_id: data.id, data, created_by: owner.userId });
    must(await owner.client.from('device_library_entries').insert([libraryEntry(a, 'custom_device', CAMERA_TYPE), libraryEntry(a, 'port_type_override', SIGNAL_TYPE)]).select('entry_id'));

    // P is saved into A with K from the project list, then shared with E, W and V.
    await page.reload();
    const chooser = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importa progetto' }).click();
    await (await chooser).setFiles({ name: 'P.json', mimeType: 'application/json', buffer: Buffer.from(PROJECT) });
    await page.locator('[data-role="project-toolbar"]').waitFor();
    await page.locator('nav, aside').getByRole('button', { name: 'Progetti' }).click();
    const row = page.locator('li.project-row', { has: page.getByRole('button', { name: 'P', exact: true }) });
    await row.getByRole('button', { name: '☁ Salva nel cloud' }).click();

    const destination = page.locator('[data-role="save-destination"]');
    await destination.getByRole('radio', { name: 'Alfa' }).check();
    await destination.getByRole('combobox').selectOption({ label: 'Cliente K' });
    // Copied or read aloud, each destination stays a text of its own; so do the row's details.
    expect(await textsRunTogether(destination)).toEqual([]);
    await destination.getByRole('button', { name: 'Salva' }).click();
    await expect.poll(() => row.locator('[data-role="cloud-badge"]').textContent()).toBe('Cloud aggiornato');
    expect(await textsRunTogether(row)).toEqual([]);
    const saved = must(await owner.client.from('projects').select('id,cloud_revision').eq('name', 'P').single()) as { id: string; cloud_revision: number };
    for (const who of [e, w, v]) must(await owner.client.from('project_members').insert({ project_id: saved.id, user_id: who.userId, role: 'editor' }).select('project_id'));
    const sees = async (who: typeof e) => ((must(await who.client.from('projects').select('id').eq('id', saved.id)) as unknown[]).length === 1);

    // B's library lacks the signal type: the move is refused before anything is written.
    await row.getByRole('button', { name: 'Sposta…' }).click();
    const dialog = page.locator('[data-role="move-project"]');
    await dialog.getByRole('radio', { name: 'Beta' }).check();
    const changes = dialog.locator('[data-role="move-changes"]');
    await changes.waitFor();
    expect(await changes.locator('.move-changes__error').textContent()).toBe(
      'Il progetto usa tipi di segnale personalizzati che la libreria di destinazione non ha: Segnale del cantiere. Aggiungili alla libreria di destinazione (stesso nome) e riprova: non lo sposto così.',
    );
    expect(await dialog.getByRole('button', { name: 'Sposta' }).isDisabled()).toBe(true);
    await dialog.getByRole('button', { name: 'Annulla' }).click();
    must(await owner.client.from('device_library_entries').insert(libraryEntry(b, 'port_type_override', SIGNAL_TYPE)).select('entry_id'));

    // To B: E and W lose access, K is unlinked and the camera type is copied into B's library.
    await row.getByRole('button', { name: 'Sposta…' }).click();
    await dialog.getByRole('radio', { name: 'Beta' }).check();
    await changes.waitFor();
    expect(await textsRunTogether(dialog)).toEqual([]);
    expect(await changes.textContent()).toContain(`2 persone con accesso condiviso lo perdono: ${emailE}, ${emailW}.`);
    expect(await changes.textContent()).toContain('Il cliente Cliente K viene scollegato');
    expect(await changes.textContent()).toContain('Verrà copiato automaticamente nella libreria di Beta un tipo dispositivo personalizzato usato dal progetto: Camera del cantiere.');
    await dialog.getByRole('button', { name: 'Sposta' }).click();
    const success = page.locator('.status-line--success');
    await expect.poll(() => success.textContent()).toBe('"P" spostato in Beta. Copiati nella libreria di destinazione: un tipo dispositivo personalizzato. 2 accessi condivisi rimossi.');
    const carried = must(await owner.client.from('device_library_entries').select('data').eq('scope_key', `org:${b}`).eq('entry_kind', 'custom_device').eq('entry_id', CAMERA_TYPE.id));
    expect(carried).toEqual([{ data: CAMERA_TYPE }]);
    expect([await sees(e), await sees(w), await sees(v)]).toEqual([false, false, true]);
    const moved = must(await owner.client.from('projects').select('organization_id,client_id,cloud_revision').eq('id', saved.id).single());
    expect(moved).toEqual({ organization_id: b, client_id: null, cloud_revision: saved.cloud_revision });
    await expect.poll(() => row.textContent()).toContain('Beta');

    // On to the personal space, whose library has the signal type: V loses access too.
    must(await owner.client.from('device_library_entries').insert({ ...libraryEntry(b, 'port_type_override', SIGNAL_TYPE), scope_key: `acct:${owner.userId}` }).select('entry_id'));
    await row.getByRole('button', { name: 'Sposta…' }).click();
    await dialog.getByRole('radio', { name: 'Progetto personale' }).check();
    await dialog.locator('[data-role="move-changes"]').waitFor();
    await dialog.getByRole('button', { name: 'Sposta' }).click();
    await expect.poll(() => success.textContent()).toBe('"P" spostato in Progetto personale. Copiati nella libreria di destinazione: un tipo dispositivo personalizzato. Un accesso condiviso rimosso.');
    expect(await sees(v)).toBe(false);
    await expect.poll(() => row.textContent()).toContain('Personale');
    await context.close();
  }, 120_000);
});
