// ProjectProvider and useProject: one store per open project; views read the present state and
// change it only through the store's operations.

import type { ProjectAction } from './actionTypes';
import { createContext, useContext, useEffect, useMemo, useRef, useState, useSyncExternalStore, type ReactNode } from 'react';
import { setProjectDeviceTypeFallbackRegistry } from '../library/deviceTypes';
import { syncHooks } from './neighbours';
import { sameDevicesButPlacement, sameDevicesButPlacementOf } from './placementFreeDevices';
import { isPortOccupied } from './portUse';
import type { ProjectState } from './records';
import { committedProject } from './outsideHandles';
import { useOpenEditorPublisher } from './openEditorPublisher';
import { SnapshotContext } from './snapshotContext';
import { ProjectStoreCore, setCurrentProjectState } from './storeCore';
import { buildOperations, type ProjectOperations } from './storeOperations';
import { hasPermission } from './neighbours';

export interface ProjectStoreFlags {
  canUndo: boolean;
  canRedo: boolean;
  changeVersion: number;
  /** The change version of this moment, not of the last render (the merge checks it after awaits). */
  readChangeVersion(): number;
  canEdit: boolean;
  setCanEdit(flag: boolean): void;
  accessRole: string;
  setAccessRole(role: string): void;
  canPropose: boolean;
  can(permission: string): boolean;
  /** A typed action of the table; the store checks its payload again at run time. */
  dispatch(action: ProjectAction | { type: 'UNDO' } | { type: 'REDO' }): ProjectState;
  /** From pointer down to pointer up of an editing gesture, its edits of one thing are one undo step. */
  beginGesture(): void;
  endGesture(): void;
  providerId: string;
}

export type ProjectStoreApi = ProjectState & ProjectOperations & ProjectStoreFlags;
export type SnapshotStoreApi = ProjectState & { isPortOccupied(deviceId: string, portId: string): boolean };

/** The store itself and its operations: the same objects for the whole life of the project. */
interface ProjectHandle {
  core: ProjectStoreCore;
  operations: ProjectOperations;
  /** The full reader's project for the store's present state, once asked for. */
  api: { history: unknown; canEdit: boolean; accessRole: string; value: ProjectStoreApi } | null;
}
const ProjectHandleContext = createContext<ProjectHandle | null>(null);

export interface ProjectProviderProps {
  children?: ReactNode;
  initialProject?: unknown;
  initialCanEdit?: boolean;
  initialAccessRole?: string;
}

export function ProjectProvider({ children, initialProject = null, initialCanEdit = true, initialAccessRole = 'owner' }: ProjectProviderProps) {
  const [core] = useState(() => new ProjectStoreCore(initialProject, { canEdit: initialCanEdit, accessRole: initialAccessRole }));
  const canEdit = useSyncExternalStore(core.subscribe, () => core.canEdit, () => core.canEdit);
  const accessRole = useSyncExternalStore(core.subscribe, () => core.accessRole, () => core.accessRole);
  const history = useSyncExternalStore(core.subscribe, core.getHistory, core.getHistory);
  const operations = useMemo(() => buildOperations(core), [core]);

  // The library resolves this project's fallback snapshots while it is open.
  setProjectDeviceTypeFallbackRegistry(history.present.deviceTypeFallbacks);
  useOpenEditorPublisher(core.providerId, { readState: core.getState, canEdit: () => core.canEdit, dispatch: core.dispatch }, syncHooks.isDesktopShell);
  useEffect(() => {
    syncHooks.claimProvider(core.providerId);
    return () => {
      setCurrentProjectState(null);
      const committed = committedProject.read();
      if (committed && committed.providerId === core.providerId) committedProject.clear(committed);
    };
  }, [core]);
  useEffect(() => {
    if (!syncHooks.isDesktopShell()) return;
    const record = syncHooks.readHydrationRecord();
    const previous = committedProject.read();
    if (previous && previous.providerId === core.providerId) committedProject.clear(previous);
    if (record && record.providerId === core.providerId && record.projectId) {
      committedProject.publish(Object.freeze({ projectId: record.projectId, generation: record.generation, providerId: core.providerId, state: history.present }));
    }
  }, [core, history]);
  // Synchronisation waits until every counted edit is in a committed render.
  const renderedEdits = core.localEditCount;
  useEffect(() => {
    syncHooks.noteRendered(renderedEdits);
  }, [history, renderedEdits]);

  // The handle never changes: readers subscribe to the store themselves, so a write wakes only
  // them and not a walk of the whole tree below the provider looking for them.
  const handle = useMemo<ProjectHandle>(() => ({ core, operations, api: null }), [core, operations]);
  return <ProjectHandleContext.Provider value={handle}>{children}</ProjectHandleContext.Provider>;
}

