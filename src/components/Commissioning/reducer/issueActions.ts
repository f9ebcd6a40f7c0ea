// The issue actions: creating, editing with a history of what changed, notes, and removal with the
// issue's own attachments.

import { isObject, isText } from '../../../project/reducer/util';
import type { Issue, ProjectState } from '../../../project/records';
import {
  ISSUE_PRIORITY_VALUES,
  ISSUE_STATUS_VALUES,
  isUnresolvedStatus,
  nextIssueNumber,
  normalizeIssueLinks,
  textField,
} from '../issues';
import type { IssueHistoryEntry, IssueRecord, ObjectRef } from '../types';
import { indexOfId, listOf, replaceAt, stampTime, stampUser, type Action } from './stamps';

const nonBlankTrimmed = (value: unknown): string | null => (isText(value) && value.trim() !== '' ? value.trim() : null);

function addIssue(state: ProjectState, action: Action): ProjectState {
  const input = action.issue;
  if (!isObject(input) || !isText(input.id) || indexOfId(state.issues, input.id) >= 0) return state;
  const title = nonBlankTrimmed(input.title);
  if (title === null) return state;
  const at = stampTime(action);
  const by = stampUser(action);
  const status = ISSUE_STATUS_VALUES.has(input.status) ? (input.status as string) : 'open';
  const issue: IssueRecord = {
    id: input.id,
    number: nextIssueNumber(state.issues),
    title,
    description: isText(input.description) ? input.description : '',
    status,
    priority: ISSUE_PRIORITY_VALUES.has(input.priority) ? (input.priority as string) : 'normal',
    assignee: isText(input.assignee) ? input.assignee.trim() : '',
    links: normalizeIssueLinks(input.links),
    createdAt: at,
    createdBy: by,
    updatedAt: at,
    resolvedAt: isUnresolvedStatus(status) ? null : at,
    comments: [],
    history: [{ at, by, kind: 'created' }],
  };
  return { ...state, issues: [...state.issues, issue] };
}

const sameLinks = (links: ReadonlyArray<ObjectRef>, stored: unknown): boolean =>
  Array.isArray(stored) &&
  stored.length === links.length &&
  links.every((link, i) => isObject(stored[i]) && stored[i].type === link.type && stored[i].id === link.id);

const HISTORY_FIELDS = ['status', 'priority', 'assignee', 'title'] as const;

function updateIssue(state: ProjectState, action: Action): ProjectState {
  const index = indexOfId(state.issues, action.id);
  if (index < 0 || !isObject(action.patch)) return state;
  const patch = action.patch;
  const old = state.issues[index];
  const taken: Partial<Record<'title' | 'description' | 'status' | 'priority' | 'assignee', string>> = {};
  const title = nonBlankTrimmed(patch.title);
  if (title !== null) taken.title = title;
  if (isText(patch.description)) taken.description = patch.description;
  if (ISSUE_STATUS_VALUES.has(patch.status)) taken.status = patch.status as string;
  if (ISSUE_PRIORITY_VALUES.has(patch.priority)) taken.priority = patch.priority as string;
  if (isText(patch.assignee)) taken.assignee = patch.assignee.trim();
  const links = Array.isArray(patch.links) ? normalizeIssueLinks(patch.links) : null;

  const at = stampTime(action);
  const by = stampUser(action);
  const history: IssueHistoryEntry[] = [];
  for (const field of HISTORY_FIELDS) {
    const value = taken[field];
    if (value !== undefined && value !== old[field]) history.push({ at, by, kind: field, from: textField(old, field), to: value });
  }
  const descriptionChanged = taken.description !== undefined && taken.description !== old.description;
  const linksChanged = links !== null && !sameLinks(links, old.links);
  if (history.length === 0 && !descriptionChanged && !linksChanged) return state;

  const next: Issue = { ...old, ...taken, history: [...listOf(old.history), ...history], updatedAt: at };
  if (links !== null) next.links = links;
  if (taken.status !== undefined && taken.status !== old.status) {
    const wasUnresolved = isUnresolvedStatus(old.status);
    const isUnresolved = isUnresolvedStatus(taken.status);
    if (wasUnresolved && !isUnresolved) next.resolvedAt = at;
    else if (!wasUnresolved && isUnresolved) next.resolvedAt = null;
  }
  return { ...state, issues: replaceAt(state.issues, index, next) };
}

function addIssueComment(state: ProjectState, action: Action): ProjectState {
  const comment = action.comment;
  if (!isObject(comment) || !isText(comment.id)) return state;
  const text = nonBlankTrimmed(comment.text);
  if (text === null) return state;
  const index = indexOfId(state.issues, action.id);
  if (index < 0) return state;
  const old = state.issues[index];
  const at = stampTime(action);
  const next: Issue = { ...old, comments: [...listOf(old.comments), { id: comment.id, text, at, by: stampUser(action) }], updatedAt: at };
  return { ...state, issues: replaceAt(state.issues, index, next) };
}

/** The attachments' bytes stay in the blob store, so an undo brings back working files. */
function removeIssue(state: ProjectState, action: Action): ProjectState {
  const index = indexOfId(state.issues, action.id);
  if (index < 0) return state;
  const id = action.id;
  const ownsAttachment = (a: Record<string, unknown>) => isObject(a.parent) && a.parent.type === 'issue' && a.parent.id === id;
  const attachments = state.attachments.some(ownsAttachment) ? state.attachments.filter((a) => !ownsAttachment(a)) : state.attachments;
  return { ...state, issues: state.issues.filter((_, i) => i !== index), attachments };
}

export const ISSUE_ACTIONS: Readonly<Record<string, (state: ProjectState, action: Action) => ProjectState>> = {
  ADD_ISSUE: addIssue,
  UPDATE_ISSUE: updateIssue,
  ADD_ISSUE_COMMENT: addIssueComment,
  REMOVE_ISSUE: removeIssue,
};
