import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { renderSignedIn } from '../../../App/testing/SignedIn';
import { createProject, getProjectMeta, listRecoveryCopies, loadProjectBundle, setCloudMapping, setCloudSyncState } from '../../../storage';
import { freshStorageEnvironment } from '../../../storage/testing/storageTestEnv';
import * as cloudProjects from '../../../storage/cloud/cloudProjects';
import type { CloudProjectSummary } from '../../../storage/cloud';
import { DashboardRoot } from '../DashboardRoot';

const capabilities = { canEdit: true, canManage: false, canDelete: false, canPropose: false };
const summary = (id: string, name: string, revision: number, fields: Partial<CloudProjectSummary> = {}): CloudProjectSummary => ({
  id,
  name,
  ownerId: 'someone',
  organizationId: 'org-1',
  organizationName: 'Studio',
  clientId: null,
  clientName: null,
  clientArchived: false,
  cloudRevision: revision,
  schemaVersion: 2,
  createdAt: '2026-01-01T00:00:00Z',
  updatedAt: '2026-01-02T00:00:00Z',
  lastSavedAt: '2026-01-02T00:00:00Z',
  accessRole: 'editor',
  ...capabilities,
  ...fields,
});

function cloudOf(rows: CloudProjectSummary[], bundles: Record<string, Record<string, unknown>>) {
  vi.spyOn(cloudProjects, 'listCloudProjects').mockResolvedValue(rows);
  vi.spyOn(cloudProjects, 'loadCloudProject').mockImplementation(async (id) => {
    const row = rows.find((r) => r.id === id)!;
    return { id, name: row.name, ownerId: row.ownerId, organizationId: row.organizationId, clientId: row.clientId, bundle: bundles[id], cloudRevision: row.cloudRevision, updatedAt: row.updatedAt, accessRole: row.accessRole, ...capabilities };
  });
}

const clientHeight = Object.getOwnPropertyDescriptor(Element.prototype, 'clientHeight');
beforeEach(() => {
  freshStorageEnvironment();
  // jsdom lays nothing out: the list needs a height to draw its rows.
  Object.defineProperty(Element.prototype, 'clientHeight', { configurable: true, get: () => 800 });
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  if (clientHeight) Object.defineProperty(Element.prototype, 'clientHeight', clientHeight);
});

async function linkedCopy(userId: string, cloudId: string, revision: number, bundle: Record<string, unknown>) {
  const id = await createProject('Teatro', bundle);
  await setCloudMapping(id, { cloudProjectId: cloudId, cloudRevision: revision, cloudOwnerId: 'someone', cloudOrganizationId: 'org-1', cloudClientId: null, cloudLinkedUserId: userId, cloudAccessRole: 'editor', cloudSavedAt: Date.now() });
  return id;
}

describe('the cloud half of the project list', () => {
  it('lists only cloud projects without a linked copy, and opens one as a new linked copy', async () => {
    cloudOf([summary('c-linked', 'Teatro', 3), summary('c-new', 'Museo', 5, { clientName: 'Comune', accessRole: 'viewer' })], { 'c-new': { devices: [{ id: 'd1' }] } });
    const opened = vi.fn(async () => true);
    const { userId } = await renderSignedIn(<DashboardRoot onOpenProject={opened} preProjectView="projects" setPreProjectView={() => {}} />);
    await act(async () => void (await linkedCopy(userId, 'c-linked', 3, { devices: [] })));
    window.dispatchEvent(new Event('quorl:project-list-changed'));

    const list = await screen.findByRole('heading', { name: 'Cloud' }).then(() => document.querySelector('[data-role="cloud-project-list"]') as HTMLElement);
    await waitFor(() => expect([...list.querySelectorAll('[data-cloud-project-id]')].map((r) => r.getAttribute('data-cloud-project-id'))).toEqual(['c-new']));
    expect(list.textContent).toContain('Studio · Comune · Visualizzatore');
    const local = (await screen.findByRole('button', { name: 'Teatro' })).closest('li') as HTMLElement;
    await waitFor(() => expect(within(local).getByText('Cloud aggiornato')).toBeTruthy());
    // Read aloud or copied, the date, the status and the place stay apart.
    expect(local.querySelector('.project-row__info')!.textContent).toMatch(/^Modificato \S.* · Cloud aggiornato · Studio$/);

    fireEvent.click(within(list).getByRole('button', { name: 'Apri' }));
    await waitFor(() => expect(opened).toHaveBeenCalledTimes(1));
    const copyId = (opened.mock.calls[0] as unknown as [string])[0];
    expect(await loadProjectBundle(copyId)).toEqual({ devices: [{ id: 'd1' }] });
    expect(await getProjectMeta(copyId)).toMatchObject({ name: 'Museo', cloudProjectId: 'c-new', cloudRevision: 5, cloudLinkedUserId: userId, cloudAccessRole: 'viewer' });
  });

  it('opens a copy the cloud moved on from only through the prompt, keeping local work the cloud lacks', async () => {
    cloudOf([summary('c1', 'Teatro nuovo', 4)], { c1: { devices: [{ id: 'cloud' }], revisions: [] } });
    const opened = vi.fn(async () => true);
    const { userId } = await renderSignedIn(<DashboardRoot onOpenProject={opened} preProjectView="projects" setPreProjectView={() => {}} />);
    let id = '';
    await act(async () => {
      id = await linkedCopy(userId, 'c1', 3, { devices: [{ id: 'local' }], revisions: [{ id: 'r-unsent' }] });
      await setCloudSyncState(id, { pendingChangeCategories: ['devices'] });
    });
    window.dispatchEvent(new Event('quorl:project-list-changed'));
    const local = (await screen.findByRole('button', { name: 'Teatro' })).closest('li') as HTMLElement;
    await waitFor(() => expect(within(local).getByText('Cloud più recente')).toBeTruthy());

    fireEvent.click(within(local).getByRole('button', { name: 'Teatro' }));
    const prompt = await screen.findByRole('dialog');
    expect(prompt.textContent).toContain('"Teatro" è stato aggiornato nel cloud da un altro client');
    expect(opened).not.toHaveBeenCalled();
    fireEvent.click(within(prompt).getByRole('button', { name: 'Scarica versione cloud e apri' }));
    await waitFor(() => expect(opened).toHaveBeenCalledWith(id));
    expect(await loadProjectBundle(id)).toEqual({ devices: [{ id: 'cloud' }], revisions: [] });
    expect(await getProjectMeta(id)).toMatchObject({ name: 'Teatro nuovo', cloudRevision: 4, pendingChangeCategories: [] });
    expect((await listRecoveryCopies(id)).map((copy) => [copy.kind, copy.cloudRevision])).toEqual([['conflict-local', 3]]);
  });

  it('shows why the cloud list failed and keeps the local list', async () => {
    vi.spyOn(cloudProjects, 'listCloudProjects').mockRejectedValue(new Error('offline'));
    await renderSignedIn(<DashboardRoot onOpenProject={async () => true} preProjectView="projects" setPreProjectView={() => {}} />);
    const list = await screen.findByRole('heading', { name: 'Cloud' }).then(() => document.querySelector('[data-role="cloud-project-list"]') as HTMLElement);
    expect(within(list).getByRole('alert').textContent).toBe('Impossibile caricare i progetti cloud.');
    expect(await screen.findByText('Nessun progetto ancora. Creane uno per iniziare.')).toBeTruthy();
  });
});
