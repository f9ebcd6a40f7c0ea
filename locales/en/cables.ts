// English texts of cable records: work statuses, commissioning statuses and code settings.
import type { MessageTable } from '../../src/i18n/translate';

export const CABLE_MESSAGES: MessageTable = {
  // work statuses
  'Non specificato': 'Not specified',
  'Da posare': 'To install',
  Posato: 'Installed',
  'Da terminare': 'To terminate',
  Terminato: 'Terminated',
  'Da etichettare': 'To label',
  Etichettato: 'Labeled',
  'Da testare': 'To test',
  Misto: 'Mixed',
  // device commissioning statuses
  Pianificato: 'Planned',
  Installato: 'Installed',
  Collegato: 'Connected',
  Configurato: 'Configured',
  Testato: 'Tested',
  Superato: 'Passed',
  // code settings
  Piano: 'Floor',
  'Iniziali (fino a 3 parole)': 'Initials (up to 3 words)',
  'Solo prima lettera': 'First letter only',
  'Codice manuale (se impostato)': 'Manual code (if set)',
  'trattino  -': 'hyphen  -',
  'underscore  _': 'underscore  _',
  'barra  /': 'slash  /',
  'punto  .': 'dot  .',
  nessuno: 'none',
};
