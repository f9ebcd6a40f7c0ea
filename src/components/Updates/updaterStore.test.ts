import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetRuntimeInfoForTests } from '../../utils/runtimeInfo';
import { resetUpdatePrefsForTests, setUpdatePrefs } from './updatePrefs';
import { checkForUpdates, getUpdaterState, installAvailableUpdate, resetUpdaterForTests, restartToUpdate, scheduleAutoCheck } from './updaterStore';
import type { DownloadEvent, ShellUpdate, UpdateShell } from './updateShell';
import { checkWhatsNew, acknowledgeWhatsNew } from './whatsNew';
import { setWorkAtRiskSources } from './workAtRisk';

const UPDATE: ShellUpdate = { rid: 7, currentVersion: '1.2.3', version: '1.2.4', date: '2026-03-01T10:00:00Z', body: '- Più veloce' };

function fakeShell(overrides: Partial<UpdateShell> = {}) {
  const calls: string[] = [];
  const shell: UpdateShell = {
    version: async () => '1.2.3',
    check: async () => {
      calls.push('check');
      return UPDATE;
    },
    downloadAndInstall: async (_update, onEvent) => {
      calls.push('download');
      const events: DownloadEvent[] = [{ event: 'Started', data: { contentLength: 100 } }, { event: 'Progress', data: { chunkLength: 60 } }, { event: 'Progress', data: { chunkLength: 40 } }, { event: 'Finished' }];
      events.forEach(onEvent);
    },
    release: async (update) => {
      calls.push(`release ${update.rid}`);
    },
    relaunch: async () => {
      calls.push('relaunch');
    },
    ...overrides,
  };
  return { shell, calls };
}

beforeEach(() => {
  localStorage.clear();
  resetUpdatePrefsForTests();
  setWorkAtRiskSources({ localSaveError: () => null });
});
afterEach(() => {
  vi.useRealTimers();
  delete window.__QUORL_DESKTOP__;
  delete window.__QUORL_IPC__;
  resetRuntimeInfoForTests();
});

describe('the update flow', () => {
  it('checks, installs with progress, records the notes and restarts', async () => {
    const seen: Array<{ state: string; progress: unknown }> = [];
    const base = fakeShell();
    const { shell, calls } = fakeShell({
      downloadAndInstall: (update, onEvent) =>
        base.shell.downloadAndInstall(update, (event) => {
          onEvent(event);
          seen.push({ state: getUpdaterState().state, progress: getUpdaterState().progress });
        }),
    });
    resetUpdaterForTests({ desktop: true, updateShell: shell });
    expect((await checkForUpdates()).state).toBe('available');
    expect((await installAvailableUpdate()).state).toBe('ready-to-restart');
    expect(seen).toEqual([
      { state: 'downloading', progress: { downloaded: 0, total: 100 } },
      { state: 'downloading', progress: { downloaded: 60, total: 100 } },
      { state: 'downloading', progress: { downloaded: 100, total: 100 } },
      { state: 'installing', progress: { downloaded: 100, total: 100 } },
    ]);
    expect(calls).toEqual(['check', 'release 7']);
    expect(base.calls).toEqual(['download']);
    expect(JSON.parse(localStorage.getItem('quorl-whats-new') ?? '{}').pendingNotes).toEqual({ version: '1.2.4', notes: '- Più veloce' });
    // Nothing more is accepted until the relaunch.
    expect((await checkForUpdates()).state).toBe('ready-to-restart');
    expect(calls.filter((c) => c === 'check')).toHaveLength(1);
    expect(await restartToUpdate()).toEqual({ restarted: true });
    expect(calls.at(-1)).toBe('relaunch');
  });

  it('keeps the handle after a failed download so that it can be retried, and never checks offline', async () => {
    let attempts = 0;
    const { shell, calls } = fakeShell({
      downloadAndInstall: async () => {
        attempts += 1;
        if (attempts === 1) throw 'the update signature does not match the package';
      },
    });
    resetUpdaterForTests({ desktop: true, updateShell: shell });
    await checkForUpdates();
    const failed = await installAvailableUpdate();
    expect(failed).toMatchObject({ state: 'failed', error: { kind: 'signature', during: 'downloading' }, available: { version: '1.2.4' } });
    expect((await installAvailableUpdate()).state).toBe('ready-to-restart');

    resetUpdaterForTests({ desktop: true, updateShell: shell });
    const onLine = vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(false);
    const before = calls.length;
    expect(await checkForUpdates()).toMatchObject({ state: 'failed', error: { kind: 'offline' } });
    expect(calls.length).toBe(before);
    onLine.mockRestore();
  });

  it('refuses a restart while a local save is failing, and before an update is installed', async () => {
    const { shell } = fakeShell();
    resetUpdaterForTests({ desktop: true, updateShell: shell });
    expect(await restartToUpdate()).toEqual({ restarted: false, reason: 'not-ready' });
    await checkForUpdates();
    await installAvailableUpdate();
    setWorkAtRiskSources({ localSaveError: () => ({ message: 'disk full' }) });
    expect(await restartToUpdate()).toEqual({ restarted: false, reason: 'local-save' });
  });

  it('stays unsupported in the browser and never calls the shell', async () => {
    const { shell, calls } = fakeShell();
    resetUpdaterForTests({ desktop: false, updateShell: shell });
    expect((await checkForUpdates()).state).toBe('unsupported');
    scheduleAutoCheck();
    expect(calls).toEqual([]);
  });

  it('checks automatically once per page, and not at all when the setting was off at start', async () => {
    const { shell, calls } = fakeShell();
    resetUpdaterForTests({ desktop: true, updateShell: shell });
    setUpdatePrefs({ autoCheck: false });
    scheduleAutoCheck();
    setUpdatePrefs({ autoCheck: true });
    scheduleAutoCheck();
    await Promise.resolve();
    expect(calls).toEqual([]);

    resetUpdaterForTests({ desktop: true, updateShell: shell });
    scheduleAutoCheck();
    scheduleAutoCheck();
    await vi.waitFor(() => expect(calls).toEqual(['check']));
  });
});

describe("what's new", () => {
  function runAs(version: string) {
    window.__QUORL_DESKTOP__ = true;
    window.__QUORL_IPC__ = { invoke: async () => version, Channel: class {} as never };
    resetRuntimeInfoForTests();
  }

  it('shows the notes of 1.2.4 once after updating from 1.2.3, and nothing after going back', async () => {
    runAs('1.2.3');
    expect(await checkWhatsNew()).toBeNull(); // first start: acknowledged silently
    // 1.2.3 installs 1.2.4 and keeps its notes for after the relaunch.
    localStorage.setItem('quorl-whats-new', JSON.stringify({ acknowledgedVersion: '1.2.3', pendingNotes: { version: '1.2.4', notes: '- Nuovo' } }));
    runAs('1.2.4');
    expect(await checkWhatsNew()).toEqual({ version: '1.2.4', notes: '- Nuovo' });
    acknowledgeWhatsNew('1.2.4');
    expect(await checkWhatsNew()).toBeNull();
    expect(JSON.parse(localStorage.getItem('quorl-whats-new') ?? '{}')).toEqual({ acknowledgedVersion: '1.2.4' });
    runAs('1.2.3');
    expect(await checkWhatsNew()).toBeNull();
    expect(JSON.parse(localStorage.getItem('quorl-whats-new') ?? '{}').acknowledgedVersion).toBe('1.2.3');
  });
});
