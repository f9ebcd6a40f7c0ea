import { SupabaseClient } from '@supabase/supabase-js';
import type { RememberMeStorage } from '../auth/rememberMeStorage';
import { createSessionClient, type SessionClient } from './sessionClient';
import type { CloudSettings } from './settings';

export type CloudClient = SupabaseClient;

// The client library's constructor builds a session client of its own; this one is handed the
// session client the page already signed in with, so that one session serves both and only one
// refreshes it.
type ClientConstructor = new (url: string, key: string, options?: { global?: { fetch?: typeof fetch } }) => object;

function clientClassWith(session: SessionClient): ClientConstructor {
  return class extends (SupabaseClient as unknown as ClientConstructor) {
    _initSupabaseAuthClient(): SessionClient {
      return session;
    }
  };
}

/** The whole backend client; given a session client, it carries on that session. */
export function createCloudClient(
  settings: Pick<CloudSettings, 'url' | 'publishableKey'>,
  storage: Pick<RememberMeStorage, 'getItem' | 'setItem' | 'removeItem'>,
  fetchImpl?: typeof fetch,
  session: SessionClient = createSessionClient(settings, storage, fetchImpl),
): CloudClient {
  const WithSession = clientClassWith(session);
  const client = new WithSession(settings.url, settings.publishableKey, { global: fetchImpl ? { fetch: fetchImpl } : undefined }) as CloudClient;
  if ((client.auth as unknown) !== session) throw new Error('the backend client did not take the page session');
  return client;
}
