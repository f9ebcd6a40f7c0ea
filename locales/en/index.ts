// The English table: one module per area, each keyed by the Italian source text.
import type { MessageTable } from '../../src/i18n/translate';
import { AUTH_MESSAGES } from './auth';
import { DASHBOARD_MESSAGES } from './dashboard';
import { NETWORK_MESSAGES } from './network';
import { PRINT_MESSAGES } from './print';
import { PROFILE_MESSAGES } from './profile';
import { PROJECT_MESSAGES } from './project';
import { ROUTING_MESSAGES } from './routing';
import { SHELL_MESSAGES } from './shell';
import { STORAGE_MESSAGES } from './storage';

export const EN_MESSAGES: MessageTable = Object.freeze({
  ...AUTH_MESSAGES,
  ...DASHBOARD_MESSAGES,
  ...NETWORK_MESSAGES,
  ...PRINT_MESSAGES,
  ...PROFILE_MESSAGES,
  ...PROJECT_MESSAGES,
  ...ROUTING_MESSAGES,
  ...SHELL_MESSAGES,
  ...STORAGE_MESSAGES,
});
