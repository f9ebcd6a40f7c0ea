// English texts of technicians' change proposals and of sharing a cloud project.
import type { MessageTable } from '../../src/i18n/translate';

export const PROPOSALS_SHARING_MESSAGES: MessageTable = {
  'Cavo {0}: stato posa {1} → {2}': 'Cable {0}: installation status {1} → {2}',
  'Cavo {0}: destinazione {1} → {2}': 'Cable {0}: destination {1} → {2}',
  'Proponi modifica': 'Propose change',
  'Invia proposta': 'Send proposal',
  'Invio proposta non riuscito.': 'Sending the proposal failed.',
  'Proponi nuovo collegamento': 'Propose new connection',
  'Nuova destinazione (A)': 'New destination (To)',
  'Seleziona dispositivo…': 'Select device…',
  'Seleziona porta…': 'Select port…',
  'Nessuna porta compatibile e libera su questo dispositivo.': 'No compatible free port on this device.',
  Condivisione: 'Sharing',
  'Impossibile caricare la condivisione.': 'Cannot load the sharing settings.',
  'Nessuno con cui è condiviso, per ora.': 'Not shared with anyone, for now.',
  'Modifica ruolo non riuscita.': 'Role change failed.',
  'Condivisione non riuscita.': 'Sharing failed.',
  '+ Aggiungi membro': '+ Add member',
  "Seleziona membro dell'organizzazione…": 'Select an organization member…',
  "Tutti i membri dell'organizzazione hanno già accesso.": 'Every organization member already has access.',
};
