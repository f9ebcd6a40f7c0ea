// The sync session of the open project: it sends the whole bundle with the patch operations of the
// outbox 2.5 s after the last change, against the revision it last saw, retries on a back-off
// ladder, and keeps the state that the status line and the conflict dialogs read.
import { useSyncExternalStore } from 'react';
import { translate } from '../../i18n';
import { flushLocalSave, getPersistenceState } from '../autosave';
import { setCloudMapping, setCloudSyncState } from '../projectStore';
import type { CloudAccessRole } from '../projectTypes';
import { CloudError, type CloudErrorKind } from './cloudError';
import { saveCloudProject } from './cloudProjects';
import { trackDerivedEntities } from './derivedEntities';
import { getClientId, getClientType } from './installation';
import { holdsLocalGeometry, inlineLocalGeometry } from '../files/localGeometry';
import {
  acknowledgeChangeCategories,
  acknowledgePersistedOutbox,
  outboxHasEntries,
  outboxMarkersFor,
  snapshotChangeCategories,
  snapshotOutbox,
  type CategorySnapshot,
} from './outbox';
import { buildPatchOperations, PATCH_SCHEMA_VERSION, type EntityPatch, type OutboxSnapshot } from './patches';

export type SyncStatus = 'local-only' | 'read-only' | 'synced' | 'dirty' | 'syncing' | 'conflict' | 'error' | 'offline';

export interface SyncConflict {
  currentRevision: number | null;
  currentUpdatedAt: string | null;
  currentName: string | null;
}

export interface SyncState {
  status: SyncStatus;
  lastError: string | null;
  errorKind: CloudErrorKind | null;
  conflict: SyncConflict | null;
  cloudProjectId: string | null;
  accessRole: string | null;
  cloudRevision: number | null;
  cloudOwnerId: string | null;
  cloudOrganizationId: string | null;
  cloudClientId: string | null;
  remoteNewer: boolean;
  remoteRevision: number | null;
}

export type BundleGetter = () => Readonly<Record<string, unknown>> | null;

export interface SessionStart {
  localId: string;
  cloudProjectId: string | null;
  cloudRevision: number | null;
  cloudOwnerId: string | null;
  cloudOrganizationId?: string | null;
  cloudClientId?: string | null;
  cloudLinkedUserId: string | null;
  userId: string | null;
  accessRole: string | null;
  canEdit: boolean;
  getBundle: BundleGetter;
  getName: () => string;
  initialDirty?: boolean;
  initialChangeVersion?: number;
}

interface Session {
  token: number;
  localId: string;
  cloudProjectId: string;
  ownerId: string | null;
  organizationId: string | null;
  clientId: string | null;
  linkedUserId: string;
  baseRevision: number | null;
  accessRole: string;
  getBundle: BundleGetter;
  getName: () => string;
}

export const AUTOSYNC_DEBOUNCE_MS = 2_500;
export const BACKOFF_LADDER_MS: ReadonlyArray<number> = [5_000, 15_000, 30_000, 60_000];
export const ONLINE_RETRY_MS = 800;
export const FATAL_ERROR_KINDS: ReadonlySet<string> = new Set(['too_large', 'not_found', 'unsupported_schema', 'rls', 'forbidden']);

const LOCAL_ONLY: SyncState = Object.freeze({
  status: 'local-only',
  lastError: null,
  errorKind: null,
  conflict: null,
  cloudProjectId: null,
  accessRole: null,
  cloudRevision: null,
  cloudOwnerId: null,
  cloudOrganizationId: null,
  cloudClientId: null,
  remoteNewer: false,
  remoteRevision: null,
});

let state: SyncState = LOCAL_ONLY;
let session: Session | null = null;
let sessionCounter = 0;
let changeVersion = 0;
// The session whose cycle is on the way; a cycle of an earlier session never frees a later one's.
let inFlight: Session | null = null;
let autosyncTimer: ReturnType<typeof setTimeout> | null = null;
let retryTimer: ReturnType<typeof setTimeout> | null = null;
let backoffIndex = -1;
const listeners = new Set<() => void>();

