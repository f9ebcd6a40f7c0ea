// Revisions: frozen copies of the project's engineering data, numbered R1, R2, …, kept on this
// device (and, for a cloud project, on the server) apart from the project itself. A restore
// first makes sure a checkpoint of the present is safe, then replaces the project.
import { translate } from '../../i18n';
import { CATALOGUE_STORES } from '../../project/catalogue/stores';
import { buildProjectBundle } from '../../project/bundle';
import { revisionLabel, syncHooks } from '../../project/neighbours';
import type { ProjectState, Revision } from '../../project/records';
import { getCurrentProjectState } from '../../project/storeCore';
import { canonicalJson } from '../../storage/canonicalJson';
import { getRevisionSnapshot, putRevisionSnapshot } from '../../storage/revisionSnapshots';
import { fetchRevisionSnapshot, shareRevision } from '../../storage/cloud/governance';
import { getCurrentActor, newAuditSeed, normalizeActor, type Actor } from './actors';
import { appendAuditEvents, auditContextOf, type AuditContext, type AuditDraft } from './auditLog';

export { revisionLabel };

export type RevisionKind = 'named' | 'lifecycle' | 'pre_restore';

export interface RevisionRecord extends Revision {
  id: string;
  number: number;
  kind: RevisionKind;
  name: string;
  note: string;
  createdAt: string;
  createdBy: Actor;
  lifecycleState: string | null;
  schemaVersion: number;
  stats: { devices: number; connections: number; issues: number };
  contentHash: string;
  restoredFrom?: string;
  auditEventId?: string;
}

export const REVISION_KINDS: Readonly<Record<RevisionKind, string>> = {
  named: translate('Revisione'),
  lifecycle: translate('Cambio fase'),
  pre_restore: translate('Prima del ripristino'),
};

export const SNAPSHOT_SCHEMA_VERSION = 1;

/** FNV-1a over the UTF-16 code units of the canonical JSON text, as 8 hexadecimal digits. */
export function contentHash(value: unknown): string {
  return textHash(canonicalJson(value));
}

function textHash(text: string): string {
  // Kept as a signed 32-bit integer inside the loop (the same bits), unsigned only when written.
  let h = 0x811c9dc5 | 0;
  for (let i = 0; i < text.length; i += 1) h = Math.imul(h ^ text.charCodeAt(i), 0x01000193);
  return (h >>> 0).toString(16).padStart(8, '0');
}

/** The project as a revision keeps it: no log, no revision list, JSON values only. */
export function revisionSnapshotOf(bundle: Record<string, unknown>): Record<string, unknown> {
  return JSON.parse(revisionSnapshotText(bundle)) as Record<string, unknown>;
}

function revisionSnapshotText(bundle: Record<string, unknown>): string {
  return JSON.stringify(snapshotMembers(bundle));
}

function snapshotMembers(bundle: Record<string, unknown>): Record<string, unknown> {
  const { auditEvents: _log, revisions: _revisions, zoneFilter: _zoneFilter, ...rest } = bundle;
  return rest;
}

function openProjectBundle(): Record<string, unknown> {
  const state = getCurrentProjectState();
  if (!state) throw new Error(translate('Nessun progetto aperto.'));
  return buildProjectBundle(state) as unknown as Record<string, unknown>;
}

export function currentRevisionSnapshot(): Record<string, unknown> {
  return revisionSnapshotOf(openProjectBundle());
}

export function nextRevisionNumber(revisions: ReadonlyArray<{ number?: unknown; [field: string]: unknown }>): number {
  let highest = 0;
  for (const revision of revisions) if (typeof revision?.number === 'number' && Number.isFinite(revision.number)) highest = Math.max(highest, revision.number);
  return highest + 1;
}

export const newRevisionId = (): string => `rev-${crypto.randomUUID()}`;

const countOf = (list: unknown): number => (Array.isArray(list) ? list.length : 0);

export interface RevisionRecordInput {
  id: string;
  revisions: ReadonlyArray<{ number?: unknown; [field: string]: unknown }>;
  kind?: RevisionKind;
  name?: unknown;
  note?: unknown;
  at: string;
  actor: unknown;
  lifecycleState: string | null;
  snapshot: Record<string, unknown>;
  restoredFrom?: string;
  /** The snapshot's hash when its canonical text is at hand already. */
  contentHash?: string;
}

export function createRevisionRecord(input: RevisionRecordInput): RevisionRecord {
  const text = (value: unknown, limit: number) => (value === null || value === undefined ? '' : String(value)).trim().slice(0, limit);
  const record: RevisionRecord = {
    id: input.id,
    number: nextRevisionNumber(input.revisions),
    kind: input.kind ?? 'named',
    name: text(input.name, 120),
    note: text(input.note, 1000),
    createdAt: input.at,
    createdBy: normalizeActor(input.actor),
    lifecycleState: input.lifecycleState,
    schemaVersion: SNAPSHOT_SCHEMA_VERSION,
    stats: { devices: countOf(input.snapshot.devices), connections: countOf(input.snapshot.connections), issues: countOf(input.snapshot.issues) },
    contentHash: input.contentHash ?? contentHash(input.snapshot),
  };
  if (input.restoredFrom) record.restoredFrom = input.restoredFrom;
  return record;
}

