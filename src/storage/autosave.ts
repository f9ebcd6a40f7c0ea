// Autosave of the open project: a write 400 ms after the last change, retried on a ladder until
// one succeeds, and forced when the page is hidden. Edits stay in memory until a write succeeds.
import { saveProjectBundle } from './projectStore';
import { issueLocalWriteGrant, type LocalWriteGrant } from './localDataOwner';
import { isQuotaError } from './idb';
import {
  markSessionEdited,
  markSessionSaved,
  currentSessionRef,
  removeSessionMarker,
  startSessionMarker,
  stopSessionHeartbeat,
} from './sessionMarkers';
import { translate } from '../i18n/translate';
import { sourceText } from '../i18n/sourceText';

export const LOCAL_SAVE_DEBOUNCE_MS = 400;
export const RETRY_DELAYS_MS: ReadonlyArray<number> = [5_000, 15_000, 60_000, 300_000];

export const retryDelay = (attempt: number): number =>
  RETRY_DELAYS_MS[Math.min(Math.max(0, Math.trunc(attempt)), RETRY_DELAYS_MS.length - 1)];

export const QUOTA_SAVE_ERROR_TEXT = sourceText('Spazio di archiviazione esaurito: libera spazio o esporta un backup .quorl.');
export const LOCAL_SAVE_FAILED_TEXT = sourceText('Salvataggio locale non riuscito.');

export interface LocalSaveError {
  message: string;
  at: string;
}

export interface PersistenceState {
  localId: string | null;
  unsaved: boolean;
  saving: boolean;
  failed: boolean;
}

type BundleGetter = () => unknown | null;
type MutationListener = (generation: number, localId: string) => void;

const autosave = {
  localId: null as string | null,
  getBundle: null as BundleGetter | null,
  grant: null as LocalWriteGrant | null,
  generation: 0,
  savedGeneration: 0,
  bindingToken: 0,
  timer: null as ReturnType<typeof setTimeout> | null,
  attempt: 0,
  lastWrite: Promise.resolve(true) as Promise<boolean>,
  inFlight: new Map<string, number>(),
  error: null as LocalSaveError | null,
  /** Changes of a running gesture not yet told: written and told when it ends or rests. */
  gestureHeld: false,
};

const saveListeners = new Set<() => void>();
const mutationListeners = new Set<MutationListener>();

const notifySave = () => {
  for (const listener of [...saveListeners]) listener();
};

export function subscribeLocalSave(listener: () => void): () => void {
  saveListeners.add(listener);
  return () => saveListeners.delete(listener);
}

/** The sync session follows every persistent change through this. */
export function subscribePersistentMutation(listener: MutationListener): () => void {
  mutationListeners.add(listener);
  return () => mutationListeners.delete(listener);
}

function setError(error: LocalSaveError | null): void {
  autosave.error = error;
  notifySave();
}

function clearTimer(): void {
  if (autosave.timer !== null) clearTimeout(autosave.timer);
  autosave.timer = null;
}

function arm(delay: number): void {
  clearTimer();
  autosave.timer = setTimeout(() => void flushLocalSave(), delay);
}

export function bindPersistence(localId: string, getBundle: BundleGetter): void {
  clearTimer();
  autosave.bindingToken += 1;
  autosave.localId = localId;
  autosave.getBundle = getBundle;
  try {
    autosave.grant = issueLocalWriteGrant();
  } catch {
    autosave.grant = null;
  }
  autosave.generation = 0;
  autosave.savedGeneration = 0;
  autosave.attempt = 0;
  autosave.gestureHeld = false;
  // The previous project's last write belongs to its own unbinding, not to this project.
  autosave.lastWrite = Promise.resolve(true);
  setError(null);
  startSessionMarker(localId, '');
}

export function notifyPersistentMutation(): void {
  const localId = autosave.localId;
  if (localId === null) return;
  autosave.gestureHeld = false;
  autosave.generation += 1;
  markSessionEdited();
  arm(LOCAL_SAVE_DEBOUNCE_MS);
  for (const listener of [...mutationListeners]) listener(autosave.generation, localId);
  notifySave();
}

