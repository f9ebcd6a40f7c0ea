// The seams where subsystems plug into each other, installed once when the main module starts.
// Every hook that a landed subsystem offers is installed here and nowhere else, so a start-up test
// of this one function shows whether the running program is wired.
import { reduceApplyAgentBatch } from '../agent/batches/agentBatchReducer';
import { cableVerifyBlockers, commissioningReducer, deviceCommissionBlockers } from '../components/Commissioning';
import { installProjectNeighbours, installProjectSyncHooks } from '../project/neighbours';
import { appendUndoRedoEvent, getCurrentActor, governanceReducer, prepareDuplicate, withDerivedAuditEvents } from '../components/History';
import '../project/catalogue/stores';
import { poeBudgetChanges, powerLoadMaps } from '../project/power';
import {
  claimProvider,
  currentHydration,
  installBackupFileFetcher,
  installBundleSaveMarkers,
  installDuplicatePreparation,
  markStoreHydrated,
  notifyPersistentMutation,
  storeModuleInitialized,
  subscribePersistentMutation,
} from '../storage';
import {
  addChangeCategory,
  getSyncState,
  markEntityDeleted,
  markEntityDirty,
  markProjectMetaDirty,
  noteDispatch,
  noteEditIntent,
  noteRendered,
  notifyMutation,
  outboxMarkersFor,
} from '../storage/cloud';
import { revisionUploadsAtRisk } from '../storage/cloud/revisionUploadQueue';
import { installPowerLoadMaps } from '../storage/cloud/merge/mergeChecks';
import { downloadProjectFile } from '../storage/files';
import { setWorkAtRiskSources } from '../components/Updates/workAtRisk';
import { installProjectTypeResolver } from '../routing/projectTypes';
import { configureLibrarySync } from '../library/sync/librarySync';
import { createDeviceLibraryService } from '../library/sync/deviceLibraryService';
import { setRearMarksLookup } from '../library/deviceTypes';
import { rearMarksForPorts } from '../library/typeImages';
import { supabase } from '../storage/cloud/client';
import { isDesktop } from '../utils/shellBridge';

export function installStartupHooks(): void {
  // The project model tells storage about its catalogue stores, every persistent change and the
  // store that holds the open project; without these the hydration guard blocks every save.
  installProjectSyncHooks({
    storeModuleInitialized: (slice) => storeModuleInitialized(slice),
    markStoreHydrated: (slice) => void markStoreHydrated(slice),
    claimProvider,
    notifyPersistentMutation,
    readHydrationRecord: () => {
      const { projectId, generation, providerId } = currentHydration();
      return { projectId, generation, providerId };
    },
    isDesktopShell: isDesktop,
    // Every edit tells the cloud synchronisation what changed, who is editing what, and when the
    // page has shown it.
    markEntityDirty: (type, id) => markEntityDirty({ type, id }),
    markEntityDeleted: (type, id) => markEntityDeleted({ type, id }),
    markProjectMetaDirty,
    addChangeCategory,
    noteDispatch,
    noteRendered,
    noteEditIntent,
  });
  // A bundle is written together with the outbox of the same moment; the sync session follows
  // every persistent change of the open project.
  installBundleSaveMarkers(outboxMarkersFor);
  subscribePersistentMutation(notifyMutation);
  // Backups carry the files a cloud project keeps in the file service.
  installBackupFileFetcher(async (fileId) => (await downloadProjectFile(fileId))?.blob ?? null);
  // A restart for an update weighs the changes still on their way to the cloud.
  setWorkAtRiskSources({ syncStatus: () => getSyncState().status, revisionUploads: revisionUploadsAtRisk });
  // Governance: phase changes, revisions and the activity log go through the project reducer,
  // every edit leaves its events, and every record is signed by the signed-in user. A copied
  // project starts its own record, signed by whoever copies it.
  installProjectNeighbours({ governanceReducer, withDerivedAuditEvents, appendUndoRedoEvent, getCurrentActor });
  installDuplicatePreparation((bundle, context) => prepareDuplicate(bundle, { ...context, actor: getCurrentActor() }));
  // Site work: the project reducer hands the commissioning actions on, and the store asks what
  // blocks commissioning a device or verifying a cable before it dispatches either.
  installProjectNeighbours({ commissioningReducer, deviceCommissionBlockers, cableVerifyBlockers });
  // An approved agent batch reaches the open project as one edit of the project reducer.
  installProjectNeighbours({ reduceApplyAgentBatch });
  // Power planning: a product replacement shows what it does to the PoE budgets around the device,
  // and a merge refuses to let two people's edits overrun a PoE budget or a rack's outlets together.
  installProjectNeighbours({ poeBudgetChanges });
  installPowerLoadMaps(powerLoadMaps);
  // Cable layouts on the page resolve project device records through the device library.
  installProjectTypeResolver();
  // The device library syncs its entries through the backend client's session.
  configureLibrarySync({ transport: createDeviceLibraryService(supabase) });
  // A device shown on its rear photo starts its cables where the photo's marks put its ports.
  setRearMarksLookup((type) => rearMarksForPorts(type.images, (type.ports ?? []).map((port) => port.id)));
}
