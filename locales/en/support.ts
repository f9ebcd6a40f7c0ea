// English for the support page.
import type { MessageTable } from '../../src/i18n/translate';

export const SUPPORT_MESSAGES: MessageTable = {
  'Scrivici per un problema, una domanda o un’idea. Ogni richiesta inviata riceve un riferimento.': 'Write to us about a problem, a question or an idea. Every request sent gets a reference.',
  'La richiesta invia al supporto di Quorl il testo che scrivi, la categoria, il tuo account e i dati necessari a registrarla. Non inserire password, chiavi, dati di altre persone o dettagli del progetto non necessari. Il modulo non allega copie dei tuoi progetti, della libreria o dei file.':
    'A request sends Quorl support the text you write, the category, your account and the data needed to record it. Do not include passwords, keys, other people’s data or project details that are not needed. The form does not attach copies of your projects, library or files.',
  'Tipo di richiesta': 'Request type',
  Documentazione: 'Documentation',
  'La documentazione online è in preparazione. Nel frattempo puoi usare “Chiedi aiuto”: ti risponderemo direttamente.':
    'The online documentation is being prepared. Meanwhile you can use “Ask for help”: we will answer you directly.',
  'Sito:': 'Website:',
  'Nell’app: {0} / {1} cerca oggetti e comandi.': 'In the app: {0} / {1} searches objects and commands.',
  'Informazioni su Quorl': 'About Quorl',
  // the assistant
  'Chiedi a Quorl': 'Ask Quorl',
  'Ricerca in corso…': 'Searching…',
  'Funzioni trovate: {0}': 'Features found: {0}',
  'Nessuna funzione trovata nella documentazione. Prova con altre parole.': 'No feature found in the documentation. Try other words.',
  'La ricerca non è riuscita.': 'The search failed.',
  'Una parte della documentazione non si è caricata: nei risultati potrebbero mancare alcune funzioni.': 'Part of the documentation did not load: some features may be missing from the results.',
  'Vai alla schermata': 'Go to the screen',
  'Al momento non è disponibile:': 'Not available right now:',
  'Apri prima un progetto: questa funzione si trova dentro un progetto.': 'Open a project first: this feature is inside a project.',
  'Da qui non si può aprire direttamente: segui le indicazioni sopra.': 'It cannot be opened directly from here: follow the directions above.',
  'La situazione è cambiata: controlla di nuovo le indicazioni.': 'Things have changed: check the directions again.',
  'Copia la domanda in una bozza salvata su questo dispositivo, senza inviarla. La invierai tu dal Supporto, se vorrai.':
    'Copies the question into a draft saved on this device, without sending it. You will send it from Support, if you want.',
  'Chiedi aiuto': 'Ask for help',
  // requests
  'Segnala un problema': 'Report a problem',
  'Richiedi una funzionalità': 'Request a feature',
  'Segnalazione di un problema': 'Problem report',
  'Richiesta di aiuto': 'Help request',
  'Richiesta di funzionalità': 'Feature request',
  '· inviata con il tuo account Quorl.': '· sent with your Quorl account.',
  'In breve: cosa non funziona?': 'In short: what is not working?',
  'Cosa è successo, in quale vista.': 'What happened, in which view.',
  'Passi per riprodurlo (facoltativo)': 'Steps to reproduce it (optional)',
  '1. Apri… 2. Clicca…': '1. Open… 2. Click…',
  'Cosa ti aspettavi (facoltativo)': 'What you expected (optional)',
  'Cosa è successo invece (facoltativo)': 'What happened instead (optional)',
  'Di cosa hai bisogno?': 'What do you need?',
  'Es. “Come si divide un cavo su più destinazioni?”': 'E.g. “How do I split a cable to several destinations?”',
  'Descrivi la tua domanda': 'Describe your question',
  'Funzionalità richiesta': 'Requested feature',
  'Es. “Esportare il Cable Schedule in CSV per zona”': 'E.g. “Export the Cable Schedule to CSV by zone”',
  'Caso d’uso': 'Use case',
  'Cosa vorresti fare e perché ti serve.': 'What you would like to do and why you need it.',
  'Tipo di richiesta non valido.': 'Invalid request type.',
  'Scrivi un titolo.': 'Write a title.',
  'Massimo {0} caratteri.': 'Maximum {0} characters.',
  'Scrivi una descrizione.': 'Write a description.',
  'Sei offline.': 'You are offline.',
  'L’invio delle richieste di supporto non è ancora disponibile su questo server.': 'Sending support requests is not yet available on this server.',
  'Risposta del server non valida: la richiesta potrebbe non essere stata registrata. Riprova (non verrà duplicata).':
    'Invalid server response: the request may not have been recorded. Try again (it will not be duplicated).',
  'Un invio precedente non è andato a buon fine: la richiesta non risulta inviata. Puoi riprovare (non verrà duplicata).':
    'An earlier send did not succeed: the request does not appear to have been sent. You can try again (it will not be duplicated).',
  'Invio non riuscito.': 'Send failed.',
  '{0} La richiesta non risulta inviata; il testo è conservato su questo dispositivo.': '{0} The request does not appear to have been sent; the text is kept on this device.',
  'Non inviata —': 'Not sent —',
  'Invio…': 'Sending…',
  'Riprova l’invio': 'Retry sending',
  Invia: 'Send',
  'Senza diagnostica': 'Without diagnostics',
  'Richiesta inviata. Grazie!': 'Request sent. Thank you!',
  'Questa richiesta era già stata ricevuta: ecco il suo riferimento.': 'This request had already been received: here is its reference.',
  Riferimento: 'Reference',
  'Citalo se ci scrivi di nuovo a proposito di questa richiesta.': 'Quote it if you write to us again about this request.',
  'Nuova richiesta': 'New request',
  'Finché la richiesta non risulta inviata, il testo resta salvato su questo dispositivo per poterla riprendere: su un dispositivo condiviso non lasciare in bozza informazioni riservate.':
    'Until the request appears as sent, its text stays saved on this device so you can pick it up again: on a shared device, do not leave confidential information in a draft.',
  'Domanda copiata dall’assistente: controlla il testo prima di inviare. Non è stato inviato nulla e la diagnostica è disattivata.':
    'Question copied from the assistant: check the text before sending. Nothing has been sent and diagnostics are off.',
  'C’è già una bozza in Supporto: non è stata modificata e la diagnostica resta come l’avevi scelta.':
    'There is already a draft in Support: it was not changed and diagnostics stay as you chose.',
};
