import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useMemo, useState } from 'react';
import { act, cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { renderSignedIn } from '../../../App/testing/SignedIn';
import type { Organization, OrganizationRole } from './organizationsApi';
import type { Client } from '../clients/clientsApi';
import { layOutScrollArea } from '../testing/layOutScrollArea';

const orgs = vi.hoisted(() => ({
  listOrganizationMembers: vi.fn(),
  setOrganizationMemberRole: vi.fn(),
  removeOrganizationMember: vi.fn(),
  addOrganizationMemberByEmail: vi.fn(),
  renameOrganization: vi.fn(),
  updateOrganizationProfile: vi.fn(),
  deleteOrganization: vi.fn(),
  createOrganization: vi.fn(),
}));
const standards = vi.hoisted(() => ({
  getOrganizationStandards: vi.fn(),
  listOrganizationTemplates: vi.fn(),
  saveOrganizationStandards: vi.fn(),
  deleteOrganizationTemplate: vi.fn(),
}));
const clients = vi.hoisted(() => ({
  listClients: vi.fn(),
  archiveClient: vi.fn(),
  reactivateClient: vi.fn(),
  createClientRecord: vi.fn(),
  updateClientRecord: vi.fn(),
}));
const cloudApi = vi.hoisted(() => ({ deleteCloudProject: vi.fn() }));
vi.mock('../../../storage/cloud', async (original) => ({ ...(await original<object>()), ...cloudApi }));
vi.mock('./organizationsApi', async (original) => ({ ...(await original<object>()), ...orgs }));
vi.mock('./organizationStandards', async (original) => ({ ...(await original<object>()), ...standards }));
vi.mock('../clients/clientsApi', async (original) => ({ ...(await original<object>()), ...clients }));

const { OrganizationPage } = await import('./OrganizationPage');
const { useCloudProjectActions } = await import('../cloud/useCloudProjectActions');
const { cloudProjectOperations } = await import('./cloudProjectOperations');
const { CloudError } = await import('../../../storage/cloud/cloudError');
import type { CloudProjectRow } from './cloudProjectRows';
import type { DashboardCloud } from '../cloud/useDashboardCloud';
const { OrganizationsView } = await import('./OrganizationsView');
const { ClientsView } = await import('../clients/ClientsView');

function organization(myRole?: OrganizationRole, extra: Partial<Organization> = {}): Organization {
  const profile = Object.fromEntries(
    ['legalName', 'vatNumber', 'taxCode', 'country', 'addressLine1', 'addressLine2', 'postalCode', 'city', 'provinceOrRegion', 'contactEmail', 'contactPhone', 'website', 'pec', 'logoAssetId'].map((f) => [f, null]),
  );
  return { id: 'org-1', name: 'Acme', createdBy: 'u0', createdAt: '2026-01-01', ...profile, ...(myRole ? { myRole } : {}), ...extra } as Organization;
}

function client(id: string, name: string, extra: Partial<Client> = {}): Client {
  return { id, organizationId: 'org-1', displayName: name, archivedAt: null, notes: null, logoAssetId: null, createdBy: null, createdAt: null, updatedAt: null, ...extra } as Client;
}

beforeEach(() => {
  for (const mock of [...Object.values(orgs), ...Object.values(standards), ...Object.values(clients)]) mock.mockReset();
  orgs.listOrganizationMembers.mockResolvedValue([
    { userId: 'u0', email: 'owner@acme.it', role: 'owner', createdAt: '' },
    { userId: 'u1', email: 'member@acme.it', role: 'member', createdAt: '' },
  ]);
  standards.getOrganizationStandards.mockResolvedValue({ defaults: {}, defaultTemplateId: null, updatedAt: null });
  standards.listOrganizationTemplates.mockResolvedValue([{ id: 't1', organizationId: 'org-1', name: 'Base', description: '', sizeBytes: 1600, createdAt: null, updatedAt: null }]);
  clients.listClients.mockResolvedValue([client('c1', 'Rossi Spa'), client('c2', 'Verdi Srl', { archivedAt: '2026-02-01T00:00:00Z' })]);
});
let restoreLayout: () => void = () => {};
beforeEach(() => {
  restoreLayout = layOutScrollArea(800) || (() => {});
});
afterEach(() => {
  cleanup();
  restoreLayout();
});

/** The clients section inside the start screen's scroll area, where its list draws rows. */
const inScrollArea = (node: React.ReactNode) => <main className="dashboard-content">{node}</main>;

const has = (name: string) => screen.queryAllByRole('button', { name }).length > 0;

const reloadCloud = vi.fn(async () => {});
const copyLibrary = vi.fn();

/** The page with the start screen's own cloud flows behind its project rows, as the dashboard mounts it. */
function PageWithCloudFlows({ role, projects }: { role?: OrganizationRole; projects: CloudProjectRow[] }) {
  const [busyId, setBusyId] = useState<string | null>(null);
  const runBusy = async (id: string, action: () => Promise<void>) => {
    setBusyId(id);
    try {
      await action();
    } finally {
      setBusyId(null);
    }
  };
  const cloud = useMemo(
    () => ({ cloudProjects: [], cloudById: new Map(), cloudListError: '', setCloudListError: () => {}, myOrganizations: [], reloadCloudProjects: reloadCloud, catchUpRole: async () => false }) as DashboardCloud,
    [],
  );
  const actions = useCloudProjectActions({ userId: 'u0', cloud, runBusy, setRowError: () => {}, reloadProjects: async () => {}, onOpenProject: async () => true });
  const operations = cloudProjectOperations({ actions, busyId, runBusy, organizations: [], copyLibrary });
  return <OrganizationPage organization={organization(role)} myRole={role} projects={projects} userId="u0" projectOperations={operations} onBack={() => {}} onProfileChanged={() => {}} />;
}

const project = (extra: Partial<CloudProjectRow> = {}): CloudProjectRow => ({ id: 'p1', name: 'Teatro', organizationId: 'org-1', ownerId: 'u9', updatedAt: '2026-03-27T10:00:00Z', accessRole: 'editor', canDelete: false, ...extra });
const projectsCard = () => screen.getByRole('heading', { name: 'Progetti' }).closest('section')!;

describe('who sees which manage control', () => {
  const roles: Array<[string, OrganizationRole | undefined, boolean, boolean]> = [
    ['the owner', 'owner', true, true],
    ['an admin', 'admin', true, false],
    ['a member', 'member', false, false],
    ['a reader without membership', undefined, false, false],
  ];

  it.each(roles)('on the organization page, %s', async (_who, role, manages, owns) => {
    await renderSignedIn(<PageWithCloudFlows role={role} projects={[project()]} />);
    await screen.findByText('member@acme.it');
    await screen.findByText('2 KB');
    const seen = {
      'Modifica': has('Modifica'),
      'role choices': screen.queryAllByRole('combobox', { name: /^Ruolo di/ }).length === 2,
      'Rimuovi': has('Rimuovi'),
      'Aggiungi': has('Aggiungi'),
      'Salva standard': has('Salva standard'),
      'Elimina (template)': has('Elimina'),
      'standards editable': !(screen.getByRole('combobox', { name: 'Numerazione cavi' }) as HTMLSelectElement).disabled,
      'Elimina organizzazione': has('Elimina organizzazione'),
      'Copia libreria': has('Copia libreria'),
    };
    expect(seen).toEqual({
      'Modifica': manages,
      'role choices': manages,
      'Rimuovi': manages,
      'Aggiungi': manages,
      'Salva standard': manages,
      'Elimina (template)': manages,
      'standards editable': manages,
      'Elimina organizzazione': owns,
      'Copia libreria': manages,
    });
    expect(screen.queryByText('Solo proprietari e amministratori possono modificarli.', { exact: false }) === null).toBe(manages);
  });

  it.each(roles)('in the clients section, %s', async (_who, role, manages) => {
    await renderSignedIn(inScrollArea(<ClientsView myOrganizations={[organization(role)]} />));
    fireEvent.click(screen.getByRole('button', { name: 'Acme' }));
    await screen.findByRole('button', { name: 'Rossi Spa' });
    expect(has('+ Nuovo cliente')).toBe(manages);
    fireEvent.click(screen.getByRole('button', { name: 'Rossi Spa' }));
    await screen.findByRole('heading', { name: 'Rossi Spa' });
    expect([has('Modifica'), has('Archivia')]).toEqual([manages, manages]);
  });
});

describe('the organization page', () => {
  it('saves the profile without a rename when only spaces changed, with a trimmed rename otherwise', async () => {
    orgs.updateOrganizationProfile.mockResolvedValue({});
    orgs.renameOrganization.mockResolvedValue({});
    const onProfileChanged = vi.fn();
    await renderSignedIn(<OrganizationPage organization={organization('admin')} myRole="admin" onBack={() => {}} onProfileChanged={onProfileChanged} />);
    const edit = async (name: string, city: string) => {
      fireEvent.click(screen.getByRole('button', { name: 'Modifica' }));
      fireEvent.change(screen.getByRole('textbox', { name: 'Nome organizzazione' }), { target: { value: name } });
      fireEvent.change(screen.getByRole('textbox', { name: 'Città' }), { target: { value: city } });
      await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Salva' })));
    };
    await edit('  Acme  ', 'Torino');
    expect(orgs.renameOrganization).not.toHaveBeenCalled();
    expect(orgs.updateOrganizationProfile).toHaveBeenLastCalledWith('org-1', expect.objectContaining({ city: 'Torino', legalName: '', logoAssetId: null }));
    expect(orgs.updateOrganizationProfile.mock.lastCall?.[1]).not.toHaveProperty('name');
    await edit('  Acme Srl ', 'Torino');
    expect(orgs.renameOrganization).toHaveBeenCalledWith('org-1', 'Acme Srl');
    expect(onProfileChanged).toHaveBeenCalledTimes(2);
  });

  it('keeps the form open with the failure, and cannot save a blank name', async () => {
    orgs.updateOrganizationProfile.mockRejectedValue(Object.assign(new Error('Organizzazione non trovata (o non hai i permessi).'), { kind: 'not_found' }));
    await renderSignedIn(<OrganizationPage organization={organization('owner')} myRole="owner" onBack={() => {}} onProfileChanged={() => {}} />);
    fireEvent.click(screen.getByRole('button', { name: 'Modifica' }));
    fireEvent.change(screen.getByRole('textbox', { name: 'Nome organizzazione' }), { target: { value: '   ' } });
    expect(screen.getByRole('button', { name: 'Salva' })).toHaveProperty('disabled', true);
    fireEvent.change(screen.getByRole('textbox', { name: 'Nome organizzazione' }), { target: { value: 'Acme' } });
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Salva' })));
    expect(screen.getByRole('alert').textContent).toBe('Organizzazione non trovata (o non hai i permessi).');
    expect(screen.getByRole('textbox', { name: 'Città' })).toBeTruthy();
  });

  it('lists its cloud projects with the date and the access role label', async () => {
    await renderSignedIn(
      <OrganizationPage
        organization={organization('member')}
        myRole="member"
        projects={[{ id: 'p1', name: 'Teatro', organizationId: 'org-1', updatedAt: '2026-03-27T10:00:00Z', accessRole: 'org-admin' }]}
        onBack={() => {}}
        onProfileChanged={() => {}}
      />,
    );
    const row = screen.getByRole('button', { name: 'Teatro' }).closest('li')!;
    expect(within(row).getByText(/^Modificato .+ · Amministratore$/)).toBeTruthy();
  });

  it('asks before removing a member and before deleting the organization; a refused role change shows its text', async () => {
    orgs.setOrganizationMemberRole.mockRejectedValue(new Error('L’organizzazione deve avere sempre almeno un proprietario.'));
    orgs.removeOrganizationMember.mockResolvedValue(undefined);
    orgs.deleteOrganization.mockResolvedValue(undefined);
    const onBack = vi.fn();
    await renderSignedIn(<OrganizationPage organization={organization('owner')} myRole="owner" onBack={onBack} onProfileChanged={() => {}} />);
    const ownerRole = await screen.findByRole('combobox', { name: 'Ruolo di owner@acme.it' });
    await act(async () => fireEvent.change(ownerRole, { target: { value: 'member' } }));
    expect(orgs.setOrganizationMemberRole).toHaveBeenCalledWith('org-1', 'u0', 'member');
    expect(await screen.findByText('L’organizzazione deve avere sempre almeno un proprietario.')).toBeTruthy();

    const memberRow = screen.getByText('member@acme.it').closest('li')!;
    fireEvent.click(within(memberRow).getByRole('button', { name: 'Rimuovi' }));
    const question = await screen.findByRole('alertdialog');
    expect(question.textContent).toContain("Rimuovere questo membro dall'organizzazione?");
    await act(async () => fireEvent.click(within(question).getByRole('button', { name: 'Conferma' })));
    expect(orgs.removeOrganizationMember).toHaveBeenCalledWith('org-1', 'u1');

    fireEvent.click(screen.getByRole('button', { name: 'Elimina organizzazione' }));
    const deletion = await screen.findByRole('alertdialog');
    expect(deletion.textContent).toContain('Eliminare l\'organizzazione "Acme"? L\'operazione non è reversibile.');
    await act(async () => fireEvent.click(within(deletion).getByRole('button', { name: 'Annulla' })));
    expect(orgs.deleteOrganization).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Elimina organizzazione' }));
    await act(async () => fireEvent.click(within(await screen.findByRole('alertdialog')).getByRole('button', { name: 'Conferma' })));
    expect(onBack).toHaveBeenCalledWith(true);
  });

  it('saves the standards with the defaults as edited and clears the notice on the next change', async () => {
    standards.getOrganizationStandards.mockResolvedValue({ defaults: { codeFormat: [{ source: 'zone', style: 'upper' }], titleBlock: { scale: '1:50' } }, defaultTemplateId: null, updatedAt: null });
    standards.saveOrganizationStandards.mockResolvedValue(undefined);
    await renderSignedIn(<OrganizationPage organization={organization('admin')} myRole="admin" onBack={() => {}} onProfileChanged={() => {}} />);
    const scale = await screen.findByRole('textbox', { name: 'Cartiglio: scala' });
    fireEvent.change(scale, { target: { value: '' } });
    fireEvent.change(screen.getByRole('combobox', { name: 'Modello predefinito per i nuovi progetti' }), { target: { value: 't1' } });
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Salva standard' })));
    expect(standards.saveOrganizationStandards).toHaveBeenCalledWith('org-1', { codeFormat: [{ source: 'zone', style: 'upper' }] }, 't1');
    expect(screen.getByText('Standard salvati: valgono per i progetti creati da ora in poi.')).toBeTruthy();
    fireEvent.change(screen.getByRole('combobox', { name: 'Numerazione cavi' }), { target: { value: 'zone' } });
    expect(screen.queryByText('Standard salvati: valgono per i progetti creati da ora in poi.')).toBeNull();
    expect(screen.getByText('2 KB')).toBeTruthy();
  });

  it('shows only the failure when the standards cannot be loaded, and the rest of the page still works', async () => {
    standards.getOrganizationStandards.mockRejectedValue(new Error('Sei offline: standard e modelli dell’organizzazione non sono disponibili (i modelli di questo dispositivo sì).'));
    await renderSignedIn(<OrganizationPage organization={organization('owner')} myRole="owner" onBack={() => {}} onProfileChanged={() => {}} />);
    expect(await screen.findByText(/^Sei offline: standard e modelli/)).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Salva standard' })).toBeNull();
    expect(await screen.findByText('member@acme.it')).toBeTruthy();
  });
});

describe('the actions of the organization’s project rows', () => {
  beforeEach(() => {
    copyLibrary.mockReset();
    reloadCloud.mockClear();
    cloudApi.deleteCloudProject.mockReset();
  });

  it.each<[string, Partial<CloudProjectRow>, string[]]>([
    ['a project of someone else', {}, []],
    ['a project the user owns and may delete', { ownerId: 'u0', canDelete: true }, ['Sposta…', 'Elimina cloud']],
    ['a project of someone else the user may delete', { canDelete: true }, ['Elimina cloud']],
    ['a project the user owns, manages and may delete', { ownerId: 'u0', canManage: true, canDelete: true }, ['Sposta…', 'Condivisione', 'Elimina cloud']],
  ])('a member sees on %s: %j', async (_case, extra, buttons) => {
    await renderSignedIn(<PageWithCloudFlows role="member" projects={[project(extra)]} />);
    const row = within(projectsCard()).getByRole('button', { name: 'Teatro' }).closest('li')!;
    expect(within(row).queryAllByRole('button').map((b) => b.textContent).slice(1)).toEqual(buttons);
  });

  it.each<[string, () => Promise<unknown>, 'status' | 'alert', string]>([
    ['a copy', async () => ({ ok: true, message: 'Copiati nella libreria di destinazione: un tipo dispositivo personalizzato.' }), 'status', '"Teatro": Copiati nella libreria di destinazione: un tipo dispositivo personalizzato.'],
    ['a refusal', async () => ({ ok: false, message: 'Copia non completa: 1 voce non scritta. Riprova.' }), 'alert', 'Copia non completa: 1 voce non scritta. Riprova.'],
    ['a cloud failure', async () => Promise.reject(new CloudError('Accedi nuovamente per usare il cloud.', 'auth')), 'alert', 'Accedi nuovamente per usare il cloud.'],
    ['a failure without a message', async () => Promise.reject(new Error('')), 'alert', 'Copia della libreria non riuscita.'],
  ])('copying the library reports %s', async (_case, answer, role, text) => {
    copyLibrary.mockImplementation(answer);
    await renderSignedIn(<PageWithCloudFlows role="admin" projects={[project()]} />);
    await act(async () => fireEvent.click(within(projectsCard()).getByRole('button', { name: 'Copia libreria' })));
    expect(copyLibrary).toHaveBeenCalledWith({ cloudProjectId: 'p1', sourceScope: 'acct:u0', destScope: 'org:org-1' });
    expect(within(projectsCard()).getByRole(role).textContent).toBe(text);
  });

  it('keeps every row waiting while a copy runs', async () => {
    let finish: (value: unknown) => void = () => {};
    copyLibrary.mockImplementation(() => new Promise((resolve) => (finish = resolve)));
    await renderSignedIn(<PageWithCloudFlows role="owner" projects={[project(), project({ id: 'p2', name: 'Museo' })]} />);
    await act(async () => fireEvent.click(within(projectsCard()).getAllByRole('button', { name: 'Copia libreria' })[0]));
    expect(within(projectsCard()).getAllByRole('button', { name: 'Copia libreria' }).map((b) => (b as HTMLButtonElement).disabled)).toEqual([true, true]);
    await act(async () => finish({ ok: true, message: 'La libreria di destinazione ha già tutto quello che il progetto usa.' }));
    expect(within(projectsCard()).getAllByRole('button', { name: 'Copia libreria' }).map((b) => (b as HTMLButtonElement).disabled)).toEqual([false, false]);
  });

  it('asks in the page’s words before deleting from the cloud, then reloads the list; a failure goes on the section’s line', async () => {
    cloudApi.deleteCloudProject.mockResolvedValueOnce(undefined).mockRejectedValueOnce(new Error('rete'));
    await renderSignedIn(<PageWithCloudFlows role="owner" projects={[project({ ownerId: 'u0', canDelete: true })]} />);
    const remove = () => within(projectsCard()).getByRole('button', { name: 'Elimina cloud' });
    fireEvent.click(remove());
    const question = await screen.findByRole('alertdialog');
    expect(question.textContent).toContain('Eliminare "Teatro" dal cloud? L\'operazione non è reversibile.');
    await act(async () => fireEvent.click(within(question).getByRole('button', { name: 'Annulla' })));
    expect(cloudApi.deleteCloudProject).not.toHaveBeenCalled();

    for (let attempt = 0; attempt < 2; attempt++) {
      fireEvent.click(remove());
      await act(async () => fireEvent.click(within(await screen.findByRole('alertdialog')).getByRole('button', { name: 'Conferma' })));
    }
    expect(cloudApi.deleteCloudProject.mock.calls).toEqual([['p1'], ['p1']]);
    expect(reloadCloud).toHaveBeenCalledTimes(1);
    expect(within(projectsCard()).getByRole('alert').textContent).toBe('Eliminazione non riuscita.');
  });
});

describe('the partner offer import on the organization page', () => {
  const partnerOffer = {
    services: { listOrganizationCatalog: vi.fn(), saveToOrganization: vi.fn(), localProjectName: vi.fn(), library: { recordImportedTypes: vi.fn() } },
    reloadLists: async () => {},
    onOpenProject: () => {},
  };
  it.each<[OrganizationRole, string, string[]]>([
    ['admin', 'Studio Brelvon', ['organization-profile', 'partner-offer-import', 'organization-projects']],
    ['member', 'Studio Brelvon', ['organization-profile', 'organization-projects']],
    ['owner', 'Brelvonia', ['organization-profile', 'organization-projects']],
  ])('for %s of %j, the page reads top to bottom: %j', async (role, name, sections) => {
    const { view } = await renderSignedIn(
      <OrganizationPage organization={organization(role, { name })} myRole={role} projects={[]} userId="u0" partnerOffer={partnerOffer} onBack={() => {}} onProfileChanged={() => {}} />,
    );
    const order = [...view.container.querySelectorAll('[data-role]')].map((n) => n.getAttribute('data-role')).filter((r) => sections.includes(r!) || r === 'partner-offer-import');
    expect(order).toEqual(sections);
  });
});

describe('the organizations list', () => {
  it('creates an organization with a blank name as an unnamed one and reloads the list', async () => {
    orgs.createOrganization.mockResolvedValue({ id: 'org-2', name: 'Organizzazione senza nome' });
    const refresh = vi.fn(async () => {});
    await renderSignedIn(<OrganizationsView myOrganizations={[]} refreshOrganizations={refresh} />);
    expect(screen.getByText('Nessuna organizzazione ancora. Crea la prima per condividere progetti con altri.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '+ Nuova organizzazione' }));
    fireEvent.change(screen.getByRole('textbox', { name: 'Nome organizzazione...' }), { target: { value: '   ' } });
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Crea' })));
    expect(orgs.createOrganization).toHaveBeenCalledWith('Organizzazione senza nome');
    expect(refresh).toHaveBeenCalled();
  });

  it('makes one organization for two clicks on "Crea" in the same moment', async () => {
    orgs.createOrganization.mockResolvedValue({ id: 'org-2', name: 'Beta' });
    await renderSignedIn(<OrganizationsView myOrganizations={[]} refreshOrganizations={async () => {}} />);
    fireEvent.click(screen.getByRole('button', { name: '+ Nuova organizzazione' }));
    fireEvent.change(screen.getByRole('textbox', { name: 'Nome organizzazione...' }), { target: { value: 'Beta' } });
    const create = screen.getByRole('button', { name: 'Crea' });
    await act(async () => {
      fireEvent.click(create);
      fireEvent.click(create);
    });
    expect(orgs.createOrganization).toHaveBeenCalledTimes(1);
  });

  it('counts each organization’s cloud projects when the cloud list is at hand, and shows no count without it', async () => {
    const list = [organization('owner'), organization('member', { id: 'org-2', name: 'Beta' })];
    const projects = [
      { id: 'p1', name: 'A', organizationId: 'org-1' },
      { id: 'p2', name: 'B', organizationId: 'org-1' },
      { id: 'p3', name: 'C', organizationId: null },
    ];
    const { view } = await renderSignedIn(<OrganizationsView myOrganizations={list} refreshOrganizations={async () => {}} cloudProjects={projects} />);
    expect(screen.getAllByText(/progett/).map((n) => n.textContent)).toEqual(['2 progetti', '0 progetti']);
    view.rerender(<OrganizationsView myOrganizations={list} refreshOrganizations={async () => {}} />);
    await waitFor(() => expect(screen.queryAllByText(/progett/)).toEqual([]));
  });
});
