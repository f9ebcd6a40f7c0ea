import { createClient, type SupabaseClient } from '@supabase/supabase-js';
import type { RememberMeStorage } from '../auth/rememberMeStorage';
import { createSessionClient, type SessionClient } from './sessionClient';
import type { CloudSettings } from './settings';

export type CloudClient = SupabaseClient;

/**
 * The whole backend client: tables, procedures, realtime and files, carrying on the session of the
 * given session client (a new one when none is given). The session client alone signs in, keeps
 * and refreshes the session; this client only reads its access token, so the sign-in screen can
 * be drawn before this client's code is loaded.
 */
export function createCloudClient(
  settings: Pick<CloudSettings, 'url' | 'publishableKey'>,
  storage: Pick<RememberMeStorage, 'getItem' | 'setItem' | 'removeItem'>,
  fetchImpl?: typeof fetch,
  session: SessionClient = createSessionClient(settings, storage, fetchImpl),
): CloudClient {
  const client = createClient(settings.url, settings.publishableKey, {
    accessToken: async () => (await session.getSession()).data.session?.access_token ?? null,
    global: fetchImpl ? { fetch: fetchImpl } : undefined,
  });
  // Given a token source, the library keeps the first token it reads for its realtime socket and
  // leaves `auth` unusable; the session's own changes move the socket on, and the session client
  // answers for `auth`, so every caller asks the one client that holds the session.
  session.onAuthStateChange((event, next) => {
    if (event === 'SIGNED_IN' || event === 'TOKEN_REFRESHED') void client.realtime.setAuth(next?.access_token ?? null);
    else if (event === 'SIGNED_OUT') void client.realtime.setAuth(null);
  });
  return Object.assign(client, { auth: session }) as CloudClient;
}
