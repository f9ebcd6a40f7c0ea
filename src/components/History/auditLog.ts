// The activity log: how event drafts become events, how repeated edits fold into one, the undo
// and redo events, the query of the history view and the first event of a copied project.
// Summaries are written when the event is made and stored as they are: they are data.
import type { Actor } from '../../project/neighbours';
import type { AuditEvent, ProjectState } from '../../project/records';
import { normalizeActor } from './actors';
import { sourceText } from '../../i18n/sourceText';

export interface AuditTarget {
  type: string;
  id: string | null;
  label: string;
}

export interface AuditDraft {
  type: string;
  domain: string;
  target?: AuditTarget | null;
  summary: string;
  meta?: Record<string, unknown>;
  coalesce?: string;
  /** Rewrites the summary from the merged meta when the draft folds; never stored. */
  format?: (meta: Record<string, unknown>) => string;
}

export interface AuditContext {
  at: string;
  actor: unknown;
  seed: string;
}

export interface StoredAuditEvent extends AuditEvent {
  id: string;
  at: string;
  actor: Actor;
  type: string;
  domain: string;
  target: AuditTarget | null;
  summary: string;
  meta: Record<string, unknown>;
  coalesce?: string;
  lastAt?: string;
  count?: number;
}

export const FOLD_WINDOW_MS = 60_000;

export const AUDIT_DOMAIN_LABELS: Readonly<Record<string, string>> = Object.freeze({
  project: sourceText('Progetto'),
  lifecycle: sourceText('Ciclo di vita'),
  revision: sourceText('Revisioni'),
  device: sourceText('Dispositivi'),
  connection: sourceText('Cavi'),
  commissioning: sourceText('Collaudo'),
  issue: 'Segnalazioni',
  network: sourceText('Rete'),
  edit: 'Modifiche',
});

export const auditEventId = (seed: string, index: number): string => (index === 0 ? `evt-${seed}` : `evt-${seed}-${index}`);

export function auditContextOf(action: Record<string, unknown>): AuditContext | null {
  const context = action.auditContext as Partial<AuditContext> | undefined;
  if (!context || typeof context !== 'object' || typeof context.at !== 'string' || typeof context.seed !== 'string') return null;
  return context as AuditContext;
}

function foldsInto(last: StoredAuditEvent | undefined, draft: AuditDraft, actor: Actor, at: string): last is StoredAuditEvent {
  if (!last || !draft.coalesce || last.coalesce !== draft.coalesce) return false;
  const lastActor = (last.actor ?? {}) as Partial<Actor>;
  if ((lastActor.id ?? null) !== actor.id || lastActor.kind !== actor.kind) return false;
  const elapsed = Date.parse(at) - Date.parse(last.lastAt ?? last.at);
  return elapsed < FOLD_WINDOW_MS;
}

export function appendAuditEvents(log: ReadonlyArray<AuditEvent> | undefined, drafts: ReadonlyArray<AuditDraft>, context: AuditContext | null): AuditEvent[] {
  const events = [...(log ?? [])];
  if (drafts.length === 0 || !context) return events;
  const actor = normalizeActor(context.actor);
  drafts.forEach((draft, index) => {
    const last = events[events.length - 1] as StoredAuditEvent | undefined;
    if (foldsInto(last, draft, actor, context.at)) {
      const meta: Record<string, unknown> = { ...(last.meta ?? {}), ...(draft.meta ?? {}) };
      if (last.meta && 'before' in last.meta) meta.before = last.meta.before;
      events[events.length - 1] = {
        ...last,
        meta,
        summary: draft.format ? draft.format(meta) : draft.summary,
        lastAt: context.at,
        count: (typeof last.count === 'number' ? last.count : 1) + 1,
      };
      return;
    }
    const event: StoredAuditEvent = {
      id: auditEventId(context.seed, index),
      at: context.at,
      actor,
      type: draft.type,
      domain: draft.domain,
      target: draft.target ?? null,
      summary: draft.summary,
      meta: draft.meta ?? {},
    };
    if (draft.coalesce) event.coalesce = draft.coalesce;
    events.push(event);
  });
  return events;
}

const UNDO_REDO_SUMMARIES = { edit_undone: 'Modifica annullata (Annulla)', edit_redone: 'Modifica ripristinata (Ripeti)' } as const;

