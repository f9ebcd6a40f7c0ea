// Italian help for the overview area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Project Overview',
  intro: 'Il quadro del progetto: numeri, fase, problemi da sistemare, dati del cartiglio, piani e zone.',
  features: {
    'overview.project-summary': {
      title: 'Leggere il riepilogo del progetto',
      where: 'Project Overview › riquadri “Dispositivi”, “Cavi” e seguenti',
      text: 'Ogni riquadro conta una parte del progetto: dispositivi, cavi, planimetrie, posizionamenti, rack, quadri, lunghezze registrate. Un riquadro evidenziato segnala qualcosa di incompleto; cliccandolo apri la vista che lo riguarda.',
      keywords: ['riepilogo', 'statistiche', 'conteggi', 'quanti dispositivi', 'quanti cavi', 'stato progetto', 'cruscotto'],
    },
    'overview.lifecycle-summary': {
      title: 'Vedere fase, ultima revisione e ultima modifica',
      where: 'Project Overview › fase del progetto › “Apri Cronologia →”',
      text: 'Il riquadro dice in che fase è il progetto (bozza, progettazione, installazione, collaudo, as-built), quante segnalazioni restano aperte, l’ultima revisione e l’ultima modifica registrata con autore e data.',
      keywords: ['fase', 'ciclo di vita', 'revisione', 'ultima modifica', 'as built', 'stato avanzamento'],
    },
    'overview.project-integrity': {
      title: 'Trovare i cavi con estremità sbagliate',
      where: 'Project Overview › “Integrità progetto”',
      text: 'Segnala i cavi che puntano a un dispositivo non più presente e le porte collegate da più cavi. Da ogni riga puoi ricollegare il cavo a una porta libera o aprire la vista in cui correggerlo.',
      keywords: ['integrità', 'errori', 'cavi orfani', 'porta doppia', 'verifica progetto', 'controllo', 'problemi'],
    },
    'overview.title-block-data': {
      title: 'Compilare i dati del cartiglio',
      where: 'Project Overview › “Info progetto”',
      text: 'Cliente, commessa, progettista, numero disegno, revisione e logo finiscono nel cartiglio di ogni stampa ed export. Qui scegli anche un formato data diverso da quello delle preferenze solo per questo progetto.',
      keywords: ['cartiglio', 'intestazione', 'commessa', 'logo', 'numero disegno', 'revisione', 'progettista', 'committente', 'nome cliente', 'tavola'],
    },
    'overview.floors-and-zones': {
      title: 'Organizzare piani e zone',
      where: 'Project Overview › “Piani e Zone”',
      text: 'Le zone sono gli ambienti dell’impianto (sala regia, palco, rack room) e i piani li raggruppano. Ogni zona può avere un prefisso e un numero iniziale per i codici dei nuovi cavi.',
      keywords: ['zone', 'piani', 'stanze', 'ambienti', 'prefisso cavi', 'numerazione', 'aree'],
    },
    'overview.physical-cable-types': {
      title: 'Definire i tipi fisici di cavo',
      where: 'Project Overview › “Tipi fisici di cavo”',
      text: 'I tipi fisici (per esempio CAT6A armato) descrivono il cavo posato e possono entrare nel codice cavo. Un tipo in uso si elimina solo spostando prima i suoi cavi su un altro tipo.',
      keywords: ['tipo fisico', 'cat6', 'fibra', 'armato', 'materiale', 'cavo posato'],
    },
    'overview.repair-port': {
      title: 'Ricollegare un cavo a una porta che non esiste più',
      where: 'Project Overview › “Integrità progetto” › “Ricollega”',
      text: 'Quando il tipo di un dispositivo cambia e una porta sparisce, propone le porte libere con lo stesso nome e tipo. Verifica che sia il collegamento giusto prima di confermare.',
      keywords: ['porta mancante', 'ricollega', 'ripara', 'cavo orfano', 'sostituisci porta'],
    },
  },
};

export default content;
