// English texts of printed schematic sheets, the sheet footer band and the index's title block details.
import type { MessageTable } from '../../src/i18n/translate';

export const PRINT_SHEET_MESSAGES: MessageTable = {
  'Cliente: {0}': 'Client: {0}',
  'Il foglio dello schema non è stato montato per la stampa': 'The schematic sheet was not mounted for printing',
};
