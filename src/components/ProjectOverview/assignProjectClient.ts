// Assigning the organization's client to a cloud project. Only the client id changes: the local
// record keeps its dirty flag and last synchronisation error, so an assignment never hides
// unsaved work or a failure the user has not seen yet.
import { translate } from '../../i18n';
import { setCloudSyncState } from '../../storage';
import { CloudError } from '../../storage/cloud/cloudError';
import { setCloudProjectClient } from '../../storage/cloud/cloudProjects';
import { getSessionLocalId, updateSessionClient } from '../../storage/cloud/cloudSync';

/** Backend first, then the local record, then the running session; a step that succeeded stays. */
export async function assignProjectClient(localId: string, cloudProjectId: string, clientId: string | null): Promise<void> {
  await setCloudProjectClient(cloudProjectId, clientId);
  await setCloudSyncState(localId, { cloudClientId: clientId });
  // The running session belongs to the open project; another window's project has its own.
  if (getSessionLocalId() === localId) updateSessionClient(clientId);
}

export function clientAssignmentErrorMessage(error: unknown): string {
  return error instanceof CloudError ? error.message : translate('Assegnazione cliente non riuscita.');
}
