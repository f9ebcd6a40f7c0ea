import { inject } from 'vitest';
import WebSocket from 'ws';
import { createClient, type SupabaseClient } from '@supabase/supabase-js';
import { PASSWORD } from './accounts';

// Setting things up over the backend's API, beside the pages: organizations, shares, clients.

function newApiClient(): SupabaseClient {
  const url = inject('backendUrl');
  const key = inject('publishableKey');
  if (!url || !key) throw new Error('the run printed no backend address or publishable key');
  const items = new Map<string, string>();
  return createClient(url, key, {
    auth: {
      storage: { getItem: (k) => items.get(k) ?? null, setItem: (k, v) => void items.set(k, v), removeItem: (k) => void items.delete(k) },
      autoRefreshToken: false,
      persistSession: true,
      detectSessionInUrl: false,
    },
    // Node 20 has no WebSocket of its own.
    realtime: { transport: WebSocket as unknown as NonNullable<NonNullable<Parameters<typeof createClient>[2]>['realtime']>['transport'] },
  });
}

/** A client of the run's backend signed in as an account the pages created. */
export async function apiClientAs(email: string): Promise<{ client: SupabaseClient; userId: string }> {
  const client = newApiClient();
  const { data, error } = await client.auth.signInWithPassword({ email, password: PASSWORD });
  if (error || !data.user) throw new Error(`sign-in of ${email} failed: ${error?.message}`);
  return { client, userId: data.user.id };
}

/** A new account made over the API, signed in. */
export async function apiSignUp(email: string): Promise<{ client: SupabaseClient; userId: string }> {
  const client = newApiClient();
  const { data, error } = await client.auth.signUp({ email, password: PASSWORD });
  if (error || !data.user || !data.session) throw new Error(`sign-up of ${email} failed: ${error?.message}`);
  return { client, userId: data.user.id };
}

/** The answer's data; its error fails the test. */
export function must<T>(answer: { data: T; error: { message: string } | null }): T {
  if (answer.error) throw new Error(answer.error.message);
  return answer.data;
}
