// English texts of the projects dashboard, its account menu, the preferences and about pages,
// external links and leaving a project whose save failed.
import type { MessageTable } from '../../src/i18n/translate';

export const DASHBOARD_MESSAGES: MessageTable = {
  // navigation and header
  RISORSE: 'RESOURCES',
  AIUTO: 'HELP',
  'Cerca progetti, organizzazioni, clienti… ({0})': 'Search projects, organizations, clients… ({0})',
  // account menu
  'Account: {0}': 'Account: {0}',
  'Area personale': 'Personal area',
  Account: 'Account',
  'Informazioni su Quorl': 'About Quorl',
  Esci: 'Sign out',
  // projects
  '+ Nuovo progetto': '+ New project',
  'Nome progetto...': 'Project name...',
  Crea: 'Create',
  'Progetto senza nome': 'Untitled project',
  'Creazione non riuscita.': 'Creation failed.',
  'Importa progetto': 'Import project',
  'Rilascia il file .quorl o .json per importare il progetto': 'Drop the .quorl or .json file to import the project',
  Locali: 'Local',
  'Caricamento...': 'Loading...',
  'Nessun progetto ancora. Creane uno per iniziare.': 'No projects yet. Create one to get started.',
  'Modificato {0}': 'Modified {0}',
  'Apertura non riuscita.': 'Opening failed.',
  Backup: 'Backup',
  'progetto non trovato': 'project not found',
  'Backup non riuscito: {0}.': 'Backup failed: {0}.',
  Duplica: 'Duplicate',
  'Duplicazione…': 'Duplicating…',
  'Spazio di archiviazione del browser esaurito — impossibile duplicare questo progetto qui.':
    'Browser storage is full — this project cannot be duplicated here.',
  'Duplicazione non riuscita: {0}.': 'Duplication failed: {0}.',
  Rinomina: 'Rename',
  Elimina: 'Delete',
  "Eliminare il progetto {0}? L'operazione non è reversibile.": 'Delete the project {0}? This cannot be undone.',
  'Eliminazione non riuscita.': 'Deletion failed.',
  'errore sconosciuto': 'unknown error',
  // import
  'Formato non supportato: per importare un progetto serve un backup .quorl o un file .json esportato da questa app.':
    'Unsupported format: importing a project needs a .quorl backup or a .json file exported from this app.',
  'File non valido: non è un JSON leggibile (file corrotto o non è un export di questa app).':
    'Invalid file: it is not readable JSON (a damaged file, or not an export of this app).',
  'File non valido: non sembra un progetto esportato da questa app (manca il campo {0}).':
    'Invalid file: it does not look like a project exported from this app (the field {0} is missing).',
  'Backup importato come nuovo progetto. {n} allegato o istantanea di revisione non era nel backup: resta segnato come non disponibile.':
    'Backup imported as a new project. {n} attachment or revision snapshot was not in the backup: it stays marked as unavailable.',
  'Backup importato come nuovo progetto. {n} tra allegati/istantanee di revisione non erano nel backup: restano segnati come non disponibili.':
    'Backup imported as a new project. {n} attachments/revision snapshots were not in the backup: they stay marked as unavailable.',
  'Spazio di archiviazione del browser esaurito — impossibile importare il backup qui.':
    'Browser storage is full — the backup cannot be imported here.',
  'Spazio di archiviazione del browser esaurito — il progetto è troppo grande per essere importato qui. Libera spazio o riduci le planimetrie/immagini del progetto.':
    'Browser storage is full — the project is too large to be imported here. Free some space or reduce the project’s floor plans/images.',
  'Importazione non riuscita: {0}.': 'Import failed: {0}.',
  // leaving a project whose save failed
  'Il progetto non è stato salvato: {0}': 'The project was not saved: {0}',
  'Le modifiche sono ancora aperte qui. Puoi riprovare, oppure uscire conservandole in una copia di recupero (Progetti → Copie di recupero).':
    'Your changes are still open here. You can try again, or leave and keep them in a recovery copy (Projects → Recovery copies).',
  'Esci con una copia di recupero': 'Leave with a recovery copy',
  'Resta nel progetto': 'Stay in the project',
  'Neppure la copia di recupero è stata salvata: {0}': 'The recovery copy could not be saved either: {0}',
  'Modifiche non salvate all’uscita dal progetto': 'Changes not saved when leaving the project',
  // preferences
  'Preferenze di questo dispositivo — non fanno parte di nessun progetto.': 'Preferences of this device — they are not part of any project.',
  Lingua: 'Language',
  'Lingua dell’interfaccia su questo dispositivo. Cambia solo i testi dell’app: nomi, codici e dati dei progetti restano come sono. L’app si ricarica per applicarla.':
    'Interface language on this device. It changes only the app’s texts: names, codes and project data stay as they are. The app reloads to apply it.',
  Aspetto: 'Appearance',
  'Tema attivo: {0}': 'Active theme: {0}',
  'Formato data': 'Date format',
  'Come viene scritta la data nel cartiglio di stampe ed export (PDF, DXF). Vale per tutti i progetti che non hanno un formato proprio: lo puoi cambiare per ogni progetto da Project Overview → Info progetto.':
    'How the date is written in the title block of prints and exports (PDF, DXF). It applies to every project without a format of its own: you can change it per project in Project Overview → Project info.',
  // about
  'Versione…': 'Version…',
  'Versione {0} · {1}{2}': 'Version {0} · {1}{2}',
  sconosciuta: 'unknown',
  Collegamenti: 'Links',
  'Licenze di terze parti': 'Third-party licences',
  // external links
  'Non è stato possibile aprire il link. Copia l’indirizzo e aprilo nel browser.': 'The link could not be opened. Copy the address and open it in the browser.',
};