// ---- reducer cases ----

const revisionTarget = (revision: Record<string, unknown>) => ({ type: 'revision', id: String(revision.id), label: revisionLabel(revision) });

function revisionEvent(revision: Record<string, unknown>): AuditDraft {
  if (revision.kind === 'pre_restore') {
    return { type: 'revision_checkpoint', domain: 'revision', target: revisionTarget(revision), summary: `Checkpoint automatico ${revisionLabel(revision)} (prima del ripristino)`, meta: { number: revision.number, kind: revision.kind } };
  }
  return {
    type: 'revision_created',
    domain: 'revision',
    target: revisionTarget(revision),
    summary: `Revisione creata: ${revisionLabel(revision)}`,
    meta: { number: revision.number, kind: revision.kind, lifecycleState: revision.lifecycleState ?? null },
  };
}

const idOf = (value: unknown): string | null => {
  const id = value && typeof value === 'object' ? (value as { id?: unknown }).id : null;
  return typeof id === 'string' && id !== '' ? id : null;
};

export function reduceAddRevision(state: ProjectState, action: Record<string, unknown>): ProjectState {
  const context = auditContextOf(action);
  const id = idOf(action.revision);
  if (!context || !id || state.revisions.some((r) => r.id === id)) return state;
  const revision = action.revision as Revision;
  return { ...state, revisions: [...state.revisions, revision], auditEvents: appendAuditEvents(state.auditEvents, [revisionEvent(revision)], context) };
}

export function reduceRestoreRevision(
  state: ProjectState,
  action: Record<string, unknown>,
  loadSnapshot: (data: unknown) => ProjectState,
): ProjectState {
  const context = auditContextOf(action);
  const targetId = idOf(action.revision);
  if (!context || !targetId || !action.snapshot || typeof action.snapshot !== 'object') return state;
  const target = action.revision as Record<string, unknown>;
  let revisions = state.revisions;
  let log = state.auditEvents;
  const checkpointId = idOf(action.preRestore);
  if (checkpointId && !revisions.some((r) => r.id === checkpointId)) {
    const checkpoint = action.preRestore as Revision;
    revisions = [...revisions, checkpoint];
    const checkpointContext: AuditContext = { ...context, seed: `${context.seed}p` };
    log = appendAuditEvents(log, [{ ...revisionEvent({ ...checkpoint, kind: 'pre_restore' }) }], checkpointContext);
  }
  const restored: AuditDraft = {
    type: 'revision_restored',
    domain: 'revision',
    target: revisionTarget(target),
    summary: `Ripristinata ${revisionLabel(target)}`,
    meta: { number: target.number, preRestoreRevisionId: checkpointId },
  };
  const loaded = loadSnapshot({ ...(action.snapshot as object), auditEvents: [], revisions: [] });
  if (loaded === state) return state;
  return { ...loaded, lifecycle: state.lifecycle, revisions, auditEvents: appendAuditEvents(log, [restored], context) };
}

export function reduceSetRevisionNumbers(state: ProjectState, action: Record<string, unknown>): ProjectState {
  const numbers = action.numbers && typeof action.numbers === 'object' ? (action.numbers as Record<string, unknown>) : {};
  let changed = false;
  const revisions = state.revisions.map((revision) => {
    const number = numbers[revision.id];
    if (typeof number !== 'number' || !Number.isInteger(number) || number <= 0 || number === revision.number) return revision;
    changed = true;
    return { ...revision, number };
  });
  return changed ? { ...state, revisions } : state;
}

// ---- operations ----

export interface CreateRevisionRequest {
  projectId: string;
  cloudProjectId?: string | null;
  revisions: ReadonlyArray<{ number?: unknown; [field: string]: unknown }>;
  lifecycleState: string | null;
  kind?: RevisionKind;
  name?: string;
  note?: string;
  addRevision: (revision: Revision, auditSeed: string) => void;
  adoptRevisionNumbers?: (numbers: Record<string, number>) => void;
}

export async function createRevision(request: CreateRevisionRequest): Promise<RevisionRecord> {
  // One canonical text serves the hash and the stored copy: a revision of a large project is
  // written once, not once for storing and again for its fingerprint.
  const members = snapshotMembers(openProjectBundle());
  const json = canonicalJson(members);
  const id = newRevisionId();
  const seed = newAuditSeed();
  const record: RevisionRecord = {
    ...createRevisionRecord({
      id,
      revisions: request.revisions,
      kind: request.kind,
      name: request.name,
      note: request.note,
      at: new Date().toISOString(),
      actor: getCurrentActor(),
      lifecycleState: request.lifecycleState,
      snapshot: members,
      contentHash: textHash(json),
    }),
    auditEventId: `evt-${seed}`,
  };
  await putRevisionSnapshot({ revisionId: id, projectId: request.projectId, schemaVersion: SNAPSHOT_SCHEMA_VERSION, snapshot: members, json });
  request.addRevision(record, seed);
  if (request.cloudProjectId) {
    const snapshot = JSON.parse(json) as Record<string, unknown>;
    const result = await shareRevision({ projectId: request.projectId, cloudProjectId: request.cloudProjectId, revision: record, snapshot });
    const assigned = result && typeof result === 'object' ? result.display_number : undefined;
    if (typeof assigned === 'number' && assigned !== record.number) request.adoptRevisionNumbers?.({ [id]: assigned });
  }
  return record;
}