/** `state` already carries the present's log, revisions and phase; the undo or redo adds its event. */
export function appendUndoRedoEvent(state: ProjectState, action: Record<string, unknown>, type: 'edit_undone' | 'edit_redone'): ProjectState {
  const context = auditContextOf(action);
  if (!context) return state;
  const draft: AuditDraft = { type, domain: 'edit', target: null, summary: UNDO_REDO_SUMMARIES[type], meta: {}, coalesce: type };
  return { ...state, auditEvents: appendAuditEvents(state.auditEvents, [draft], context) };
}

/** The whole step, for callers holding the state being restored and the present apart. */
export function withUndoRedoAuditEvent(target: ProjectState, present: ProjectState, action: Record<string, unknown>, type: 'edit_undone' | 'edit_redone'): ProjectState {
  const carried = { ...target, auditEvents: present.auditEvents, revisions: present.revisions, lifecycle: present.lifecycle };
  return appendUndoRedoEvent(carried, action, type);
}

/** A recorded project event (access changes): only domain `project`, never folded. */
export function reduceRecordAuditEvent(state: ProjectState, action: Record<string, unknown>): ProjectState {
  const context = auditContextOf(action);
  const draft = action.draft as Partial<AuditDraft> | undefined;
  if (!context || !draft || typeof draft !== 'object' || !draft.type || draft.domain !== 'project') return state;
  const recorded: AuditDraft = {
    type: String(draft.type),
    domain: 'project',
    target: draft.target ?? null,
    summary: String(draft.summary ?? '').slice(0, 200),
    meta: draft.meta && typeof draft.meta === 'object' ? draft.meta : {},
  };
  return { ...state, auditEvents: appendAuditEvents(state.auditEvents, [recorded], context) };
}

export interface AuditQuery {
  domain?: string;
  actorId?: string;
  type?: string;
  from?: string;
  to?: string;
  query?: string;
}

// The lower-cased text a search reads, once per event: a keystroke in a log of tens of thousands
// of events otherwise rebuilds every text. Events are replaced, never changed, when they fold, so
// an entry can never outlive the text it was made from.
const searchTexts = new WeakMap<object, string>();

function searchTextOf(event: StoredAuditEvent, actor: Partial<Actor>): string {
  const cached = searchTexts.get(event);
  if (cached !== undefined) return cached;
  const text = `${event.summary ?? ''} ${event.target?.label ?? ''} ${actor.name ?? ''}`.toLowerCase();
  // A log read from a file may hold something other than records: searched, never remembered.
  if (typeof event === 'object' && event !== null) searchTexts.set(event, text);
  return text;
}

export function queryAuditEvents(log: ReadonlyArray<AuditEvent>, filters: AuditQuery = {}): StoredAuditEvent[] {
  const needle = (filters.query ?? '').trim().toLowerCase();
  const found: StoredAuditEvent[] = [];
  for (let i = log.length - 1; i >= 0; i -= 1) {
    const event = log[i] as StoredAuditEvent;
    if (filters.domain && event.domain !== filters.domain) continue;
    if (filters.type && event.type !== filters.type) continue;
    const actor = (event.actor ?? {}) as Partial<Actor>;
    if (filters.actorId && (actor.id ?? actor.kind) !== filters.actorId) continue;
    if (filters.from && event.at < filters.from) continue;
    if (filters.to && event.at > filters.to) continue;
    if (needle && !searchTextOf(event, actor).includes(needle)) continue;
    found.push(event);
  }
  return found;
}

export interface DuplicateSource {
  sourceProjectId: string;
  sourceName: string;
  at: string;
  actor: unknown;
  seed: string;
}

/** A copy starts its own record: the source's phase from now on, no revisions, one event. */
export function prepareDuplicate(bundle: Record<string, unknown>, source: DuplicateSource): Record<string, unknown> {
  const sourceState = (bundle.lifecycle as { state?: unknown } | undefined)?.state;
  const state = typeof sourceState === 'string' ? sourceState : null;
  const actor = normalizeActor(source.actor);
  const event: StoredAuditEvent = {
    id: auditEventId(source.seed, 0),
    at: source.at,
    actor,
    type: 'project_duplicated',
    domain: 'project',
    target: { type: 'project', id: null, label: source.sourceName },
    summary: `Progetto creato come copia di "${source.sourceName}"`,
    meta: { sourceProjectId: source.sourceProjectId, sourceLifecycle: state },
  };
  return {
    ...bundle,
    lifecycle: { state: state ?? 'draft', since: source.at, by: actor, note: null },
    revisions: [],
    auditEvents: [event],
  };
}
