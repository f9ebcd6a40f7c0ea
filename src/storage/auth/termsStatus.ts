// Whether the signed-in account may use the application under the current terms, and the
// acceptance step that must be seen recorded by the backend before it counts.
import { translate } from '../../i18n';
import { CloudError } from '../cloud/cloudError';
import { needsTermsAcceptance, type CurrentTerms, type LegalTermsService } from './termsService';

export type TermsStatus = 'inactive' | 'required' | 'accepted';

const SHA256_HEX = /^[0-9a-f]{64}$/;

export function isWellFormedTerms(terms: CurrentTerms): boolean {
  return typeof terms.version === 'string' && terms.version !== '' && typeof terms.contentSha256 === 'string' && SHA256_HEX.test(terms.contentSha256);
}

function invalidAnswer(): CloudError {
  return new CloudError(translate('Risposta non valida dal server.'), 'server');
}

export async function checkTermsStatus(
  service: LegalTermsService,
  currentTerms: CurrentTerms | null,
): Promise<TermsStatus> {
  if (currentTerms === null) return 'inactive';
  if (!isWellFormedTerms(currentTerms)) throw invalidAnswer();
  const acceptances = await service.listMyLegalAcceptances();
  if (!Array.isArray(acceptances)) throw invalidAnswer();
  return needsTermsAcceptance(acceptances, currentTerms.version) ? 'required' : 'accepted';
}

export async function acceptTermsAndVerify(
  service: LegalTermsService,
  currentTerms: CurrentTerms | null,
): Promise<'accepted'> {
  if (!currentTerms || !isWellFormedTerms(currentTerms)) {
    throw new CloudError(translate('Nessuna versione delle Condizioni d’uso da accettare.'), 'unknown');
  }
  await service.acceptCurrentTerms(currentTerms.version, currentTerms.contentSha256);
  const acceptances = await service.listMyLegalAcceptances();
  if (!Array.isArray(acceptances) || needsTermsAcceptance(acceptances, currentTerms.version)) {
    throw new CloudError(translate('L’accettazione non risulta registrata. Riprova.'), 'server');
  }
  return 'accepted';
}
