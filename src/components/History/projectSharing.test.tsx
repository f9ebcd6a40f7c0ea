import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { CloudError } from '../../storage/cloud/cloudError';
import { sharingCandidates } from './projectSharing';

const api = vi.hoisted(() => ({
  listProjectMembers: vi.fn(),
  listOrganizationMembers: vi.fn(),
  addProjectMember: vi.fn(),
  setProjectMemberRole: vi.fn(),
  removeProjectMember: vi.fn(),
}));
vi.mock('../Dashboard/organizations/organizationsApi', async (original) => ({ ...(await original<object>()), ...api }));
const { ProjectSharingDialog } = await import('./ProjectSharingDialog');

const person = (userId: string, email: string, role = 'member') => ({ userId, email, role, createdAt: '' }) as never;

describe('sharing candidates', () => {
  const organization = [person('o', 'owner@x.it', 'owner'), person('b', 'bruno10@x.it'), person('a', 'bruno9@x.it'), person('e', 'eva@x.it'), person('c', 'Bruno9@x.it')];
  it.each([
    ['leaves out the owner and the members, the rest by e-mail with numbers in order', [person('e', 'eva@x.it', 'editor')], 'o', ['a', 'c', 'b']],
    ['offers the owner’s row only when the owner is unknown', [], null, ['a', 'c', 'b', 'e', 'o']],
    ['is empty once everyone shares it', ['a', 'b', 'c', 'e'].map((id) => person(id, `${id}@x.it`, 'viewer')), 'o', []],
  ] as const)('%s', (_what, members, owner, expected) => {
    expect(sharingCandidates(organization, members, owner).map((m) => m.userId)).toEqual(expected);
  });
});

describe('the sharing dialog', () => {
  beforeEach(() => {
    for (const mock of Object.values(api)) mock.mockReset();
    api.listProjectMembers.mockResolvedValue([person('v', 'vera@x.it', 'viewer')]);
    api.listOrganizationMembers.mockResolvedValue([person('o', 'owner@x.it', 'owner'), person('v', 'vera@x.it'), person('t', 'teo@x.it')]);
  });
  afterEach(cleanup);

  const open = () => render(<ProjectSharingDialog cloudProjectId="p1" organizationId="org" ownerId="o" onClose={() => undefined} />);

  it('adds a candidate with the chosen role, then shows that everyone has access', async () => {
    open();
    const choose = await screen.findByRole('combobox', { name: "Seleziona membro dell'organizzazione…" });
    await waitFor(() => expect(within(choose).getAllByRole('option').map((o) => o.textContent)).toEqual(["Seleziona membro dell'organizzazione…", 'teo@x.it']));
    const role = screen.getByRole('combobox', { name: 'Ruolo del nuovo membro' }) as HTMLSelectElement;
    expect(role.value).toBe('viewer');
    const add = screen.getByRole('button', { name: 'Aggiungi' });
    expect(add).toHaveProperty('disabled', true);
    fireEvent.change(choose, { target: { value: 't' } });
    fireEvent.change(role, { target: { value: 'technician' } });
    api.addProjectMember.mockResolvedValue(undefined);
    api.listProjectMembers.mockResolvedValue([person('v', 'vera@x.it', 'viewer'), person('t', 'teo@x.it', 'technician')]);
    fireEvent.click(add);
    await screen.findByText("Tutti i membri dell'organizzazione hanno già accesso.");
    expect(api.addProjectMember).toHaveBeenCalledWith('p1', 't', 'technician');
    expect((screen.getByRole('combobox', { name: 'Ruolo di teo@x.it' }) as HTMLSelectElement).value).toBe('technician');
  });

  it.each([
    ['a role change', 'setProjectMemberRole', (s: typeof screen) => fireEvent.change(s.getByRole('combobox', { name: 'Ruolo di vera@x.it' }), { target: { value: 'editor' } }), 'Modifica ruolo non riuscita.'],
    ['a removal', 'removeProjectMember', (s: typeof screen) => fireEvent.click(s.getByRole('button', { name: 'Rimuovi' })), 'Rimozione non riuscita.'],
  ] as const)('shows the fallback text when %s fails without one, and the backend’s own text otherwise', async (_what, call, act, fallback) => {
    open();
    await screen.findByText('vera@x.it');
    api[call].mockRejectedValueOnce(new Error(''));
    act(screen);
    await screen.findByText(fallback);
    api[call].mockRejectedValueOnce(new CloudError('Non hai i permessi per questa operazione.', 'rls'));
    act(screen);
    await screen.findByText('Non hai i permessi per questa operazione.');
    expect(api.listProjectMembers).toHaveBeenCalledTimes(1);
  });

  it('says when nobody shares the project yet, and when the lists cannot be read', async () => {
    api.listProjectMembers.mockResolvedValue([]);
    open();
    await screen.findByText('Nessuno con cui è condiviso, per ora.');
    cleanup();
    api.listOrganizationMembers.mockRejectedValue(new TypeError('offline'));
    open();
    await screen.findByText('Impossibile caricare la condivisione.');
    await waitFor(() => expect(screen.queryByText('Caricamento…')).toBeNull());
  });
});
