// Italian help for the support area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Supporto',
  intro: 'Scrivere al supporto di Quorl per un problema, una domanda o un’idea, e trovare la documentazione.',
  features: {
    'support.open': {
      title: 'Aprire la pagina di supporto',
      where: 'Pagina iniziale › “Supporto”',
      text: 'La pagina raccoglie le tre richieste al supporto e la documentazione. Ci si arriva anche da Informazioni su Quorl e dalla pagina degli aggiornamenti.',
      keywords: ['supporto', 'assistenza', 'contatti', 'aiuto', 'scrivi', 'help desk'],
    },
    'support.report-problem': {
      title: 'Segnalare un problema',
      where: 'Supporto › “Segnala un problema”',
      text: 'Descrivi cosa non funziona e, se puoi, i passi per riprodurlo, cosa ti aspettavi e cosa è successo. La richiesta parte con il tuo account e riceve un riferimento.',
      keywords: ['problema', 'errore', 'bug', 'non funziona', 'segnalazione', 'difetto', 'bloccato', 'crash', 'si chiude'],
    },
    'support.ask-help': {
      title: 'Chiedere aiuto al supporto',
      where: 'Supporto › “Chiedi aiuto”',
      text: 'Scrivi la tua domanda: ti risponde direttamente il supporto. Una domanda fatta all’assistente può arrivare qui già scritta, da controllare prima di inviarla.',
      keywords: ['aiuto', 'domanda', 'come si fa', 'assistenza', 'supporto tecnico', 'chiedi'],
    },
    'support.request-feature': {
      title: 'Proporre una nuova funzionalità',
      where: 'Supporto › “Richiedi una funzionalità”',
      text: 'Descrivi cosa vorresti fare e perché ti serve: il caso d’uso aiuta più della soluzione.',
      keywords: ['funzionalità', 'idea', 'suggerimento', 'richiesta', 'miglioramento', 'novità', 'funzione nuova', 'richiesta funzionalità'],
    },
    'support.diagnostics': {
      title: 'Allegare la diagnostica tecnica',
      where: 'Supporto › “Segnala un problema” › “Allega la diagnostica tecnica mostrata nell’anteprima”',
      text: 'La diagnostica aggiunge versione, sistema, stato di sincronizzazione e aggiornamenti e gli ultimi errori dell’app, con indirizzi, percorsi, nomi e codici tolti dai messaggi. L’anteprima mostra esattamente cosa parte; non si allegano mai progetti né file.',
      keywords: ['diagnostica', 'log', 'errori', 'privacy', 'anteprima', 'dati tecnici'],
    },
    'support.drafts-retry': {
      title: 'Riprendere una richiesta che non è partita e conservarne il riferimento',
      where: 'Supporto › “Riprova l’invio”; dopo l’invio: “Riferimento” › “Copia”',
      text: 'Finché il server non conferma, il testo resta in bozza su questo dispositivo, anche se chiudi la pagina. Riprovando non si crea un doppione: il supporto la riconosce. Ogni richiesta inviata riceve un riferimento: copialo e citalo se scrivi di nuovo sulla stessa richiesta.',
      keywords: ['bozza', 'riprova', 'invio fallito', 'offline', 'non inviata', 'duplicato', 'riferimento', 'numero richiesta', 'ticket', 'pratica'],
    },
    'support.documentation': {
      title: 'Trovare la documentazione',
      where: 'Supporto › “Documentazione”',
      text: 'Qui stanno il sito del prodotto, le scorciatoie di ricerca, “Informazioni su Quorl” e l’indice della guida, con ogni funzione e dove trovarla.',
      keywords: ['documentazione', 'manuale', 'guida', 'indice', 'sito', 'istruzioni'],
    },
    'support.website': {
      title: 'Raggiungere il sito di Quorl',
      where: 'Supporto › “Documentazione” › “Sito:”',
      text: 'La scheda “Documentazione” porta al sito di Quorl, dove arriverà la documentazione online. Il collegamento si apre nel browser, fuori dall’app.',
      keywords: ['sito', 'sito web', 'pagina web', 'online', 'manuale', 'browser', 'indirizzo'],
    },
    'support.ask-quorl': {
      title: 'Chiedere all’assistente dalla pagina di supporto',
      where: 'Supporto › “Documentazione” › “Chiedi a Quorl”',
      text: 'L’assistente cerca nella guida dell’app e risponde subito, anche senza connessione. Se la risposta non basta, “Chiedi aiuto” porta la domanda nel modulo, senza inviarla.',
      keywords: ['assistente', 'chiedi a quorl', 'risposta', 'guida', 'cerca aiuto', 'domanda'],
    },
  },
};

export default content;