export type MergeTrigger = 'save-conflict' | 'edit';

/**
 * The merge controller brings in a newer revision when a save is refused because another device
 * came first, and when a session that already knows of a newer revision gets a local edit: both
 * are what a change event would have started.
 */
let mergeHandler: ((revision: number, trigger: MergeTrigger) => void) | null = null;

export function setMergeHandler(handler: ((revision: number, trigger: MergeTrigger) => void) | null): void {
  mergeHandler = handler;
}

/**
 * The merge controller hears here of every settled conflict (the user's choice, or a merge that
 * left nothing to send): what had collided is over and the session builds on a new revision. The
 * count lets a merge that began before a settlement see that its base no longer holds.
 */
let settledHandler: ((revision: number) => void) | null = null;
let settledCount = 0;

export function setConflictSettledHandler(handler: ((revision: number) => void) | null): void {
  settledHandler = handler;
}

export const getSettledCount = (): number => settledCount;

function setState(patch: Partial<SyncState>): void {
  state = { ...state, ...patch };
  for (const listener of [...listeners]) listener();
}

export const getSyncState = (): SyncState => state;
export const getSessionLocalId = (): string | null => session?.localId ?? null;
export const getSessionBaseRevision = (): number | null => session?.baseRevision ?? null;
export const getSessionChangeVersion = (): number => changeVersion;
export const isSyncInFlight = (): boolean => inFlight !== null && inFlight === session;

