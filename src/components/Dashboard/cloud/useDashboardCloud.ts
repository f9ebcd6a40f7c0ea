// The cloud half of the start screen's state: the cloud project list with its error line, the
// organizations the user belongs to (from the start screen's one organization list, so one created
// on the organization page is a save and move destination at once), and the catch-up that copies a
// changed access role into local copies.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { sourceText, translate } from '../../../i18n';
import { setCloudSyncState, type ProjectMeta } from '../../../storage';
import { CloudError, listCloudProjects, type CloudProjectSummary, type MyOrganization } from '../../../storage/cloud';
import { changedAccessRole } from '../../../utils/shared';

export interface DashboardCloud {
  /** Null until the first load ends; empty after a failed one. */
  cloudProjects: CloudProjectSummary[] | null;
  cloudById: ReadonlyMap<string, CloudProjectSummary>;
  cloudListError: string;
  setCloudListError: (message: string) => void;
  myOrganizations: MyOrganization[];
  reloadCloudProjects: () => Promise<void>;
  /** Writes the role of the cloud row into a linked copy whose role changed; true when written. */
  catchUpRole: (project: ProjectMeta) => Promise<boolean>;
}

export const cloudErrorText = (error: unknown, fallback: string): string => (error instanceof CloudError && error.message ? error.message : translate(fallback));

export function useDashboardCloud(
  userId: string | null,
  projects: readonly ProjectMeta[],
  localLoaded: boolean,
  reloadProjects: () => Promise<void>,
  myOrganizations: MyOrganization[],
): DashboardCloud {
  const [cloudProjects, setCloudProjects] = useState<CloudProjectSummary[] | null>(null);
  const [cloudListError, setCloudListError] = useState('');
  const latest = useRef(0);

  const reloadCloudProjects = useCallback(async () => {
    if (!userId) return;
    const load = ++latest.current;
    try {
      const list = await listCloudProjects();
      if (load !== latest.current) return;
      setCloudProjects(list);
      setCloudListError('');
    } catch (error) {
      if (load !== latest.current) return;
      setCloudProjects([]);
      setCloudListError(cloudErrorText(error, sourceText('Impossibile caricare i progetti cloud.')));
    }
  }, [userId]);

  useEffect(() => {
    setCloudProjects(null);
    void reloadCloudProjects();
    if (!userId) return;
    return () => {
      latest.current += 1;
    };
  }, [userId, reloadCloudProjects]);

  const cloudById = useMemo(() => new Map((cloudProjects ?? []).map((row) => [row.id, row])), [cloudProjects]);

  const catchUpRole = useCallback(
    async (project: ProjectMeta) => {
      const row = userId && project.cloudProjectId ? cloudById.get(project.cloudProjectId) : undefined;
      const role = row && userId ? changedAccessRole(project, row, userId) : null;
      if (!role) return false;
      try {
        await setCloudSyncState(project.id, { cloudAccessRole: role });
        return true;
      } catch {
        return false;
      }
    },
    [cloudById, userId],
  );

  // Once both lists are there, local copies take the role their cloud row now gives the user.
  useEffect(() => {
    if (!localLoaded || cloudProjects === null) return;
    let current = true;
    void Promise.all(projects.map(catchUpRole)).then((written) => {
      if (current && written.some(Boolean)) void reloadProjects();
    });
    return () => {
      current = false;
    };
  }, [localLoaded, cloudProjects, projects, catchUpRole, reloadProjects]);

  return { cloudProjects, cloudById, cloudListError, setCloudListError, myOrganizations, reloadCloudProjects, catchUpRole };
}
