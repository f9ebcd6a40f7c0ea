import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { controllerWorld, proposal } from '../../agent/proposals/controller.testkit';
import type { ApprovalRun, ApprovalRunState } from '../../agent/proposals/controllerRun';
import { AgentProposals } from './AgentProposals';
import { AgentProposalsInline } from './AgentProposalsInline';
import { AgentProposalsNotice } from './AgentProposalsNotice';

// The page's singletons stand on this computer's storage; every test hands in its own controller.
vi.mock('../../agent/proposals/controllerPage', () => ({
  getProposalsController: () => {
    throw new Error('no page controller in tests');
  },
  getApprovalRun: () => {
    throw new Error('no page run in tests');
  },
}));

afterEach(cleanup);

function fakeRun(initial: Partial<ApprovalRunState> = {}): ApprovalRun & { started: number } {
  let state: ApprovalRunState = { status: 'idle', index: 0, projects: 0, applied: 0, total: 0, reason: null, ...initial };
  const listeners = new Set<(state: ApprovalRunState) => void>();
  const run = {
    started: 0,
    getState: () => state,
    subscribe(listener: (state: ApprovalRunState) => void) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    async start() {
      run.started += 1;
      state = { ...state, status: 'running' };
      for (const listener of [...listeners]) listener(state);
      return state;
    },
    stop: () => undefined,
    dismiss: () => undefined,
  };
  return run;
}

const rowOf = (text: string) => screen.getByText(text).closest('li') as HTMLElement;

describe('proposals panel', () => {
  it('offers review for a new project, only the hint and rejection for a change to an existing one', async () => {
    const { controller } = controllerWorld([proposal({ id: 'pr_change', target: { name: 'Teatro', localId: 'proj-1' } }), proposal({ id: 'pr_new', kind: 'new', target: { name: 'Auditorium' } })]);
    render(<AgentProposals controller={controller} run={fakeRun()} />);
    const fresh = within(await screen.findByText('Auditorium').then((node) => node.closest('li') as HTMLElement));
    expect(fresh.getByRole('button', { name: 'Esamina' })).toBeTruthy();
    expect(fresh.getByRole('button', { name: 'Rifiuta' })).toBeTruthy();
    expect(fresh.getByText('In attesa')).toBeTruthy();
    const change = within(rowOf('Teatro'));
    expect(change.queryByRole('button', { name: 'Esamina' })).toBeNull();
    expect(change.queryByRole('button', { name: 'Approva' })).toBeNull();
    expect(change.getByRole('button', { name: 'Rifiuta' })).toBeTruthy();
    expect(change.getByText('Apri il progetto per esaminare e approvare la modifica.')).toBeTruthy();
  });

  it('reviews, shows what will change, approves and says so', async () => {
    const { controller } = controllerWorld([proposal({ id: 'pr_new', kind: 'new', target: { name: 'Auditorium' } })]);
    render(<AgentProposals controller={controller} run={fakeRun()} />);
    fireEvent.click(await screen.findByRole('button', { name: 'Esamina' }));
    expect(await screen.findByText('Cosa cambierà')).toBeTruthy();
    expect(screen.getByText('Il progetto sarà creato su questo computer. L’agente non potrà leggerlo senza una nuova autorizzazione.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Approva' }));
    expect(await screen.findByText('Proposta applicata.')).toBeTruthy();
    expect(screen.getByText('Applicata')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Rifiuta' })).toBeNull();
  });

  it('draws the agent’s texts each in its own isolate', async () => {
    const label = 'Agente \u202Eevil';
    const { controller } = controllerWorld([proposal({ id: 'pr_new', kind: 'new', clientLabel: label, note: 'ciao\u2067', target: { name: 'Sala' } })]);
    const { container } = render(<AgentProposals controller={controller} run={fakeRun()} />);
    await screen.findByText('Sala');
    expect([...container.querySelectorAll('bdi')].map((node) => node.textContent)).toEqual(['Sala', label, 'ciao\u2067']);
  });

  it('shows nothing without a signed-in account, and a listing error as an alert', async () => {
    const signedOut = controllerWorld([proposal({ id: 'pr_new', kind: 'new' })]);
    signedOut.owner.set(null);
    const { container } = render(<AgentProposals controller={signedOut.controller} run={fakeRun()} />);
    expect(container.innerHTML).toBe('');
    cleanup();
    const broken = controllerWorld([]);
    broken.inbox.failList = true;
    render(<AgentProposals controller={broken.controller} run={fakeRun()} />);
    expect((await screen.findByRole('alert')).textContent).toBe('Impossibile leggere le proposte.');
  });

  it('approving everywhere explains first and then starts the run', async () => {
    const { controller } = controllerWorld([proposal({ id: 'pr_a', target: { name: 'Teatro', localId: 'proj-1' } })]);
    const run = fakeRun();
    render(<AgentProposals controller={controller} run={run} />);
    fireEvent.click(await screen.findByRole('button', { name: 'Approva tutte' }));
    expect(screen.getByText(/Quorl apre un progetto alla volta.*Proposte da approvare: 1\./)).toBeTruthy();
    expect(run.started).toBe(0);
    fireEvent.click(screen.getByRole('button', { name: 'Approva tutte' }));
    expect(run.started).toBe(1);
    expect(screen.queryByRole('button', { name: 'Approva tutte' })).toBeNull();
  });

  it('a running run reports project 1 of 1 even before the first project opens', () => {
    const { controller } = controllerWorld([]);
    render(<AgentProposals controller={controller} run={fakeRun({ status: 'running', index: 0, projects: 0 })} />);
    expect(screen.getByText('Approvazione delle proposte in corso: progetto 1 di 1…')).toBeTruthy();
  });

  it('a finished run tells how many were applied and that it stopped early', () => {
    const { controller } = controllerWorld([]);
    render(<AgentProposals controller={controller} run={fakeRun({ status: 'done', applied: 1, total: 3, reason: 'not_saved' })} />);
    expect(screen.getByText(/Proposte approvate: 1 di 3\. Le proposte non applicate restano/)).toBeTruthy();
    expect(screen.getByText('L’approvazione si è fermata prima della fine: controlla il progetto aperto e riprova.')).toBeTruthy();
  });
});

