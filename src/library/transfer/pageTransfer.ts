// The carry-over and the organization catalogue as the page runs them: the backend client of the
// sign-in, the library transport installed at start-up and the page's image client.
import { translate } from '../../i18n';
import { supabase } from '../../storage/cloud/client';
import { CloudError } from '../../storage/cloud/cloudError';
import { getLibraryImageStore } from '../images/pageImageStore';
import { libraryTransport } from '../sync/librarySync';
import * as transfer from './carryOver';
import { createScopeReader, listOrganizationCatalog as listCatalog, type CatalogEntry } from './scopeReads';

/** The page's reader, library transport and image client; a signed-out page has none. */
export function pageCarryOverDeps(): transfer.CarryOverDeps {
  const transport = libraryTransport();
  if (!transport) throw new CloudError(translate('Accedi nuovamente per usare il cloud.'), 'auth');
  return {
    reader: createScopeReader(supabase),
    transport,
    copyImage: (assetId, destScope) => getLibraryImageStore().copy({ assetId, destScope }),
  };
}

export const carryOverLibrary = (request: { typeIds: ReadonlyArray<string>; sourceScope: string; destScope: string }) =>
  transfer.carryOverLibrary(pageCarryOverDeps(), request);

export const listOrganizationCatalog = (organizationId: string): Promise<CatalogEntry[]> => listCatalog(createScopeReader(supabase), organizationId);
