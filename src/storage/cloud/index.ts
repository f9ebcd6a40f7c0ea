// The cloud side of storage: the backend client, the cloud project store, the sync session with its
// outbox and patches, realtime with presence and edit intents, and the merge of remote revisions.
export { supabase } from './client';
export { cloudClient, setActiveCloudClient } from './activeClient';
export { CloudError, toCloudError, TERMS_REQUIRED_EVENT } from './cloudError';
export type { CloudErrorKind } from './cloudError';
export { capabilitiesOf, accessRoleOf, ACCESS_ROLE_LABELS } from './accessRoles';
export * from './cloudProjects';
export { getClientId, getClientType, SESSION_INSTANCE_ID, CLIENT_ID_KEY } from './installation';
export * from './patches';
export * from './outbox';
export * from './cloudSync';
export { describeSyncStatus } from './syncStatus';
export type { SyncStatusLine, SyncStatusKey, SyncTone, UploadQueueState } from './syncStatus';
export * from './editIntents';
export * from './realtime';
export * from './merge/mergeChecks';
export * from './merge/mergeController';
export { noteDispatch, noteRendered, isRenderSettled, dispatchCount } from './renderSettling';
export { resetDerivedBaseline } from './derivedEntities';
export { hasUnsentHistory } from './unsentHistory';
export { readAllRows } from './pagedRead';
export { cloudLinkOf, createLocalCopy } from './localCopies';
export { libraryScopeOf, saveLocalProjectToCloud, saveLinkedProjectToCloud, replaceLocalWithCloud, overwriteCloudWithLocal } from './saveToCloud';
export type { FirstCloudSave } from './saveToCloud';
export { listMyOrganizations, listOrganizationClients } from './organizations';
export type { MyOrganization, OrganizationClient } from './organizations';
export * from './projectMove';
export { moveService, relinkLocalCopies } from './moveService';
