// Italian help for the dinPanels area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Electrical Panel Layout',
  intro: 'I quadri elettrici con barra DIN: file e moduli, cosa c’è montato e dove, e le tavole da stampare.',
  features: {
    'dinPanels.create-panel': {
      title: 'Creare un quadro elettrico',
      where: 'Progetto › “Electrical Panel Layout” › “+ Aggiungi”',
      text: 'Dai un nome, scegli l’installazione (da parete o da incasso), il numero di file DIN, i moduli per fila e la zona. La capacità in moduli si vede prima di creare il quadro.',
      keywords: ['quadro elettrico', 'centralino', 'nuovo quadro', 'barra din', 'moduli', 'file din'],
    },
    'dinPanels.place-devices': {
      title: 'Montare i dispositivi nel quadro',
      where: 'Electrical Panel Layout › “Dispositivi”',
      text: 'L’elenco mostra i dispositivi del progetto marcati montabili su barra DIN nelle loro proprietà. Trascinane uno su una fila, o toccalo e poi tocca la fila: va nel primo posto libero abbastanza largo. “Rimuovi dal quadro” lo riporta in elenco.',
      keywords: ['posiziona', 'montabile su barra din', 'fila', 'trascina', 'modulo', 'rimuovi dal quadro', 'guida din', 'alimentatore', 'barra din', 'montare nel quadro'],
    },
    'dinPanels.accessories': {
      title: 'Aggiungere interruttori e altri moduli',
      where: 'Electrical Panel Layout › “Accessori”',
      text: 'Il catalogo dei moduli DIN (magnetotermici, differenziali, contattori, scaricatori, morsettiere, contatori di energia e altri) si posa come i dispositivi. Un modulo che non entra nella fila viene rifiutato.',
      keywords: ['interruttore', 'differenziale', 'magnetotermico', 'contattore', 'morsettiera', 'moduli din'],
    },
    'dinPanels.views': {
      title: 'Leggere lo schema e il fronte del quadro',
      where: 'Electrical Panel Layout › scheda del quadro › “Schema”',
      text: 'Ogni quadro mostra lo schema fila per fila, con gli spazi liberi, e accanto il fronte in proporzioni reali con le misure della scatola.',
      keywords: ['schema quadro', 'fronte quadro', 'disegno', 'proporzioni', 'spazi liberi', 'ingombri'],
    },
    'dinPanels.zoom': {
      title: 'Ingrandire il disegno dei quadri',
      where: 'Electrical Panel Layout › “Zoom”',
      text: 'I pulsanti − e + cambiano la scala di tutti i quadri; “Ripristina” torna alla scala iniziale.',
      keywords: ['zoom', 'ingrandisci', 'riduci', 'scala', 'dimensione testo'],
    },
    'dinPanels.details': {
      title: 'Vedere i dettagli di un quadro',
      where: 'Electrical Panel Layout › “Dettagli quadro”',
      text: 'Selezionando un quadro, un dispositivo o un modulo si vedono a destra le sue misure e i campi del prodotto reale, come produttore e serie. Chi può modificare il progetto li cambia lì; eliminare un quadro chiede conferma e toglie tutto ciò che c’era montato.',
      keywords: ['dettagli', 'misure', 'produttore', 'serie', 'modello', 'elimina quadro'],
    },
    'dinPanels.print-export': {
      title: 'Stampare i quadri o salvarli in PDF',
      where: 'Electrical Panel Layout › “🖨 Esporta / Stampa” › “Tutti i quadri”',
      text: 'Ogni quadro esce su un foglio A3 con schema e fronte affiancati. Si può stampare un quadro, quelli di una zona o tutti, con copertina e indice quando sono più di uno.',
      keywords: ['stampa quadri', 'pdf', 'tavola', 'esporta', 'quadro elettrico', 'foglio'],
    },
  },
};

export default content;
