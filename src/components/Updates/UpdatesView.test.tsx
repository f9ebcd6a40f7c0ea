import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetRuntimeInfoForTests } from '../../utils/runtimeInfo';
import { resetUpdatePrefsForTests } from './updatePrefs';
import { checkForUpdates, resetUpdaterForTests } from './updaterStore';
import type { UpdateShell } from './updateShell';
import { UpdateNotices } from './UpdateNotices';
import { UpdatesView } from './UpdatesView';
import { setWorkAtRiskSources } from './workAtRisk';

const shell: UpdateShell = {
  version: async () => '1.2.3',
  check: async () => ({ rid: 1, currentVersion: '1.2.3', version: '1.2.4', date: '2026-03-01T10:00:00Z', body: '## Novità\n- Più veloce' }),
  downloadAndInstall: async (_update, onEvent) => {
    onEvent({ event: 'Started', data: {} });
    onEvent({ event: 'Progress', data: { chunkLength: 1048576 } });
    onEvent({ event: 'Finished' });
  },
  release: async () => {},
  relaunch: vi.fn(async () => {}),
};

beforeEach(() => {
  localStorage.clear();
  resetUpdatePrefsForTests();
  setWorkAtRiskSources({ localSaveError: () => null });
});
afterEach(() => {
  cleanup();
  delete window.__QUORL_DESKTOP__;
  resetRuntimeInfoForTests();
});

describe('the update views', () => {
  it('announce a found update in the header and walk the section from install to restart', async () => {
    resetUpdaterForTests({ desktop: true, updateShell: shell });
    const openUpdates = vi.fn();
    render(<UpdateNotices onOpenUpdates={openUpdates} />);
    expect(screen.queryByRole('button', { name: /Aggiornamento/ })).toBeNull();
    await act(() => checkForUpdates());
    fireEvent.click(screen.getByRole('button', { name: 'Aggiornamento 1.2.4 disponibile' }));
    expect(openUpdates).toHaveBeenCalledOnce();

    render(<UpdatesView onOpenSupport={() => {}} />);
    expect(screen.getByText(/È disponibile un aggiornamento\. · verificato alle/)).toBeTruthy();
    expect(screen.getByText('Versione 1.2.4 · 2026-03-01')).toBeTruthy();
    expect(screen.getByText('Novità').tagName).toBe('STRONG');
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Scarica e installa' })));
    expect(screen.getByText('Aggiornamento installato: riavvia Quorl per usarlo.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Riavvia per aggiornare' })).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Verifica aggiornamenti' })).toBeNull();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Riavvia Quorl' })));
    expect(shell.relaunch).toHaveBeenCalledOnce();
  });

  it('block the restart button while a local save is failing', async () => {
    resetUpdaterForTests({ desktop: true, updateShell: shell });
    await checkForUpdates();
    render(<UpdatesView onOpenSupport={() => {}} />);
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Scarica e installa' })));
    setWorkAtRiskSources({ localSaveError: () => ({ message: 'disk full' }) });
    cleanup();
    render(<UpdatesView onOpenSupport={() => {}} />);
    expect((screen.getByRole('button', { name: 'Riavvia Quorl' }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.getByText('Un salvataggio locale non è riuscito: il riavvio è bloccato finché non si risolve.')).toBeTruthy();
  });

  it('tell the web app that it updates itself', async () => {
    resetUpdaterForTests({ desktop: false });
    render(<UpdatesView onOpenSupport={() => {}} />);
    expect(await screen.findByText('Stai usando l’app web (versione 1.2.4): si aggiorna da sola a ogni apertura, non c’è nulla da scaricare.')).toBeTruthy();
    expect(screen.queryByRole('button')).toBeNull();
  });
});
