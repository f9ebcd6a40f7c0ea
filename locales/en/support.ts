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
};