describe('proposals notice', () => {
  it('in an open project counts only that project’s active proposals and keeps the applied one with its answer', async () => {
    const world = controllerWorld([
      proposal({ id: 'pr_mine', target: { name: 'Teatro', localId: 'proj-1' } }),
      proposal({ id: 'pr_other', target: { name: 'Altro', localId: 'proj-2' } }),
      proposal({ id: 'pr_new', kind: 'new', target: { name: 'Nuovo' } }),
    ]);
    world.approval.world.openId = 'proj-1';
    render(<AgentProposalsNotice projectId="proj-1" controller={world.controller} run={fakeRun()} />);
    fireEvent.click(await screen.findByRole('button', { name: 'Proposta di un agente AI: 1 da esaminare' }));
    expect(screen.queryByText('Altro')).toBeNull();
    expect(screen.queryByText('Nuovo')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Esamina' }));
    expect(await screen.findByText('L’approvazione è un unico passo: puoi annullarla con Annulla.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Approva' }));
    expect(await screen.findByText('Proposta applicata.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Proposte degli agenti AI' })).toBeTruthy();
    expect(within(rowOf('Teatro')).getByText('Applicata')).toBeTruthy();
  });

  it('on the dashboard shows the new-project proposals and renders nothing when there are none', async () => {
    const world = controllerWorld([proposal({ id: 'pr_change', target: { name: 'Teatro', localId: 'proj-1' } })]);
    const { container } = render(<AgentProposalsNotice projectId={null} controller={world.controller} run={fakeRun()} />);
    await act(() => world.controller.refresh());
    expect(container.innerHTML).toBe('');
    cleanup();
    const fresh = controllerWorld([proposal({ id: 'pr_a', kind: 'new' }), proposal({ id: 'pr_b', kind: 'new' })]);
    render(<AgentProposalsNotice projectId={null} controller={fresh.controller} run={fakeRun()} />);
    expect(await screen.findByRole('button', { name: 'Proposte di agenti AI: 2 da esaminare' })).toBeTruthy();
  });

  it('offers approve-all only from two pending proposals, and asks first', async () => {
    const one = controllerWorld([proposal({ id: 'pr_a', kind: 'new', target: { name: 'Uno' } })]);
    render(<AgentProposalsNotice projectId={null} controller={one.controller} run={fakeRun()} />);
    fireEvent.click(await screen.findByRole('button', { name: /da esaminare/ }));
    expect(screen.queryByRole('button', { name: 'Approva tutte' })).toBeNull();
    cleanup();
    const two = controllerWorld([proposal({ id: 'pr_a', kind: 'new', target: { name: 'Uno' } }), proposal({ id: 'pr_b', kind: 'new', target: { name: 'Due' } })]);
    render(<AgentProposalsNotice projectId={null} controller={two.controller} run={fakeRun()} />);
    fireEvent.click(await screen.findByRole('button', { name: /da esaminare/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Approva tutte' }));
    expect(screen.getByText(/Approvare tutte le proposte in attesa \(2\)\?/)).toBeTruthy();
    expect(two.inbox.records.every((record) => record.state === 'pending')).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Approva tutte' }));
    expect(await screen.findByText('Proposte approvate: 2 di 2.')).toBeTruthy();
    expect(two.inbox.records.every((record) => record.state === 'applied')).toBe(true);
  });
});

describe('inline list', () => {
  it('shows that project’s proposals with their answers', async () => {
    const world = controllerWorld([proposal({ id: 'pr_a', target: { name: 'Teatro', localId: 'proj-1' } })]);
    render(<AgentProposalsInline projectId="proj-1" controller={world.controller} />);
    expect(await screen.findByRole('heading', { name: 'Proposte degli agenti AI' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Esamina' }));
    expect(await screen.findByText('Apri il progetto a cui si riferisce la proposta per esaminarla.')).toBeTruthy();
    world.approval.world.openId = 'proj-1';
    fireEvent.click(screen.getByRole('button', { name: 'Esamina' }));
    expect(await screen.findByText('L’approvazione è un unico passo: puoi annullarla con Annulla.')).toBeTruthy();
  });

  it('a pending answer for a target without a local project reads that it cannot be applied from here', async () => {
    const world = controllerWorld([proposal({ id: 'pr_a', target: { name: 'Teatro', localId: 'proj-1' } })]);
    world.approval.preview = async () => ({ status: 'pending', reason: 'unsupported_target' });
    render(<AgentProposalsInline projectId="proj-1" controller={world.controller} />);
    fireEvent.click(await screen.findByRole('button', { name: 'Esamina' }));
    expect(await screen.findByText('Questa proposta non si può applicare da qui.')).toBeTruthy();
  });
});
