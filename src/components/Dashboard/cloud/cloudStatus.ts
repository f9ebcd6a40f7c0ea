// The cloud status of a local project in the project list: the first rule that applies decides.
import { isLinkedToUser } from '../../../utils/shared';
import type { ProjectMeta } from '../../../storage';
import type { CloudProjectSummary } from '../../../storage/cloud';

export const CLOUD_BADGE_STATUSES = ['local-only', 'synced', 'local-dirty', 'cloud-newer', 'cloud-missing', 'read-only', 'saving', 'error'] as const;
export type CloudBadgeStatus = (typeof CLOUD_BADGE_STATUSES)[number];

type CloudRow = Pick<CloudProjectSummary, 'cloudRevision'>;

export function cloudStatusOf(
  project: ProjectMeta,
  cloudById: ReadonlyMap<string, CloudRow>,
  cloudProjects: readonly unknown[] | null,
  userId: string,
  busyId: string | null,
  rowErrors: Readonly<Record<string, string>>,
): CloudBadgeStatus | null {
  if (rowErrors[project.id]) return 'error';
  if (busyId === project.id) return 'saving';
  if (!isLinkedToUser(project, userId)) return 'local-only';
  if (cloudProjects === null) return null;
  const row = project.cloudProjectId ? cloudById.get(project.cloudProjectId) : undefined;
  if (!row) return 'cloud-missing';
  const newer = row.cloudRevision > (project.cloudRevision ?? 0);
  if (project.cloudAccessRole === 'viewer') return newer ? 'cloud-newer' : 'read-only';
  const dirty = project.cloudDirty ?? project.updatedAt > (project.cloudSavedAt ?? 0);
  if (dirty) return 'local-dirty';
  return newer ? 'cloud-newer' : 'synced';
}