/** The full reader's project: one object per state of the store, so that it stays the same until a write. */
function fullApiOf(handle: ProjectHandle): ProjectStoreApi {
  const { core, operations } = handle;
  const history = core.getHistory();
  const made = handle.api;
  if (made && made.history === history && made.canEdit === core.canEdit && made.accessRole === core.accessRole) return made.value;
  const value: ProjectStoreApi = {
    ...history.present,
    ...operations,
    ...rightsOf(core, core.canEdit, core.accessRole),
    canUndo: history.past.length > 0,
    canRedo: history.future.length > 0,
    changeVersion: history.changeVersion,
  };
  handle.api = { history, canEdit: core.canEdit, accessRole: core.accessRole, value };
  return value;
}

function useProjectHandle(): ProjectHandle {
  const handle = useContext(ProjectHandleContext);
  if (!handle) throw new Error('project readers must be used within a ProjectProvider');
  return handle;
}

/** The edit rights and the store's own handles, as both the full reader and the listing give them. */
function rightsOf(core: ProjectStoreCore, canEdit: boolean, accessRole: string) {
  return {
    readChangeVersion: () => core.getHistory().changeVersion,
    canEdit,
    setCanEdit: (flag: boolean) => core.setFlags({ canEdit: flag }),
    accessRole,
    setAccessRole: (role: string) => core.setFlags({ accessRole: role }),
    canPropose: accessRole === 'technician',
    can: (permission: string) => (permission === 'edit' ? canEdit && hasPermission(accessRole, 'edit') : hasPermission(accessRole, permission)),
    dispatch: core.dispatch,
    beginGesture: core.beginGesture,
    endGesture: core.endGesture,
    providerId: core.providerId,
  };
}

/**
 * One value of the open project, for a reader that renders again only when it changes (by
 * `Object.is`: select a primitive or a record the store keeps). Null inside a snapshot, which is
 * never edited, and outside a project.
 */
export function useLiveProjectSlice<T>(select: (state: ProjectState) => T): T | null {
  const snapshot = useContext(SnapshotContext);
  const handle = useContext(ProjectHandleContext);
  const core = snapshot ? null : (handle?.core ?? null);
  const read = () => (core ? select(core.getState()) : null);
  return useSyncExternalStore(core?.subscribe ?? noSubscription, read, read);
}

/** Whether there is a step to undo and one to redo: readers of these alone do not wake on other writes. */
export function useUndoAvailability(): { canUndo: boolean; canRedo: boolean } {
  const { core } = useProjectHandle();
  const canUndo = useSyncExternalStore(core.subscribe, () => core.getHistory().past.length > 0);
  const canRedo = useSyncExternalStore(core.subscribe, () => core.getHistory().future.length > 0);
  return useMemo(() => ({ canUndo, canRedo }), [canUndo, canRedo]);
}

/**
 * Calls `onChange` outside rendering after writes that change the document (one call for the
 * writes of one task), telling whether an editing gesture is still running; and when that gesture
 * ends (`changed` false if nothing changed since). Its reader does not render on any of them.
 */
export function useProjectChanges(onChange: (change: { inGesture: boolean; changed: boolean }) => void): void {
  const { core } = useProjectHandle();
  const latest = useRef(onChange);
  latest.current = onChange;
  const rendered = useRef(core.getHistory().changeVersion);
  useEffect(() => {
    // A write between the first render and this subscription is told too.
    let seen = rendered.current;
    let wasInGesture = core.inGesture();
    let queued = false;
    let changed = false;
    let live = true;
    const tell = () => {
      queued = false;
      if (!live) return;
      const change = { inGesture: core.inGesture(), changed };
      changed = false;
      latest.current(change);
    };
    const onStore = () => {
      const version = core.getHistory().changeVersion;
      const gestureEnded = wasInGesture && !core.inGesture();
      wasInGesture = core.inGesture();
      if (version === seen && !gestureEnded) return;
      if (version !== seen) changed = true;
      seen = version;
      if (queued) return;
      queued = true;
      queueMicrotask(tell);
    };
    const unsubscribe = core.subscribe(onStore);
    onStore();
    return () => {
      live = false;
      unsubscribe();
      rendered.current = seen;
    };
  }, [core]);
}

/**
 * The same project but for where its devices sit: same lists, same settings, same selection. While
 * a gesture runs, the activity log counts as the same too: every move of a drag folds into its
 * last event, and the listing takes the log as it stands once the gesture ends.
 */
function samePastPlacement(a: ProjectState, b: ProjectState, inGesture: boolean): boolean {
  if (a === b) return true;
  // Every listing reader holds the same state and asks about the same write: answered once.
  const asked = placementVerdicts.get(a);
  if (asked && asked.next === b && asked.inGesture === inGesture) return asked.same;
  const keys = Object.keys(b) as Array<keyof ProjectState>;
  const same =
    keys.length === Object.keys(a).length &&
    keys.every((key) => (key === 'devices' ? sameDevicesButPlacement(a.devices, b.devices) : a[key] === b[key] || (inGesture && key === 'auditEvents')));
  placementVerdicts.set(a, { next: b, inGesture, same });
  return same;
}
const placementVerdicts = new WeakMap<ProjectState, { next: ProjectState; inGesture: boolean; same: boolean }>();

