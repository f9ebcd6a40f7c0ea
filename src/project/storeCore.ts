// The project store without React: the history, the dispatch guard, verdicts, change tracking
// and the outside handles. ProjectProvider wraps one of these per open project.

import { setProjectDeviceTypeFallbackRegistry } from '../library/deviceTypes';
import { isUiOnlyAction } from './actionTypes';
import { applyStoreChanges } from './catalogue/storeChanges';
import { differsFromBaseline, takeBaseline, trackDocumentChanges, type Baseline } from './changeTracking';
import { changeDomainOf, createHistory, editIntentTargetOf, projectHistoryReducer, type ProjectHistoryState } from './history';
import { randomBase36 } from './ids';
import { GOVERNANCE_ACTION_PERMISSIONS, hasPermission, neighbours, syncHooks, type AnyAction } from './neighbours';
import { normalizeLoadedProject } from './reducer/load';
import { initialProjectState, type ProjectState } from './records';
import type { EditVerdict } from './verdicts';

let currentProjectState: ProjectState | null = null;
/** The present state of the mounted project store (snapshots for PDF jobs and revisions read it). */
export const getCurrentProjectState = (): ProjectState | null => currentProjectState;
export function setCurrentProjectState(state: ProjectState | null): void {
  currentProjectState = state;
}

export interface StoreCoreOptions {
  canEdit?: boolean;
  accessRole?: string;
  now?: () => number;
}

export class ProjectStoreCore {
  readonly providerId = `prov-${randomBase36(10)}`;
  private history: ProjectHistoryState;
  private baseline: Baseline;
  private pendingLoad = false;
  private listeners = new Set<() => void>();
  canEdit: boolean;
  accessRole: string;
  private readonly now: () => number;
  /** The pointer gesture in progress: its steps of one thing make one undo step. */
  private gesture: string | null = null;
  private gestureCount = 0;
  /** The local edit counter at the last dispatch; a commit reports it once rendered. */
  localEditCount = 0;

  constructor(initialProject: unknown, options: StoreCoreOptions = {}) {
    const present = initialProject ? (normalizeLoadedProject(initialProject) ?? initialProjectState) : initialProjectState;
    this.history = createHistory(present);
    this.baseline = takeBaseline(present);
    this.canEdit = options.canEdit ?? true;
    this.accessRole = options.accessRole ?? 'owner';
    this.now = options.now ?? Date.now;
    setCurrentProjectState(present);
  }

  getHistory = (): ProjectHistoryState => this.history;
  getState = (): ProjectState => this.history.present;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => {
      this.listeners.delete(listener);
    };
  };

  setFlags(flags: { canEdit?: boolean; accessRole?: string }): void {
    if (flags.canEdit !== undefined) this.canEdit = flags.canEdit;
    if (flags.accessRole !== undefined) this.accessRole = flags.accessRole;
    this.emit();
  }

  /** Pointer down of a gesture that edits (a drag, a resize): until it ends, its edits of one thing are one undo step. */
  beginGesture = (): void => {
    this.gestureCount += 1;
    this.gesture = `${this.providerId}:${this.gestureCount}`;
  };

  endGesture = (): void => {
    const ended = this.gesture !== null;
    this.gesture = null;
    // Told to the subscribers, so that what waited for the gesture's end (the autosave) goes on.
    if (ended) this.emit();
  };

  /** Between pointer down and pointer up of an editing gesture. */
  inGesture = (): boolean => this.gesture !== null;

  can = (permission: string): boolean => (permission === 'edit' ? this.canEdit && hasPermission(this.accessRole, 'edit') : hasPermission(this.accessRole, permission));

  private emit(): void {
    for (const listener of [...this.listeners]) listener();
  }

  private commit(next: ProjectHistoryState): void {
    if (next === this.history) return;
    this.history = next;
    const present = next.present;
    setCurrentProjectState(present);
    setProjectDeviceTypeFallbackRegistry(present.deviceTypeFallbacks);
    if (this.pendingLoad) {
      this.pendingLoad = false;
      this.baseline = takeBaseline(present);
    } else if (differsFromBaseline(this.baseline, present)) {
      this.baseline = trackDocumentChanges(this.baseline, present);
    }
    this.emit();
  }

  /** The guarded dispatch: edit right, governance permission, audit context, then the history. */
  dispatch = (action: AnyAction): ProjectState => {
    if (!action || typeof action.type !== 'string') return this.history.present;
    const uiOnly = isUiOnlyAction(action.type);
    const load = action.type === 'LOAD_PROJECT';
    if (!uiOnly && !load && !this.canEdit) return this.history.present;
    const permission = GOVERNANCE_ACTION_PERMISSIONS[action.type];
    if (permission && !hasPermission(this.accessRole, permission)) return this.history.present;
    let guarded = action;
    if (!uiOnly && !load) {
      const at = new Date(this.now());
      const seed = typeof action.auditSeed === 'string' && action.auditSeed !== '' ? action.auditSeed : `${at.getTime().toString(36)}-${randomBase36(6)}`;
      guarded = { ...action, auditContext: { at: at.toISOString(), actor: neighbours.getCurrentActor(), seed } };
    }
    if (load) this.pendingLoad = true;
    else if (!uiOnly) this.localEditCount = syncHooks.noteDispatch();
    const next = projectHistoryReducer(this.history, guarded, { now: this.now, gesture: () => this.gesture, applyStoreChanges });
    if (load && next === this.history) this.pendingLoad = false;
    this.commit(next);
    if (load) return this.history.present;
    if (!uiOnly) {
      if (action.type === 'UNDO' || action.type === 'REDO') syncHooks.addChangeCategory('other');
      else {
        const domain = changeDomainOf(action);
        if (domain) syncHooks.addChangeCategory(domain);
        if (action.type === 'APPLY_AGENT_BATCH') syncHooks.addChangeCategory('connections');
      }
      const target = editIntentTargetOf(action);
      if (target) syncHooks.noteEditIntent(target);
    }
    return this.history.present;
  };

  dispatchWithVerdict = (verdictOf: (state: ProjectState) => EditVerdict, action: AnyAction): EditVerdict => {
    if (!this.canEdit) return { ok: false, reason: 'not_editable' };
    const first = verdictOf(this.history.present);
    if (!first.ok) return first;
    if (!first.noop) this.dispatch(action);
    const second = verdictOf(this.history.present);
    return second.ok && second.noop ? { ok: true } : { ok: false, reason: 'not_applied' };
  };
}
