// The places where neighbouring subsystems plug into the project model. The model routes actions
// and calls these hooks at the right moments; the subsystems that own the behaviour (governance,
// commissioning, agent batches, synchronisation, autosave) install their implementations at
// start-up. Until then each hook keeps the state as it is or does nothing.

import { translate } from '../i18n';
import { actionTypesOfRoute, PERMISSION_OF_ACTION } from './actionTypes';
import type { Connection, Device, ProjectState } from './records';

export type AnyAction = { type: string; [key: string]: unknown };
type Reducer = (state: ProjectState, action: AnyAction) => ProjectState;

export interface Actor {
  kind: 'user' | 'system' | 'local';
  id: string | null;
  name: string;
}

export interface ProjectNeighbours {
  /** Governance: lifecycle, audit log, revisions; `loadSnapshot` runs the load normalisation. */
  governanceReducer: (state: ProjectState, action: AnyAction, loadSnapshot: (data: unknown) => ProjectState) => ProjectState;
  commissioningReducer: Reducer;
  reduceApplyAgentBatch: Reducer;
  /** Appends the audit events one editing action caused. */
  withDerivedAuditEvents: (before: ProjectState, after: ProjectState, action: AnyAction) => ProjectState;
  /** Appends the undo or redo event to a state that already carries the present's log. */
  appendUndoRedoEvent: (state: ProjectState, action: AnyAction, type: 'edit_undone' | 'edit_redone') => ProjectState;
  getCurrentActor: () => Actor;
  /** What keeps a device from being commissioned, or a cable from being verified. */
  deviceCommissionBlockers: (state: ProjectState, deviceId: string) => unknown[];
  cableVerifyBlockers: (state: ProjectState, connectionId: string) => unknown[];
  /** PoE budget changes of a type replacement, from the power planning's PoE analysis. */
  poeBudgetChanges?: (devicesBefore: Device[], cablesBefore: Connection[], devicesAfter: Device[], cablesAfter: Connection[], deviceId: string) => unknown[];
}

export interface ProjectSyncHooks {
  markEntityDirty: (changeType: string, id: string) => void;
  markEntityDeleted: (changeType: string, id: string) => void;
  markProjectMetaDirty: () => void;
  addChangeCategory: (domain: string) => void;
  noteDispatch: () => number;
  noteRendered: (counter: number) => void;
  noteEditIntent: (target: { type: string; id: string }) => void;
  notifyPersistentMutation: () => void;
  storeModuleInitialized: (slice: string) => void;
  markStoreHydrated: (slice: string) => void;
  claimProvider: (providerId: string) => void;
  /** The project the storage layer last hydrated, and by which store; null before any. */
  readHydrationRecord: () => { projectId: string | null; generation: number; providerId: string | null } | null;
  /** Whether the page runs inside the desktop host. */
  isDesktopShell: () => boolean;
}

let dispatchCounter = 0;
const defaultNeighbours: ProjectNeighbours = {
  governanceReducer: (state) => state,
  commissioningReducer: (state) => state,
  reduceApplyAgentBatch: (state) => state,
  withDerivedAuditEvents: (_before, after) => after,
  appendUndoRedoEvent: (state) => state,
  getCurrentActor: () => ({ kind: 'local', id: null, name: 'local' }),
  deviceCommissionBlockers: () => [],
  cableVerifyBlockers: () => [],
};
const defaultSync: ProjectSyncHooks = {
  markEntityDirty: () => {},
  markEntityDeleted: () => {},
  markProjectMetaDirty: () => {},
  addChangeCategory: () => {},
  noteDispatch: () => (dispatchCounter += 1),
  noteRendered: () => {},
  noteEditIntent: () => {},
  notifyPersistentMutation: () => {},
  storeModuleInitialized: () => {},
  markStoreHydrated: () => {},
  claimProvider: () => {},
  readHydrationRecord: () => null,
  isDesktopShell: () => false,
};

export const neighbours: ProjectNeighbours = { ...defaultNeighbours };
export const syncHooks: ProjectSyncHooks = { ...defaultSync };

