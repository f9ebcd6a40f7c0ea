// The cloud half of an open project's binding, in its fixed order: the outbox from the stored
// meta, the sync session, realtime and presence, and for a writable cloud project the merge
// controller, the move of inline assets into files and the default cable types. Released in the
// fixed order too, so a project left stops its session and realtime before the next one starts.
import type { ProjectMeta } from '../../storage';
import {
  bindMergeController,
  bindSyncOutbox,
  dispatchCount,
  isOutboxEmptyIn,
  isRenderSettled,
  persistedOutboxOf,
  resetDerivedBaseline,
  roleCanEdit,
  startProjectRealtime,
  startSession,
  stopProjectRealtime,
  stopSession,
  unbindMergeController,
  unbindSyncOutbox,
} from '../../storage/cloud';
import { fillPhysicalCableTypes, migrateProjectAssets } from '../../storage/files';
import type { Connection, RackAccessory, TitleBlock } from '../../project/records';
import { getGeneration } from '../../storage';
import { isLinkedToUser } from '../../utils/shared';

type Bundle = Readonly<Record<string, unknown>>;

/** What the binding needs of the open project's store. */
export interface OpenProjectAccess {
  getBundle: () => Bundle | null;
  readChangeVersion: () => number;
  /** Refills the catalogue stores, loads the bundle as the document (the editor state stays) and saves it locally. */
  applyBundle: (bundle: Record<string, unknown>) => void;
  getTitleBlock: () => TitleBlock;
  setTitleBlock: (patch: Partial<TitleBlock>) => void;
  getRackAccessories: () => ReadonlyArray<RackAccessory>;
  setRackAccessoryStyle: (id: string, patch: Partial<RackAccessory>) => void;
  getConnections: () => ReadonlyArray<Connection>;
  setConnectionFields: (id: string, patch: Partial<Connection>) => unknown;
}

export function bindCloudServices(projectId: string, userId: string, meta: ProjectMeta, access: OpenProjectAccess): () => void {
  const linked = isLinkedToUser(meta, userId);
  const role = meta.cloudAccessRole || null;
  const writable = roleCanEdit(role);

  bindSyncOutbox(projectId, persistedOutboxOf(meta), meta.pendingChangeCategories ?? []);
  resetDerivedBaseline(access.getBundle());
  startSession({
    localId: projectId,
    cloudProjectId: meta.cloudProjectId ?? null,
    cloudRevision: meta.cloudRevision ?? null,
    cloudOwnerId: meta.cloudOwnerId ?? null,
    cloudOrganizationId: meta.cloudOrganizationId ?? null,
    cloudClientId: meta.cloudClientId ?? null,
    cloudLinkedUserId: meta.cloudLinkedUserId ?? null,
    userId,
    accessRole: role,
    canEdit: writable,
    getBundle: access.getBundle,
    getName: () => meta.name,
    // Needs sync means a non-empty outbox; a link of another account is not taken over.
    initialDirty: linked && !isOutboxEmptyIn(meta),
    initialChangeVersion: meta.localChangeVersion ?? 0,
  });

  const cloudProjectId = linked ? (meta.cloudProjectId ?? null) : null;
  if (cloudProjectId) {
    void startProjectRealtime({ localId: projectId, cloudProjectId, userId, accessRole: role ?? 'owner', canEdit: writable });
  }
  if (cloudProjectId && writable) {
    bindMergeController({
      cloudProjectId,
      getBundle: access.getBundle,
      applyMergedBundle: access.applyBundle,
      getEditStamp: () => ({ history: access.readChangeVersion(), external: getGeneration(), dispatched: dispatchCount() }),
      isRenderSettled,
    });
    void migrateProjectAssets(access);
    fillPhysicalCableTypes(access);
  }

  return () => {
    stopSession();
    unbindMergeController();
    unbindSyncOutbox();
    stopProjectRealtime();
  };
}
