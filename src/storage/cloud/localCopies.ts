// Local copies of cloud projects: the link a copy carries, and a new copy made from a cloud project.
import { createProject, setCloudMapping } from '../projectStore';
import type { CloudLink } from '../projectTypes';
import type { CloudProject } from './cloudProjects';

type CloudSide = Pick<CloudProject, 'id' | 'cloudRevision' | 'ownerId' | 'organizationId' | 'clientId' | 'accessRole'>;

/** The link of a local copy that holds exactly this cloud revision, made by this user now. */
export function cloudLinkOf(cloud: CloudSide, userId: string): CloudLink {
  return {
    cloudProjectId: cloud.id,
    cloudRevision: cloud.cloudRevision,
    cloudOwnerId: cloud.ownerId,
    cloudOrganizationId: cloud.organizationId,
    cloudClientId: cloud.clientId,
    cloudLinkedUserId: userId,
    cloudAccessRole: cloud.accessRole,
    cloudSavedAt: Date.now(),
  };
}

/** A new local project holding the cloud project, linked to it for this user; its id. */
export async function createLocalCopy(cloud: CloudProject, userId: string): Promise<string> {
  const id = await createProject(cloud.name, cloud.bundle);
  await setCloudMapping(id, cloudLinkOf(cloud, userId));
  return id;
}
