// The single state of the desktop update flow and the reducer that alone changes it.

export type UpdaterStatus =
  | 'unsupported'
  | 'idle'
  | 'checking'
  | 'up-to-date'
  | 'available'
  | 'downloading'
  | 'installing'
  | 'ready-to-restart'
  | 'failed';

export type UpdateErrorKind = 'offline' | 'signature' | 'metadata' | 'permission' | 'unknown';

export interface AvailableUpdate {
  version: string;
  notes: string;
  date: string | null;
}

export interface UpdaterState {
  state: UpdaterStatus;
  currentVersion: string | null;
  available: AvailableUpdate | null;
  progress: { downloaded: number; total: number | null } | null;
  error: { kind: UpdateErrorKind; message: string; during: UpdaterStatus } | null;
  checkedAt: string | null;
}

export type UpdaterAction =
  | { type: 'check'; auto?: boolean }
  | {
      type: 'checked';
      available: boolean;
      currentVersion: string | null;
      version?: string | null;
      notes?: string | null;
      date?: string | null;
      at: string;
    }
  | { type: 'download' }
  | { type: 'progress'; downloaded: number; total: number | null }
  | { type: 'installing' }
  | { type: 'installed' }
  | { type: 'failed'; kind: UpdateErrorKind; message: string };

export function initialUpdaterState(desktop: boolean): UpdaterState {
  return { state: desktop ? 'idle' : 'unsupported', currentVersion: null, available: null, progress: null, error: null, checkedAt: null };
}

const CHECK_REFUSED: ReadonlySet<UpdaterStatus> = new Set(['unsupported', 'downloading', 'installing', 'ready-to-restart']);

/** Returns the same object when the action does not apply, so the store can tell nothing changed. */
export function updaterReducer(state: UpdaterState, action: UpdaterAction): UpdaterState {
  switch (action.type) {
    case 'check':
      if (CHECK_REFUSED.has(state.state)) return state;
      return { ...state, state: 'checking', error: null };
    case 'checked':
      if (state.state !== 'checking') return state;
      if (action.available)
        return {
          ...state,
          state: 'available',
          currentVersion: action.currentVersion,
          available: { version: action.version ?? '', notes: action.notes ?? '', date: action.date ?? null },
          checkedAt: action.at,
        };
      return { ...state, state: 'up-to-date', currentVersion: action.currentVersion, available: null, checkedAt: action.at };
    case 'download':
      if (state.state !== 'available' && !(state.state === 'failed' && state.available)) return state;
      return { ...state, state: 'downloading', progress: { downloaded: 0, total: null }, error: null };
    case 'progress':
      if (state.state !== 'downloading') return state;
      return { ...state, progress: { downloaded: action.downloaded, total: action.total !== null && action.total > 0 ? action.total : null } };
    case 'installing':
      if (state.state !== 'downloading') return state;
      return { ...state, state: 'installing' };
    case 'installed':
      if (state.state !== 'installing' && state.state !== 'downloading') return state;
      return { ...state, state: 'ready-to-restart' };
    case 'failed':
      return { ...state, state: 'failed', error: { kind: action.kind, message: action.message, during: state.state } };
    default:
      return state;
  }
}

/** downloaded / total, at most 1, when the total is known and not zero. */
export function progressFraction(progress: UpdaterState['progress']): number | null {
  if (!progress || progress.total === null || progress.total === 0) return null;
  return Math.min(1, progress.downloaded / progress.total);
}
