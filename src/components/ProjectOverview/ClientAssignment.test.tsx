import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { ProjectProvider } from '../../project/store';
import { createProject, getProjectMeta, setCloudMapping, setCloudSyncState, setLocalDataOwner } from '../../storage';
import { freshStorageEnvironment } from '../../storage/testing/storageTestEnv';
import * as cloudProjects from '../../storage/cloud/cloudProjects';
import * as cloudSync from '../../storage/cloud/cloudSync';
import { CloudError } from '../../storage/cloud/cloudError';
import type { Client } from '../Dashboard/clients/clientsApi';

const api = vi.hoisted(() => ({ listClients: vi.fn() }));
vi.mock('../Dashboard/clients/clientsApi', async (original) => ({ ...(await original<object>()), ...api }));

const { ClientAssignment } = await import('./ClientAssignment');

function client(id: string, name: string, archivedAt: string | null = null): Client {
  return { id, organizationId: 'org-1', displayName: name, archivedAt, notes: null, logoAssetId: null, createdBy: null, createdAt: null, updatedAt: null } as unknown as Client;
}

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

/** A local copy of a cloud project with unsaved work and a failure the user has not seen yet. */
async function linkedProject(fields: { organizationId?: string | null; clientId?: string | null; cloudId?: string } = {}) {
  const id = await createProject('Teatro', {});
  await setCloudMapping(id, {
    cloudProjectId: fields.cloudId ?? 'cloud-1',
    cloudRevision: 4,
    cloudOwnerId: 'owner',
    cloudOrganizationId: fields.organizationId === undefined ? 'org-1' : fields.organizationId,
    cloudClientId: fields.clientId ?? null,
    cloudLinkedUserId: 'user-1',
    cloudAccessRole: 'editor',
    cloudSavedAt: 1,
  });
  await setCloudSyncState(id, { cloudDirty: true, lastSyncError: 'Rete non raggiungibile' });
  return id;
}

const block = (projectId: string, canEdit = true) => (
  <ProjectProvider initialCanEdit={canEdit}>
    <ClientAssignment projectId={projectId} />
  </ProjectProvider>
);

const choice = () => screen.getByRole('combobox', { name: 'Cliente' }) as HTMLSelectElement;
const optionTexts = () => [...choice().options].map((o) => o.text);

