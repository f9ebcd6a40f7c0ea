// The undo history around the project reducer: steps, coalescing of rapid edits of one thing,
// governance steps outside the history, and the catalogue store changes that follow undo and redo.

import { asStoreChanges, hasStoreChanges, mergeStoreChanges, type StoreChanges } from './catalogue/storeChanges';
import { BASE_CHANGE_DOMAINS, INTENT_OF_ACTION, INTENT_TARGET_FIELDS, isUiOnlyAction, type ChangeDomain } from './actionTypes';
import { GOVERNANCE_ACTIONS, neighbours, type AnyAction } from './neighbours';
import { reduceProjectStep } from './reducer';
import { EDITOR_FIELDS } from './reducer/load';
import type { ProjectState } from './records';

export const HISTORY_COALESCE_MS = 600;

/** The store records a step changed (after) and what stood there before it, as plan edits record them. */
export interface SnapshotRecord {
  before: StoreChanges | null;
  after: StoreChanges | null;
}

export interface ProjectHistoryState {
  past: ProjectState[];
  present: ProjectState;
  future: ProjectState[];
  lastKey: string | null;
  lastTime: number;
  /** The pointer gesture the last recorded or coalesced step belonged to, or null. */
  lastGesture: string | null;
  changeVersion: number;
  /** Store changes keyed by the state they led to; state objects are immutable. */
  snapshots: WeakMap<ProjectState, SnapshotRecord>;
}

export interface HistoryEnvironment {
  now(): number;
  /** The pointer gesture in progress (pointer down to pointer up), or null. */
  gesture?(): string | null;
  /** Writes recorded store changes, touching only the records they name (undo, redo). */
  applyStoreChanges(changes: StoreChanges): void;
}

export function createHistory(present: ProjectState): ProjectHistoryState {
  return { past: [], present, future: [], lastKey: null, lastTime: 0, lastGesture: null, changeVersion: 0, snapshots: new WeakMap() };
}

const sortedKeys = (patch: unknown) => (patch && typeof patch === 'object' ? Object.keys(patch).sort().join(',') : '');
const onlyKeys = (patch: unknown, allowed: string[]) =>
  !!patch && typeof patch === 'object' && Object.keys(patch).length > 0 && Object.keys(patch).every((k) => allowed.includes(k));

export function coalesceKeyOf(action: AnyAction): string | null {
  const a = action as Record<string, unknown>;
  const id = a.id as string | undefined;
  switch (action.type) {
    case 'MOVE_DEVICE':
    case 'MOVE_DEVICE_LAYOUT':
    case 'SET_DEVICE_SIZE':
    case 'SET_DEVICE_LAYOUT_SIZE':
    case 'SET_MANUAL_POINTS':
    case 'SET_CONNECTION_LAYOUT_ROUTE':
    case 'SET_DEVICE_PORTS':
      return `${action.type}:${id}`;
    case 'APPLY_CAD_TRANSACTION':
      return typeof a.gestureId === 'string' && a.gestureId !== '' ? `APPLY_CAD_TRANSACTION:${a.gestureId}` : null;
    case 'SET_TITLE_BLOCK':
      return `SET_TITLE_BLOCK:${sortedKeys(a.patch)}`;
    case 'SET_DEVICE_STYLE':
    case 'SET_CONNECTION_FIELDS':
    case 'SET_RACK_ACCESSORY_STYLE':
    case 'SET_DEVICE_FIELD_DATA':
    case 'UPDATE_ATTACHMENT':
    case 'UPDATE_NETWORK_INTERFACE':
    case 'UPDATE_SUBNET':
      return `${action.type}:${id}:${sortedKeys(a.patch)}`;
    case 'NORMALIZE_RACK_ASSIGNMENTS':
      return 'NORMALIZE_RACK_ASSIGNMENTS';
    case 'UPDATE_ISSUE':
      return onlyKeys(a.patch, ['title', 'description']) ? `UPDATE_ISSUE:${id}:${sortedKeys(a.patch)}` : null;
    case 'SET_SWITCH_PORT':
      return onlyKeys(a.patch, ['notes']) ? `SET_SWITCH_PORT:${a.deviceId}:${a.portId}:notes` : null;
    default:
      return null;
  }
}

