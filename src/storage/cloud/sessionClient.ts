// The session half of the backend client: sign-in, the stored session and its refresh. The first
// screen needs only this; the rest of the client (tables, procedures, realtime, files) is loaded
// after sign-in and carries on this very session (createCloudClient).
import { AuthClient } from '@supabase/supabase-js';
import type { RememberMeStorage } from '../auth/rememberMeStorage';
import type { CloudSettings } from './settings';

export type SessionClient = InstanceType<typeof AuthClient>;

/** The backend's address as the client library reads it: always ending in a slash. */
const baseUrlOf = (url: string): URL => new URL(url.trim().endsWith('/') ? url.trim() : `${url.trim()}/`);

export function createSessionClient(
  settings: Pick<CloudSettings, 'url' | 'publishableKey'>,
  storage: Pick<RememberMeStorage, 'getItem' | 'setItem' | 'removeItem'>,
  fetchImpl?: typeof fetch,
): SessionClient {
  const base = baseUrlOf(settings.url);
  return new AuthClient({
    url: new URL('auth/v1', base).href,
    headers: { Authorization: `Bearer ${settings.publishableKey}`, apikey: settings.publishableKey },
    // The key the whole client library would use, so that a stored session stays readable.
    storageKey: `sb-${base.hostname.split('.')[0]}-auth-token`,
    storage,
    persistSession: true,
    autoRefreshToken: true,
    // Recovery and confirmation links come back to the application's own origin.
    detectSessionInUrl: true,
    flowType: 'implicit',
    fetch: fetchImpl,
  });
}
