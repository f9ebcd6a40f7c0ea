// Ties the open project to the services that keep it: autosave after every change, a full save
// every minute and when the page unloads, and the edit right read again from the stored record.
// The cloud services (sync session, realtime, merging) join these bindings when they land.
import { useEffect, useRef } from 'react';
import { useProject } from '../../project/store';
import { bindPersistence, getProjectMeta, notifyPersistentMutation, saveProjectBundle, unbindPersistence } from '../../storage';
import { isLinkedToUser } from '../../utils/shared';
import { setLibraryScope } from '../../library/sync/librarySync';
import { guardedOpenProjectBundle } from './useProjectWorkspaceBinding';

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

export function useOpenProjectBinding(projectId: string, userId: string | null): void {
  const project = useProject();
  const { changeVersion } = project;
  // The store's setters are rebuilt with every state; the latest ones are read when the record arrives.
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

  // Every change of the document arms the debounced autosave.
  const seenVersion = useRef(changeVersion);
  useEffect(() => {
    if (seenVersion.current === changeVersion) return;
    seenVersion.current = changeVersion;
    notifyPersistentMutation();
  }, [changeVersion]);

  useEffect(() => {
    let stale = false;
    let scopeSet = false;
    void getProjectMeta(projectId).then(
      (meta) => {
        if (stale || !meta) return;
        const right = editRightOf(meta, userId);
        latest.current.setCanEdit(right.canEdit);
        latest.current.setAccessRole(right.accessRole);
        if (userId) {
          setLibraryScope(openProjectLibraryScope(meta, userId));
          scopeSet = true;
        }
      },
      () => undefined,
    );
    return () => {
      stale = true;
      // Released last, after the project's other services.
      if (scopeSet) setLibraryScope(null);
    };
  }, [projectId, userId]);
}
