// The English table: one module per area, each keyed by the Italian source text.
import type { MessageTable } from '../../src/i18n/translate';
import { SHELL_MESSAGES } from './shell';

export const EN_MESSAGES: MessageTable = Object.freeze({
  ...SHELL_MESSAGES,
});
