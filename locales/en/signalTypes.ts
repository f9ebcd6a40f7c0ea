// English texts of the cable types tab (the signal type editor).
import type { MessageTable } from '../../src/i18n/translate';

export const SIGNAL_TYPES_MESSAGES: MessageTable = {
  'Tipi Cavo': 'Cable types',
  'I tipi predefiniti si possono modificare ma non eliminare (sono usati dalla libreria base). I tipi personalizzati si possono eliminare liberamente.':
    'Built-in types can be changed but not deleted (the base library uses them). Custom types can be deleted freely.',
  'Nome del tipo di segnale': 'Signal type name',
  'Elimina tipo': 'Delete type',
  'Tipo predefinito, non eliminabile': 'Built-in type, cannot be deleted',
  'Sigla': 'Short label',
  'Connettore fisico': 'Physical connector',
  'm max': 'max m',
  'Compatibile anche con:': 'Also compatible with:',
  '+ aggiungi': '+ add',
  'Aggiungi un altro tipo di porta compatibile — un cavo potrà collegare le due senza avviso di incompatibilità':
    'Add another compatible port type — a cable can connect the two without an incompatibility warning',
  'Nome nuovo tipo (es. HDBaseT)': 'New type name (e.g. HDBaseT)',
  'Rimuovi {0}': 'Remove {0}',
  'Colore': 'Colour',
};