export function subscribeSyncState(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useSyncStatus(): SyncState {
  return useSyncExternalStore(subscribeSyncState, getSyncState, getSyncState);
}

function clearTimers(): void {
  if (autosyncTimer !== null) clearTimeout(autosyncTimer);
  if (retryTimer !== null) clearTimeout(retryTimer);
  autosyncTimer = null;
  retryTimer = null;
}

function armAutosync(delay = AUTOSYNC_DEBOUNCE_MS): void {
  if (autosyncTimer !== null) clearTimeout(autosyncTimer);
  autosyncTimer = setTimeout(() => {
    autosyncTimer = null;
    void runSync('autosync');
  }, delay);
}

export function cancelPendingAutosync(): void {
  if (autosyncTimer !== null) clearTimeout(autosyncTimer);
  autosyncTimer = null;
}

const linkedTo = (start: Pick<SessionStart, 'cloudLinkedUserId' | 'cloudOwnerId'>, userId: string | null): boolean =>
  !!userId && (start.cloudLinkedUserId ? start.cloudLinkedUserId === userId : start.cloudOwnerId === userId);

export function startSession(start: SessionStart): void {
  clearTimers();
  inFlight = null;
  releaseIdleWaiters();
  autosyncHeld = false;
  backoffIndex = -1;
  session = null;
  sessionCounter += 1;
  changeVersion = start.initialChangeVersion ?? 0;
  if (!start.cloudProjectId || !linkedTo(start, start.userId)) {
    state = LOCAL_ONLY;
    setState({});
    return;
  }
  const common = {
    ...LOCAL_ONLY,
    cloudProjectId: start.cloudProjectId,
    cloudRevision: start.cloudRevision,
    cloudOwnerId: start.cloudOwnerId,
    cloudOrganizationId: start.cloudOrganizationId ?? null,
    cloudClientId: start.cloudClientId ?? null,
  };
  if (!start.canEdit) {
    state = { ...common, status: 'read-only', accessRole: start.accessRole || 'viewer' };
    setState({});
    return;
  }
  session = {
    token: sessionCounter,
    localId: start.localId,
    cloudProjectId: start.cloudProjectId,
    ownerId: start.cloudOwnerId,
    organizationId: start.cloudOrganizationId ?? null,
    clientId: start.cloudClientId ?? null,
    linkedUserId: start.userId as string,
    baseRevision: start.cloudRevision,
    accessRole: start.accessRole || 'owner',
    getBundle: start.getBundle,
    getName: start.getName,
  };
  state = { ...common, status: start.initialDirty ? 'dirty' : 'synced', accessRole: session.accessRole };
  setState({});
  if (start.initialDirty) armAutosync();
}

/** Ends the session; a pending change is sent once more, for this project's record only. */
export function stopSession(): void {
  clearTimers();
  if (session && state.status === 'dirty' && inFlight !== session) void runSync('autosync');
  session = null;
  sessionCounter += 1;
  backoffIndex = -1;
  state = LOCAL_ONLY;
  setState({});
}

// Meta writes of rapid edits collapse into one per project at a time.
const metaWrites = new Map<string, { running: boolean; again: boolean }>();

function writeMutationMarkers(localId: string): void {
  const entry = metaWrites.get(localId) ?? { running: false, again: false };
  metaWrites.set(localId, entry);
  if (entry.running) {
    entry.again = true;
    return;
  }
  entry.running = true;
  void setCloudSyncState(localId, () => ({
    // Needs sync means a non-empty outbox; the flag only mirrors it.
    cloudDirty: outboxMarkersFor(localId) ? outboxHasEntries() : true,
    syncStatus: 'dirty',
    localChangeVersion: changeVersion,
  }))
    .catch(() => undefined)
    .finally(() => {
      entry.running = false;
      if (entry.again) {
        entry.again = false;
        writeMutationMarkers(localId);
      } else metaWrites.delete(localId);
    });
}

/**
 * A persistent change of the bound project. Only a change that left entries in the outbox needs
 * sync: a merged or downloaded bundle loaded into the document changes it without any.
 */
export function notifyMutation(version: number, localId: string): void {
  changeVersion = version;
  writeMutationMarkers(localId);
  if (!session || session.localId !== localId || state.status === 'conflict' || !outboxHasEntries()) return;
  if (state.status !== 'syncing') setState({ status: 'dirty' });
  armAutosync();
  if (state.remoteNewer && state.remoteRevision !== null && state.status === 'dirty') mergeHandler?.(state.remoteRevision, 'edit');
}

export function hasUnsentAfterFailure(s: Pick<SyncState, 'status' | 'errorKind'>): boolean {
  return s.status === 'offline' || (s.status === 'error' && !FATAL_ERROR_KINDS.has(s.errorKind ?? ''));
}

export function markDirtyForMerge(): void {
  if (!session || !hasUnsentAfterFailure(state)) return;
  // The merge sends these changes now; the retry it replaces would only meet the newer revision.
  if (retryTimer !== null) clearTimeout(retryTimer);
  retryTimer = null;
  setState({ status: 'dirty', lastError: null, errorKind: null });
}

// A merge in progress holds automatic cycles back: they would build on the revision it replaces.
let autosyncHeld = false;

export function holdAutosync(held: boolean): void {
  autosyncHeld = held;
  if (!held && session && state.status === 'dirty') armAutosync();
}

const idleWaiters: Array<() => void> = [];

/** Resolves once no save of the current session is on the way. */
export function whenSyncIdle(): Promise<void> {
  if (!session || inFlight !== session) return Promise.resolve();
  return new Promise((resolve) => idleWaiters.push(resolve));
}

function releaseIdleWaiters(): void {
  for (const resolve of idleWaiters.splice(0)) resolve();
}

export function setRemoteNewer(flag: boolean, revision: number | null = null): void {
  setState({ remoteNewer: flag, remoteRevision: flag ? revision : null });
}

/** The session now builds on `revision`; a conflict it was in is over, so its next save is sent. */
export function setLocalBaseRevision(revision: number): void {
  if (!session) return;
  session.baseRevision = revision;
  const patch: Partial<SyncState> = { cloudRevision: revision };
  if (state.status === 'conflict') Object.assign(patch, { status: 'dirty', conflict: null, lastError: null, errorKind: null });
  setState(patch);
}

export function resumeAfterConflictResolved(revision: number, version: number): void {
  if (!session) return;
  session.baseRevision = revision;
  changeVersion = Math.max(changeVersion, version);
  backoffIndex = -1;
  if (retryTimer !== null) clearTimeout(retryTimer);
  retryTimer = null;
  settledCount += 1;
  const pending = outboxHasEntries();
  setState({ status: pending ? 'dirty' : 'synced', cloudRevision: revision, lastError: null, errorKind: null, conflict: null, remoteNewer: false, remoteRevision: null });
  if (pending) armAutosync();
  settledHandler?.(revision);
}

export function updateSessionClient(clientId: string | null): void {
  if (!session) return;
  session.clientId = clientId;
  setState({ cloudClientId: clientId });
}

export function manualSyncNow(): Promise<void> {
  cancelPendingAutosync();
  if (session && (state.status === 'dirty' || state.status === 'error' || state.status === 'offline') && !state.remoteNewer) {
    return runSync('manual_save');
  }
  return Promise.resolve();
}

/** The page came back online: an offline session sends soon. */
export function handleOnline(): void {
  if (session && state.status === 'offline') {
    if (retryTimer !== null) clearTimeout(retryTimer);
    retryTimer = setTimeout(() => {
      retryTimer = null;
      void runSync('autosync');
    }, ONLINE_RETRY_MS);
  }
}

export function installSyncOnlineListener(target: Pick<Window, 'addEventListener' | 'removeEventListener'>): () => void {
  target.addEventListener('online', handleOnline);
  return () => target.removeEventListener('online', handleOnline);
}

function scheduleRetry(): void {
  backoffIndex = Math.min(backoffIndex + 1, BACKOFF_LADDER_MS.length - 1);
  if (retryTimer !== null) clearTimeout(retryTimer);
  retryTimer = setTimeout(() => {
    retryTimer = null;
    void runSync('autosync');
  }, BACKOFF_LADDER_MS[backoffIndex]);
}

export interface OutgoingChanges {
  categories: CategorySnapshot;
  snapshot: OutboxSnapshot;
  operations: EntityPatch[];
}

/** What a save of this bundle carries: the outbox of this moment (derived records included) and its patch. */
export function outgoingChanges(bundle: Readonly<Record<string, unknown>>): OutgoingChanges {
  trackDerivedEntities(bundle);
  const snapshot = snapshotOutbox();
  return { categories: snapshotChangeCategories(), snapshot, operations: buildPatchOperations(snapshot, bundle) };
}

/**
 * Writes the open project's pending local changes now; false when they could not be written. A
 * stored revision moves on only after this: a local copy older than the revision it names would,
 * after a crash, send its older records over the newer ones.
 */
export function localCopyWritten(localId: string): Promise<boolean> {
  return getPersistenceState().localId === localId ? flushLocalSave() : Promise.resolve(true);
}

export async function runSync(changeSource: string): Promise<void> {
  const current = session;
  if (!current || inFlight === current || state.status === 'conflict') return;
  if (changeSource === 'autosync' && (state.remoteNewer || autosyncHeld)) return;
  inFlight = current;
  const sameSession = () => session === current && session.token === current.token;
  try {
    const capturedVersion = changeVersion;
    setState({ status: 'syncing' });
    const open = current.getBundle();
    if (!open) {
      // The hydration guard holds this project back; the next change or a manual sync sends it.
      if (sameSession()) setState({ status: 'dirty' });
      return;
    }
    // Geometry still in this device's cache (a project saved to the cloud moments ago, before its
    // files went up) goes inline: no other session could read it.
    const bundle = holdsLocalGeometry(open) ? await inlineLocalGeometry(open) : open;
    const { categories, snapshot, operations } = outgoingChanges(bundle);
    const categoryList = [...categories.categories.keys()];
    let saved;
    try {
      saved = await saveCloudProject(current.cloudProjectId, {
        name: current.getName(),
        bundle,
        expectedRevision: current.baseRevision,
        clientId: getClientId(),
        clientType: getClientType(),
        changeSource,
        changeSummary: categoryList.length > 0 ? { categories: categoryList } : null,
        patchSchemaVersion: operations.length > 0 ? PATCH_SCHEMA_VERSION : null,
        patchOperations: operations.length > 0 ? operations : null,
      });
    } catch (error) {
      await handleFailure(current, error, sameSession);
      return;
    }
    current.baseRevision = saved.cloudRevision;
    acknowledgeChangeCategories(categories);
    await acknowledgePersistedOutbox(current.localId, snapshot);
    backoffIndex = sameSession() ? -1 : backoffIndex;
    if (await localCopyWritten(current.localId)) {
      await setCloudMapping(
        current.localId,
        {
          cloudProjectId: current.cloudProjectId,
          cloudRevision: saved.cloudRevision,
          cloudOwnerId: current.ownerId,
          cloudOrganizationId: current.organizationId,
          cloudClientId: current.clientId,
          cloudSavedAt: Date.now(),
          cloudLinkedUserId: current.linkedUserId,
          cloudAccessRole: current.accessRole,
        },
        () => {
          const markers = outboxMarkersFor(current.localId);
          return markers ? { ...markers, cloudDirty: outboxHasEntries(), syncStatus: 'synced' } : { syncStatus: 'synced' };
        },
      ).catch(() => undefined);
    }
    if (!sameSession()) return;
    const quiet = changeVersion === capturedVersion && !outboxHasEntries();
    setState({ status: quiet ? 'synced' : 'dirty', cloudRevision: saved.cloudRevision, lastError: null, errorKind: null, conflict: null });
    if (!quiet) armAutosync();
  } finally {
    if (inFlight === current) inFlight = null;
    releaseIdleWaiters();
  }
}

async function handleFailure(current: Session, error: unknown, sameSession: () => boolean): Promise<void> {
  const normalized = error instanceof CloudError ? error : new CloudError(translate('Errore imprevisto durante la sincronizzazione.'), 'server');
  if (normalized.kind === 'conflict') {
    await setCloudSyncState(current.localId, { syncStatus: 'conflict', lastSyncError: normalized.message }).catch(() => undefined);
    if (!sameSession()) return;
    setState({
      status: 'conflict',
      lastError: normalized.message,
      errorKind: 'conflict',
      conflict: {
        currentRevision: normalized.currentRevision ?? null,
        currentUpdatedAt: normalized.currentUpdatedAt ?? null,
        currentName: normalized.currentName ?? null,
      },
    });
    // Another device saved first: merge onto its revision as a change event would.
    if (mergeHandler && typeof normalized.currentRevision === 'number') {
      const handler = mergeHandler;
      const revision = normalized.currentRevision;
      if (inFlight === current) inFlight = null;
      releaseIdleWaiters();
      handler(revision, 'save-conflict');
    }
    return;
  }
  const fatal = FATAL_ERROR_KINDS.has(normalized.kind);
  const status: SyncStatus = !fatal && normalized.kind === 'network' ? 'offline' : 'error';
  await setCloudSyncState(current.localId, { syncStatus: status, lastSyncError: normalized.message }).catch(() => undefined);
  if (!sameSession()) return;
  setState({ status, lastError: normalized.message, errorKind: normalized.kind });
  if (!fatal) scheduleRetry();
}

/** A session in the given role can write; the workspace asks this before it binds anything. */
export const roleCanEdit = (role: CloudAccessRole | string | null | undefined): boolean => role !== 'viewer' && role !== 'technician';
