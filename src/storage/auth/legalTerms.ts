// The page's terms service and shared current-terms record, bound to the page's backend client.
// The client is loaded with the first call: the sign-in screen is drawn without it.
import { createCurrentTermsStore, useCurrentTermsFrom } from './currentTermsStore';
import type { CurrentTerms, LegalTermsService } from './termsService';
import { createLegalTermsService } from './termsService';

let pageService: Promise<LegalTermsService> | null = null;

function loadPageService(): Promise<LegalTermsService> {
  pageService ??= import('../cloud/client').then(
    ({ supabase }) => createLegalTermsService(supabase),
    (error: unknown) => {
      // A module that could not be fetched is fetched again by the next call.
      pageService = null;
      throw error;
    },
  );
  return pageService;
}

export const legalTermsService: LegalTermsService = {
  getCurrentTerms: async () => (await loadPageService()).getCurrentTerms(),
  acceptCurrentTerms: async (version, contentSha256) => (await loadPageService()).acceptCurrentTerms(version, contentSha256),
  listMyLegalAcceptances: async () => (await loadPageService()).listMyLegalAcceptances(),
};

export const currentTermsStore = createCurrentTermsStore(() => legalTermsService.getCurrentTerms());

export function useCurrentTerms(): CurrentTerms | null {
  return useCurrentTermsFrom(currentTermsStore);
}
