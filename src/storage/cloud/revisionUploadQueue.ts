// One background job for the open cloud project: it uploads the revisions this device holds and
// the server lacks, then the audit events, 3 s after the last change. Retryable failures climb the
// retry ladder; refusals that will not change by themselves block until the user asks again.
import { useEffect, useSyncExternalStore } from 'react';
import { translate } from '../../i18n/translate';
import { retryDelay } from '../autosave';
import { revisionSnapshotIds } from '../revisionSnapshots';
import { CloudError } from './cloudError';
import { auditUploadState, listCloudRevisions, observable, revisionShareStates, shareRevision, uploadAuditEvents } from './governance';

export type RevisionUploadStatus = 'idle' | 'sending' | 'waiting' | 'blocked';

export interface RevisionUploadState {
  status: RevisionUploadStatus;
  pendingRevisions: number;
  lastError: string;
  lastErrorKind: string | null;
  nextRetryAt: string | null;
  lastSuccessAt: string | null;
}

export interface UploadContext {
  localProjectId: string;
  cloudProjectId: string | null;
  userId: string | null;
  canWrite: boolean;
  revisions: ReadonlyArray<Record<string, unknown>>;
  auditEvents: ReadonlyArray<unknown>;
  adoptRevisionNumbers: (numbers: Record<string, number>) => void;
}

export const FATAL_UPLOAD_ERROR_KINDS: ReadonlySet<string> = new Set(['forbidden', 'not_found', 'rls', 'unsupported_schema', 'too_large']);
export const UPLOAD_DEBOUNCE_MS = 3_000;
export const ONLINE_RETRY_MS = 800;

const IDLE: RevisionUploadState = { status: 'idle', pendingRevisions: 0, lastError: '', lastErrorKind: null, nextRetryAt: null, lastSuccessAt: null };
const uploadState = observable<RevisionUploadState>(IDLE);
const patch = (fields: Partial<RevisionUploadState>) => uploadState.set({ ...uploadState.get(), ...fields });

let context: UploadContext | null = null;
let attempt = 0;
let retryTimer: ReturnType<typeof setTimeout> | null = null;
let running: Promise<void> | null = null;

export const getRevisionUploadState = (): RevisionUploadState => uploadState.get();
export const subscribeRevisionUploads = uploadState.subscribe;

function cancelRetry(): void {
  if (retryTimer !== null) clearTimeout(retryTimer);
  retryTimer = null;
}

/** The revisions stored here and unknown to the server, oldest first. */
export function revisionsPendingUpload<T extends { id: string; createdAt?: unknown }>(revisions: ReadonlyArray<T>, storedIds: ReadonlySet<string>, serverIds: ReadonlySet<string>): T[] {
  return revisions
    .filter((revision) => storedIds.has(revision.id) && !serverIds.has(revision.id))
    .sort((a, b) => (String(a.createdAt ?? '') < String(b.createdAt ?? '') ? -1 : String(a.createdAt ?? '') > String(b.createdAt ?? '') ? 1 : 0));
}

const isPositiveInteger = (value: unknown): value is number => typeof value === 'number' && Number.isInteger(value) && value > 0;

export async function runRevisionUploads(): Promise<void> {
  const round = context;
  if (!round || !round.cloudProjectId || !round.canWrite) return;
  // Every event missing from this round's copy is made from now on and belongs to a later round.
  const eventsReadAt = new Date().toISOString();
  const cloudProjectId = round.cloudProjectId;
  const stillOpen = () => context?.localProjectId === round.localProjectId;
  patch({ status: 'sending' });
  try {
    const stored = await revisionSnapshotIds(round.localProjectId);
    if (!stillOpen()) return;
    // Until the server answers, every revision held here and not yet shared counts as waiting.
    const shares = revisionShareStates.get();
    patch({ pendingRevisions: round.revisions.filter((r) => stored.has(String(r.id)) && shares.get(String(r.id))?.state !== 'shared').length });
    const rows = await listCloudRevisions(cloudProjectId);
    if (!stillOpen()) return;
    const numbers: Record<string, number> = {};
    for (const row of rows) numbers[row.revision_id] = row.display_number;
    if (rows.length > 0) round.adoptRevisionNumbers(numbers);
    const pending = revisionsPendingUpload(round.revisions as Array<{ id: string; createdAt?: unknown }>, stored, new Set(Object.keys(numbers)));
    patch({ pendingRevisions: pending.length });
    for (const revision of pending) {
      const result = await shareRevision({ projectId: round.localProjectId, cloudProjectId, revision: revision as Record<string, unknown> & { id: string }, throwOnError: true });
      if (!stillOpen()) return;
      const assigned = result && typeof result === 'object' ? result.display_number : undefined;
      if (isPositiveInteger(assigned)) round.adoptRevisionNumbers({ [revision.id]: assigned });
      patch({ pendingRevisions: Math.max(0, uploadState.get().pendingRevisions - 1) });
    }
    await uploadAuditEvents({ cloudProjectId, events: round.auditEvents, userId: round.userId, eventsReadAt, throwOnError: true });
    if (!stillOpen()) return;
    attempt = 0;
    patch({ status: 'idle', lastError: '', lastErrorKind: null, nextRetryAt: null, lastSuccessAt: new Date().toISOString() });
  } catch (error) {
    if (!stillOpen()) return;
    const kind = error instanceof CloudError ? error.kind : 'network';
    const message = error instanceof Error ? error.message : '';
    if (FATAL_UPLOAD_ERROR_KINDS.has(kind)) {
      patch({ status: 'blocked', lastError: message || translate('Il server ha rifiutato l’invio.'), lastErrorKind: kind, nextRetryAt: null });
      return;
    }
    const delay = retryDelay(attempt);
    attempt += 1;
    patch({ status: 'waiting', lastError: message || translate('Invio non riuscito.'), lastErrorKind: kind, nextRetryAt: new Date(Date.now() + delay).toISOString() });
    cancelRetry();
    retryTimer = setTimeout(() => {
      retryTimer = null;
      void flushRevisionUploads();
    }, delay);
  }
}