export async function openRevisionSnapshot(projectId: string, revisionId: string, cloudProjectId?: string | null): Promise<Record<string, unknown> | null> {
  let found = await getRevisionSnapshot(revisionId, projectId);
  if (!found && cloudProjectId) {
    const remote = await fetchRevisionSnapshot(cloudProjectId, revisionId);
    if (remote && remote.snapshot) {
      found = { schemaVersion: remote.schema_version, snapshot: remote.snapshot };
      if (remote.schema_version <= SNAPSHOT_SCHEMA_VERSION) {
        await putRevisionSnapshot({ revisionId, projectId, schemaVersion: remote.schema_version, snapshot: remote.snapshot }).catch(() => undefined);
      }
    }
  }
  if (!found) return null;
  if (found.schemaVersion > SNAPSHOT_SCHEMA_VERSION) throw new Error(translate('Revisione creata con una versione più recente di Quorl: aggiorna l’app per aprirla.'));
  return found.snapshot as Record<string, unknown>;
}

type CatalogueKey = (typeof CATALOGUE_STORES)[number][0];

/** Tells the next cloud save that every catalogue record of the restored project changed. */
export function markModuleStoresChanged(before: Record<string, unknown>, after: Record<string, unknown>): void {
  for (const [key, store] of CATALOGUE_STORES) {
    const ids = (value: unknown) => (Array.isArray(value) ? value.map((r) => (r as { id?: unknown })?.id).filter((id): id is string => typeof id === 'string') : []);
    const kept = new Set(ids(after[key as CatalogueKey]));
    for (const id of kept) syncHooks.markEntityDirty(store.changeType, id);
    for (const id of ids(before[key as CatalogueKey])) if (!kept.has(id)) syncHooks.markEntityDeleted(store.changeType, id);
  }
}

export interface RestoreRequest {
  projectId: string;
  cloudProjectId?: string | null;
  target: Record<string, unknown> & { id: string };
  revisions: ReadonlyArray<{ number?: unknown; [field: string]: unknown }>;
  lifecycleState: string | null;
  restoreRevisionAction: (record: { revision: unknown; snapshot: unknown; preRestore: unknown; auditSeed: string }) => void;
  canRestore: boolean;
}

/** Nothing of the project changes until the checkpoint of the present is stored (and uploaded). */
export async function restoreProjectRevision(request: RestoreRequest): Promise<RevisionRecord> {
  if (!request.canRestore) throw new Error(translate('Il tuo ruolo non consente di ripristinare una revisione.'));
  const snapshot = await openRevisionSnapshot(request.projectId, request.target.id, request.cloudProjectId);
  if (!snapshot) {
    throw new Error(
      request.cloudProjectId
        ? translate('Istantanea della revisione non disponibile (né su questo dispositivo né nel cloud).')
        : translate('Istantanea della revisione non disponibile su questo dispositivo.'),
    );
  }
  const current = currentRevisionSnapshot();
  const id = newRevisionId();
  const seed = newAuditSeed();
  const checkpoint: RevisionRecord = {
    ...createRevisionRecord({
      id,
      revisions: request.revisions,
      kind: 'pre_restore',
      name: `Prima del ripristino di R${String(request.target.number ?? '')}`,
      at: new Date().toISOString(),
      actor: getCurrentActor(),
      lifecycleState: request.lifecycleState,
      snapshot: current,
      restoredFrom: request.target.id,
    }),
    auditEventId: `evt-${seed}p`,
  };
  await putRevisionSnapshot({ revisionId: id, projectId: request.projectId, schemaVersion: SNAPSHOT_SCHEMA_VERSION, snapshot: current });
  if (request.cloudProjectId) {
    const uploaded = await shareRevision({ projectId: request.projectId, cloudProjectId: request.cloudProjectId, revision: checkpoint, snapshot: current });
    if (!uploaded) {
      throw new Error(translate('Il checkpoint prima del ripristino non è stato salvato nel cloud: ripristino annullato (riprova quando la connessione è disponibile).'));
    }
  }
  for (const [key, store] of CATALOGUE_STORES) {
    const list = snapshot[key];
    (store.set as (next: unknown) => void)(Array.isArray(list) ? list : null);
  }
  markModuleStoresChanged(current, snapshot);
  request.restoreRevisionAction({ revision: request.target, snapshot, preRestore: checkpoint, auditSeed: seed });
  return checkpoint;
}
