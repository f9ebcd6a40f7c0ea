// The agents' cloud reader bound to the backend client's session and user.
import { agentAccessLimits, type AgentAccessLimits } from '../limits';
import { CloudAccessError } from './cloudAccessError';
import { createCloudReader, type CloudProjectReader } from './cloudReader';

/** The part of the backend client the reader uses: the session's token and the current user. */
export interface SessionSource {
  auth: {
    getSession(): Promise<{ data: { session: { access_token?: string } | null } | null }>;
    getUser(): Promise<{ data: { user: { id?: unknown } | null } | null; error: { name?: string; status?: number } | null }>;
  };
}

export interface SupabaseCloudOptions {
  supabase: SessionSource;
  apiKey: string;
  supabaseUrl: string;
  supportedSchemaVersion: number;
  fetchImpl?: typeof fetch;
  limits?: AgentAccessLimits;
}

const NETWORK_AUTH_ERRORS = new Set(['AuthRetryableFetchError', 'AuthUnknownError']);

export function createSupabaseCloud({ supabase, apiKey, supabaseUrl, supportedSchemaVersion, fetchImpl, limits = agentAccessLimits }: SupabaseCloudOptions): CloudProjectReader {
  const unbound = !supabaseUrl || !apiKey;
  const restUrl = `${(supabaseUrl ?? '').replace(/\/+$/, '')}/rest/v1`;
  return createCloudReader({
    fetchImpl: fetchImpl ?? ((input, init) => fetch(input, init)),
    restUrl,
    supportedSchemaVersion,
    limits,
    async getHeaders() {
      if (unbound) throw new CloudAccessError('auth');
      let token: string | undefined;
      try {
        token = (await supabase.auth.getSession()).data?.session?.access_token;
      } catch {
        throw new CloudAccessError('auth');
      }
      if (typeof token !== 'string' || token === '') throw new CloudAccessError('auth');
      return { apikey: apiKey, Authorization: `Bearer ${token}` };
    },
    async getUserId() {
      if (unbound) throw new CloudAccessError('auth');
      let answer: Awaited<ReturnType<SessionSource['auth']['getUser']>>;
      try {
        answer = await supabase.auth.getUser();
      } catch {
        throw new CloudAccessError('network');
      }
      const { error } = answer;
      if (error) {
        const status = typeof error.status === 'number' ? error.status : undefined;
        if (NETWORK_AUTH_ERRORS.has(error.name ?? '') || status === 0 || (status !== undefined && status >= 500)) throw new CloudAccessError('network');
        throw new CloudAccessError('auth');
      }
      const id = answer.data?.user?.id;
      if (typeof id !== 'string' || id === '') throw new CloudAccessError('auth');
      return id;
    },
  });
}
