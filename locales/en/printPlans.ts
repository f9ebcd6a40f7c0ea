// English texts of multi-sheet prints: tiling, covers and indexes, schematic plans and the zone
// readability dialog.
import type { MessageTable } from '../../src/i18n/translate';

export const PRINT_PLAN_MESSAGES: MessageTable = {
  // Planning warnings and sheet titles.
  '"{0}" non contiene nulla da stampare.': '"{0}" has nothing to print.',
  '"{0}": limitato a {1} fogli — la scala è inferiore al minimo di leggibilità.': '"{0}": limited to {1} sheets — the scale is below the readable minimum.',
  'plural|"{0}": {n} dispositivi attraversati da un taglio tra riquadri (nessuno spazio libero per evitarlo).': {
    one: '"{0}": {n} device crossed by a cut between tiles (no free space to avoid it).',
    other: '"{0}": {n} devices crossed by a cut between tiles (no free space to avoid it).',
  },
  '"{0}": {n} dispositivo attraversato da un taglio tra riquadri (nessuno spazio libero per evitarlo).': '"{0}": {n} device crossed by a cut between tiles (no free space to avoid it).',
  '"{0}": {n} dispositivi attraversati da un taglio tra riquadri (nessuno spazio libero per evitarlo).': '"{0}": {n} devices crossed by a cut between tiles (no free space to avoid it).',
  '"{0}" su un solo foglio: scala inferiore al minimo leggibile.': '"{0}" on a single sheet: scale below the readable minimum.',
  '"{0}" su un solo foglio: testo di riferimento alto circa {1} mm, sotto il minimo leggibile.': '"{0}" on a single sheet: reference text about {1} mm high, below the readable minimum.',
  "{0} — Vista d'insieme": '{0} — Overview',
  '{0} — Riquadro {1}': '{0} — Tile {1}',
  '{0} — {1}': '{0} — {1}',
  // Covers and indexes.
  "Timeout in attesa del caricamento dei loghi necessari all'esportazione PDF": 'Timed out waiting for the logos the PDF export needs',
  'logo organizzazione': 'organisation logo',
  'logo cliente': 'customer logo',
  "Impossibile caricare {0} necessari all'esportazione PDF": 'Could not load the {0} the PDF export needs',
  ' e ': ' and ',
  'a cura di': 'prepared by',
  '{0} — Indice': '{0} — Index',
  Pag: 'Page',
  'Pag {0} di {1}': 'Page {0} of {1}',
  Indice: 'Index',
  Pagina: 'Page',
  // Plan sheets.
  'Scala {0}': 'Scale {0}',
  'Non in scala': 'Not to scale',
  'Non in scala — testo di riferimento {0} mm': 'Not to scale — reference text {0} mm',
  '{0} · Foglio {1} di {2} · {3} · {4}': '{0} · Sheet {1} of {2} · {3} · {4}',
  'PIANTA CHIAVE': 'KEY PLAN',
  verticale: 'portrait',
  orizzontale: 'landscape',
  '{0} {1} · Foglio {2} di {3}': '{0} {1} · Sheet {2} of {3}',
  'LINEA DI CONTINUAZIONE — VEDI {0}': 'MATCH LINE — SEE {0}',
  verso: 'to',
  da: 'from',
  'cavo s/codice': 'uncoded cable',
  'Audio/Video': 'Audio/Video',
  'Rete/Dati': 'Network/Data',
  'Altri segnali': 'Other signals',
  // Export menu entries.
  'Esporta PDF: {0}': 'Export PDF: {0}',
  'Stampa: {0}': 'Print: {0}',
  '⬇ PDF': '⬇ PDF',
  'Vista corrente': 'Current view',
  'vista corrente': 'current view',
  'Tutte le zone': 'All zones',
  'tutte le zone': 'all zones',
  // Zone readability dialog.
  'Verifica della leggibilità delle zone…': 'Checking zone readability…',
  'Controllo se le zone da stampare stanno su una pagina in modo leggibile.': 'Checking whether the zones to print fit one page readably.',
  'Zone troppo grandi per una sola pagina': 'Zones too large for a single page',
  'Su una sola pagina queste zone avrebbero il testo più piccolo di {0} mm e non si leggerebbero. Scegli come dividerle.':
    'On a single page these zones would have text smaller than {0} mm and could not be read. Choose how to split them.',
  'Cavi: {0} · su una pagina il testo sarebbe a {1} mm': 'Cables: {0} · on one page the text would be {1} mm',
  'Usa le aree di stampa già create: {0}': 'Use the print areas already created: {0}',
  'Contengono tutti i dispositivi e tutti i cavi della zona.': 'They hold every device and every cable of the zone.',
  'Ci sono aree di stampa su questa zona, ma non ne contengono tutti i dispositivi e i cavi: non vengono usate.':
    'There are print areas over this zone, but they do not hold all its devices and cables: they are not used.',
  'plural|Riquadri automatici (circa {n} fogli)': { one: 'Automatic tiles (about {n} sheet)', other: 'Automatic tiles (about {n} sheets)' },
  'Riquadri automatici (circa {n} foglio)': 'Automatic tiles (about {n} sheet)',
  'Riquadri automatici (circa {n} fogli)': 'Automatic tiles (about {n} sheets)',
  "La zona è divisa tra i dispositivi, senza tagliarli. Un cavo che passa da un riquadro all'altro riporta il codice in entrambi e una freccia verso il dispositivo di arrivo.":
    'The zone is split between devices, without cutting them. A cable passing from one tile to another shows its code on both and an arrow towards the device it reaches.',
  'plural|{n} dispositivi non si possono evitare e verranno attraversati da un taglio.': {
    one: '{n} device cannot be avoided and will be crossed by a cut.',
    other: '{n} devices cannot be avoided and will be crossed by a cut.',
  },
  '{n} dispositivo non si può evitare e verrà attraversato da un taglio.': '{n} device cannot be avoided and will be crossed by a cut.',
  '{n} dispositivi non si possono evitare e verranno attraversati da un taglio.': '{n} devices cannot be avoided and will be crossed by a cut.',
  'Un export separato per tipo di cavo: {0}': 'A separate export per cable type: {0}',
  'Riquadri manuali': 'Manual tiles',
  'Disegni tu le aree di stampa sul canvas.': 'You draw the print areas on the canvas.',
  'Una sola pagina': 'A single page',
  'Il testo resta piccolo.': 'The text stays small.',
  "L'export viene annullato: crea le aree di stampa dal pannello 📐 Aree di stampa del canvas, poi riesporta. Se contengono tutta la zona vengono usate al posto della zona.":
    'The export is cancelled: create the print areas from the canvas panel 📐 Print areas, then export again. If they hold the whole zone they are used instead of the zone.',
  'I riquadri si producono solo in PDF: la stampa diretta diventa un export PDF.': 'Tiles are produced only as PDF: the direct print becomes a PDF export.',
  'Chiudi e crea le aree': 'Close and create the areas',
  'Esporta PDF': 'Export PDF',
  Continua: 'Continue',
};
