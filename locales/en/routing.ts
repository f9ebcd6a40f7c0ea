// English texts of the schematic cable layout.
import type { MessageTable } from '../../src/i18n/translate';

export const ROUTING_MESSAGES: MessageTable = {
  'Esportazione annullata': 'Export cancelled',
};
