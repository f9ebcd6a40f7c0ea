import { createClient, type SupabaseClient } from '@supabase/supabase-js';
import type { RememberMeStorage } from '../auth/rememberMeStorage';
import type { CloudSettings } from './settings';

export type CloudClient = SupabaseClient;

export function createCloudClient(
  settings: Pick<CloudSettings, 'url' | 'publishableKey'>,
  storage: Pick<RememberMeStorage, 'getItem' | 'setItem' | 'removeItem'>,
  fetchImpl?: typeof fetch,
): CloudClient {
  return createClient(settings.url, settings.publishableKey, {
    auth: {
      storage,
      persistSession: true,
      autoRefreshToken: true,
      // Recovery and confirmation links come back to the application's own origin.
      detectSessionInUrl: true,
    },
    global: fetchImpl ? { fetch: fetchImpl } : undefined,
  });
}