beforeEach(() => {
  freshStorageEnvironment();
  setLocalDataOwner('user-1');
  api.listClients.mockReset();
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('the project client block', () => {
  it.each([
    ['a local project', async () => createProject('Locale', {})],
    ['a cloud project without an organization', async () => linkedProject({ organizationId: null })],
  ])('is absent for %s', async (_name, make) => {
    const id = await make();
    api.listClients.mockResolvedValue([client('c1', 'Comune')]);
    render(block(id));
    await act(async () => {
      await getProjectMeta(id);
    });
    expect(document.querySelector('[data-role="client-assignment"]')).toBeNull();
    expect(api.listClients).not.toHaveBeenCalled();
  });

  it('offers active clients in natural order, and the current client even when archived', async () => {
    const id = await linkedProject({ clientId: 'c-old' });
    api.listClients.mockResolvedValue([client('c10', 'Cliente 10'), client('c-old', 'Vecchio', '2026-01-01T00:00:00Z'), client('c-gone', 'Chiuso', '2026-01-01T00:00:00Z'), client('c2', 'Cliente 2')]);
    render(block(id));
    await waitFor(() => expect(choice().disabled).toBe(false));
    expect(api.listClients).toHaveBeenCalledWith('org-1');
    expect(optionTexts()).toEqual(['Non assegnato', 'Cliente 2', 'Cliente 10', 'Vecchio (archiviato)']);
    expect(choice().value).toBe('c-old');
  });

  it('keeps the choice disabled until the clients are there, and offers only "Non assegnato" when they cannot be loaded', async () => {
    const id = await linkedProject({ clientId: 'c1' });
    const list = deferred<Client[]>();
    api.listClients.mockReturnValue(list.promise);
    render(block(id));
    await screen.findByRole('combobox', { name: 'Cliente' });
    expect(choice().disabled).toBe(true);
    // The list is asked for once the project's link is read; fail it only once it was asked for.
    await waitFor(() => expect(api.listClients).toHaveBeenCalledWith('org-1'));
    await act(async () => list.reject(new Error('offline')));
    await waitFor(() => expect(choice().disabled).toBe(false));
    expect(optionTexts()).toEqual(['Non assegnato']);
  });

  it.each([
    ['an active client', 'c1', [client('c1', 'Comune')], 'Comune'],
    ['an archived client', 'c1', [client('c1', 'Comune', '2026-01-01T00:00:00Z')], 'Comune Archiviato'],
    ['a client missing from the list', 'c9', [client('c1', 'Comune')], 'Cliente'],
    ['no client', null, [client('c1', 'Comune')], 'Non assegnato'],
  ])('shows a reader without edit rights %s as text', async (_name, clientId, clients, shown) => {
    const id = await linkedProject({ clientId });
    api.listClients.mockResolvedValue(clients);
    render(block(id, false));
    await waitFor(() => expect(api.listClients).toHaveBeenCalled());
    await waitFor(() => expect(document.querySelector('[data-role="assigned-client"]')?.textContent).toBe(shown));
    expect(screen.queryByRole('combobox')).toBeNull();
  });

  it('assigns on the backend, then the local record and the session, changing only the client id', async () => {
    const id = await linkedProject();
    api.listClients.mockResolvedValue([client('c1', 'Comune'), client('c2', 'Provincia')]);
    const backend = vi.spyOn(cloudProjects, 'setCloudProjectClient').mockResolvedValue({ id: 'cloud-1', clientId: 'c2' });
    vi.spyOn(cloudSync, 'getSessionLocalId').mockReturnValue(id);
    const session = vi.spyOn(cloudSync, 'updateSessionClient').mockImplementation(() => {});
    const before = await getProjectMeta(id);
    render(block(id));
    await waitFor(() => expect(choice().disabled).toBe(false));

    fireEvent.change(choice(), { target: { value: 'c2' } });
    await waitFor(() => expect(session).toHaveBeenCalledWith('c2'));
    expect(backend).toHaveBeenCalledWith('cloud-1', 'c2');
    const after = await getProjectMeta(id);
    expect(after).toEqual({ ...before, cloudClientId: 'c2' });
    expect(after).toMatchObject({ cloudDirty: true, lastSyncError: 'Rete non raggiungibile', cloudRevision: 4 });
    await waitFor(() => expect(choice().value).toBe('c2'));

    fireEvent.change(choice(), { target: { value: '' } });
    await waitFor(() => expect(backend).toHaveBeenLastCalledWith('cloud-1', null));
    await waitFor(async () => expect((await getProjectMeta(id))?.cloudClientId).toBeNull());
  });

  it('leaves a session of another project alone', async () => {
    const id = await linkedProject();
    api.listClients.mockResolvedValue([client('c1', 'Comune')]);
    vi.spyOn(cloudProjects, 'setCloudProjectClient').mockResolvedValue({ id: 'cloud-1', clientId: 'c1' });
    vi.spyOn(cloudSync, 'getSessionLocalId').mockReturnValue('another-project');
    const session = vi.spyOn(cloudSync, 'updateSessionClient').mockImplementation(() => {});
    render(block(id));
    await waitFor(() => expect(choice().disabled).toBe(false));
    fireEvent.change(choice(), { target: { value: 'c1' } });
    await waitFor(async () => expect((await getProjectMeta(id))?.cloudClientId).toBe('c1'));
    expect(session).not.toHaveBeenCalled();
  });

  it.each([
    ['a backend refusal shows its own message', new CloudError('Non hai i permessi per questa operazione.', 'rls'), 'Non hai i permessi per questa operazione.'],
    ['any other failure shows the generic message', new Error('boom'), 'Assegnazione cliente non riuscita.'],
  ])('%s, changes nothing locally, and re-enables the choice', async (_name, failure, message) => {
    const id = await linkedProject({ clientId: 'c1' });
    api.listClients.mockResolvedValue([client('c1', 'Comune'), client('c2', 'Provincia')]);
    vi.spyOn(cloudProjects, 'setCloudProjectClient').mockRejectedValue(failure);
    const before = await getProjectMeta(id);
    render(block(id));
    await waitFor(() => expect(choice().disabled).toBe(false));
    fireEvent.change(choice(), { target: { value: 'c2' } });
    expect(await screen.findByRole('alert')).toHaveProperty('textContent', message);
    await waitFor(() => expect(choice().disabled).toBe(false));
    expect(choice().value).toBe('c1');
    expect(await getProjectMeta(id)).toEqual(before);
  });

  it('ignores a client list that arrives after the project changed', async () => {
    const first = await linkedProject({ organizationId: 'org-1' });
    const second = await linkedProject({ organizationId: 'org-2', cloudId: 'cloud-2' });
    const late = deferred<Client[]>();
    api.listClients.mockImplementation((org: string) => (org === 'org-1' ? late.promise : Promise.resolve([client('c7', 'Regione')])));
    const view = render(block(first));
    await waitFor(() => expect(api.listClients).toHaveBeenCalledWith('org-1'));
    view.rerender(block(second));
    await waitFor(() => expect(optionTexts()).toEqual(['Non assegnato', 'Regione']));
    await act(async () => late.resolve([client('c1', 'Comune')]));
    expect(optionTexts()).toEqual(['Non assegnato', 'Regione']);
  });

  it('ignores an assignment answer that arrives after the block was left', async () => {
    const first = await linkedProject({ organizationId: 'org-1' });
    const second = await linkedProject({ organizationId: 'org-1', cloudId: 'cloud-2', clientId: 'c1' });
    api.listClients.mockResolvedValue([client('c1', 'Comune'), client('c2', 'Provincia')]);
    const answer = deferred<{ id: string; clientId: string | null }>();
    vi.spyOn(cloudProjects, 'setCloudProjectClient').mockReturnValue(answer.promise);
    const view = render(block(first));
    await waitFor(() => expect(choice().disabled).toBe(false));
    fireEvent.change(choice(), { target: { value: 'c2' } });
    expect(choice().disabled).toBe(true);

    view.rerender(block(second));
    await waitFor(() => expect(choice().value).toBe('c1'));
    await waitFor(() => expect(choice().disabled).toBe(false));
    await act(async () => answer.reject(new Error('boom')));
    expect(choice().value).toBe('c1');
    expect(choice().disabled).toBe(false);
    expect(screen.queryByRole('alert')).toBeNull();
  });
});
