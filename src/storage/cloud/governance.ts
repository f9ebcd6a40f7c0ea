// The backend's side of governance: the phase change, the audit log and the revision snapshots,
// the mapping of their rows, the share state of each revision and the upload of audit events.
// Every failure comes out as a CloudError.
import { translate } from '../../i18n/translate';
import { getRevisionSnapshot } from '../revisionSnapshots';
import { pageLocalStorage } from '../webStorage';
import { cloudClient } from './activeClient';
import { toCloudError } from './cloudError';

async function answerOf<T>(call: PromiseLike<{ data: unknown; error: unknown }>): Promise<T | null> {
  let result: { data: unknown; error: unknown };
  try {
    result = await call;
  } catch (error) {
    throw toCloudError(error);
  }
  if (result.error) throw toCloudError(result.error);
  return (result.data ?? null) as T | null;
}

// ---- thin calls ----

export const AUDIT_PAGE_SIZE = 200;
export const AUDIT_BATCH_SIZE = 200;

export interface UploadedAuditEvent {
  id: string;
  at: string;
  type: string;
  domain: string;
  target: unknown;
  summary: string;
  meta: unknown;
  coalesce: string | null;
  count: number;
}

export async function transitionProjectLifecycle(cloudProjectId: string, to: string, note: string | null, eventId: string): Promise<void> {
  await answerOf(cloudClient().rpc('transition_project_lifecycle', { p_project_id: cloudProjectId, p_to: to, p_note: note, p_event_id: eventId }));
}

export async function appendProjectAuditEvents(cloudProjectId: string, events: ReadonlyArray<UploadedAuditEvent>): Promise<void> {
  await answerOf(cloudClient().rpc('append_project_audit_events', { p_project_id: cloudProjectId, p_events: events }));
}

export interface ServerAuditRow {
  event_id: string;
  seq: number;
  actor_id: string | null;
  actor_name: string | null;
  received_at: string;
  client_at: string | null;
  last_at: string | null;
  event_count: number;
  event_type: string;
  domain: string;
  target: unknown;
  summary: string;
  meta: Record<string, unknown> | null;
  coalesce_key: string | null;
}

const AUDIT_COLUMNS = 'event_id,seq,actor_id,actor_name,received_at,client_at,last_at,event_count,event_type,domain,target,summary,meta,coalesce_key';

export async function fetchServerAuditEvents(cloudProjectId: string, beforeSeq: number | null = null): Promise<{ events: ServerAuditRow[]; nextBeforeSeq: number | null }> {
  let query = cloudClient().from('project_audit_events').select(AUDIT_COLUMNS).eq('project_id', cloudProjectId);
  if (beforeSeq !== null) query = query.lt('seq', beforeSeq);
  const rows = (await answerOf<ServerAuditRow[]>(query.order('seq', { ascending: false }).limit(AUDIT_PAGE_SIZE))) ?? [];
  return { events: rows, nextBeforeSeq: rows.length === AUDIT_PAGE_SIZE ? rows[rows.length - 1].seq : null };
}

export interface ServerRevisionRow {
  revision_id: string;
  display_number: number;
  kind: string;
  name: string | null;
  note: string | null;
  lifecycle_state: string | null;
  schema_version: number;
  content_hash: string;
  stats: Record<string, unknown> | null;
  restored_from: string | null;
  created_by: string | null;
  creator_name: string | null;
  created_at: string;
  client_created_at: string | null;
  size_bytes: number | null;
}

const REVISION_COLUMNS = 'revision_id,display_number,kind,name,note,lifecycle_state,schema_version,content_hash,stats,restored_from,created_by,creator_name,created_at,client_created_at,size_bytes';

export async function uploadRevisionSnapshot(cloudProjectId: string, revision: Record<string, unknown>, snapshot: unknown): Promise<unknown> {
  const eventId = typeof revision.auditEventId === 'string' ? revision.auditEventId : null;
  return answerOf(cloudClient().rpc('create_revision_snapshot', { p_project_id: cloudProjectId, p_revision: revision, p_snapshot: snapshot, p_event_id: eventId }));
}

export async function listCloudRevisions(cloudProjectId: string): Promise<ServerRevisionRow[]> {
  const query = cloudClient().from('project_revision_snapshots').select(REVISION_COLUMNS).eq('project_id', cloudProjectId).order('created_at', { ascending: true });
  return (await answerOf<ServerRevisionRow[]>(query)) ?? [];
}

export async function fetchRevisionSnapshot(cloudProjectId: string, revisionId: string): Promise<{ schema_version: number; snapshot: unknown } | null> {
  return answerOf(cloudClient().rpc('get_revision_snapshot', { p_project_id: cloudProjectId, p_revision_id: revisionId }));
}

// ---- row mappings ----

