// Italian help for the rack area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Rack Layout',
  intro: 'Gli armadi rack del progetto: cosa va in quale unità, cassetti e mensole, pannelli e il riepilogo di potenza e calore di ogni rack.',
  features: {
    'rack.create-rack': {
      title: 'Creare un rack',
      where: 'Progetto › “Rack Layout” › “+ Aggiungi”; poi scheda del rack › “Altezza”',
      text: 'Scrivi il nome nel campo a sinistra e premi “+ Aggiungi” o Invio. Il rack nasce da 42U; nella sua scheda scegli poi le unità, la zona in cui si trova, il modello (ruote, sportelli) e quante prese ha una ciabatta, che serve al conteggio delle prese necessarie.',
      keywords: ['nuovo rack', 'armadio', 'crea rack', 'aggiungi rack', 'quadro rack', '19 pollici', '42 unità', 'nuovo armadio', 'altezza rack', 'ruote', 'prese per ciabatta'],
    },
    'rack.place-devices': {
      title: 'Mettere i dispositivi nel rack',
      where: 'Rack Layout › “Dispositivi”',
      text: 'Trascina un dispositivo dall’elenco su un’unità libera dello schema, oppure toccalo e tocca l’unità. Se non entra, o copre un’altra apparecchiatura, il rack lo rifiuta. “Rimuovi dal rack” lo riporta fra quelli da posare.',
      keywords: ['posiziona', 'unità', 'trascina nel rack', 'montaggio', 'u', 'rimuovi dal rack', 'non assegnati', 'montare', 'server', 'armadio', 'inserire nel rack'],
    },
    'rack.accessories': {
      title: 'Aggiungere accessori: cassetti, mensole, pannelli, ciabatte',
      where: 'Rack Layout › “Accessori”',
      text: 'Ogni accessorio si sceglie per altezza (o per numero di prese per le ciabatte) e si posa come un dispositivo. I pannelli ciechi e forati e le spazzole chiudono le unità vuote.',
      keywords: ['accessori', 'cassetto', 'mensola', 'pannello cieco', 'ciabatta', 'passacavi', 'spazzola'],
    },
    'rack.drawers-shelves': {
      title: 'Sistemare i dispositivi in cassetti e mensole',
      where: 'Rack Layout › disegno CAD del rack › “Disponi nei cassetti”',
      text: 'Un dispositivo piccolo trascinato su un cassetto o una mensola ci entra se le misure lo permettono. Nel disegno lo sposti dentro il contenitore; “Allinea” e “Distribuisci” ordinano i selezionati, “Disponi nei cassetti” mette in riga tutti i contenuti con un solo Annulla.',
      keywords: ['cassetto', 'mensola', 'contenitore', 'allinea', 'distribuisci', 'disponi', 'dispositivi piccoli', 'ripiano', 'piccolo apparecchio', 'appoggiare', 'armadio'],
    },
    'rack.half-width': {
      title: 'Mettere due apparecchi affiancati in una riga',
      where: 'Rack Layout › elemento selezionato › “↔ Dividi riga (metà larghezza)”',
      text: 'Una riga divisa offre due metà indipendenti, sinistra e destra, per apparecchi a mezza larghezza. Quando la riga torna vuota si può riportare a larghezza intera.',
      keywords: ['mezza larghezza', 'metà rack', 'affiancati', 'dividi riga', 'half rack'],
    },
    'rack.custom-panel': {
      title: 'Personalizzare un pannello cieco con scritta e logo',
      where: 'Rack Layout › pannello cieco personalizzato › “Scritta personalizzata”',
      text: 'Scrivi il testo, scegli altezza e colore, e con “Carica logo” aggiungi il marchio del cliente. Un logo tutto chiaro o tutto scuro su fondo trasparente viene ricolorato per leggersi sullo sfondo del disegno.',
      keywords: ['pannello cieco', 'scritta', 'logo', 'riservato', 'marchio cliente', 'personalizza'],
    },
    'rack.cad-drawing': {
      title: 'Vedere il rack disegnato in scala',
      where: 'Rack Layout › scheda del rack › “CAD · proporzioni reali (1U = 44,45mm)”',
      text: 'Accanto allo schema delle unità, ogni rack ha il suo disegno in proporzioni reali, con un’unità alta 44,45 mm: si vede quanto spazio occupano davvero apparati, accessori e il contenuto di cassetti e ripiani.',
      keywords: ['disegno cad', 'scala', 'proporzioni reali', 'vista rack', 'prospetto', 'elevazione', 'unità'],
    },
    'rack.labels': {
      title: 'Scegliere cosa mostrano le etichette',
      where: 'Rack Layout › scheda del rack › “🔤 Descrizione”',
      text: 'Il pulsante alterna le etichette dello schema fra la descrizione del dispositivo e il suo codice univoco. La scelta vale anche per la stampa.',
      keywords: ['etichette', 'codice univoco', 'descrizione', 'nomi', 'schema rack'],
    },
    'rack.summary': {
      title: 'Controllare potenza, prese e calore di un rack',
      where: 'Rack Layout › scheda del rack › “Potenza totale”',
      text: 'Il riepilogo somma la potenza dei dispositivi, conta le prese necessarie e le ciabatte da prevedere, stima il carico termico in BTU/h e mostra il budget PoE degli switch. Un valore mancante nella libreria è segnalato come dato non noto.',
      keywords: ['potenza', 'watt', 'prese', 'ciabatte', 'btu', 'calore', 'poe', 'corrente', 'assorbimento', 'consumo', 'armadio'],
    },
    'rack.print-export': {
      title: 'Stampare i rack o salvarli in PDF',
      where: 'Rack Layout › “🖨 Esporta / Stampa” › “Tutti i rack”',
      text: 'Ogni rack esce su un foglio suo, mai diviso: schema, disegno in scala e riepilogo. Si può stampare un rack, quelli di una zona o tutti, con copertina e indice quando sono più di uno.',
      keywords: ['stampa rack', 'pdf', 'prospetto', 'foglio', 'esporta', 'tavola rack'],
    },
  },
};

export default content;
