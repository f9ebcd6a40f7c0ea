// The English table: one module per area, each keyed by the Italian source text.
import type { MessageTable } from '../../src/i18n/translate';
import { PROJECT_MESSAGES } from './project';

export const EN_MESSAGES: MessageTable = Object.freeze({
  ...PROJECT_MESSAGES,
});
