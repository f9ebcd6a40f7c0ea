// The page's terms service and shared current-terms record, bound to the page's backend client.
import { supabase } from '../cloud/client';
import { createCurrentTermsStore, useCurrentTermsFrom } from './currentTermsStore';
import type { CurrentTerms } from './termsService';
import { createLegalTermsService } from './termsService';

export const legalTermsService = createLegalTermsService(supabase);

export const currentTermsStore = createCurrentTermsStore(() => legalTermsService.getCurrentTerms());

export function useCurrentTerms(): CurrentTerms | null {
  return useCurrentTermsFrom(currentTermsStore);
}