/** What each hook does until its subsystem installs it; a start-up test compares against these. */
export const PLACEHOLDER_NEIGHBOURS: Readonly<ProjectNeighbours> = Object.freeze({ ...defaultNeighbours });
export const PLACEHOLDER_SYNC_HOOKS: Readonly<ProjectSyncHooks> = Object.freeze({ ...defaultSync });

/** Installs implementations; returns a function that puts back the ones replaced. */
export function installProjectNeighbours(partial: Partial<ProjectNeighbours>): () => void {
  const previous = { ...neighbours };
  Object.assign(neighbours, partial);
  return () => {
    Object.assign(neighbours, previous);
  };
}

const storeSlices: string[] = [];

/** Catalogue stores register their slice at start-up; hooks installed later still learn of them. */
export function registerStoreSlice(slice: string): void {
  if (!storeSlices.includes(slice)) storeSlices.push(slice);
  syncHooks.storeModuleInitialized(slice);
}

export function installProjectSyncHooks(partial: Partial<ProjectSyncHooks>): () => void {
  const previous = { ...syncHooks };
  Object.assign(syncHooks, partial);
  if (partial.storeModuleInitialized) for (const slice of storeSlices) partial.storeModuleInitialized(slice);
  return () => {
    Object.assign(syncHooks, previous);
  };
}

// ---- project roles: who may do what ----

export type Permission = 'edit' | 'lifecycle.change' | 'revision.create' | 'revision.restore' | 'members.manage' | 'project.manage';

const ROLE_PERMISSIONS: Readonly<Record<string, ReadonlyArray<Permission>>> = {
  owner: ['edit', 'lifecycle.change', 'revision.create', 'revision.restore', 'members.manage', 'project.manage'],
  'org-admin': ['edit', 'lifecycle.change', 'revision.create', 'revision.restore', 'members.manage', 'project.manage'],
  editor: ['edit', 'revision.create'],
  technician: [],
  viewer: [],
};

export function hasPermission(role: string, permission: string): boolean {
  const granted = Object.prototype.hasOwnProperty.call(ROLE_PERMISSIONS, role) ? ROLE_PERMISSIONS[role] : [];
  return (granted as ReadonlyArray<string>).includes(permission);
}

export const GOVERNANCE_ACTIONS: ReadonlySet<string> = actionTypesOfRoute('governance');

export const GOVERNANCE_ACTION_PERMISSIONS: Readonly<Record<string, Permission>> = Object.fromEntries(PERMISSION_OF_ACTION) as Record<string, Permission>;

export const COMMISSIONING_ACTIONS: ReadonlySet<string> = actionTypesOfRoute('commissioning');

// ---- lifecycle ----

export const LIFECYCLE_STATES = ['draft', 'engineering', 'installation', 'commissioning', 'as_built'] as const;
export const isLifecycleState = (value: unknown): boolean => (LIFECYCLE_STATES as ReadonlyArray<unknown>).includes(value);
export const LIFECYCLE_LABELS: Readonly<Record<(typeof LIFECYCLE_STATES)[number], string>> = Object.freeze({
  draft: translate('Bozza'),
  engineering: translate('Progettazione'),
  installation: translate('Installazione'),
  commissioning: translate('Collaudo'),
  as_built: translate('As-built'),
});

/** "R" and the number, then the name when it has one. */
export function revisionLabel(revision: { number?: unknown; name?: unknown; [field: string]: unknown }): string {
  const name = typeof revision.name === 'string' ? revision.name.trim() : '';
  return `R${String(revision.number ?? '')}${name ? ` — ${name}` : ''}`;
}

/** A valid lifecycle stays; otherwise one is derived from whether the document holds anything. */
export function ensureLifecycle(lifecycle: unknown, document: { devices?: unknown; connections?: unknown }) {
  if (lifecycle && typeof lifecycle === 'object' && isLifecycleState((lifecycle as { state?: unknown }).state)) {
    return lifecycle as ProjectState['lifecycle'];
  }
  const nonEmpty = (v: unknown) => Array.isArray(v) && v.length > 0;
  return {
    state: nonEmpty(document.devices) || nonEmpty(document.connections) ? 'engineering' : 'draft',
    since: null,
    by: null,
    note: null,
    migrated: true,
  } as ProjectState['lifecycle'];
}