export function auditEventFromServer(row: ServerAuditRow): Record<string, unknown> {
  const folded = row.event_count > 1;
  return {
    id: row.event_id,
    at: row.received_at,
    ...(folded ? { lastAt: row.last_at ?? row.received_at, count: row.event_count } : {}),
    actor: { kind: 'user', id: row.actor_id, name: row.actor_name },
    type: row.event_type,
    domain: row.domain,
    target: row.target,
    summary: row.summary,
    meta: row.meta ?? {},
    serverSeq: row.seq,
    verified: true,
  };
}

export function revisionFromServer(row: ServerRevisionRow): Record<string, unknown> {
  return {
    id: row.revision_id,
    number: row.display_number,
    kind: row.kind,
    name: row.name ?? '',
    note: row.note ?? '',
    createdAt: row.created_at,
    createdBy: { kind: 'user', id: row.created_by, name: row.creator_name },
    lifecycleState: row.lifecycle_state,
    schemaVersion: row.schema_version,
    stats: row.stats ?? {},
    contentHash: row.content_hash,
    ...(row.restored_from ? { restoredFrom: row.restored_from } : {}),
  };
}

// ---- small page-wide values with subscribers ----

export interface Observable<T> {
  get(): T;
  set(next: T): void;
  subscribe(listener: () => void): () => void;
}

