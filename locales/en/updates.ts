// English for the desktop update flow: the notice, the updates section and the what's-new dialog.
import type { MessageTable } from '../../src/i18n/translate';

export const UPDATES_MESSAGES: MessageTable = {
  'Aggiornamento {0} disponibile': 'Update {0} available',
  'Riavvia per aggiornare': 'Restart to update',
  'Stai usando l’app web (versione {0}): si aggiorna da sola a ogni apertura, non c’è nulla da scaricare.':
    'You are using the web app (version {0}): it updates itself every time it opens, there is nothing to download.',
  'Stai usando l’app web: si aggiorna da sola a ogni apertura, non c’è nulla da scaricare.':
    'You are using the web app: it updates itself every time it opens, there is nothing to download.',
  'Gli aggiornamenti da scaricare riguardano solo l’app desktop di Quorl.': 'Downloadable updates apply only to the Quorl desktop app.',
  'Versione installata:': 'Installed version:',
  'Canale: stabile': 'Channel: stable',
  'Non ancora verificato in questa sessione.': 'Not checked yet in this session.',
  'Verifica in corso…': 'Checking…',
  'Quorl è aggiornato.': 'Quorl is up to date.',
  'È disponibile un aggiornamento.': 'An update is available.',
  'Download in corso…': 'Downloading…',
  'Installazione in corso…': 'Installing…',
  'Aggiornamento installato: riavvia Quorl per usarlo.': 'Update installed: restart Quorl to use it.',
  'Aggiornamento non riuscito.': 'Update failed.',
  '· verificato alle {0}': '· checked at {0}',
  'Versione': 'Version',
  '{0} scaricati (dimensione totale non indicata dal server)': '{0} downloaded (total size not given by the server)',
  '{0}% · {1} di {2}': '{0}% · {1} of {2}',
  'Alcune modifiche non sono ancora sul cloud: sono salvate su questo dispositivo e verranno inviate dopo il riavvio.':
    'Some changes are not on the cloud yet: they are saved on this device and will be sent after the restart.',
  'Un salvataggio locale non è riuscito: il riavvio è bloccato finché non si risolve.':
    'A local save failed: restarting is blocked until it is resolved.',
  'Un salvataggio locale non è riuscito: risolvilo prima di riavviare (vedi lo stato del progetto). Il riavvio non è stato eseguito.':
    'A local save failed: resolve it before restarting (see the project status). The restart was not performed.',
  'Verifica…': 'Checking…',
  'Riprova': 'Retry',
  'Verifica aggiornamenti': 'Check for updates',
  'Riprova lo scaricamento': 'Retry the download',
  'Scarica e installa': 'Download and install',
  'Riavvia Quorl': 'Restart Quorl',
  'Verifica automaticamente all’avvio': 'Check automatically at start-up',
  'Verifica automaticamente all’avvio (canale stabile)': 'Check automatically at start-up (stable channel)',
  'Solo verifica: nulla viene scaricato o installato senza la tua conferma.':
    'Check only: nothing is downloaded or installed without your confirmation.',
  'Ogni aggiornamento è firmato: se la firma non corrisponde, Quorl lo rifiuta e resta alla versione attuale.':
    'Every update is signed: if the signature does not match, Quorl refuses it and stays on the current version.',
  'Problemi con un aggiornamento? Supporto': 'Problems with an update? Support',
  'Nessuna nota di rilascio.': 'No release notes.',
  'Novità di Quorl {0}': 'What’s new in Quorl {0}',
  'Quorl è stato aggiornato alla versione {0}.': 'Quorl has been updated to version {0}.',
  'Ho capito': 'Got it',
  'Impossibile contattare il server degli aggiornamenti. Controlla la connessione e riprova.':
    'Cannot reach the update server. Check the connection and try again.',
  'Aggiornamento rifiutato: la firma non è valida. Non è stato installato nulla; la versione attuale resta in uso.':
    'Update refused: the signature is not valid. Nothing was installed; the current version stays in use.',
  'Nessuna informazione di aggiornamento disponibile al momento sul canale stabile.':
    'No update information is available on the stable channel at the moment.',
  'Il sistema non ha permesso di installare l’aggiornamento (permessi). La versione attuale resta in uso.':
    'The system did not allow the update to be installed (permissions). The current version stays in use.',
  'Aggiornamento non riuscito: {0}. La versione attuale resta in uso.': 'Update failed: {0}. The current version stays in use.',
  'errore sconosciuto': 'unknown error',
};
