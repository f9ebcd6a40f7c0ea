// Bringing the open cloud project back to a restore point: the backend replaces the project (and
// keeps the present as a safety version), then this page takes the restored bundle as its own:
// the project, its local copy, the cloud link, and a sync session that has nothing left to send.
import { setCloudMapping } from '../../storage';
import { clearChangeCategories, clearOutbox, getSyncState, outboxMarkersFor, resetDerivedBaseline, resumeAfterConflictResolved } from '../../storage/cloud';
import { restoreProjectVersion } from '../../storage/cloud/projectHistory';
import type { ResolutionContext } from '../Workspace/conflictResolution';

export async function restoreCloudVersion(context: ResolutionContext, cloudProjectId: string, versionId: string): Promise<void> {
  const session = getSyncState();
  const restored = await restoreProjectVersion(cloudProjectId, versionId, session.cloudRevision ?? 0);
  context.applyBundle(restored.restoredBundle);
  resetDerivedBaseline(context.getBundle());
  clearChangeCategories();
  clearOutbox();
  await setCloudMapping(
    context.projectId,
    {
      cloudProjectId,
      cloudRevision: restored.newRevision,
      cloudOwnerId: session.cloudOwnerId,
      cloudOrganizationId: session.cloudOrganizationId,
      cloudClientId: session.cloudClientId,
      cloudLinkedUserId: context.userId,
      cloudAccessRole: session.accessRole,
      cloudSavedAt: Date.now(),
    },
    () => outboxMarkersFor(context.projectId) ?? {},
  );
  resumeAfterConflictResolved(restored.newRevision, context.readChangeVersion());
}
