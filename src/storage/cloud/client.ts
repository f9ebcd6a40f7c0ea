// The one backend client of the page. Every cloud feature goes through it, so the session it keeps
// (in the remember-me storage) is the session of the whole application.
import { rememberMeStorage } from '../auth/rememberMeStorage';
import { createCloudClient, type CloudClient } from './createCloudClient';
import { cloudSettings } from './settings';

export type { CloudClient };

function pageClient(): CloudClient {
  const settings = cloudSettings();
  if (!settings.publishableKey) {
    throw new Error('This build has no backend publishable key: build it with VITE_QUORL_CLOUD_KEY set.');
  }
  return createCloudClient(settings, rememberMeStorage);
}

export const supabase: CloudClient = pageClient();