/**
 * A change in the middle of an editing gesture (a drag writes one on every pointer move). It is
 * counted at once, so a forced save (the page hidden, the project left) writes it; but the write,
 * the session marker and the sync session wait until the gesture ends or rests for the debounce,
 * so that no save lands between two moves of the gesture.
 */
export function notifyGestureMutation(): void {
  if (autosave.localId === null) return;
  autosave.generation += 1;
  // The session holds unsaved work from the gesture's first change on (one marker write per gesture).
  if (!autosave.gestureHeld) markSessionEdited();
  autosave.gestureHeld = true;
  clearTimer();
  autosave.timer = setTimeout(releaseGestureMutations, LOCAL_SAVE_DEBOUNCE_MS);
}

/** The gesture ended (or rested): its changes are saved and told as one. */
export function releaseGestureMutations(): void {
  if (!autosave.gestureHeld) return;
  autosave.gestureHeld = false;
  notifyPersistentMutation();
}

function saveErrorMessage(error: unknown): string {
  if (isQuotaError(error)) return translate(QUOTA_SAVE_ERROR_TEXT);
  const message = error instanceof Error ? error.message : '';
  return message || translate(LOCAL_SAVE_FAILED_TEXT);
}

export function flushLocalSave(): Promise<boolean> {
  clearTimer();
  const localId = autosave.localId;
  if (localId === null || !autosave.getBundle || autosave.savedGeneration === autosave.generation) {
    return autosave.lastWrite;
  }
  const generation = autosave.generation;
  const token = autosave.bindingToken;
  const session = currentSessionRef();
  const bundle = autosave.getBundle();
  // Blocked by the hydration guard: nothing is written and nothing armed; the edits stay unsaved.
  if (bundle === null || bundle === undefined) return Promise.resolve(false);
  const previousSaved = autosave.savedGeneration;
  autosave.savedGeneration = generation;
  autosave.inFlight.set(localId, (autosave.inFlight.get(localId) ?? 0) + 1);
  notifySave();
  const stillBound = () => autosave.bindingToken === token;
  const endWrite = () => {
    const left = (autosave.inFlight.get(localId) ?? 1) - 1;
    if (left > 0) autosave.inFlight.set(localId, left);
    else autosave.inFlight.delete(localId);
  };
  const write = saveProjectBundle(localId, bundle, autosave.grant).then(
    () => {
      endWrite();
      markSessionSaved(session);
      if (stillBound()) {
        autosave.attempt = 0;
        if (autosave.error) autosave.error = null;
      }
      notifySave();
      return true;
    },
    (error: unknown) => {
      endWrite();
      if (stillBound()) {
        if (autosave.savedGeneration === generation) autosave.savedGeneration = previousSaved;
        autosave.error = { message: saveErrorMessage(error), at: new Date().toISOString() };
        arm(retryDelay(autosave.attempt));
        autosave.attempt += 1;
      }
      notifySave();
      return false;
    },
  );
  autosave.lastWrite = write;
  return write;
}

export function retryLocalSaveNow(): Promise<boolean> {
  autosave.attempt = 0;
  return flushLocalSave();
}

export function unbindPersistence(): Promise<void> {
  void flushLocalSave();
  const unsaved = autosave.localId !== null && autosave.savedGeneration !== autosave.generation;
  clearTimer();
  autosave.bindingToken += 1;
  const token = autosave.bindingToken;
  autosave.localId = null;
  autosave.getBundle = null;
  autosave.grant = null;
  autosave.gestureHeld = false;
  notifySave();
  // With edits unsaved, or a last write that failed, the marker stays so that the next start
  // reports the session as unclean instead of silently losing them.
  return autosave.lastWrite.then((succeeded) => {
    if (autosave.bindingToken !== token) return;
    if (!unsaved && succeeded) removeSessionMarker();
    else stopSessionHeartbeat();
  });
}

export const getGeneration = (): number => autosave.generation;

export function getPersistenceState(): PersistenceState {
  const bound = autosave.localId !== null;
  return {
    localId: autosave.localId,
    unsaved: bound && autosave.savedGeneration !== autosave.generation,
    saving: bound && (autosave.inFlight.get(autosave.localId as string) ?? 0) > 0,
    failed: autosave.error !== null,
  };
}

export const getLocalSaveError = (): LocalSaveError | null => (autosave.error ? { ...autosave.error } : null);
