// Italian help for the preferences area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Preferenze',
  intro: 'Le impostazioni di questo dispositivo: lingua, aspetto, formato data e guide. Non fanno parte di nessun progetto.',
  features: {
    'preferences.language': {
      title: 'Cambiare la lingua dell’interfaccia',
      where: 'Pagina iniziale › menu account › “Preferenze” › “Lingua”',
      text: 'Cambia i testi dell’app su questo dispositivo; nomi, codici e dati dei progetti restano come sono. L’app si ricarica per applicare la scelta.',
      keywords: ['lingua', 'inglese', 'italiano', 'traduzione', 'language', 'interfaccia', 'tradurre', 'idioma'],
    },
    'preferences.theme': {
      title: 'Passare al tema chiaro o scuro',
      where: 'Pagina iniziale › menu account › “Preferenze” › “Aspetto”',
      text: 'Sceglie fra tema chiaro e scuro per l’interfaccia. Stampe ed export PDF restano sempre su fondo bianco.',
      keywords: ['tema', 'scuro', 'chiaro', 'dark mode', 'colori', 'aspetto', 'modalità notte', 'modalità scura', 'grafica', 'colori interfaccia'],
    },
    'preferences.date-format': {
      title: 'Scegliere come scrivere la data nel cartiglio',
      where: 'Pagina iniziale › menu account › “Preferenze” › “Formato data”',
      text: 'È il formato della data nel cartiglio di stampe ed export PDF e DXF per tutti i progetti che non ne hanno uno proprio. Un progetto può averne uno diverso in Project Overview, nelle informazioni del progetto.',
      keywords: ['data', 'formato data', 'cartiglio', 'giorno mese anno', 'stampa', 'dxf'],
    },
    'preferences.first-use-guides': {
      title: 'Attivare o rivedere le guide di primo utilizzo',
      where: 'Pagina iniziale › menu account › “Preferenze” › “Guide di primo utilizzo”',
      text: 'Le guide sono piccole schede che spiegano una schermata la prima volta che la apri. Qui le spegni tutte, oppure con “Rivedi tutte le guide” fai ricomparire anche quelle chiuse per sempre. La scelta vale solo per questo dispositivo.',
      keywords: ['guide', 'tutorial', 'suggerimenti', 'primo utilizzo', 'aiuto', 'ripristina guide'],
    },
    'preferences.update-check': {
      title: 'Controllare gli aggiornamenti all’avvio',
      where: 'Pagina iniziale › menu account › “Preferenze” › “Verifica automaticamente all’avvio (canale stabile)”',
      text: 'Con l’opzione attiva l’app desktop controlla a ogni avvio se esiste una versione nuova. Controlla soltanto: nulla viene scaricato o installato senza la tua conferma.',
      keywords: ['aggiornamenti automatici', 'avvio', 'nuova versione', 'controllo', 'canale stabile'],
    },
  },
};

export default content;
