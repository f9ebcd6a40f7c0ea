import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { freshStorageEnvironment } from '../../../storage/testing/storageTestEnv';
import { getLocalDataOwner, setLocalDataOwner, subscribeLocalDataOwner } from '../../../storage/localDataOwner';
import { createMemoryConsentBackend } from '../../../agent/consents/consentBackend';
import { createConsentStore } from '../../../agent/consents/consentStore';
import { createAgentAccessController } from '../../../agent/host/controller';
import { buildProjectChoices } from '../../../agent/host/projectChoices';
import type { GatewayStatus } from '../../../agent/relay/gateway';
import { AgentAccessSection } from './AgentAccessSection';
import { summariseConsentForm } from './consentForm';

function controllerWith(projects: Array<{ id: string; name: string }>, status: GatewayStatus = { state: 'on', port: 50123, code: null }) {
  const consents = createConsentStore(createMemoryConsentBackend());
  let on = false;
  return createAgentAccessController({
    start: async () => ({
      consents,
      approval: null,
      authority: null as never,
      gateway: { start: async () => status, stop: async () => {}, status: () => status, subscribe: () => () => {} },
      start: async () => status,
      stop: async () => {},
    }),
    stop: async () => {},
    getOwner: getLocalDataOwner,
    subscribeOwner: subscribeLocalDataOwner,
    switch: { isSwitchedOn: async () => on, setSwitchedOn: async (v) => void (on = v), clear: () => consents.clearAll(), settle: () => consents.settle() },
    listChoices: async () => ({ items: buildProjectChoices(projects, []), cloudAvailable: false }),
  });
}

const projects = (n: number) => Array.from({ length: n }, (_, i) => ({ id: `p${String(i).padStart(2, '0')}`, name: `Progetto ${String(i).padStart(2, '0')}` }));
const box = (name: string | RegExp) => screen.getByRole('checkbox', { name }) as HTMLInputElement;
const createButton = () => screen.getByRole('button', { name: 'Crea autorizzazione' }) as HTMLButtonElement;

async function openForm(count: number, status?: GatewayStatus) {
  const controller = controllerWith(projects(count), status);
  render(<AgentAccessSection controller={controller} />);
  fireEvent.click(screen.getByRole('switch', { name: 'Consenti agli agenti locali di leggere i progetti' }));
  fireEvent.click(await screen.findByRole('button', { name: 'Nuova autorizzazione' }));
  await waitFor(() => expect(screen.queryByText('Caricamento…')).toBeNull());
  return controller;
}

beforeEach(() => {
  freshStorageEnvironment();
  setLocalDataOwner('user-a');
});
afterEach(cleanup);

describe('the form summary', () => {
  const choices = buildProjectChoices(projects(3), []);
  const keys = choices.map((c) => c.key);
  it.each<[string, Partial<Parameters<typeof summariseConsentForm>[0]>, Partial<ReturnType<typeof summariseConsentForm>>]>([
    ['two of three chosen', { chosen: new Set(keys.slice(0, 2)), includeFuture: true }, { futureAvailable: false, scope: 'selected', canSubmit: true }],
    ['all chosen with the future box', { chosen: new Set(keys), includeFuture: true }, { futureAvailable: true, scope: 'all' }],
    ['no project, reading only', { chosen: new Set() }, { canSubmit: false }],
    ['no project, proposing new projects only', { chosen: new Set(), proposeNewProject: true }, { canSubmit: true, proposing: true }],
    ['no project, proposing both', { chosen: new Set(), proposeNewProject: true, proposeExisting: true }, { canSubmit: false }],
    ['no projects at all', { choices: [], chosen: new Set(), includeFuture: true }, { futureAvailable: true, scope: 'all', canSubmit: true }],
  ])('%s', (_name, input, expected) => {
    const summary = summariseConsentForm({ choices, chosen: new Set(), includeFuture: false, proposeExisting: false, proposeNewProject: false, max: 50, ...input });
    expect(summary).toMatchObject(expected);
  });
});

describe('the agent access section', () => {
  it('future projects can be included only while every project is chosen', async () => {
    await openForm(3);
    const future = box('Includi anche i progetti creati in futuro');
    fireEvent.click(box(/Progetto 00/));
    fireEvent.click(box(/Progetto 01/));
    expect(future.disabled).toBe(true);
    fireEvent.click(box(/Progetto 02/));
    expect(future.disabled).toBe(false);
    fireEvent.click(future);
    expect(future.checked).toBe(true);
    expect(screen.getByText(/Con i progetti futuri l’agente vede ogni volta fino a 50 progetti/)).toBeTruthy();
    fireEvent.click(box(/Progetto 01/));
    expect(future.checked).toBe(false);
  });

  it('51 chosen projects show the alert and keep the create button disabled', async () => {
    await openForm(51);
    fireEvent.change(screen.getByPlaceholderText('Per esempio: Claude Code'), { target: { value: 'agente' } });
    fireEvent.click(screen.getByRole('button', { name: 'Seleziona tutto' }));
    expect(screen.getByRole('alert').textContent).toBe('Hai scelto 51 progetti, ma il massimo è 50: togline qualcuno.');
    expect(createButton().disabled).toBe(true);
  });

  it('proposing new projects alone needs no project; proposing changes too does', async () => {
    await openForm(2);
    fireEvent.change(screen.getByPlaceholderText('Per esempio: Claude Code'), { target: { value: 'agente' } });
    expect(createButton().disabled).toBe(true);
    fireEvent.click(box('Può proporre nuovi progetti'));
    expect(createButton().disabled).toBe(false);
    fireEvent.click(box('Può proporre modifiche ai progetti scelti'));
    expect(createButton().disabled).toBe(true);
  });

  it('an account without projects creates an authorisation for all, and after "Fatto" the token is gone', async () => {
    await openForm(0);
    fireEvent.change(screen.getByPlaceholderText('Per esempio: Claude Code'), { target: { value: 'Claude Code' } });
    fireEvent.click(box('Includi anche i progetti creati in futuro'));
    fireEvent.click(createButton());
    const panel = await screen.findByText('Copia la configurazione ora: il token non sarà più mostrato.');
    const token = /qrl_[0-9a-f]{64}/.exec(document.body.textContent ?? '')?.[0];
    expect(token).toBeDefined();
    expect(panel).toBeTruthy();
    expect(screen.getByText('http://127.0.0.1:50123/mcp')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Fatto' }));
    expect(document.body.innerHTML).not.toContain(token!);
    expect(screen.getByText('Claude Code')).toBeTruthy();
    expect(screen.getByText(/Tutti i progetti, anche futuri \(i primi 50\)/)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Revoca' }));
    expect(await screen.findByText('Nessun agente autorizzato.')).toBeTruthy();
  });

  it('names port 47821 when the port is held elsewhere, whatever port was asked for', async () => {
    const controller = controllerWith([], { state: 'error', port: null, code: 'port_in_use' });
    render(<AgentAccessSection controller={controller} />);
    fireEvent.click(screen.getByRole('switch', { name: 'Consenti agli agenti locali di leggere i progetti' }));
    expect((await screen.findByRole('alert')).textContent).toBe('La porta 47821 è occupata da un altro programma. Chiudilo e riattiva l’opzione.');
    expect(screen.queryByRole('button', { name: 'Nuova autorizzazione' })).toBeNull();
  });

  it('signing out returns the section to its start and asks to sign in', async () => {
    await openForm(1);
    act(() => setLocalDataOwner(null));
    expect(await screen.findByText('Accedi con il tuo account per autorizzare un agente.')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Crea autorizzazione' })).toBeNull();
  });
});
