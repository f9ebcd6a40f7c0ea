// The partner offer import as the running program serves it: the organization's catalogue and the
// carry-over from the library, and the first cloud save of the new project into the organization,
// linked to the signed-in user like any project saved from the start screen.
import { listOrganizationCatalog } from '../../../library/transfer/pageTransfer';
import { getProjectMeta } from '../../../storage';
import { saveLocalProjectToCloud } from '../../../storage/cloud';
import { pageLibrary } from './importLibrary';
import type { PartnerOfferServices } from './PartnerOfferImport';

export function partnerOfferServices(userId: string): PartnerOfferServices {
  return {
    listOrganizationCatalog,
    saveToOrganization: async ({ localId, organizationId, name }) => {
      await saveLocalProjectToCloud({ localId, name, organizationId, clientId: null, userId });
    },
    localProjectName: async (localId) => (await getProjectMeta(localId))?.name ?? null,
    library: pageLibrary,
  };
}
