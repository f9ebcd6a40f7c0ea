// The English table: one module per area, each keyed by the Italian source text.
import type { MessageTable } from '../../src/i18n/translate';
import { ROUTING_MESSAGES } from './routing';

export const EN_MESSAGES: MessageTable = Object.freeze({
  ...ROUTING_MESSAGES,
});