const WORK_STATUS_FIELDS = ['installStatus', 'terminationStatus', 'labelStatus', 'testStatus', 'verifyStatus'];

export function changeDomainOf(action: AnyAction): ChangeDomain | null {
  const patch = (action as { patch?: unknown }).patch;
  const keys = patch && typeof patch === 'object' ? Object.keys(patch) : [];
  if (action.type === 'SET_DEVICE_STYLE') return keys.includes('commissioningStatus') ? 'commissioning' : 'devices';
  if (action.type === 'SET_CONNECTION_FIELDS') return keys.some((k) => WORK_STATUS_FIELDS.includes(k)) ? 'commissioning' : 'connections';
  return (BASE_CHANGE_DOMAINS as Record<string, ChangeDomain | null>)[action.type] ?? null;
}

export function editIntentTargetOf(action: AnyAction): { type: string; id: string } | null {
  const target = INTENT_OF_ACTION.get(action.type);
  if (!target) return null;
  const id = (action as Record<string, unknown>)[INTENT_TARGET_FIELDS[target]];
  return typeof id === 'string' && id !== '' ? { type: target, id } : null;
}

/** Undo and redo keep the present's audit log, revisions and lifecycle and add their own event. */
function withPresentGovernance(target: ProjectState, present: ProjectState, action: AnyAction, type: 'edit_undone' | 'edit_redone'): ProjectState {
  const carried = { ...target, auditEvents: present.auditEvents, revisions: present.revisions, lifecycle: present.lifecycle };
  return neighbours.appendUndoRedoEvent(carried, action, type);
}

function handOn(history: ProjectHistoryState, from: ProjectState, to: ProjectState): void {
  const record = history.snapshots.get(from);
  if (record && from !== to) history.snapshots.set(to, record);
}

/** The store changes an edit carries beside its project change, or null. */
function storeChangesOf(action: AnyAction): SnapshotRecord | null {
  const a = action as Record<string, unknown>;
  if (action.type === 'APPLY_CAD_TRANSACTION') return { before: asStoreChanges(a.storesBefore), after: asStoreChanges(a.storesAfter) };
  if (action.type === 'APPLY_DRAWING_REVISION_ALIGNMENT') return { before: asStoreChanges(a.nonReducerBefore), after: asStoreChanges(a.nonReducerAfter) };
  return null;
}

// The activity log and what the person is doing (selection, modes) change beside a step without
// being the document.
const NOT_DOCUMENT_FIELDS: ReadonlySet<string> = new Set(['auditEvents', 'revisions', 'lifecycle', ...EDITOR_FIELDS]);

/** Whether a step left the document itself as it was. */
function sameDocument(a: ProjectState, b: ProjectState): boolean {
  const x = a as unknown as Record<string, unknown>;
  const y = b as unknown as Record<string, unknown>;
  for (const key of new Set([...Object.keys(x), ...Object.keys(y)])) if (!NOT_DOCUMENT_FIELDS.has(key) && x[key] !== y[key]) return false;
  return true;
}

/**
 * A revision from the cloud (collaborators' edits merged in) replaces the document. The steps that
 * changed only store records name the records they touched, so they stay and still undo exactly
 * those; a step that changed the document itself would bring back its whole old copy over the
 * collaborators' work, so it goes.
 */
function rebaseOnRevision(history: ProjectHistoryState, loaded: ProjectState): ProjectHistoryState {
  const chain = [...history.past, history.present, ...history.future];
  const kept = (from: number, to: number): SnapshotRecord[] => {
    const records: SnapshotRecord[] = [];
    for (let i = from; i < to; i += 1) {
      const record = history.snapshots.get(chain[i + 1]);
      if (record && (hasStoreChanges(record.after) || hasStoreChanges(record.before)) && sameDocument(chain[i], chain[i + 1])) records.push(record);
    }
    return records;
  };
  const undoable = kept(0, history.past.length);
  const redoable = kept(history.past.length, chain.length - 1);
  // Each kept step gets a copy of the loaded document of its own, which carries its record.
  const past = undoable.map(() => ({ ...loaded }));
  undoable.forEach((record, i) => history.snapshots.set(i + 1 < past.length ? past[i + 1] : loaded, record));
  const future = redoable.map((record) => {
    const state = { ...loaded };
    history.snapshots.set(state, record);
    return state;
  });
  return { ...history, present: loaded, past, future, lastKey: null, lastGesture: null };
}

