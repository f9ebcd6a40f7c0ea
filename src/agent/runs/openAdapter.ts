// The project open in the editor, read from its last committed state: only while the hydration
// guard lets it be saved and the committed record is the one of the current hydration.
import type { OpenProjectState } from '../read/snapshot';

export interface HydrationView {
  projectId: string | null;
  generation: number;
  providerId: string | null;
}

export interface CommittedRecord {
  projectId: string;
  generation: number;
  providerId: string;
  state: unknown;
}

export type OpenFlags = Omit<OpenProjectState, 'observedCloudRevision'>;

export type OpenRead =
  | { status: 'closed' }
  | { status: 'unavailable' }
  | {
      status: 'ok';
      instance: { projectId: string; generation: number; providerId: string; epoch: string };
      bundle: unknown;
      state: OpenFlags;
    };

export interface OpenAdapterSources {
  currentHydration(): HydrationView;
  persistBlockReason(projectId: string): string | null;
  committed: { read(): CommittedRecord | null };
  buildBundle(state: unknown): unknown;
  readFlags(projectId: string): OpenFlags;
  epoch: string;
}

export function createOpenAdapter(sources: OpenAdapterSources) {
  return {
    openProjectId: (): string | null => sources.currentHydration().projectId,
    readOpen: createOpenReader(sources),
  };
}

export function createOpenReader({ currentHydration, persistBlockReason, committed, buildBundle, readFlags, epoch }: OpenAdapterSources) {
  return (projectId: string): OpenRead => {
    const hydration = currentHydration();
    if (hydration.projectId === null || hydration.projectId !== projectId) return { status: 'closed' };
    if (hydration.providerId === null || persistBlockReason(projectId) !== null) return { status: 'unavailable' };
    const record = committed.read();
    if (!record || record.projectId !== projectId || record.generation !== hydration.generation || record.providerId !== hydration.providerId)
      return { status: 'unavailable' };
    let bundle: unknown;
    try {
      bundle = buildBundle(record.state);
    } catch {
      return { status: 'unavailable' };
    }
    if (typeof bundle !== 'object' || bundle === null) return { status: 'unavailable' };
    return {
      status: 'ok',
      instance: { projectId, generation: record.generation, providerId: record.providerId, epoch },
      bundle,
      state: readFlags(projectId),
    };
  };
}

export interface PersistenceView {
  localId: string | null;
  unsaved: boolean;
  saving: boolean;
  failed: boolean;
}

/** What the cloud sync session tells of the open project, once the session exists. */
export interface SyncView {
  getSessionLocalId(): string | null;
  getSyncState(): { status: string; cloudRevision: unknown };
  hasUnsentAfterFailure(state: { status: string }): boolean;
}

export function createOpenFlagsReader(getPersistenceState: () => PersistenceView, sync: SyncView | null) {
  return (projectId: string): OpenFlags => {
    const flags: OpenFlags = { unsavedChanges: null, cloudDirty: null, lastSyncError: null, baseCloudRevision: null };
    const persistence = getPersistenceState();
    if (persistence.localId === projectId) flags.unsavedChanges = persistence.unsaved || persistence.saving || persistence.failed;
    if (sync && sync.getSessionLocalId() === projectId) {
      const state = sync.getSyncState();
      flags.cloudDirty = ['dirty', 'syncing', 'conflict'].includes(state.status) || sync.hasUnsentAfterFailure(state);
      flags.lastSyncError = state.status === 'error' || state.status === 'offline';
      flags.baseCloudRevision = Number.isSafeInteger(state.cloudRevision) ? (state.cloudRevision as number) : null;
    }
    return flags;
  };
}
