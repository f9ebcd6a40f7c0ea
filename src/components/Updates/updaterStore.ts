// The one update flow of the page: a module-level store around updaterReducer, and the operations
// that drive it through the desktop shell's update and process services.
import { useSyncExternalStore } from 'react';
import { isDesktop } from '../../utils/shellBridge';
import { classifyUpdateError } from './classifyUpdateError';
import { getUpdatePrefs } from './updatePrefs';
import { initialUpdaterState, updaterReducer, type UpdaterAction, type UpdaterState } from './updaterState';
import { desktopUpdateShell, type ShellUpdate, type UpdateShell } from './updateShell';
import { recordPendingNotes } from './whatsNew';
import { workAtRisk } from './workAtRisk';

export const AUTO_CHECK_DELAY_MS = 4000;

let shell: UpdateShell = desktopUpdateShell;
let state: UpdaterState = initialUpdaterState(isDesktop());
let pending: ShellUpdate | null = null;
let autoCheckDone = false;
const subscribers = new Set<() => void>();

function dispatch(action: UpdaterAction): UpdaterState {
  const next = updaterReducer(state, action);
  if (next !== state) {
    state = next;
    for (const notify of [...subscribers]) notify();
  }
  return state;
}

const online = (): boolean => globalThis.navigator?.onLine !== false;

export const getUpdaterState = (): UpdaterState => state;

function subscribe(listener: () => void): () => void {
  subscribers.add(listener);
  return () => subscribers.delete(listener);
}

export function useUpdaterState(): UpdaterState {
  return useSyncExternalStore(subscribe, getUpdaterState, getUpdaterState);
}

function releaseQuietly(update: ShellUpdate): void {
  shell.release(update).catch(() => {});
}

export async function checkForUpdates({ auto = false }: { auto?: boolean } = {}): Promise<UpdaterState> {
  if (state.state === 'unsupported') return state;
  if (dispatch({ type: 'check', auto }).state !== 'checking') return state;
  if (!online()) return dispatch({ type: 'failed', ...classifyUpdateError(null, { online: false }) });
  try {
    const found = await shell.check();
    if (pending && pending.rid !== found?.rid) releaseQuietly(pending);
    pending = found ?? null;
    const currentVersion = found?.currentVersion ?? (await shell.version().catch(() => null));
    return dispatch({
      type: 'checked',
      available: found !== null && found !== undefined,
      currentVersion,
      version: found?.version ?? null,
      notes: found?.body ?? null,
      date: found?.date ?? null,
      at: new Date().toISOString(),
    });
  } catch (error) {
    return dispatch({ type: 'failed', ...classifyUpdateError(error, { online: online() }) });
  }
}

export async function installAvailableUpdate(): Promise<UpdaterState> {
  const update = pending;
  if (!update) return state;
  if (dispatch({ type: 'download' }).state !== 'downloading') return state;
  const version = state.available?.version ?? update.version;
  const notes = state.available?.notes ?? '';
  try {
    let downloaded = 0;
    let total = 0;
    await shell.downloadAndInstall(update, (event) => {
      if (event.event === 'Started') {
        total = event.data?.contentLength ?? 0;
        downloaded = 0;
        dispatch({ type: 'progress', downloaded, total });
      } else if (event.event === 'Progress') {
        downloaded += event.data.chunkLength;
        dispatch({ type: 'progress', downloaded, total });
      } else if (event.event === 'Finished') {
        dispatch({ type: 'installing' });
      }
    });
    releaseQuietly(update);
    pending = null;
    recordPendingNotes(version, notes);
    return dispatch({ type: 'installed' });
  } catch (error) {
    // The handle stays, so the download can be tried again without a new check.
    return dispatch({ type: 'failed', ...classifyUpdateError(error, { online: online() }) });
  }
}

export type RestartOutcome = { restarted: true } | { restarted: false; reason: 'not-ready' | 'local-save' };

export async function restartToUpdate(): Promise<RestartOutcome> {
  if (state.state !== 'ready-to-restart') return { restarted: false, reason: 'not-ready' };
  if (workAtRisk().blocking) return { restarted: false, reason: 'local-save' };
  // The page ends with the process; the call itself never answers.
  void shell.relaunch().catch(() => {});
  return { restarted: true };
}

/** The automatic check, at most once while the page lives; it only checks, never installs. */
export function scheduleAutoCheck(): void {
  if (autoCheckDone || state.state === 'unsupported') return;
  autoCheckDone = true;
  if (getUpdatePrefs().autoCheck) void checkForUpdates({ auto: true });
}

/** Starts the automatic-check timer; the returned function cancels it (when the notice unmounts first). */
export function startAutoCheckTimer(delayMs = AUTO_CHECK_DELAY_MS): () => void {
  const timer = setTimeout(scheduleAutoCheck, delayMs);
  return () => clearTimeout(timer);
}

export function resetUpdaterForTests({ desktop, updateShell }: { desktop: boolean; updateShell?: UpdateShell }): void {
  shell = updateShell ?? desktopUpdateShell;
  state = initialUpdaterState(desktop);
  pending = null;
  autoCheckDone = false;
  subscribers.clear();
}
