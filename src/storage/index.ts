// Local project storage: the store per signed-in account, autosave, session markers, recovery
// copies, the hydration guard, `.quorl` backups, attachment blobs and the device library cache.
export * from './localDataOwner';
export * from './errors';
export * from './projectTypes';
export {
  listProjects,
  getProjectMeta,
  loadProjectBundle,
  createProject,
  saveProjectBundle,
  renameProject,
  setCloudMapping,
  setCloudSyncState,
  installBundleSaveMarkers,
  clearCloudMapping,
  deleteProject,
  duplicateProject,
  listProjectsDeviceWide,
  loadAllProjectBundlesDeviceWide,
  recordLegacyOwnership,
  installMemoryProjectStore,
  installDuplicatePreparation,
  prepareCopyForNewProject,
  mintProjectId,
  emptyProjectBundle,
} from './projectStore';
export type { CreateProjectOptions, DuplicateContext, DuplicatePreparation, SyncMarkersProvider } from './projectStore';
export * from './revisionSnapshots';
export {
  createRecoveryCopy,
  listRecoveryCopies,
  listRecoveryCopiesDeviceWide,
  getRecoveryCopyBundle,
  getRecoveryCopyBundleDeviceWide,
  deleteRecoveryCopy,
  subscribeRecoveryCopies,
  RECOVERY_KINDS,
  RECOVERY_KIND_LABELS,
} from './recoveryCopies';
export type { RecoveryCopy, RecoveryCopySummary, RecoveryKind, NewRecoveryCopy } from './recoveryCopies';
export {
  bindPersistence,
  unbindPersistence,
  notifyPersistentMutation,
  notifyGestureMutation,
  releaseGestureMutations,
  flushLocalSave,
  retryLocalSaveNow,
  getGeneration,
  getPersistenceState,
  getLocalSaveError,
  subscribeLocalSave,
  subscribePersistentMutation,
  retryDelay,
  RETRY_DELAYS_MS,
  LOCAL_SAVE_DEBOUNCE_MS,
} from './autosave';
export type { LocalSaveError, PersistenceState } from './autosave';
export {
  currentTabId,
  startSessionMarker,
  markSessionEdited,
  markSessionSaved,
  removeSessionMarker,
  updateSessionMarker,
  listUncleanSessions,
  dismissUncleanSession,
} from './sessionMarkers';
export type { SessionMarker, UncleanSession } from './sessionMarkers';
export {
  PROJECT_STORES,
  beginProjectHydration,
  endProjectHydration,
  currentHydration,
  storeModuleInitialized,
  markStoreHydrated,
  storeGenerationOf,
  claimProvider,
  persistBlockReason,
  guardedBundle,
  lastPersistBlock,
  subscribeHydration,
} from './projectHydration';
export type { CatalogueSlice, HydrationState, PersistBlock } from './projectHydration';
export { installSessionMarkerListeners, installAutosaveFlushListeners, installStoragePageLifecycle } from './pageLifecycle';
export { putAttachmentBlob, getAttachmentBlob, referencedBlobIds, sweepUnreferencedAttachments } from './attachments';
export {
  exportProjectBackup,
  buildProjectBackup,
  validateProjectBackup,
  importProjectBackup,
  sanitizeBundleArrays,
  filesMissingInline,
  backupFileName,
  installBackupFileFetcher,
} from './backup';
export type { ProjectBackup, UnavailableItems } from './backup';
export { openLibraryCache, getLibraryCache, LibraryCache } from './libraryCache';
export { canonicalEqual, canonicalJson } from './canonicalJson';
export { closeStorageConnections, isQuotaError } from './idb';
export { UncleanSessionNotice } from './components/UncleanSessionNotice';
export { RecoveryCopiesPanel } from './components/RecoveryCopiesPanel';