/** Joins a running round; a change made during a round starts another as soon as it ends. */
export function flushRevisionUploads(): Promise<void> {
  if (running) return running;
  cancelRetry();
  const remembered = context;
  running = runRevisionUploads().finally(() => {
    running = null;
    if (context && context !== remembered && uploadState.get().status === 'idle') void flushRevisionUploads();
  });
  return running;
}

export function retryRevisionUploadsNow(): Promise<void> {
  attempt = 0;
  if (uploadState.get().status === 'blocked') patch({ status: 'idle' });
  return flushRevisionUploads();
}

export function resetRevisionUploadQueue(): void {
  cancelRetry();
  attempt = 0;
  const state = uploadState.get();
  if (state.status !== 'idle' || state.pendingRevisions > 0) {
    uploadState.set({ ...state, status: 'idle', pendingRevisions: 0, lastError: '', lastErrorKind: null, nextRetryAt: null });
  }
}

/** Binds the open project (or none): what the hook does on every change of its inputs. */
export function bindUploadContext(inputs: UploadContext | null): void {
  if (context && inputs && (context.localProjectId !== inputs.localProjectId || context.cloudProjectId !== inputs.cloudProjectId)) resetRevisionUploadQueue();
  const usable = inputs && inputs.cloudProjectId && inputs.canWrite && inputs.userId ? inputs : null;
  context = usable;
  if (!usable) {
    cancelRetry();
    const state = uploadState.get();
    uploadState.set({ ...state, status: 'idle', pendingRevisions: 0, lastError: '', lastErrorKind: null, nextRetryAt: null });
  }
}

export const currentUploadContext = (): UploadContext | null => context;

/** When the browser is back online, a waiting queue tries again shortly after. */
export function installRevisionUploadOnlineListener(target: Pick<Window, 'addEventListener' | 'removeEventListener'>): () => void {
  let timer: ReturnType<typeof setTimeout> | null = null;
  const onOnline = () => {
    if (!context || uploadState.get().status !== 'waiting') return;
    if (timer !== null) clearTimeout(timer);
    timer = setTimeout(() => {
      timer = null;
      void flushRevisionUploads();
    }, ONLINE_RETRY_MS);
  };
  target.addEventListener('online', onOnline);
  return () => {
    if (timer !== null) clearTimeout(timer);
    target.removeEventListener('online', onOnline);
  };
}

/** A restart for an update weighs the revisions still waiting. */
export function revisionUploadsAtRisk(): { pending: number; status: string } {
  const state = uploadState.get();
  return { pending: state.pendingRevisions, status: state.status };
}

export interface RevisionUploadView extends RevisionUploadState {
  pendingAudit: number;
}

/** The queue's state for readers that do not drive it (the toolbar's status line). */
export function useRevisionUploadState(): RevisionUploadView {
  const state = useSyncExternalStore(uploadState.subscribe, uploadState.get, uploadState.get);
  const audit = useSyncExternalStore(auditUploadState.subscribe, auditUploadState.get, auditUploadState.get);
  return { ...state, pendingAudit: audit.pending };
}

export function useRevisionUploadQueue(inputs: UploadContext): RevisionUploadView {
  const { localProjectId, cloudProjectId, userId, canWrite, revisions, auditEvents, adoptRevisionNumbers } = inputs;
  useEffect(() => {
    bindUploadContext({ localProjectId, cloudProjectId, userId, canWrite, revisions, auditEvents, adoptRevisionNumbers });
    if (!context) return undefined;
    const status = uploadState.get().status;
    if (status === 'blocked' || status === 'waiting') return undefined;
    const timer = setTimeout(() => void flushRevisionUploads(), UPLOAD_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [localProjectId, cloudProjectId, userId, canWrite, revisions, auditEvents, adoptRevisionNumbers]);
  useEffect(
    () => () => {
      bindUploadContext(null);
      resetRevisionUploadQueue();
    },
    [],
  );
  return useRevisionUploadState();
}
