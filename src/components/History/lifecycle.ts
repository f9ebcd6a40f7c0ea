// The project's phase: the five states in order, how a change is classified, the phase a project
// saved without one receives, and the store's lifecycle change with its audit event.
import { ensureLifecycle, isLifecycleState, LIFECYCLE_LABELS, LIFECYCLE_STATES } from '../../project/neighbours';
import type { Lifecycle, LifecycleState, ProjectState } from '../../project/records';
import { normalizeActor } from './actors';
import { appendAuditEvents, auditContextOf, type AuditDraft } from './auditLog';

export { ensureLifecycle, isLifecycleState, LIFECYCLE_LABELS, LIFECYCLE_STATES };

export type LifecycleDirection = 'same' | 'forward' | 'skip' | 'backward';

export const NOTE_LIMIT = 500;

export function lifecycleTransition(from: unknown, to: unknown): LifecycleDirection | null {
  if (!isLifecycleState(from) || !isLifecycleState(to)) return null;
  const step = LIFECYCLE_STATES.indexOf(to as LifecycleState) - LIFECYCLE_STATES.indexOf(from as LifecycleState);
  if (step === 0) return 'same';
  if (step === 1) return 'forward';
  return step > 1 ? 'skip' : 'backward';
}

export function defaultLifecycle(bundle: { devices?: unknown; connections?: unknown }): Lifecycle {
  return ensureLifecycle(null, bundle);
}

/** A state's label, or the raw value for one this version does not know. */
export const lifecycleLabel = (state: unknown): string =>
  isLifecycleState(state) ? LIFECYCLE_LABELS[state as LifecycleState] : String(state ?? '');

export function lifecycleChangedEvent(from: unknown, to: LifecycleState, direction: LifecycleDirection, note: string | null): AuditDraft {
  return {
    type: 'lifecycle_changed',
    domain: 'lifecycle',
    target: { type: 'project', id: null, label: lifecycleLabel(to) },
    summary: `Ciclo di vita: ${lifecycleLabel(from)} → ${lifecycleLabel(to)}${direction === 'backward' ? ' (riapertura)' : ''}`,
    meta: { from, to, direction, note },
  };
}

export const normalizeLifecycleNote = (note: unknown): string | null => {
  const text = (note === null || note === undefined ? '' : String(note)).trim().slice(0, NOTE_LIMIT);
  return text === '' ? null : text;
};

export function reduceSetLifecycle(state: ProjectState, action: Record<string, unknown>): ProjectState {
  const context = auditContextOf(action);
  if (!context) return state;
  const from = state.lifecycle?.state;
  const direction = lifecycleTransition(from, action.to);
  if (direction === null || direction === 'same') return state;
  const to = action.to as LifecycleState;
  const note = normalizeLifecycleNote(action.note);
  const lifecycle: Lifecycle = { state: to, since: context.at, by: normalizeActor(context.actor), note };
  return { ...state, lifecycle, auditEvents: appendAuditEvents(state.auditEvents, [lifecycleChangedEvent(from, to, direction, note)], context) };
}
