// The one backend client of the page. Every cloud feature goes through it, so the session it keeps
// (in the remember-me storage) is the session of the whole application.
import { createClient, type SupabaseClient } from '@supabase/supabase-js';
import { rememberMeStorage } from '../auth/rememberMeStorage';
import { cloudSettings } from './settings';

export type CloudClient = SupabaseClient;

function createCloudClient(): CloudClient {
  const { url, publishableKey } = cloudSettings();
  return createClient(url, publishableKey, {
    auth: {
      storage: rememberMeStorage,
      persistSession: true,
      autoRefreshToken: true,
      // Recovery and confirmation links come back to the application's own origin.
      detectSessionInUrl: true,
    },
  });
}

export const supabase: CloudClient = createCloudClient();
