// Italian help for the library area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Libreria dispositivi',
  intro: 'I tipi di dispositivo con porte, dimensioni e disegni, condivisi fra tutti i tuoi progetti.',
  features: {
    'library.browse-search': {
      title: 'Sfogliare e cercare i dispositivi della libreria',
      where: 'Pagina iniziale › “Libreria dispositivi” › “Cerca dispositivo...”',
      text: 'Cerca per nome, codice o modello e restringi per categoria o marca. La libreria è la stessa in tutti i tuoi progetti: un tipo corretto qui vale per i progetti che lo useranno.',
      keywords: ['libreria', 'catalogo', 'cerca dispositivo', 'modello', 'marca', 'categoria', 'prodotti'],
    },
    'library.new-device': {
      title: 'Creare un nuovo tipo di dispositivo',
      where: 'Pagina iniziale › “Libreria dispositivi” › “+ Nuovo dispositivo”',
      text: 'Descrivi un prodotto che manca: nome, marca, categoria e dimensioni; porte e disegni si aggiungono nella sua pagina. Da quel momento lo trovi nella libreria di ogni progetto.',
      keywords: ['nuovo dispositivo', 'crea tipo', 'prodotto personalizzato', 'aggiungi modello', 'custom', 'definisci'],
    },
    'library.type-page': {
      title: 'Aprire e modificare un tipo di dispositivo',
      where: 'Pagina iniziale › “Libreria dispositivi” › una scheda dispositivo',
      text: 'Cliccando una scheda si apre la pagina del tipo: porte e connettori, dimensioni, potenza, disegni del fronte e del retro. Le modifiche valgono per i dispositivi di quel tipo nei progetti che lo usano.',
      keywords: ['modifica dispositivo', 'porte', 'connettori', 'scheda tecnica', 'dimensioni', 'disegno frontale'],
    },
    'library.backup': {
      title: 'Salvare o ripristinare la libreria',
      where: 'Pagina iniziale › “Libreria dispositivi” › “Esporta backup libreria” / “Importa backup libreria”',
      text: 'Scarica in un file tutti i tuoi tipi di dispositivo, con le immagini prodotto se lo scegli, e ripristinali su questo o su un altro dispositivo. Fallo prima di cambiare computer.',
      keywords: ['backup libreria', 'esporta', 'importa', 'ripristina', 'immagini prodotto', 'trasferisci'],
    },
    'library.filter-brand-category': {
      title: 'Restringere la libreria per categoria o marca',
      where: 'Pagina iniziale › “Libreria dispositivi” › “Tutte le categorie” / “Tutte le marche”',
      text: 'I due elenchi limitano le schede a una categoria, per esempio telecamere, o a un produttore; si combinano con la ricerca.',
      keywords: ['categoria', 'marca', 'produttore', 'filtro', 'telecamere', 'switch', 'costruttore', 'solo prodotti'],
    },
    'library.backup-images': {
      title: 'Includere le foto dei prodotti nel backup',
      where: 'Pagina iniziale › “Libreria dispositivi” › “Includi le immagini prodotto nel backup”',
      text: 'Con l’opzione attiva il backup della libreria contiene anche le immagini dei prodotti: il file diventa più grande, ma su un altro computer ritrovi tutto.',
      keywords: ['immagini', 'foto prodotto', 'backup completo', 'dimensione file', 'trasferisci'],
    },
    'library.project-open': {
      title: 'Aprire la libreria dentro un progetto',
      where: 'Progetto › barra di navigazione › “Libreria”',
      text: 'Apre la libreria dei dispositivi in una finestra sopra il progetto, senza lasciarlo: la stessa libreria della pagina iniziale, condivisa tra tutti i tuoi progetti. Si chiude con “✕ Chiudi” o con Esc.',
      keywords: ['libreria', 'catalogo', 'apri libreria', 'prodotti', 'dispositivi', 'finestra'],
    },
    'library.project-add-device': {
      title: 'Aggiungere un dispositivo al progetto dalla libreria',
      where: 'Progetto › “Libreria” › scheda del dispositivo › “Aggiungi al progetto”',
      text: 'Il pulsante “+” di una scheda aggiunge un dispositivo di quel tipo in alto a sinistra dello schema, nella zona mostrata se ne è aperta una sola. Un kit aggiunge tutti i suoi componenti insieme.',
      keywords: ['aggiungi dispositivo', 'inserisci', 'nuovo dispositivo', 'libreria', 'kit', 'prodotto'],
    },
    'library.project-open-drawing': {
      title: 'Aprire il disegno di un tipo dalla libreria del progetto',
      where: 'Progetto › “Libreria” › clic su una scheda',
      text: 'Cliccando la scheda di un dispositivo si apre l’editor del disegno di quel tipo: porte, spie, scritte e linee del fronte e del retro. Le modifiche valgono per il tipo, quindi per tutti i dispositivi uguali dei tuoi progetti.',
      keywords: ['editor disegno', 'fronte', 'retro', 'porte', 'modifica tipo', 'grafica'],
    },
    'library.ports': {
      title: 'Definire le porte di un tipo di dispositivo',
      where: '“Libreria dispositivi” › un dispositivo › “+ Aggiungi porta”',
      text: 'Ogni porta ha un identificativo, un tipo di segnale, un connettore, la direzione e il lato del simbolo su cui compare. Sul canvas dell’editor puoi trascinarla su un altro lato o in un altro punto.',
      keywords: ['porte', 'connettore', 'ingressi', 'uscite', 'tipo segnale', 'aggiungi porta', 'lato'],
    },
    'library.port-remove-in-use': {
      title: 'Rimuovere una porta che dei cavi usano',
      where: '“Libreria dispositivi” › un dispositivo › rimuovi porta › “Sostituisci e rimuovi” / “Elimina comunque”',
      text: 'Prima di togliere una porta usata Quorl mostra quali cavi la occupano e quali altri progetti la usano. Puoi spostare quei cavi su un’altra porta del tipo, solo nel progetto aperto, oppure eliminarla comunque lasciando i cavi senza porta.',
      keywords: ['rimuovi porta', 'porta usata', 'cavi collegati', 'sostituisci porta', 'impatto', 'elimina'],
    },
    'library.kit-composition': {
      title: 'Comporre un kit di più dispositivi',
      where: '“Libreria dispositivi” › un dispositivo › “Composizione kit” › “+ Aggiungi componente”',
      text: 'Un kit è un prodotto venduto come insieme, per esempio un trasmettitore e un ricevitore: scegli i tipi dei componenti e dai a ciascuno un ruolo (TX, RX). Aggiunto al progetto, crea tutti i componenti collegati al kit.',
      keywords: ['kit', 'composito', 'componenti', 'set', 'trasmettitore', 'ricevitore', 'bundle'],
    },
    'library.copy-from-product': {
      title: 'Copiare porte e misure da un altro prodotto',
      where: '“Libreria dispositivi” › un dispositivo › “Copia da un altro prodotto” › “Applica copia”',
      text: 'Cerca un prodotto simile e scegli cosa copiare: porte, misure fisiche, unità rack, alimentazione e PoE. Le porte già identiche restano invariate, la copia va nella bozza e diventa definitiva solo con Salva.',
      keywords: ['copia', 'duplica', 'prodotto simile', 'porte', 'misure', 'variante', 'modello'],
    },
    'library.type-history': {
      title: 'Tornare a una versione precedente di un tipo',
      where: '“Libreria dispositivi” › un dispositivo › “Cronologia tipo” › “↺ Ripristina questa versione”',
      text: 'Ogni salvataggio di un tipo crea una versione, con autore e modifiche. Se una modifica ha rovinato porte o disegno puoi rivedere i dati completi di una versione e ripristinarla; salva o annulla prima le modifiche in corso.',
      keywords: ['cronologia', 'versioni', 'ripristina', 'storico', 'torna indietro', 'modifiche'],
    },
  },
};

export default content;
