import 'fake-indexeddb/auto';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import type { ProjectState } from '../../project/records';
import { ProjectProvider } from '../../project/store';
import { cable, device, installSyntheticTypes, project } from '../../project/testFixtures';
import { CloudError } from '../../storage/cloud/cloudError';
import type { ChangeProposal } from '../../storage/cloud/changeProposals';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { ProposalsPanel } from '../Proposals/ProposalsPanel';
import { ConflictComparison } from './ConflictComparison';
import { HistoryPage } from './HistoryPage';

const cloud = vi.hoisted(() => ({ load: vi.fn(), list: vi.fn() }));
vi.mock('../../storage/cloud/cloudProjects', async (importOriginal) => ({ ...(await importOriginal<object>()), loadCloudProject: cloud.load }));
vi.mock('../../storage/cloud/changeProposals', async (importOriginal) => ({ ...(await importOriginal<object>()), listChangeProposals: cloud.list }));

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  cloud.load.mockReset();
  cloud.list.mockReset();
});
afterEach(cleanup);

const logged = (id: string, summary: string) => ({ id, at: '2026-03-01T10:00:00.000Z', actor: { kind: 'local', id: null, name: 'Utente locale' }, type: 'device_renamed', domain: 'device', target: { type: 'device', id: 'a', label: 'a' }, summary, meta: {} });

function renderWith(node: React.ReactNode, initial: ProjectState, role = 'owner', canEdit = true) {
  return render(
    <ConfirmProvider>
      <ProjectProvider initialProject={initial} initialCanEdit={canEdit} initialAccessRole={role}>
        {node}
      </ProjectProvider>
    </ConfirmProvider>,
  );
}

describe('the history page of a local project', () => {
  it('has the log and the revisions only, and its events carry no provenance', async () => {
    renderWith(<HistoryPage projectId="p-local" onChangeView={() => {}} />, project({ devices: [device('a')], auditEvents: [logged('e1', 'Dispositivo rinominato: x → a')] as never }));
    expect(screen.getAllByRole('tab').map((t) => t.textContent)).toEqual(['Cronologia', 'Revisioni']);
    const row = screen.getByText('Dispositivo rinominato: x → a').closest('li')!;
    expect(row.getAttribute('data-provenance')).toBeNull();
    expect(within(row).getByTitle('Nessun utente autenticato (progetto locale)').textContent).toBe('Utente locale');
    expect(within(row).getByRole('button', { name: 'Vai →' })).toBeTruthy();
    expect(screen.getByText(/^1 evento · gli spostamenti/)).toBeTruthy();
  });

  it.each([
    ['owner', true],
    ['org-admin', true],
    ['editor', true],
    ['viewer', false],
    ['technician', false],
  ])('%s may create a revision: %s', async (role, may) => {
    renderWith(<HistoryPage projectId={`p-${role}`} />, project({ devices: [device('a')] }), role, role !== 'viewer' && role !== 'technician');
    fireEvent.click(screen.getByRole('tab', { name: 'Revisioni' }));
    expect(screen.queryByRole('button', { name: 'Crea R1' }) !== null).toBe(may);
    expect(screen.queryByText('Il tuo ruolo consente di consultare e confrontare le revisioni, non di crearle.') !== null).toBe(!may);
    expect(screen.getByRole('button', { name: 'Confronta' })).toHaveProperty('disabled', true);
  });
});