/** What a listing reader has of the store: no undo state, which every write changes. */
export type ProjectListingApi = ProjectState & ProjectOperations & Omit<ProjectStoreFlags, 'canUndo' | 'canRedo' | 'changeVersion'>;

/**
 * The project for panels that list devices, cables and zones without drawing them: it wakes on
 * every change but a device's position, so a drag does not render them. Its devices may carry an
 * older position, and its activity log may lack a running gesture's events: read neither from it
 * (handlers that need the present read `readState`).
 */
export function useProjectListing(): ProjectListingApi & { readState(): ProjectState } {
  return useKeptProject(samePastPlacement);
}

/**
 * The same project but for where the given devices sit, while an editing gesture runs; the
 * activity log a gesture folds its moves into counts as the same too.
 */
function sameButMoved(a: ProjectState, b: ProjectState, inGesture: boolean, moved: ReadonlySet<string>): boolean {
  if (a === b) return true;
  if (!inGesture) return false;
  const keys = Object.keys(b) as Array<keyof ProjectState>;
  if (keys.length !== Object.keys(a).length) return false;
  return keys.every((key) => (key === 'devices' ? sameDevicesButPlacementOf(a.devices, b.devices, moved) : a[key] === b[key] || key === 'auditEvents'));
}

/**
 * The project for the schematic canvas: every change wakes it, except the moves of the devices a
 * running drag carries (`movedIds`), which the drag's own layers draw. Its devices may sit where
 * the drag found them: handlers that need the present read `readState`.
 */
export function useProjectBesideMoves(movedIds: ReadonlyArray<string> | null): ProjectListingApi & { readState(): ProjectState } {
  const moved = useMemo(() => (movedIds ? new Set(movedIds) : null), [movedIds]);
  return useKeptProject((a, b, inGesture) => a === b || (moved !== null && sameButMoved(a, b, inGesture, moved)));
}

/** The project as last read while `same` held between it and the present state. */
function useKeptProject(same: (kept: ProjectState, next: ProjectState, inGesture: boolean) => boolean): ProjectListingApi & { readState(): ProjectState } {
  const snapshot = useContext(SnapshotContext);
  const handle = useContext(ProjectHandleContext);
  const core = handle?.core ?? null;
  const subscribe = core?.subscribe ?? noSubscription;
  const kept = useRef<ProjectState | null>(null);
  const read = () => {
    if (!core) return null;
    const state = core.getState();
    if (!kept.current || !same(kept.current, state, core.inGesture())) kept.current = state;
    return kept.current;
  };
  const state = useSyncExternalStore(subscribe, read, read);
  const canEdit = useSyncExternalStore(subscribe, () => core?.canEdit ?? false);
  const accessRole = useSyncExternalStore(subscribe, () => core?.accessRole ?? '');
  const listing = useMemo(() => {
    if (!handle || !state) return null;
    const { core: store, operations } = handle;
    return { ...state, ...operations, ...rightsOf(store, canEdit, accessRole), readState: store.getState };
  }, [handle, state, canEdit, accessRole]);
  const frozen = useMemo(() => (snapshot ? snapshotApi(snapshot) : null), [snapshot]);
  if (frozen) {
    const api = frozen as unknown as ProjectStoreApi;
    return { ...api, readState: () => api };
  }
  if (!listing) throw new Error('project readers must be used within a ProjectProvider');
  return listing;
}

const noSubscription = () => () => {};

/** A read-only project for revision previews and PDF jobs. */
export function SnapshotProvider({ snapshot, children }: { snapshot: Record<string, unknown>; children?: ReactNode }) {
  return <SnapshotContext.Provider value={snapshot}>{children}</SnapshotContext.Provider>;
}

/** The frozen project inside a `SnapshotProvider`, else null. */
export function useSnapshot(): Record<string, unknown> | null {
  return useContext(SnapshotContext);
}

function snapshotApi(snapshot: Record<string, unknown>): SnapshotStoreApi {
  const state = snapshot as unknown as ProjectState;
  return { ...state, isPortOccupied: (d: string, p: string) => isPortOccupied(Array.isArray(state.connections) ? state.connections : [], d, p) };
}

export function useProjectOptional(): ProjectStoreApi | SnapshotStoreApi | null {
  const snapshot = useContext(SnapshotContext);
  const handle = useContext(ProjectHandleContext);
  const liveHandle = snapshot ? null : handle;
  const read = () => (liveHandle ? fullApiOf(liveHandle) : null);
  const live = useSyncExternalStore(liveHandle?.core.subscribe ?? noSubscription, read, read);
  const fromSnapshot = useMemo(() => (snapshot ? snapshotApi(snapshot) : null), [snapshot]);
  return fromSnapshot ?? live;
}

export function useProject(): ProjectStoreApi {
  const api = useProjectOptional();
  if (!api) throw new Error('useProject must be used within a ProjectProvider');
  return api as ProjectStoreApi;
}
