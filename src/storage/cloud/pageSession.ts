// The page's session client: what the sign-in screen and the terms gate use before anything else
// of the backend client is loaded. The page's whole client (client.ts) carries on this session.
import { rememberMeStorage } from '../auth/rememberMeStorage';
import { createSessionClient } from './sessionClient';
import { cloudSettings } from './settings';

export const pageSession = createSessionClient(cloudSettings(), rememberMeStorage);
