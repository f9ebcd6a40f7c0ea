// Ties the open project to the services that keep it: autosave after every change (a gesture's
// changes once it ends or rests), a full save
// every minute and when the page unloads, the edit right read again from the stored record, and
// for a cloud project the sync session, realtime, presence and merging (see cloudBinding), and
// the upload of its revisions and activity log; for a local one, the move of inline plan geometry
// into the device's file cache.
import { useCallback, useEffect, useMemo, useRef } from 'react';
import { hydrateCatalogueStores } from '../../project/catalogue/stores';
import { getCurrentProjectState } from '../../project/storeCore';
import { useProjectChanges, useProjectListing } from '../../project/store';
import { INITIAL_TITLE_BLOCK } from '../../project/records';
import { bindPersistence, getProjectMeta, notifyGestureMutation, notifyPersistentMutation, releaseGestureMutations, saveProjectBundle, unbindPersistence } from '../../storage';
import { isLinkedToUser } from '../../utils/shared';
import { setLibraryScope } from '../../library/sync/librarySync';
import { guardedOpenProjectBundle } from './useProjectWorkspaceBinding';
import { bindCloudServices, type OpenProjectAccess } from './cloudBinding';
import type { ResolutionContext } from './conflictResolution';
import { useSyncStatus } from '../../storage/cloud';
import { useRevisionUploadQueue } from '../../storage/cloud/revisionUploadQueue';
import { moveLocalGeometryOut } from '../../storage/files';

export const PERIODIC_SAVE_MS = 60_000;

const READ_ONLY_ROLES = new Set(['viewer', 'technician']);

export interface EditRightMeta {
  cloudProjectId?: string | null;
  cloudLinkedUserId?: string | null;
  cloudOwnerId?: string | null;
  cloudAccessRole?: string | null;
}

/**
 * A project linked to the cloud by this user follows its role there; one without a cloud link,
 * or linked by another account of this device, is edited as a local project.
 */
export function editRightOf(meta: EditRightMeta, userId: string | null): { canEdit: boolean; accessRole: string } {
  const role = meta.cloudAccessRole || null;
  const linked = !!userId && isLinkedToUser(meta, userId);
  return {
    canEdit: !meta.cloudProjectId || !linked || !(role && READ_ONLY_ROLES.has(role)),
    accessRole: role || 'owner',
  };
}

/** The library an open project works in: its organization's, else its cloud owner's, else the user's. */
export function openProjectLibraryScope(meta: { cloudOrganizationId?: string | null; cloudOwnerId?: string | null }, userId: string): string {
  if (meta.cloudOrganizationId) return `org:${meta.cloudOrganizationId}`;
  return `acct:${meta.cloudOwnerId || userId}`;
}

/** Binds the open project and gives the conflict resolutions what they need of it. */
export function useOpenProjectBinding(projectId: string, userId: string | null): ResolutionContext | null {
  // Positions are not read here: a drag does not render this binding.
  const project = useProjectListing();
  // The store's setters are rebuilt with every state; the latest ones are read when they are called.
  const latest = useRef(project);
  latest.current = project;

  useEffect(() => {
    const getBundle = () => guardedOpenProjectBundle(projectId);
    bindPersistence(projectId, getBundle);
    // Written whether or not anything changed; skipped silently while the guard blocks.
    const saveWhole = () => {
      const bundle = getBundle();
      if (bundle) void saveProjectBundle(projectId, bundle).catch(() => undefined);
    };
    const timer = setInterval(saveWhole, PERIODIC_SAVE_MS);
    window.addEventListener('beforeunload', saveWhole);
    return () => {
      clearInterval(timer);
      window.removeEventListener('beforeunload', saveWhole);
      void unbindPersistence();
    };
  }, [projectId]);

  // Every change of the document arms the debounced autosave; those of a running gesture are
  // held until it ends, so that no save runs between its moves.
  useProjectChanges(({ inGesture, changed }) => {
    if (inGesture) notifyGestureMutation();
    else if (changed) notifyPersistentMutation();
    else releaseGestureMutations();
  });

  const access = useMemo<OpenProjectAccess>(() => {
    const getBundle = () => guardedOpenProjectBundle(projectId);
    return {
      getBundle,
      readChangeVersion: () => latest.current.readChangeVersion(),
      applyBundle: (bundle) => {
        hydrateCatalogueStores(bundle);
        // A revision from the cloud replaces the document, not what the user is doing with it.
        latest.current.dispatch({ type: 'LOAD_PROJECT', data: bundle, keepEditorState: true } as never);
        const saved = getBundle();
        if (saved) void saveProjectBundle(projectId, saved).catch(() => undefined);
      },
      getTitleBlock: () => getCurrentProjectState()?.titleBlock ?? INITIAL_TITLE_BLOCK,
      setTitleBlock: (patch) => latest.current.setTitleBlock(patch),
      getRackAccessories: () => getCurrentProjectState()?.rackAccessories ?? [],
      setRackAccessoryStyle: (id, patch) => latest.current.setRackAccessoryStyle(id, patch),
      getConnections: () => getCurrentProjectState()?.connections ?? [],
      setConnectionFields: (id, patch) => latest.current.setConnectionFields(id, patch),
    };
  }, [projectId]);

  // The open cloud project's revisions and activity go up in the background for those who may edit.
  const { cloudProjectId } = useSyncStatus();
  const adoptRevisionNumbers = useCallback((numbers: Record<string, number>) => latest.current.adoptRevisionNumbers(numbers), []);
  useRevisionUploadQueue({
    localProjectId: projectId,
    cloudProjectId,
    userId,
    canWrite: project.canEdit,
    revisions: project.revisions,
    auditEvents: project.auditEvents,
    adoptRevisionNumbers,
  });

  useEffect(() => {
    let stale = false;
    let scopeSet = false;
    let release: (() => void) | null = null;
    void getProjectMeta(projectId).then(
      (meta) => {
        if (stale || !meta) return;
        const right = editRightOf(meta, userId);
        latest.current.setCanEdit(right.canEdit);
        latest.current.setAccessRole(right.accessRole);
        // A project edited here as a local one keeps its plan geometry in the device's cache.
        if (!(userId && isLinkedToUser(meta, userId))) void moveLocalGeometryOut().catch(() => undefined);
        if (userId) {
          setLibraryScope(openProjectLibraryScope(meta, userId));
          scopeSet = true;
          release = bindCloudServices(projectId, userId, meta, access);
        }
      },
      () => undefined,
    );
    return () => {
      stale = true;
      release?.();
      // Released last, after the project's other services.
      if (scopeSet) setLibraryScope(null);
    };
  }, [projectId, userId, access]);

  return useMemo(
    () => (userId ? { projectId, userId, getBundle: access.getBundle, applyBundle: access.applyBundle, readChangeVersion: access.readChangeVersion } : null),
    [projectId, userId, access],
  );
}
