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
};
