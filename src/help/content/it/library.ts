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
  },
};

export default content;
