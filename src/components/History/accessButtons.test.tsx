import 'fake-indexeddb/auto';
import { cleanup, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ProjectProvider } from '../../project/store';
import { project } from '../../project/testFixtures';
import type { SyncState } from '../../storage/cloud/cloudSync';
import type { ProjectVersion } from '../../storage/cloud/projectHistory';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { CollaboratorsPanel } from './CollaboratorsPanel';
import { VersionsTab } from './VersionsTab';

const cloud = vi.hoisted(() => ({ role: 'owner', organizationId: 'org-1' as string | null }));
vi.mock('../../storage/cloud/cloudSync', async (importOriginal) => {
  const original = await importOriginal<typeof import('../../storage/cloud/cloudSync')>();
  return { ...original, useSyncStatus: (): SyncState => ({ ...original.getSyncState(), cloudProjectId: 'cloud-1', accessRole: cloud.role, cloudOrganizationId: cloud.organizationId }) };
});
vi.mock('../../storage/projectStore', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  getProjectMeta: async () => ({ cloudOwnerId: 'u-owner', cloudOrganizationId: cloud.organizationId }),
}));
vi.mock('../Dashboard/organizations/organizationsApi', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  listProjectMembers: async () => [{ userId: 'u-ed', email: 'ed@example.com', role: 'editor', createdAt: '2026-03-01T10:00:00Z' }],
}));
const version = (id: string, versionType: string, name: string): ProjectVersion => ({ id, projectId: 'cloud-1', sourceRevision: 3, createdBy: 'u-owner', createdAt: '2026-03-01T10:00:00Z', name, description: null, versionType, schemaVersion: 1, sizeBytes: null });
vi.mock('../../storage/cloud/projectHistory', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  listProjectVersions: async () => ({ versions: [version('v-manual', 'manual', 'Prima della consegna'), version('v-pre', 'pre_restore', 'Prima del ripristino')], nextCursor: null }),
}));

beforeEach(() => {
  cloud.role = 'owner';
  cloud.organizationId = 'org-1';
});
afterEach(cleanup);

function renderAs(role: string, node: React.ReactNode) {
  cloud.role = role;
  return render(
    <ConfirmProvider>
      <ProjectProvider initialProject={project({})} initialCanEdit={role !== 'viewer' && role !== 'technician'} initialAccessRole={role}>
        {node}
      </ProjectProvider>
    </ConfirmProvider>,
  );
}

const roles: ReadonlyArray<[string, boolean, boolean]> = [
  // role, manages access and deletes manual versions, restores versions
  ['owner', true, true],
  ['org-admin', true, true],
  ['editor', false, true],
  ['viewer', false, false],
  ['technician', false, false],
];

describe('who is offered the access and version buttons', () => {
  it.each(roles)('%s: "Gestisci accesso…" %s', async (role, manages) => {
    renderAs(role, <CollaboratorsPanel projectId={`p-${role}`} />);
    // The member list answering shows the panel has settled on the project's link.
    await screen.findByText(/ed@example\.com/);
    await waitFor(() => expect(screen.getByText(/Proprietario del progetto/)).toBeTruthy());
    expect(screen.queryByRole('button', { name: 'Gestisci accesso…' }) !== null).toBe(manages);
  });

  it('never offers "Gestisci accesso…" for a project outside any organization, even to its owner', async () => {
    cloud.organizationId = null;
    renderAs('owner', <CollaboratorsPanel projectId="p-alone" />);
    await screen.findByText(/Proprietario del progetto/);
    expect(screen.queryByRole('button', { name: 'Gestisci accesso…' })).toBeNull();
  });

  it.each(roles)('%s: "Elimina" on a manual version %s, "Ripristina" %s', async (role, manages, restores) => {
    renderAs(role, <VersionsTab cloudProjectId="cloud-1" />);
    const rows = await screen.findAllByRole('listitem');
    const [manual, preRestore] = rows;
    expect(manual.textContent).toContain('Prima della consegna');
    expect(manual.querySelector('button.button--link')?.textContent === 'Elimina').toBe(manages);
    // A restore point made by a restore is never deleted, whoever looks.
    expect([...preRestore.querySelectorAll('button')].map((b) => b.textContent)).toEqual(restores ? ['Ripristina'] : []);
    expect([...manual.querySelectorAll('button')].some((b) => b.textContent === 'Ripristina')).toBe(restores);
  });
});
