// Italian help for the schematic area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'System Schematic',
  intro: 'Lo schema a blocchi dell’impianto: dispositivi, porte e cavi, zona per zona.',
  features: {
    'schematic.library-add-device': {
      title: 'Aggiungere un dispositivo dalla libreria',
      where: 'System Schematic › barra laterale › “Libreria”',
      text: 'Cerca il prodotto nella scheda della libreria e trascinalo sul canvas: il dispositivo entra nel progetto con le porte del suo tipo. Un clic senza trascinare ne mostra prima le proprietà.',
      keywords: ['aggiungi dispositivo', 'trascina', 'libreria', 'inserisci', 'prodotto', 'nuovo apparato'],
    },
    'schematic.connect-drag': {
      title: 'Collegare due porte con un cavo',
      where: 'System Schematic › trascina da una porta a un’altra',
      text: 'Trascina da una porta libera fino a una porta compatibile di un altro dispositivo: nasce un cavo con il suo codice. Su tablet e telefono attiva il collegamento a clic nella barra dei comandi e tocca le due porte una dopo l’altra.',
      keywords: ['collega', 'cavo', 'connessione', 'porta', 'trascina', 'cablaggio', 'link'],
    },
    'schematic.cable-properties': {
      title: 'Leggere e modificare le proprietà di un cavo',
      where: 'System Schematic › seleziona un cavo › “Proprietà” › “Codice cavo”',
      text: 'Selezionando un cavo il pannello mostra codice, estremità, tipo fisico, stato di posa e tratti. Chi può modificare il progetto cambia qui i valori; per gli altri il pannello è di sola consultazione.',
      keywords: ['proprietà cavo', 'codice cavo', 'tipo cavo', 'lunghezza', 'stato posa', 'dettagli'],
    },
    'schematic.zone-create': {
      title: 'Creare una zona dallo schema',
      where: 'System Schematic › barra laterale › zone del progetto › “+ Aggiungi”',
      text: 'Scrivi il nome della zona e aggiungila: poi trascina i dispositivi nella zona per assegnarli. Lo schema mostra le zone scelte nella barra laterale, così lavori su una stanza alla volta.',
      keywords: ['zona', 'nuova zona', 'stanza', 'raggruppa', 'assegna dispositivi', 'area'],
    },
    'schematic.export-print': {
      title: 'Stampare o esportare lo schema in PDF',
      where: 'System Schematic › “🖨 Esporta / Stampa”',
      text: 'Sceglie formato, orientamento e suddivisione in fogli per zona o area di stampa, con cartiglio e copertina. Stampa ed export usano sempre il dettaglio completo, qualunque sia la qualità a schermo.',
      keywords: ['stampa', 'pdf', 'esporta schema', 'fogli', 'cartiglio', 'tavola', 'a3'],
    },
  },
};

export default content;