export function projectHistoryReducer(history: ProjectHistoryState, action: AnyAction, env: HistoryEnvironment): ProjectHistoryState {
  const { present } = history;
  if (action.type === 'LOAD_PROJECT') {
    const loaded = reduceProjectStep(present, action);
    // An unreadable document loads nothing: the open project and its undo steps stay as they were.
    if (loaded === present) return history;
    if ((action as { keepEditorState?: unknown }).keepEditorState === true) return rebaseOnRevision(history, loaded);
    return { ...history, present: loaded, past: [], future: [], lastKey: null };
  }
  if (GOVERNANCE_ACTIONS.has(action.type)) {
    const next = reduceProjectStep(present, action);
    if (next === present) return history;
    if (action.type === 'RESTORE_REVISION') {
      return { ...history, present: next, past: [], future: [], lastKey: null, lastTime: 0, changeVersion: history.changeVersion + 1 };
    }
    handOn(history, present, next);
    return { ...history, present: next, changeVersion: history.changeVersion + 1 };
  }
  if (action.type === 'UNDO') {
    if (history.past.length === 0) return history;
    const before = history.snapshots.get(present)?.before;
    if (before) env.applyStoreChanges(before);
    const target = history.past[history.past.length - 1];
    const restored = withPresentGovernance(target, present, action, 'edit_undone');
    handOn(history, target, restored);
    return {
      ...history,
      past: history.past.slice(0, -1),
      present: restored,
      future: [present, ...history.future],
      lastKey: null,
      lastTime: 0,
      changeVersion: history.changeVersion + 1,
    };
  }
  if (action.type === 'REDO') {
    if (history.future.length === 0) return history;
    const target = history.future[0];
    const after = history.snapshots.get(target)?.after;
    if (after) env.applyStoreChanges(after);
    const restored = withPresentGovernance(target, present, action, 'edit_redone');
    handOn(history, target, restored);
    return {
      ...history,
      past: [...history.past, present],
      present: restored,
      future: history.future.slice(1),
      lastKey: null,
      lastTime: 0,
      changeVersion: history.changeVersion + 1,
    };
  }

  const storeChanges = storeChangesOf(action);
  let reduced = reduceProjectStep(present, action);
  // An edit that changed only store records is still an undo step: it gets a state of its own to
  // carry those changes.
  if (reduced === present && storeChanges && hasStoreChanges(storeChanges.after)) reduced = { ...present };
  if (reduced === present) return history;
  if (isUiOnlyAction(action.type)) {
    handOn(history, present, reduced);
    return { ...history, present: reduced };
  }
  const next = neighbours.withDerivedAuditEvents(present, reduced, action);
  const key = coalesceKeyOf(action);
  const now = env.now();
  // Within one gesture the steps of one thing make one undo step however long a frame took; the
  // time window only joins separate gestures and edits.
  const gesture = env.gesture?.() ?? null;
  const sameGesture = gesture !== null && gesture === history.lastGesture;
  const coalesce = key !== null && key === history.lastKey && (sameGesture || now - history.lastTime < HISTORY_COALESCE_MS);
  if (storeChanges) {
    const previous = coalesce && action.type === 'APPLY_CAD_TRANSACTION' ? history.snapshots.get(present) : undefined;
    history.snapshots.set(next, previous ? mergeStoreChanges(previous, storeChanges) : storeChanges);
  }
  if (coalesce) return { ...history, present: next, lastTime: now, lastGesture: gesture, changeVersion: history.changeVersion + 1 };
  return {
    ...history,
    past: [...history.past, present],
    present: next,
    future: [],
    lastKey: key,
    lastTime: now,
    lastGesture: gesture,
    changeVersion: history.changeVersion + 1,
  };
}
