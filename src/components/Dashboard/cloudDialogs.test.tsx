import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { MoveAnalysis, MoveService, OrganizationClient } from '../../storage/cloud';
import { emptyCarryOverPlan } from '../../library/transfer/carryOver';
import { MoveProjectDialog } from './MoveProjectDialog';
import { SaveDestinationDialog } from './SaveDestinationDialog';

afterEach(cleanup);

const orgs = [
  { id: 'a', name: 'Alfa', role: 'owner' },
  { id: 'b', name: 'Beta', role: 'admin' },
];
const analysis = (fields: Partial<MoveAnalysis> = {}): MoveAnalysis => ({
  losing: [],
  carryOver: { customTypes: [], fixes: 0, unresolvedToday: 0, conflicts: [] },
  signalTypesMissing: [],
  signalTypesDiverged: [],
  sourceNotMember: false,
  ...fields,
});

const project = { cloudProjectId: 'p', name: 'Teatro', ownerId: 'me', organizationId: 'a', organizationName: 'Alfa', clientName: 'Comune' };
const move = () => screen.getByRole('button', { name: 'Sposta' }) as HTMLButtonElement;

describe('the move dialog', () => {
  it('ignores an answer for an earlier destination, and enables "Sposta" only on a clean analysis', async () => {
    const answers: Record<string, (value: unknown) => void> = {};
    const service: MoveService = {
      isOrganizationMember: async () => true,
      flushLibrary: async () => undefined,
      listProjectMembers: async () => [{ userId: 'e', email: 'e@x.test' }],
      listOrganizationMembers: (id) => new Promise((resolve) => (answers[id] = resolve as (value: unknown) => void)),
      loadProjectBundles: async () => [],
      planCarryOver: async () => emptyCarryOverPlan(),
      applyCarryOver: vi.fn(),
      fetchScopeSignalTypes: async () => new Map(),
      isCustomSignalType: () => false,
      moveProjectAtomic: vi.fn(),
    };
    render(<MoveProjectDialog project={{ ...project, organizationId: null, organizationName: null, clientName: null }} organizations={orgs} service={service} loadClients={async () => []} onConfirm={() => {}} onCancel={() => {}} />);
    expect(screen.getByText(/"Teatro" è in Progetto personale\. Dove vuoi spostarlo\?/)).toBeTruthy();
    fireEvent.click(screen.getByRole('radio', { name: 'Alfa' }));
    await waitFor(() => expect(answers.a).toBeDefined());
    fireEvent.click(screen.getByRole('radio', { name: 'Beta' }));
    await waitFor(() => expect(answers.b).toBeDefined());
    expect(move().disabled).toBe(true);
    await act(async () => answers.b([{ userId: 'e', email: 'e@x.test' }]));
    await waitFor(() => expect(screen.getByText(/libreria dispositivi del progetto sarà quella di Beta/)).toBeTruthy());
    // Alfa's late answer (e would lose access there) changes nothing.
    await act(async () => answers.a([]));
    expect(screen.queryByText(/accesso condiviso/)).toBeNull();
    expect(move().disabled).toBe(false);
  });

  it.each([
    ['the user left the source organization', analysis({ sourceNotMember: true }), "Non fai più parte dell'organizzazione"],
    ['a custom signal type is missing', analysis({ signalTypesMissing: [{ id: 's', name: 'DMX speciale' }] }), 'non ha: DMX speciale.'],
  ])('keeps "Sposta" disabled when %s', async (_case, result, text) => {
    const analyze = vi.spyOn(await import('../../storage/cloud/projectMove'), 'analyzeProjectMove').mockResolvedValue(result);
    render(<MoveProjectDialog project={project} organizations={orgs} loadClients={async () => []} onConfirm={() => {}} onCancel={() => {}} />);
    fireEvent.click(screen.getByRole('radio', { name: 'Beta' }));
    await waitFor(() => expect(screen.getByText(new RegExp(text.replace(/[.()]/g, '\\$&')))).toBeTruthy());
    expect(move().disabled).toBe(true);
    analyze.mockRestore();
  });

  it('shows a failed check with "Riprova", which asks again', async () => {
    const analyze = vi.spyOn(await import('../../storage/cloud/projectMove'), 'analyzeProjectMove').mockRejectedValueOnce(new Error('offline')).mockResolvedValueOnce(analysis());
    render(<MoveProjectDialog project={project} organizations={orgs} loadClients={async () => []} onConfirm={() => {}} onCancel={() => {}} />);
    fireEvent.click(screen.getByRole('radio', { name: 'Progetto personale' }));
    await screen.findByText(/Impossibile controllare chi ha accesso al progetto/);
    expect(move().disabled).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Riprova' }));
    await waitFor(() => expect(move().disabled).toBe(false));
    expect(screen.getByText(/Il cliente Comune viene scollegato/)).toBeTruthy();
    analyze.mockRestore();
  });

  it('offers only "Chiudi" without destinations', () => {
    render(<MoveProjectDialog project={{ ...project, organizationId: null }} organizations={[]} onConfirm={() => {}} onCancel={() => {}} />);
    expect(screen.getByText(/Non ci sono altre destinazioni/)).toBeTruthy();
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['Chiudi']);
  });
});

describe('the save destination dialog', () => {
  const clients: OrganizationClient[] = [
    { id: 'k10', displayName: 'Cliente 10', archived: false },
    { id: 'k2', displayName: 'Cliente 2', archived: false },
    { id: 'old', displayName: 'Archiviato', archived: true },
  ];

  it('lists live clients in natural order, clears the client on a new destination, and shows none after a failed load', async () => {
    const onConfirm = vi.fn();
    const loadClients = vi.fn(async (id: string) => (id === 'a' ? clients : Promise.reject(new Error('offline'))));
    render(<SaveDestinationDialog projectName="Teatro" organizations={orgs} loadClients={loadClients} onConfirm={onConfirm} onCancel={() => {}} />);
    expect((screen.getByRole('radio', { name: 'Progetto personale' }) as HTMLInputElement).checked).toBe(true);
    fireEvent.click(screen.getByRole('radio', { name: 'Alfa' }));
    const select = (await screen.findByRole('combobox')) as HTMLSelectElement;
    expect([...select.options].map((o) => o.textContent)).toEqual(['Nessun cliente', 'Cliente 2', 'Cliente 10']);
    fireEvent.change(select, { target: { value: 'k10' } });
    fireEvent.click(screen.getByRole('radio', { name: 'Beta' }));
    await waitFor(() => expect(loadClients).toHaveBeenCalledWith('b'));
    expect(screen.queryByRole('combobox')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Salva' }));
    expect(onConfirm).toHaveBeenCalledWith('b', null);
  });
});
