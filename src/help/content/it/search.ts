// Italian help for the search area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Cerca e vai a',
  intro: 'La ricerca trova progetti, organizzazioni e clienti dalla pagina iniziale, e dispositivi, cavi, zone e viste dentro un progetto aperto.',
  features: {
    'search.open-dashboard': {
      title: 'Aprire la ricerca dalla pagina iniziale',
      where: 'Pagina iniziale › barra in alto › “Cerca”',
      text: 'Apre la finestra di ricerca sopra la pagina iniziale: scrivi parte del nome di un progetto, di un’organizzazione o di un cliente e scegli il risultato con le frecce e Invio. Si apre anche con Ctrl+K (Cmd+K su Mac); Esc la chiude senza cambiare nulla.',
      keywords: ['cerca', 'ricerca', 'trova progetto', 'ctrl+k', 'palette comandi', 'barra di ricerca'],
    },
    'search.dashboard-go-to': {
      title: 'Passare a una sezione della pagina iniziale',
      where: 'Pagina iniziale › “Cerca” › “Vai a”',
      text: 'Nel gruppo delle sezioni trovi Libreria dispositivi, Organizzazioni, Clienti, Preferenze e le altre pagine: scrivi il nome della sezione e premi Invio per aprirla senza passare dal menu laterale.',
      keywords: ['vai a', 'sezione', 'naviga', 'preferenze', 'libreria', 'menu'],
    },
    'search.dashboard-favorites-recent': {
      title: 'Ritrovare i progetti preferiti e recenti',
      where: 'Pagina iniziale › “Cerca” › “Preferiti” / “Recenti”',
      text: 'A ricerca vuota la finestra mostra prima i progetti segnati come preferiti e poi quelli aperti di recente su questo dispositivo, così riapri il lavoro del giorno con due tasti.',
      keywords: ['preferiti', 'recenti', 'ultimi progetti', 'stella', 'riaprire', 'cronologia aperture'],
    },
    'search.project-open': {
      title: 'Cercare dentro un progetto aperto',
      where: 'Progetto › menu laterale › “Cerca”',
      text: 'Dentro un progetto la ricerca trova dispositivi per nome o codice, cavi, rack, zone, subnet, VLAN, indirizzi IP e MAC. Si apre con Ctrl+K (Cmd+K su Mac) da qualsiasi vista; il risultato scelto porta alla vista giusta e seleziona l’oggetto.',
      keywords: ['cerca nel progetto', 'trova dispositivo', 'trova cavo', 'indirizzo ip', 'mac', 'ctrl+k', 'codice'],
    },
    'search.project-go-to-views': {
      title: 'Passare a un’altra vista del progetto',
      where: 'Progetto › “Cerca” › “Vai a”',
      text: 'Scrivi il nome di una vista, per esempio System Schematic o Cable Schedule, e scegli “Apri”: la vista si apre senza toccare il menu laterale. Utile su schermi piccoli, dove il menu è nascosto.',
      keywords: ['vista', 'vai a', 'cambia vista', 'apri schema', 'navigazione', 'scorciatoia', 'tornare alla vista', 'passare ai rack', 'vai a vista', 'velocemente'],
    },
    'search.project-find-lists': {
      title: 'Cercare solo un tipo di oggetto',
      where: 'Progetto › “Cerca” › “Trova”',
      text: 'Il gruppo delle ricerche limita i risultati a un solo elenco, per esempio solo cavi o solo VLAN: utile nei progetti grandi, quando un codice compare in molti posti. “← Tutte le ricerche” torna alla ricerca completa.',
      keywords: ['filtra ricerca', 'solo cavi', 'solo dispositivi', 'vlan', 'subnet', 'rack', 'elenco'],
    },
    'search.project-favorites-recent': {
      title: 'Segnare come preferito un oggetto del progetto',
      where: 'Progetto › “Cerca” › “Aggiungi ai preferiti”',
      text: 'Accanto a ogni risultato la stella lo aggiunge ai preferiti del progetto; a ricerca vuota preferiti e recenti compaiono per primi. Un preferito che non esiste più viene indicato come non più presente.',
      keywords: ['preferiti', 'stella', 'segnalibro', 'recenti', 'dispositivo frequente', 'accesso rapido'],
    },
    'search.dashboard-cloud-projects': {
      title: 'Aprire dalla ricerca un progetto che è solo nel cloud',
      where: 'Pagina iniziale › “Cerca” › “Progetti cloud” › “Scarica e apri”',
      text: 'La ricerca trova anche i progetti cloud che non hai ancora su questo dispositivo: “Scarica e apri” ne scarica una copia locale e la apre. Offline l’elenco cloud non è disponibile.',
      keywords: ['progetti cloud', 'scarica', 'apri progetto', 'altro computer', 'sincronizza', 'online'],
    },
    'search.ask-quorl': {
      title: 'Chiedere a Quorl come si fa una cosa',
      where: 'Pagina iniziale › “Cerca” › “Chiedi a Quorl”',
      text: 'Scrivi la domanda nella ricerca e scegli “Chiedi a Quorl”: l’assistente cerca nella guida dell’app, spiega dove si trova la funzione e, se puoi usarla qui, ti ci porta. Se non basta, passa la domanda al supporto senza inviarla.',
      keywords: ['assistente', 'domanda', 'come si fa', 'aiuto', 'guida', 'chiedi'],
    },
    'search.project-objects': {
      title: 'Trovare un oggetto per codice, IP o numero di issue',
      where: 'Progetto › “Cerca” › “Dispositivo, codice, cavo, rack, zona, #issue, IP, MAC, hostname, VLAN, comando…”',
      text: 'Basta una parte del testo: il codice di un cavo, il nome di un rack, un IP, un MAC o un hostname. Scrivi # seguito dal numero per trovare una issue. I risultati sono raggruppati per tipo, con la zona o il rack come sottotitolo.',
      keywords: ['cerca codice', 'trova ip', 'mac', 'hostname', 'issue', 'numero', 'oggetti'],
    },
    'search.project-go-to-destination': {
      title: 'Scegliere in quale vista aprire un risultato',
      where: 'Progetto › “Cerca” › un risultato › “System Schematic” / “Rack Layout” / “Cable Schedule”',
      text: 'Un dispositivo o un cavo può comparire in più viste: accanto al risultato ci sono i pulsanti delle viste in cui esiste davvero, e quello scelto apre la vista con l’oggetto selezionato. Su telefono la scheda di campo viene proposta per prima.',
      keywords: ['vai a', 'apri in', 'mostra nello schema', 'rack', 'cable schedule', 'seleziona', 'destinazione'],
    },
    'search.keyboard': {
      title: 'Usare la ricerca senza mouse',
      where: 'Pagina iniziale o progetto › “Cerca” › “↑↓ scegli” / “↵ apri” / “Esc chiudi”',
      text: 'Ctrl+K (Cmd+K su Mac) apre la ricerca ovunque. Le frecce scorrono i risultati, Invio esegue il primo comando del risultato evidenziato ed Esc chiude. I suggerimenti in fondo alla finestra lo ricordano.',
      keywords: ['tastiera', 'scorciatoia', 'ctrl k', 'cmd k', 'frecce', 'invio', 'esc'],
    },
  },
};

export default content;
