// English for the texts the backend and the file service send, which the client shows after their
// prefix ("NOT_FOUND: …") through the translation table.
import type { MessageTable } from '../../src/i18n/translate';

export const BACKEND_MESSAGES: MessageTable = {
  // Organizations, members and clients
  'Organizzazione non trovata (o non hai i permessi).': 'Organization not found (or you do not have permission).',
  'Nessun account registrato con questa email.': 'No account is registered with this email.',
  'Solo proprietari e amministratori possono aggiungere membri.': 'Only owners and administrators can add members.',
  'Ruolo non valido: scegli Membro o Amministratore.': 'Invalid role: choose Member or Administrator.',
  'Solo un proprietario può assegnare o togliere il ruolo di proprietario.': 'Only an owner can grant or remove the owner role.',
  'L’organizzazione deve avere sempre almeno un proprietario.': 'The organization must always have at least one owner.',
  'L’organizzazione ha ancora dei progetti: spostali o eliminali prima di eliminarla.':
    'The organization still has projects: move or delete them before deleting it.',
  'Il nome dell’organizzazione non può essere vuoto.': 'The organization name cannot be empty.',
  'Il nome del cliente non può essere vuoto.': 'The client name cannot be empty.',
  'Cliente non trovato (o non hai i permessi).': 'Client not found (or you do not have permission).',

  // Cloud projects, shares and revisions
  'Progetto cloud non trovato (o non è più tuo).': 'Cloud project not found (or no longer yours).',
  'Il tuo ruolo su questo progetto non consente questa operazione.': 'Your role on this project does not allow this operation.',
  'Il cliente scelto non appartiene all’organizzazione del progetto.': 'The chosen client does not belong to the project’s organization.',
  'Il cliente scelto non appartiene all’organizzazione di destinazione.':
    'The chosen client does not belong to the destination organization.',
  'Si condividono solo i progetti di un’organizzazione.': 'Only projects of an organization can be shared.',
  'Il proprietario del progetto ha già accesso completo.': 'The project owner already has full access.',
  'Si condivide un progetto solo con i membri della sua organizzazione.':
    'A project can be shared only with members of its organization.',
  'Solo il proprietario può spostare il progetto.': 'Only the owner can move the project.',
  'Puoi spostare il progetto solo in un’organizzazione di cui sei proprietario o amministratore.':
    'You can move the project only into an organization you own or administer.',
  'Il progetto supera il limite di 50 MB del salvataggio cloud.': 'The project exceeds the 50 MB cloud save limit.',
  'L’istantanea della revisione supera il limite di 50 MB del cloud.': 'The revision snapshot exceeds the 50 MB cloud limit.',
  'Il modello supera il limite di 50 MB del cloud.': 'The template exceeds the 50 MB cloud limit.',
  'Questa versione dei dati del progetto non è supportata dal server.':
    'This version of the project data is not supported by the server.',
  'Questa versione usa un formato dati più recente di quello dell’app: aggiorna Quorl per ripristinarla.':
    'This version uses a newer data format than the app: update Quorl to restore it.',
  'Il progetto è stato modificato da un altro client: sincronizza e riprova.':
    'The project was modified by another client: synchronize and try again.',
  'Versione non trovata.': 'Version not found.',
  'Le copie di sicurezza fatte prima di un ripristino non si eliminano.': 'Safety copies made before a restore cannot be deleted.',
  'Il progetto inviato non è valido.': 'The project sent is not valid.',
  'Le modifiche inviate non sono valide.': 'The changes sent are not valid.',
  'La revisione inviata non è valida.': 'The revision sent is not valid.',
  'L’istantanea inviata non è valida.': 'The snapshot sent is not valid.',

  // File service
  'File non trovato.': 'File not found.',
  'Logo non trovato.': 'Logo not found.',
  'Tipo di file non valido.': 'Invalid file type.',
  'Destinazione del logo non valida.': 'Invalid logo destination.',
  'Solo proprietari e amministratori possono cambiare i loghi.': 'Only owners and administrators can change logos.',
  'Accedi di nuovo per usare il server dei file.': 'Sign in again to use the file server.',
  'Richiesta non valida.': 'Invalid request.',
  'Indirizzo sconosciuto del server dei file.': 'Unknown file server address.',
  'Il file supera la dimensione massima accettata dal server.': 'The file exceeds the largest size the server accepts.',
  'Il logo supera la dimensione massima di 5 MB.': 'The logo exceeds the 5 MB maximum size.',
  'Il logo deve essere un’immagine PNG o JPEG.': 'The logo must be a PNG or JPEG image.',
  'Il file non è ancora stato caricato.': 'The file has not been uploaded yet.',
  'Il file caricato non corrisponde a quello annunciato: caricalo di nuovo.':
    'The uploaded file does not match the one announced: upload it again.',
  'Indirizzo del file non valido o scaduto.': 'Invalid or expired file address.',
  'Questo file è già stato caricato.': 'This file has already been uploaded.',
  'Il server dei file non è riuscito a salvare il file.': 'The file server could not store the file.',
  'Errore imprevisto del server dei file.': 'Unexpected file server error.',
  'Il server dei file è occupato: riprova tra qualche istante.': 'The file server is busy: try again in a moment.',
};
