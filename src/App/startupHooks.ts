// The seams where subsystems plug into each other, installed once when the main module starts.
// Every hook that a landed subsystem offers is installed here and nowhere else, so a start-up test
// of this one function shows whether the running program is wired.
import { reduceApplyAgentBatch } from '../agent/batches/agentBatchReducer';
import { cableVerifyBlockers, commissioningReducer, deviceCommissionBlockers } from '../components/Commissioning';
import { installProjectNeighbours, installProjectSyncHooks } from '../project/neighbours';
import '../project/catalogue/stores';
import {
  claimProvider,
  currentHydration,
  markStoreHydrated,
  notifyPersistentMutation,
  storeModuleInitialized,
} from '../storage';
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
  });
  // Site work: the project reducer hands the commissioning actions on, and the store asks what
  // blocks commissioning a device or verifying a cable before it dispatches either.
  installProjectNeighbours({ commissioningReducer, deviceCommissionBlockers, cableVerifyBlockers });
  // An approved agent batch reaches the open project as one edit of the project reducer.
  installProjectNeighbours({ reduceApplyAgentBatch });
  // Cable layouts on the page resolve project device records through the device library.
  installProjectTypeResolver();
  // The device library syncs its entries through the backend client's session.
  configureLibrarySync({ transport: createDeviceLibraryService(supabase) });
  // A device shown on its rear photo starts its cables where the photo's marks put its ports.
  setRearMarksLookup((type) => rearMarksForPorts(type.images, (type.ports ?? []).map((port) => port.id)));
}
