// Italian help for the commissioning area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Commissioning',
  intro: 'L’avanzamento dei lavori in cantiere: fasi di dispositivi e cavi, test, issue e il report da consegnare.',
  features: {
    'commissioning.progress': {
      title: 'Vedere a che punto è il cantiere',
      where: 'Progetto › “Commissioning”',
      text: 'Tre riquadri contano dispositivi, cavi e issue: quanti sono completi, quanti restano “Da commissionare”, quanti hanno un test fallito o sono bloccati. Un clic su un numero apre l’elenco filtrato.',
      keywords: ['avanzamento', 'stato lavori', 'cantiere', 'percentuale', 'collaudo', 'progressi'],
    },
    'commissioning.todo': {
      title: 'Sapere cosa fare per primo',
      where: 'Commissioning › “Da fare”',
      text: 'L’elenco mette prima i test falliti, poi gli oggetti con una issue bloccante, poi quelli in corso e da iniziare. Gli oggetti completi non compaiono.',
      keywords: ['da fare', 'priorità', 'lavori aperti', 'cosa manca', 'lista attività', 'pendenze'],
    },
    'commissioning.zone-search': {
      title: 'Lavorare su una zona o cercare un oggetto',
      where: 'Commissioning › “Filtra per zona”',
      text: 'Il filtro di zona restringe riquadri, elenchi e issue a una zona. La ricerca trova dispositivi, codici e cavi mentre scrivi.',
      keywords: ['zona', 'filtra', 'cerca', 'codice', 'piano', 'area di lavoro'],
    },
    'commissioning.device-stages': {
      title: 'Segnare le fasi di un dispositivo',
      where: 'Commissioning › “Dispositivi” › “Stato commissioning”',
      text: 'Un dispositivo passa per installazione, alimentazione, configurazione e verifica funzionale. Ogni fase ha il suo stato; “✓ Segna commissionato” completa quelle non impostate e lascia com’erano le “Non applicabile”.',
      keywords: ['fasi dispositivo', 'installato', 'alimentato', 'configurato', 'verifica funzionale', 'commissionato', 'montata', 'configurata', 'collaudato', 'stato dispositivo'],
    },
    'commissioning.cable-stages': {
      title: 'Vedere a che punto è la posa dei cavi',
      where: 'Commissioning › “Cavi” › “Stato posa”',
      text: 'Un cavo è completo dopo cinque fasi: posato, terminato, etichettato, test PASS e verificato; la colonna mostra a che punto è ciascuno. Un cavo con tratti in stati diversi risulta misto e non conta come posato.',
      keywords: ['posa cavi', 'terminazione', 'etichettatura', 'cavo posato', 'fasi cavo', 'verificato'],
    },
    'commissioning.cable-tests': {
      title: 'Registrare il test di un cavo',
      where: 'Commissioning › cavo › “Registra test”',
      text: 'Scegli il metodo, l’esito e, se vuoi, le misure con unità. Un cavo con l’ultimo test FAIL torna in cima a “Da fare” finché un nuovo test non passa.',
      keywords: ['test cavo', 'certificazione', 'pass', 'fail', 'misure', 'esito', 'tester', 'certificatore', 'risultato test', 'fluke', 'misura'],
    },
    'commissioning.issues': {
      title: 'Aprire una issue',
      where: 'Commissioning › “Issue” › “+ Nuova issue”',
      text: 'Una issue ha un titolo, una categoria, una priorità e può essere collegata a un dispositivo, un cavo o alla zona. La priorità ordina l’elenco; una issue bloccante blocca l’oggetto collegato finché non è risolta. “Assegnata a” dice chi la deve chiudere: un nome o una squadra.',
      keywords: ['issue', 'problema', 'difetto', 'segnalazione', 'punch list', 'anomalia', 'segnalare', 'priorità', 'bloccante', 'assegna', 'squadra'],
    },
    'commissioning.issue-photos': {
      title: 'Documentare una issue con una foto',
      where: 'Commissioning › “+ Nuova issue” › “Foto (facoltativa)”',
      text: 'Scatta una foto o scegli un file mentre crei la issue. Se la foto non si salva, la issue resta creata e il messaggio lo dice.',
      keywords: ['foto', 'immagine', 'allegato', 'scatta foto', 'documentazione', 'evidenza'],
    },
    'commissioning.issue-search': {
      title: 'Trovare una issue nell’elenco',
      where: 'Commissioning › “Issue” › “Cerca #numero, titolo, assegnatario…”',
      text: 'Cerca per numero (con #), per titolo o per assegnatario, e restringi per stato e priorità: di partenza l’elenco mostra quelle ancora da risolvere. Utile in riunione di cantiere per ritrovare subito una segnalazione.',
      keywords: ['cerca issue', 'trova', 'filtro', 'assegnatario', 'numero issue', 'da risolvere', 'priorità', 'elenco'],
    },
    'commissioning.health': {
      title: 'Controllare gli errori di commissioning',
      where: 'Commissioning › controlli commissioning (intero progetto)',
      text: 'Il pannello raccoglie errori, avvisi e informazioni su tutto il progetto, come un test fallito o un oggetto commissionato con una issue aperta. Ogni voce porta all’oggetto.',
      keywords: ['controlli', 'errori', 'avvisi', 'coerenza', 'verifiche', 'salute progetto'],
    },
    'commissioning.cable-schedule': {
      title: 'Passare al Cable Schedule per un cavo',
      where: 'Commissioning › “Cavi” › “→ Apri in Cable Schedule”',
      text: 'Lo stato di posa per tratta e diramazione si cambia nel Cable Schedule, dove il cavo si apre già selezionato.',
      keywords: ['cable schedule', 'elenco cavi', 'tratte', 'diramazioni', 'stato posa', 'apri cavo'],
    },
    'commissioning.report': {
      title: 'Stampare il report di commissioning',
      where: 'Commissioning › “🖨 Esporta / Stampa” › “Vista corrente”',
      text: 'Il report riporta l’avanzamento, i dispositivi, i cavi con i test e le issue della zona scelta, con il cartiglio del progetto, su carta o in PDF.',
      keywords: ['report', 'verbale', 'stampa', 'pdf', 'consegna', 'collaudo'],
    },
  },
};

export default content;
