// English texts of local project storage: autosave, recovery copies, backups and sessions.
import type { MessageTable } from '../../src/i18n/translate';

export const STORAGE_MESSAGES: MessageTable = {
  'Nessun account attivo: i dati locali di questo dispositivo non sono disponibili.':
    'No active account: the local data on this device is not available.',
  'Progetto non trovato.': 'Project not found.',
  'Salvataggio annullato.': 'Save cancelled.',
  'Scrittura della libreria sul dispositivo annullata.': 'Writing the library on this device was cancelled.',
  'Transazione annullata.': 'Transaction cancelled.',
  'Il progetto salvato non è leggibile: non è stato aperto.': 'The saved project cannot be read: it was not opened.',
  'Il progetto non è completo: non è stato salvato.': 'The project is incomplete: it was not saved.',
  'Revisione senza identità.': 'Revision without identity.',
  '{0} (copia)': '{0} (copy)',
  'Spazio di archiviazione esaurito: libera spazio o esporta un backup .quorl.':
    'Storage is full: free some space or export a .quorl backup.',
  'Salvataggio locale non riuscito.': 'Local save failed.',
  'Tipo di copia di recupero sconosciuto: {0}': 'Unknown recovery copy type: {0}',
  'Nessun contenuto da conservare.': 'No content to keep.',
  'Versione locale sostituita dal cloud': 'Local version replaced by the cloud',
  'Versione cloud sovrascritta': 'Cloud version overwritten',
  'Progetto rimosso o non più condiviso sul cloud': 'Project removed or no longer shared in the cloud',
  'Accesso cloud revocato': 'Cloud access revoked',
  'Versione salvata da un’altra finestra sostituita': 'Version saved by another window replaced',
  'La sessione precedente di {0} non si è chiusa correttamente.': 'The previous session of {0} did not close properly.',
  'Ultimo salvataggio locale: {0}; le modifiche successive (l’ultima alle {1}) potrebbero mancare.':
    'Last local save: {0}; later changes (the last at {1}) may be missing.',
  'Nessun salvataggio completato in quella sessione: le sue modifiche (l’ultima alle {0}) potrebbero mancare.':
    'No save completed in that session: its changes (the last at {0}) may be missing.',
  'Il progetto si apre dall’ultimo salvataggio locale: controllalo.':
    'The project opens from the last local save: check it.',
  'Apri il progetto': 'Open the project',
  Ignora: 'Ignore',
  'Copie di recupero': 'Recovery copies',
  'Versioni conservate quando un conflitto è stato risolto sostituendo un lato. Restano qui finché non le elimini.':
    'Versions kept when a conflict was resolved by replacing one side. They stay here until you delete them.',
  '{0} · {1} · {2}, {3} · {4}': '{0} · {1} · {2}, {3} · {4}',
  'plural|{n} dispositivi': { one: '{n} device', other: '{n} devices' },
  'plural|{n} cavi': { one: '{n} cable', other: '{n} cables' },
  '{n} dispositivo': '{n} device',
  '{n} dispositivi': '{n} devices',
  '{n} cavo': '{n} cable',
  '{n} cavi': '{n} cables',
  '{0} MB': '{0} MB',
  '{0} KB': '{0} KB',
  'Ripristina come nuovo progetto': 'Restore as a new project',
  Backup: 'Backup',
  'Elimina copia': 'Delete copy',
  'Eliminare la copia di recupero di "{0}"? Il suo contenuto non sarà più recuperabile.':
    'Delete the recovery copy of "{0}"? Its content can no longer be recovered.',
  'Operazione non riuscita.': 'Operation failed.',
  '{0} (recupero {1})': '{0} (recovery {1})',
  '{0} (recupero)': '{0} (recovery)',
  'File non valido: non è un backup Quorl leggibile (file corrotto o troncato).':
    'Invalid file: not a readable Quorl backup (corrupted or truncated file).',
  'File non valido: non è un backup di progetto Quorl (.quorl).': 'Invalid file: not a Quorl project backup (.quorl).',
  'Backup non valido: versione del formato mancante.': 'Invalid backup: format version missing.',
  'Backup creato da una versione più recente di Quorl: aggiorna l’app per importarlo.':
    'Backup created by a newer version of Quorl: update the app to import it.',
  'Backup non valido: il progetto è mancante o incompleto.': 'Invalid backup: the project is missing or incomplete.',
  'Backup danneggiato: il controllo di integrità non corrisponde. Nulla è stato importato.':
    'Damaged backup: the integrity check does not match. Nothing was imported.',
  'Backup danneggiato: un allegato non è leggibile. Nulla è stato importato.':
    'Damaged backup: an attachment cannot be read. Nothing was imported.',
  'Backup danneggiato: un allegato non corrisponde al suo controllo di integrità. Nulla è stato importato.':
    'Damaged backup: an attachment does not match its integrity check. Nothing was imported.',
};
