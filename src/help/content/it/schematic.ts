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
      keywords: ['aggiungi dispositivo', 'trascina', 'libreria', 'inserisci', 'prodotto', 'nuovo apparato', 'trascinare', 'catalogo', 'apparecchio', 'inserire dispositivo'],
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
    'schematic.align-distribute': {
      title: 'Allineare e distribuire più dispositivi',
      where: 'System Schematic › barra dei comandi › “Allinea” / “Distribuisci”',
      text: 'Con due o più dispositivi selezionati li allinea a un bordo o al centro; con tre o più li distribuisce a passo uguale. Lo stesso menu li specchia in orizzontale o in verticale.',
      keywords: ['allinea', 'distribuisci', 'ordina', 'griglia', 'impaginazione', 'in fila', 'stessa distanza', 'incolonnare', 'spaziatura', 'ordinare'],
    },
    'schematic.edit-cable-path': {
      title: 'Ridisegnare il percorso di un cavo',
      where: 'System Schematic › seleziona un cavo › barra dei comandi',
      text: 'In modifica cavi trascini, aggiungi o togli i punti del cavo selezionato; “ortogonalizza” lo raddrizza in soli tratti orizzontali e verticali. Un percorso ritoccato a mano resta bloccato e il ricalcolo automatico non lo tocca.',
      keywords: ['percorso cavo', 'piega', 'punti', 'raddrizza', 'instradamento', 'routing'],
    },
    'schematic.reroute-all': {
      title: 'Ricalcolare tutti i percorsi dei cavi',
      where: 'System Schematic › strumenti della vista',
      text: 'Ricalcola da capo il percorso di ogni cavo automatico, utile dopo aver spostato molti dispositivi. I cavi bloccati restano come li hai disegnati.',
      keywords: ['ricalcola', 'percorsi', 'riordina cavi', 'instradamento automatico', 'pulizia schema', 'incrociano', 'tracciato automatico', 'rifare percorsi', 'cavi aggrovigliati'],
    },
    'schematic.spread-overlapping': {
      title: 'Separare i dispositivi sovrapposti',
      where: 'System Schematic › strumenti della vista',
      text: 'Sposta in una griglia leggibile i dispositivi finiti uno sopra l’altro, per esempio dopo un’importazione, e lascia dove sono quelli già distanziati.',
      keywords: ['sovrapposti', 'separa', 'griglia', 'disordine', 'importazione', 'riordina', 'uno sopra l’altro', 'box', 'accavallati'],
    },
    'schematic.zoom-navigate': {
      title: 'Ingrandire, ridurre e inquadrare',
      where: 'System Schematic › strumenti della vista › “Ingrandisci” / “Riduci”',
      text: 'Cambia lo zoom dello schema; “Inquadra la selezione” porta al centro gli oggetti selezionati. Anche la rotella del mouse e il pizzico sul touchpad ingrandiscono.',
      keywords: ['zoom', 'ingrandisci', 'riduci', 'inquadra', 'centra', 'scala'],
    },
    'schematic.minimap': {
      title: 'Muoversi negli schemi grandi con il navigatore',
      where: 'System Schematic › strumenti della vista › “Navigatore (mini-mappa)”',
      text: 'Una piccola mappa dell’intero schema con il riquadro visibile: trascinalo per spostarti senza perdere l’orientamento.',
      keywords: ['mini-mappa', 'navigatore', 'panoramica', 'schemi grandi', 'spostarsi'],
    },
    'schematic.text-size': {
      title: 'Ingrandire le etichette a schermo',
      where: 'System Schematic › strumenti della vista › “Dimensione testi”',
      text: 'Cambia la dimensione delle etichette dei dispositivi e dei codici cavo, per leggerli meglio su schermi piccoli o da lontano.',
      keywords: ['testo', 'etichette', 'dimensione carattere', 'leggibilità', 'font', 'codici cavo'],
    },
    'schematic.screen-quality': {
      title: 'Alleggerire lo schema su computer lenti',
      where: 'System Schematic › strumenti della vista › “Qualità schermo”',
      text: 'Riduce i dettagli disegnati a schermo per mantenere fluido lo spostamento negli schemi molto grandi. Stampa ed export PDF usano sempre il dettaglio completo.',
      keywords: ['prestazioni', 'lento', 'qualità', 'fluidità', 'dettaglio', 'schema grande', 'pc lento', 'scatta', 'rallenta'],
    },
    'schematic.cable-lock': {
      title: 'Bloccare il percorso di un cavo',
      where: 'System Schematic › seleziona un cavo › “Proprietà”',
      text: 'Un cavo bloccato conserva il percorso disegnato a mano anche quando sposti i dispositivi o ricalcoli i percorsi. Sbloccalo per modificarlo di nuovo.',
      keywords: ['blocca', 'sblocca', 'percorso fisso', 'lucchetto', 'cavo manuale', 'ricalcolato', 'tracciato', 'fissare percorso', 'non spostare'],
    },
    'schematic.cable-types': {
      title: 'Gestire i tipi di segnale e di cavo',
      where: 'System Schematic › barra laterale › “Tipi Cavo”',
      text: 'Ogni tipo ha nome, sigla, colore, connettore e lunghezza massima, e dice con quali porte è compatibile. I tipi predefiniti si possono modificare ma non eliminare.',
      keywords: ['tipi cavo', 'segnale', 'colore cavo', 'connettore', 'compatibilità', 'hdbaset', 'sigla'],
    },
    'schematic.device-properties': {
      title: 'Leggere e modificare un dispositivo',
      where: 'System Schematic › seleziona un dispositivo › “Codice univoco”',
      text: 'Il pannello mostra codice univoco, codice prodotto, zona, dimensioni, montaggio e porte del dispositivo selezionato. Il codice univoco identifica questa installazione; il codice prodotto è comune a tutti i dispositivi dello stesso tipo.',
      keywords: ['proprietà dispositivo', 'codice', 'sigla', 'etichetta', 'zona', 'porte', 'dimensioni'],
    },
    'schematic.device-poe': {
      title: 'Controllare il budget PoE',
      where: 'System Schematic › seleziona un dispositivo › “PoE”',
      text: 'Per uno switch PoE mostra budget, potenza in uso e disponibile; per un dispositivo alimentato, quanta potenza chiede e da quale sorgente. Un avviso segnala il budget superato o una sorgente non raggiungibile.',
      keywords: ['poe', 'alimentazione', 'watt', 'budget', 'switch poe', 'potenza'],
    },
    'schematic.device-thermal': {
      title: 'Stimare il calore di un dispositivo',
      where: 'System Schematic › seleziona un dispositivo › “Termico”',
      text: 'Converte l’assorbimento massimo del dispositivo in BTU/h, per dimensionare ventilazione e condizionamento dei locali tecnici.',
      keywords: ['calore', 'btu', 'termico', 'ventilazione', 'condizionamento', 'dissipazione', 'scalda', 'temperatura'],
    },
    'schematic.delete': {
      title: 'Eliminare un dispositivo o un cavo',
      where: 'System Schematic › barra dei comandi › “Elimina dispositivo” / “Elimina cavo”',
      text: 'Toglie dal progetto l’oggetto selezionato; eliminando un dispositivo spariscono anche i suoi cavi. Se sbagli, Annulla lo riporta indietro.',
      keywords: ['elimina', 'cancella', 'rimuovi', 'togli dispositivo', 'togli cavo', 'rimuovere', 'cancellare', 'togliere', 'apparecchio'],
    },
  },
};

export default content;
