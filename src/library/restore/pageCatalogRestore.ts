// The catalogue restore against the library this page uses; writes keep the types' version history.
import { getLiveDeviceType, isBaseType } from '../deviceTypes';
import { getCustomType } from '../libraryEntries';
import { librarySync } from '../sync/librarySync';
import { saveCustomType, saveTypeOverride } from '../typeHistory';
import * as restore from './catalogRestore';

export const pageRestoreLibraryAccess: restore.RestoreLibraryAccess = {
  getScope: () => librarySync.getScope(),
  getLive: getLiveDeviceType,
  isBaseType,
  getCustomType,
  writeCustomType: saveCustomType,
  writeOverridePorts: (typeId, ports) => saveTypeOverride(typeId, { ports }),
};

export const restoreIntoLibrary = (request: { scope: string | null; ports?: ReadonlyArray<restore.MissingPort>; types?: ReadonlyArray<restore.MissingType> }) =>
  restore.restoreIntoLibrary(pageRestoreLibraryAccess, request);

export const acceptLibraryPortDefinition = (request: { scope: string | null; item: restore.DivergedPort }) => restore.acceptLibraryPortDefinition(pageRestoreLibraryAccess, request);

export { planCatalogRestore, isEmptyCatalogRestorePlan } from './catalogRestore';
export type { CatalogRestorePlan, DivergedPort, MissingPort, MissingType, RestoreItemResult } from './catalogRestore';
