// The terms of use as the backend publishes them, and the user's acceptances of them.
import { toCloudError } from '../cloud/cloudError';
import { firstRow, PAGE_SIZE } from '../cloud/rows';

export interface CurrentTerms {
  version: string;
  contentSha256: string;
  publishedAt: string;
}

export interface LegalAcceptance {
  document: string;
  version: string;
  accepted_at: string;
  source: string;
}

export interface TermsAcceptanceReceipt {
  document: string;
  version: string;
  acceptedAt: string;
}

interface BackendAnswer {
  data: unknown;
  error: unknown;
}

/** The slice of the backend client these calls use; the real client satisfies it. */
export interface TermsBackend {
  rpc(name: string, args?: Record<string, unknown>): PromiseLike<BackendAnswer>;
  from(table: string): {
    select(columns: string): {
      order(column: string, options: { ascending: boolean }): {
        range(from: number, to: number): PromiseLike<BackendAnswer>;
      };
    };
  };
}

export interface LegalTermsService {
  getCurrentTerms(): Promise<CurrentTerms | null>;
  acceptCurrentTerms(version: string, contentSha256: string): Promise<TermsAcceptanceReceipt>;
  /** The user's own acceptances, newest first; null when the backend's answer is not a list. */
  listMyLegalAcceptances(): Promise<LegalAcceptance[] | null>;
}

// A backend without the terms procedure or table has no terms to accept.
const TERMS_ABSENT_CODES = new Set(['PGRST202', '42883', 'PGRST205', '42P01']);

function errorCode(error: unknown): string {
  const code = typeof error === 'object' && error !== null ? (error as { code?: unknown }).code : undefined;
  return typeof code === 'string' ? code : '';
}

export function createLegalTermsService(backend: TermsBackend): LegalTermsService {
  return {
    async getCurrentTerms() {
      const { data, error } = await backend.rpc('get_current_terms');
      if (error) {
        if (TERMS_ABSENT_CODES.has(errorCode(error))) return null;
        throw toCloudError(error);
      }
      const row = firstRow(data);
      if (!row) return null;
      return {
        version: row.version as string,
        contentSha256: row.content_sha256 as string,
        publishedAt: row.published_at as string,
      };
    },

    async acceptCurrentTerms(version, contentSha256) {
      const { data, error } = await backend.rpc('accept_current_terms', {
        p_version: version,
        p_content_sha256: contentSha256,
      });
      if (error) throw toCloudError(error);
      const row = firstRow(data) ?? {};
      return {
        document: row.document as string,
        version: row.version as string,
        acceptedAt: row.accepted_at as string,
      };
    },

    async listMyLegalAcceptances() {
      const rows: LegalAcceptance[] = [];
      for (let from = 0; ; from += PAGE_SIZE) {
        const { data, error } = await backend
          .from('legal_acceptances')
          .select('document, version, accepted_at, source')
          .order('accepted_at', { ascending: false })
          .range(from, from + PAGE_SIZE - 1);
        if (error) throw toCloudError(error);
        if (!Array.isArray(data)) return null;
        rows.push(...(data as LegalAcceptance[]));
        if (data.length < PAGE_SIZE) return rows;
      }
    },
  };
}

export function needsTermsAcceptance(acceptances: ReadonlyArray<LegalAcceptance>, version: string | null | undefined): boolean {
  if (!version) return false;
  return !acceptances.some((row) => row.document === 'terms' && row.version === version);
}
