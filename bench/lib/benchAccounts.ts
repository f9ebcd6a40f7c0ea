// Accounts for the benchmarks that run against a throw-away backend: a client as a page makes it
// (with Node's WebSocket) and a new account that accepted the current terms.
import WebSocket from 'ws';
import { createClient, type SupabaseClient } from '@supabase/supabase-js';

export function benchClient(url: string, key: string): SupabaseClient {
  return createClient(url, key, {
    auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
    realtime: { transport: WebSocket as never },
  });
}

/** Signs the client up as a new account that accepted the terms; its user id and e-mail. */
export async function signUpWithTerms(client: SupabaseClient, label: string): Promise<{ userId: string; email: string }> {
  const email = `${label}-${Date.now()}-${Math.random().toString(36).slice(2, 8)}@bench.test`;
  const { data, error } = await client.auth.signUp({ email, password: 'bench password 1' });
  if (error || !data.user) throw new Error(`sign-up failed: ${error?.message}`);
  const terms = await client.rpc('get_current_terms');
  const current = (terms.data as Array<{ version: string; content_sha256: string }> | null)?.[0];
  if (current) {
    const accepted = await client.rpc('accept_current_terms', { p_version: current.version, p_content_sha256: current.content_sha256 });
    if (accepted.error) throw new Error(`accepting the terms failed: ${accepted.error.message}`);
  }
  return { userId: data.user.id, email };
}

/** The data of a call that answers `{data, error}`, or a thrown error naming what failed. */
export function must<T>(answer: { data: T; error: { message: string } | null }, what: string): T {
  if (answer.error) throw new Error(`${what} failed: ${answer.error.message}`);
  return answer.data;
}