export function observable<T>(initial: T): Observable<T> {
  let value = initial;
  const listeners = new Set<() => void>();
  return {
    get: () => value,
    set(next) {
      value = next;
      for (const listener of [...listeners]) listener();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
  };
}

// ---- share states of revisions ----

export type ShareState = { state: 'uploading' | 'shared' | 'failed'; message?: string };
export const revisionShareStates = observable<ReadonlyMap<string, ShareState>>(new Map());

export function setRevisionShareState(revisionId: string, state: ShareState): void {
  const next = new Map(revisionShareStates.get());
  next.set(revisionId, state);
  revisionShareStates.set(next);
}

export function markRevisionsShared(ids: Iterable<string>): void {
  const next = new Map(revisionShareStates.get());
  for (const id of ids) next.set(id, { state: 'shared' });
  revisionShareStates.set(next);
}

export interface ShareRequest {
  projectId: string;
  cloudProjectId: string | null | undefined;
  revision: Record<string, unknown> & { id: string };
  snapshot?: unknown;
  throwOnError?: boolean;
}

/** Uploads one revision with its snapshot: false without a cloud project or on a quiet failure. */
export async function shareRevision({ projectId, cloudProjectId, revision, snapshot, throwOnError }: ShareRequest): Promise<boolean | Record<string, unknown>> {
  if (!cloudProjectId) return false;
  setRevisionShareState(revision.id, { state: 'uploading' });
  try {
    let body = snapshot;
    if (body === undefined || body === null) {
      body = (await getRevisionSnapshot(revision.id, projectId))?.snapshot ?? null;
      if (body === null) throw new Error(translate('Istantanea locale non disponibile.'));
    }
    const result = await uploadRevisionSnapshot(cloudProjectId, revision, body);
    setRevisionShareState(revision.id, { state: 'shared' });
    return result && typeof result === 'object' ? (result as Record<string, unknown>) : true;
  } catch (error) {
    const message = error instanceof Error && error.message ? error.message : translate('Invio al cloud non riuscito.');
    setRevisionShareState(revision.id, { state: 'failed', message });
    if (throwOnError) throw error;
    return false;
  }
}

// ---- audit upload ----

export const AUDIT_UPLOAD_EXCLUDED_TYPES: ReadonlySet<string> = new Set(['lifecycle_changed', 'revision_created', 'revision_checkpoint']);

const EPOCH_KEY = 'quorl-audit-epoch:';
const EPOCH_ZERO = new Date(0).toISOString();

/** From when this device sends its own events, as stored, or null before its first upload. */
function storedAuditEpoch(cloudProjectId: string): string | null {
  try {
    return pageLocalStorage()?.getItem(EPOCH_KEY + cloudProjectId) || null;
  } catch {
    return null;
  }
}

/** The epoch for readers: before the first upload, everything from now on is still to be sent. */
export function auditUploadEpoch(cloudProjectId: string): string {
  if (!pageLocalStorage()) return EPOCH_ZERO;
  return storedAuditEpoch(cloudProjectId) ?? new Date().toISOString();
}

/**
 * The epoch for an upload, set on the first one and never earlier. `eventsReadAt` is when the
 * upload's copy of the events was taken: an event made while it waited on the server is newer than
 * that and still goes up, where the clock at the claim would count it as history.
 */
function claimAuditEpoch(cloudProjectId: string, eventsReadAt: string): string {
  const stored = storedAuditEpoch(cloudProjectId);
  if (stored) return stored;
  try {
    const storage = pageLocalStorage();
    if (!storage) return EPOCH_ZERO;
    storage.setItem(EPOCH_KEY + cloudProjectId, eventsReadAt);
    return eventsReadAt;
  } catch {
    return EPOCH_ZERO;
  }
}

export function advanceAuditEpoch(cloudProjectId: string, time: string): void {
  try {
    const storage = pageLocalStorage();
    const current = storage?.getItem(EPOCH_KEY + cloudProjectId) ?? '';
    if (storage && time > current) storage.setItem(EPOCH_KEY + cloudProjectId, time);
  } catch {
    // The next round sends the same events again; the server matches them by id and count.
  }
}

interface LocalAuditEvent {
  id: string;
  at: string;
  lastAt?: string;
  actor?: { kind?: string; id?: string | null };
  type: string;
  domain: string;
  target?: unknown;
  summary?: string;
  meta?: unknown;
  coalesce?: string;
  count?: number;
}

export function selectAuditEventsToUpload(events: ReadonlyArray<unknown>, serverCounts: ReadonlyMap<string, number>, { userId, epoch }: { userId: string | null; epoch: string }): LocalAuditEvent[] {
  if (!userId) return [];
  return (events as LocalAuditEvent[]).filter((event) => {
    if (!event || event.actor?.kind !== 'user' || event.actor.id !== userId) return false;
    if (AUDIT_UPLOAD_EXCLUDED_TYPES.has(event.type) || event.domain === 'lifecycle') return false;
    if ((event.lastAt ?? event.at) < epoch) return false;
    const known = serverCounts.get(event.id);
    if (known === undefined) return true;
    return !!event.coalesce && (event.count ?? 1) > known;
  });
}

const uploadedForm = (event: LocalAuditEvent): UploadedAuditEvent => ({
  id: event.id,
  at: event.at,
  type: event.type,
  domain: event.domain,
  target: event.target ?? null,
  summary: event.summary ?? '',
  meta: event.meta ?? {},
  coalesce: event.coalesce ?? null,
  count: event.count ?? 1,
});

export interface AuditUploadState {
  pending: number;
  lastError: string;
  lastFlushAt: string | null;
}

export const auditUploadState = observable<AuditUploadState>({ pending: 0, lastError: '', lastFlushAt: null });

let runningAuditUpload: Promise<void> | null = null;

export interface AuditUploadRequest {
  cloudProjectId: string | null | undefined;
  events: ReadonlyArray<unknown>;
  userId: string | null | undefined;
  /** When `events` was read from the project; now when not given. */
  eventsReadAt?: string;
  throwOnError?: boolean;
}

function newestEventTime(events: ReadonlyArray<unknown>): string | null {
  let newest: string | null = null;
  for (const event of events as LocalAuditEvent[]) {
    const time = event?.lastAt ?? event?.at;
    if (typeof time === 'string' && (newest === null || time > newest)) newest = time;
  }
  return newest;
}

/** One upload at a time: a call while one runs joins it. */
export function uploadAuditEvents(request: AuditUploadRequest): Promise<void> {
  if (runningAuditUpload) return runningAuditUpload;
  runningAuditUpload = sendAuditEvents(request).finally(() => {
    runningAuditUpload = null;
  });
  return runningAuditUpload;
}

async function sendAuditEvents({ cloudProjectId, events, userId, eventsReadAt, throwOnError }: AuditUploadRequest): Promise<void> {
  if (!cloudProjectId || !userId) return;
  // The epoch moves up to the newest event this round has seen, never to the clock: an event made
  // while the round waited on the server is older than the clock yet still unsent.
  const seenUntil = newestEventTime(events);
  const readAt = eventsReadAt ?? new Date().toISOString();
  try {
    const { events: rows } = await fetchServerAuditEvents(cloudProjectId);
    const serverCounts = new Map(rows.map((row) => [row.event_id, row.event_count]));
    const selection = selectAuditEventsToUpload(events, serverCounts, { userId, epoch: claimAuditEpoch(cloudProjectId, readAt) });
    auditUploadState.set({ ...auditUploadState.get(), pending: selection.length });
    for (let start = 0; start < selection.length; start += AUDIT_BATCH_SIZE) {
      await appendProjectAuditEvents(cloudProjectId, selection.slice(start, start + AUDIT_BATCH_SIZE).map(uploadedForm));
    }
    if (seenUntil) advanceAuditEpoch(cloudProjectId, seenUntil);
    auditUploadState.set({ pending: 0, lastError: '', lastFlushAt: new Date().toISOString() });
  } catch (error) {
    const message = error instanceof Error && error.message ? error.message : translate('Invio attività al cloud non riuscito.');
    auditUploadState.set({ ...auditUploadState.get(), lastError: message });
    if (throwOnError) throw error;
  }
}
