// Sends one support request to the backend. Every failure comes out as a CloudError whose message
// the form shows; the caller keeps the draft and its client key so a retry is never duplicated.
import { translate } from '../../i18n';
import { cloudClient } from '../../storage/cloud/activeClient';
import { CloudError, toCloudError } from '../../storage/cloud/cloudError';
import type { SupportCategory } from './supportDrafts';

export interface SupportSubmission {
  reference: string;
  createdAt: string;
  existed: boolean;
}

/** The procedure or its table is missing: a server that predates support requests. */
const MISSING_SCHEMA_CODES = new Set(['PGRST202', 'PGRST205', '42883', '42P01']);
const RATE_LIMIT_PREFIX = 'RATE_LIMIT:';

function failure(error: unknown): CloudError {
  const record = typeof error === 'object' && error !== null ? (error as Record<string, unknown>) : {};
  const code = typeof record.code === 'string' ? record.code : '';
  const message = typeof record.message === 'string' ? record.message : '';
  if (MISSING_SCHEMA_CODES.has(code)) return new CloudError(translate('L’invio delle richieste di supporto non è ancora disponibile su questo server.'), 'unsupported_schema');
  if (message.startsWith(RATE_LIMIT_PREFIX)) return new CloudError(message.slice(RATE_LIMIT_PREFIX.length).trim(), 'rate_limit');
  return toCloudError(error);
}

export async function submitSupportReport(
  clientKey: string,
  category: SupportCategory,
  title: string,
  body: Readonly<Record<string, string>>,
  diagnostics: Readonly<Record<string, unknown>> | null,
): Promise<SupportSubmission> {
  if (typeof navigator !== 'undefined' && navigator.onLine === false) throw new CloudError(translate('Sei offline.'), 'network');
  let result: { data: unknown; error: unknown };
  try {
    result = await cloudClient().rpc('submit_support_report', { p_client_key: clientKey, p_category: category, p_title: title, p_body: body, p_diagnostics: diagnostics });
  } catch (error) {
    throw failure(error);
  }
  if (result.error) throw failure(result.error);
  const row = (Array.isArray(result.data) ? result.data[0] : result.data) as Record<string, unknown> | null | undefined;
  const reference = row && typeof row.reference === 'string' ? row.reference : '';
  if (!reference) {
    throw new CloudError(translate('Risposta del server non valida: la richiesta potrebbe non essere stata registrata. Riprova (non verrà duplicata).'), 'server');
  }
  return { reference, createdAt: typeof row?.created_at === 'string' ? row.created_at : '', existed: row?.status === 'exists' };
}
