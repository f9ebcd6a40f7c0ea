// The one backend client of the page. Every cloud feature goes through it, so the session it keeps
// (in the remember-me storage) is the session of the whole application: the page's session client,
// which signed in before this module was loaded.
import { rememberMeStorage } from '../auth/rememberMeStorage';
import { createCloudClient, type CloudClient } from './createCloudClient';
import { pageSession } from './pageSession';
import { cloudSettings } from './settings';

export type { CloudClient };

export const supabase: CloudClient = createCloudClient(cloudSettings(), rememberMeStorage, undefined, pageSession);
