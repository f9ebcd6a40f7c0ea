// The governance actions of the project store: each needs the audit context the store's dispatch
// gives it, and none is an undo step. Editing actions gain their derived events here too.
import type { AnyAction } from '../../project/neighbours';
import type { ProjectState } from '../../project/records';
import { appendAuditEvents, auditContextOf, reduceRecordAuditEvent } from './auditLog';
import { deriveAuditEvents } from './deriveAuditEvents';
import { reduceSetLifecycle } from './lifecycle';
import { reduceAddRevision, reduceRestoreRevision, reduceSetRevisionNumbers } from './revisions';

export function governanceReducer(state: ProjectState, action: AnyAction, loadSnapshot: (data: unknown) => ProjectState): ProjectState {
  if (!auditContextOf(action)) return state;
  switch (action.type) {
    case 'SET_LIFECYCLE':
      return reduceSetLifecycle(state, action);
    case 'RECORD_AUDIT_EVENT':
      return reduceRecordAuditEvent(state, action);
    case 'ADD_REVISION':
      return reduceAddRevision(state, action);
    case 'RESTORE_REVISION':
      return reduceRestoreRevision(state, action, loadSnapshot);
    case 'SET_REVISION_NUMBERS':
      return reduceSetRevisionNumbers(state, action);
    default:
      return state;
  }
}

export function withDerivedAuditEvents(before: ProjectState, after: ProjectState, action: AnyAction): ProjectState {
  const context = auditContextOf(action);
  if (!context || before === after) return after;
  const drafts = deriveAuditEvents(before, after, action);
  if (drafts.length === 0) return after;
  return { ...after, auditEvents: appendAuditEvents(after.auditEvents, drafts, context) };
}
