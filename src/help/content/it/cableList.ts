// Italian help for the cableList area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Cable Schedule',
  intro: 'La tabella dei cavi: codici, estremità, tipi, lunghezze e stato di posa.',
  features: {
    'cableList.table': {
      title: 'Consultare la tabella dei cavi',
      where: 'Cable Schedule › “Cerca codice, dispositivo, zona, tipo...”',
      text: 'Una riga per cavo: codice, da/a con dispositivo e porta, tipo, lunghezza e stato di posa. Cerca per codice, dispositivo, zona o tipo; seleziona più righe per modificarle insieme.',
      keywords: ['elenco cavi', 'tabella cavi', 'codice cavo', 'da a', 'lunghezza', 'cablaggio'],
    },
    'cableList.views': {
      title: 'Salvare una vista della tabella',
      where: 'Cable Schedule › “👁 Viste” › “Salva vista”',
      text: 'Una vista ricorda filtri, colonne e raggruppamento: salvane una per ogni uso, per esempio i cavi da posare di una zona, e richiamala con un clic.',
      keywords: ['vista salvata', 'filtri salvati', 'preset', 'layout tabella', 'richiama'],
    },
    'cableList.filters': {
      title: 'Filtrare e raggruppare i cavi',
      where: 'Cable Schedule › “Filtra colonna” / “Raggruppa:”',
      text: 'Il filtro di ogni colonna sceglie i valori da mostrare; “Raggruppa:” divide la tabella per zona, tipo o stato di posa. Una colonna filtrata è segnata, così sai sempre cosa stai nascondendo.',
      keywords: ['filtro', 'raggruppa', 'per zona', 'per tipo', 'stato posa', 'nascondi righe'],
    },
    'cableList.export': {
      title: 'Esportare o stampare il Cable Schedule',
      where: 'Cable Schedule › “Esporta / Stampa Cable Schedule”',
      text: 'Esporta in CSV, Excel o PDF, oppure stampa, i cavi visibili o solo quelli selezionati, con le colonne che scegli. Logo, progetto e cliente vengono dal cartiglio.',
      keywords: ['esporta', 'excel', 'csv', 'pdf', 'stampa', 'elenco cavi', 'etichette'],
    },
  },
};

export default content;
