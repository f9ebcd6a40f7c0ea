// The carry-over and the organization catalogue as the page runs them: the backend client of the
// sign-in, the library transport installed at start-up and the page's image client.
import { translate } from '../../i18n';
import { supabase } from '../../storage/cloud/client';
import { CloudError } from '../../storage/cloud/cloudError';
import { getLibraryImageStore } from '../images/pageImageStore';
import { libraryTransport } from '../sync/librarySync';
import * as transfer from './carryOver';
import { createScopeReader, listOrganizationCatalog as listCatalog, type CatalogEntry } from './scopeReads';

function pageDeps(): transfer.CarryOverDeps {
  const transport = libraryTransport();
  if (!transport) throw new CloudError(translate('Accedi nuovamente per usare il cloud.'), 'auth');
  return {
    reader: createScopeReader(supabase),
    transport,
    copyImage: (assetId, destScope) => getLibraryImageStore().copy({ assetId, destScope }),
  };
}

export const carryOverLibrary = (request: { typeIds: ReadonlyArray<string>; sourceScope: string; destScope: string }) =>
  transfer.carryOverLibrary(pageDeps(), request);

export const planCarryOver = (request: { typeIds: ReadonlyArray<string>; sourceScope: string; destScope: string }) => transfer.planCarryOver(pageDeps(), request);

/** Applies a plan, listing the entries that failed instead of throwing for them. */
export const applyCarryOver = (destScope: string, plan: transfer.CarryOverPlan) => transfer.applyCarryOver(pageDeps(), destScope, plan);

export const listOrganizationCatalog = (organizationId: string): Promise<CatalogEntry[]> => listCatalog(createScopeReader(supabase), organizationId);