describe('the proposals view', () => {
  const pending = (id: string, to: string): ChangeProposal => ({
    id,
    proposedBy: 'u-teo',
    status: 'pending',
    category: 'commissioning',
    targetId: 'k1',
    summary: 'stored',
    changes: { installStatus: { from: 'da_posare', to } },
    note: 'da verificare',
    createdAt: '2026-03-01T10:00:00Z',
    resolvedAt: null,
    resolvedBy: null,
    resolutionNote: null,
  });
  const initial = () => project({ devices: [device('a'), device('b')], connections: [cable('k1', ['a', 'p1'], ['b', 'p1'], { code: 'PA-01' })] });

  it.each([
    ['owner', true, true],
    ['editor', true, true],
    ['viewer', false, false],
    ['technician', false, false],
  ])('%s decides: %s', async (role, canEdit, decides) => {
    cloud.list.mockResolvedValue([pending('n1', 'posato'), pending('n2', '')]);
    renderWith(<ProposalsPanel cloudProjectId="c1" projectId="p1" />, initial(), role, canEdit);
    await screen.findAllByText('Cavo PA-01: stato posa "Da posare" → "Posato"');
    expect(screen.queryAllByRole('button', { name: 'Approva' }).length).toBe(decides ? 2 : 0);
    expect(screen.queryAllByRole('button', { name: 'Rifiuta' }).length).toBe(decides ? 2 : 0);
    expect(screen.queryByRole('button', { name: 'Approva tutte' }) !== null).toBe(decides);
  });

  it('offers no "approve all" for a single proposal, and reads a failed load', async () => {
    cloud.list.mockResolvedValueOnce([pending('n1', 'posato')]);
    renderWith(<ProposalsPanel cloudProjectId="c1" projectId="p1" />, initial());
    await screen.findByRole('button', { name: 'Approva' });
    expect(screen.queryByRole('button', { name: 'Approva tutte' })).toBeNull();
    cleanup();
    cloud.list.mockRejectedValueOnce(new CloudError('Rete non raggiungibile.', 'network'));
    renderWith(<ProposalsPanel cloudProjectId="c1" projectId="p1" />, initial());
    expect((await screen.findByRole('alert')).textContent).toBe('Rete non raggiungibile.');
  });
});

describe('comparing this device with the cloud', () => {
  const phase = (state: string) => ({ state, since: null, by: null, note: null });
  const local = { devices: [device('a', 'test-box-1u', { label: 'Switch' })], connections: [], lifecycle: phase('draft'), auditEvents: [logged('e1', 'x')], revisions: [{ id: 'r1' }] };

  it('shows the cloud → local difference without the log or the revisions, a failure, and forgets it on a new conflict', async () => {
    cloud.load.mockResolvedValueOnce({ bundle: { devices: [], connections: [], auditEvents: [], revisions: [] } });
    const view = render(<ConflictComparison cloudProjectId="c1" getBundle={() => local} conflictKey="first" />);
    fireEvent.click(screen.getByRole('button', { name: 'Confronta versione locale e cloud' }));
    const diff = await screen.findByRole('heading', { level: 3 });
    expect(diff.textContent).toBe('Questo dispositivo rispetto al cloud: +1 · −0 · ~0');
    expect(cloud.load).toHaveBeenCalledWith('c1');

    view.rerender(<ConflictComparison cloudProjectId="c1" getBundle={() => local} conflictKey="second" />);
    await waitFor(() => expect(screen.queryByRole('heading', { level: 3 })).toBeNull());

    cloud.load.mockRejectedValueOnce(new CloudError('Progetto non trovato.', 'not_found'));
    fireEvent.click(screen.getByRole('button', { name: 'Confronta versione locale e cloud' }));
    expect((await screen.findByRole('alert')).textContent).toBe('Progetto non trovato.');
    cloud.load.mockRejectedValueOnce(new Error('socket hang up'));
    fireEvent.click(screen.getByRole('button', { name: 'Confronta versione locale e cloud' }));
    await waitFor(() => expect(screen.getByRole('alert').textContent).toBe('Confronto non riuscito.'));
  });

  it.each([
    // what the server's copy says of the phase, the open page's phase, the comparison's heading
    ['nothing: it opens in the phase its contents give', undefined, 'engineering', '+0 · −0 · ~0'],
    ['the phase the page shows', phase('engineering'), 'engineering', '+0 · −0 · ~0'],
    ['a later phase', phase('installation'), 'engineering', '+0 · −0 · ~1'],
  ])('a cloud copy whose phase is %s', async (_case, cloudPhase, localPhase, heading) => {
    const devices = [device('a', 'test-box-1u', { label: 'Switch' })];
    cloud.load.mockResolvedValueOnce({ bundle: { devices, connections: [], ...(cloudPhase ? { lifecycle: cloudPhase } : {}) } });
    render(<ConflictComparison cloudProjectId="c1" getBundle={() => ({ devices, connections: [], lifecycle: { ...phase(localPhase), migrated: true } })} conflictKey="k" />);
    fireEvent.click(screen.getByRole('button', { name: 'Confronta versione locale e cloud' }));
    expect((await screen.findByRole('heading', { level: 3 })).textContent).toBe(`Questo dispositivo rispetto al cloud: ${heading}`);
  });
});
