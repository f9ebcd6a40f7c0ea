// Italian help for the export area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Esportazione e modifiche',
  intro: 'Il menu di esportazione presente in ogni vista, come annullare e ripetere le modifiche, e lo stato della sincronizzazione cloud nella barra superiore.',
  features: {
    'export.undo-redo': {
      title: 'Annullare e ripetere le modifiche',
      where: 'Barra in alto › Annulla / Ripeti',
      text: 'Le frecce nella barra in alto annullano e ripetono le ultime modifiche del progetto; da tastiera usa Ctrl+Z e Ctrl+Shift+Z (Cmd su Mac). Vale per tutte le viste, non solo per quella aperta.',
      keywords: ['annulla', 'ripeti', 'ctrl+z', 'undo', 'errore', 'torna indietro', 'cancellato per sbaglio', 'tornare indietro', 'ctrl z'],
    },
    'export.backup-quorl': {
      title: 'Scaricare un backup completo del progetto',
      where: 'Menu esportazione › “⬇ Backup completo (.quorl)”',
      text: 'Scarica un file portabile con progetto, revisioni e allegati presenti su questo dispositivo. È il formato da conservare o da passare a un collega che userà Quorl.',
      keywords: ['backup', '.quorl', 'copia completa', 'archivio', 'salva progetto', 'condividi file', 'file di sicurezza', 'unico file', 'scaricare progetto', 'salvataggio completo'],
    },
    'export.json': {
      title: 'Esportare i dati del progetto in JSON',
      where: 'Menu esportazione › “⬇ Esporta progetto (.json)”',
      text: 'Scarica i dati del progetto in un file JSON leggibile da altri programmi o script. Non contiene revisioni né allegati: per una copia completa usa il backup .quorl.',
      keywords: ['json', 'esporta dati', 'integrazione', 'script', 'formato aperto'],
    },
    'export.dxf': {
      title: 'Esportare la vista in DXF per il CAD',
      where: 'Menu esportazione › “⬇ Esporta DXF”',
      text: 'Esporta la vista corrente in DXF, con dispositivi, porte e cavi su livelli separati, da aprire nel programma CAD dello studio.',
      keywords: ['dxf', 'cad', 'dwg', 'autocad', 'disegno tecnico', 'livelli'],
    },
    'export.cables-csv': {
      title: 'Esportare l’elenco cavi in CSV',
      where: 'Menu esportazione › “⬇ Esporta CSV cavi”',
      text: 'Scarica la tabella dei cavi (codice, tipo, da/a) in CSV da qualsiasi vista, per un foglio di calcolo o per le etichettatrici.',
      keywords: ['csv', 'cavi', 'foglio di calcolo', 'excel', 'etichette', 'elenco'],
    },
    'export.multi-sheet-pdf': {
      title: 'Creare un PDF su più fogli',
      where: 'Menu esportazione › “📐 PDF multi-foglio…”',
      text: 'Sceglie formato, orientamento e suddivisione in fogli per zona o area di stampa, e produce un unico PDF con copertina e indice.',
      keywords: ['pdf', 'più fogli', 'tavole', 'formato carta', 'copertina', 'indice', 'tanti fogli', 'a3', 'più pagine'],
    },
    'export.print-or-pdf': {
      title: 'Stampare o salvare in PDF ciò che vedi',
      where: 'Menu esportazione › “🖨 Esporta / Stampa” › 🖨 o “⬇ PDF”',
      text: 'Ogni voce stampabile del menu ha due pulsanti: 🖨 apre la stampa del sistema, “⬇ PDF” salva direttamente un file PDF con il nome del progetto. Le voci cambiano con la vista aperta: schema, rack, pannelli, liste.',
      keywords: ['stampa', 'pdf', 'salva pdf', 'stampante', 'tavola', 'documento', 'carta'],
    },
    'export.full-project': {
      title: 'Stampare l’intero progetto in un unico documento',
      where: 'Menu esportazione › “Progetto completo” › “Tutto il progetto”',
      text: 'Mette in un solo PDF o in una sola stampa, in quest’ordine, le zone dello schema, ogni rack, ogni quadro elettrico, i pannelli frontali degli switch e le planimetrie. È il fascicolo da consegnare al cliente o al cantiere; su progetti grandi richiede qualche secondo.',
      keywords: ['progetto completo', 'fascicolo', 'documentazione', 'pdf unico', 'consegna', 'tutto', 'dossier'],
    },
    'export.dxf-whole-project': {
      title: 'Esportare tutto il progetto in un solo DXF',
      where: 'Menu esportazione › “⬇ Esporta DXF tutto il progetto”',
      text: 'Un unico file CAD con System Schematic, ogni Rack Layout e i pannelli switch e di rete affiancati. Comodo per chi disegna in CAD e vuole tutto in una tavola da ritagliare.',
      keywords: ['dxf', 'cad', 'autocad', 'tutto il progetto', 'disegno', 'tavola unica'],
    },
    'export.dxf-racks-panels': {
      title: 'Esportare rack e pannelli switch in DXF',
      where: 'Rack Layout o Front Panel › menu esportazione › “⬇ Esporta DXF”',
      text: 'Nella vista dei rack il comando scrive ogni rack con l’elevazione schematica e il disegno in scala affiancati, come a schermo; in Front Panel scrive i pannelli degli switch con porte, stato di collegamento e dispositivo collegato.',
      keywords: ['dxf', 'rack', 'elevazione', 'cad', 'pannelli switch', 'front panel', 'prospetto'],
    },
    'export.rack-bom-csv': {
      title: 'Esportare la distinta materiali dei rack',
      where: 'Rack Layout › menu esportazione › “⬇ Esporta CSV distinta rack”',
      text: 'Un CSV con ogni rack e il suo contenuto: posizione in U, dispositivo, marca e modello, codici e watt. È la base per il preventivo o l’ordine del materiale; il comando è spento finché il progetto non ha rack.',
      keywords: ['distinta', 'bom', 'materiali', 'csv', 'ordine', 'preventivo', 'rack'],
    },
    'export.zone-selection': {
      title: 'Stampare solo alcune zone dello schema',
      where: 'System Schematic › menu esportazione › “Seleziona zone…”',
      text: 'Scegli le zone da includere e ottieni un PDF o una stampa con solo quelle, per esempio per consegnare la sala riunioni a chi la cabla. Le zone senza cavi vengono segnalate; l’impostazione vale solo per questo export.',
      keywords: ['zone', 'stampa parziale', 'seleziona zone', 'pdf zona', 'stanza', 'filtro stampa'],
    },
    'export.title-block-layout': {
      title: 'Scegliere la forma del cartiglio',
      where: 'Menu esportazione › “Cartiglio” › “Compatto (angolo)” / “Fascia in basso”',
      text: 'Il cartiglio può stare compatto in un angolo, su una riga sola o in una fascia lungo il bordo inferiore. La scelta vale per tutte le stampe del progetto; i dati che contiene si compilano in Project Overview.',
      keywords: ['cartiglio', 'intestazione', 'layout stampa', 'angolo', 'fascia', 'squadratura'],
    },
    'export.cover-index': {
      title: 'Impostare copertina e indice dei PDF',
      where: 'Menu esportazione › “Copertina” / “Indice”',
      text: 'Per i documenti di più fogli scegli una copertina centrata o “Con cornice e cartiglio”, e un indice a elenco o come “Tabella con cartiglio”, secondo lo standard grafico dello studio o del cliente.',
      keywords: ['copertina', 'indice', 'frontespizio', 'sommario', 'fascicolo', 'stile'],
    },
    'export.schematic-print-options': {
      title: 'Stampare lo schema senza colori o con i nomi degli attacchi',
      where: 'System Schematic › menu esportazione › “Dispositivi senza colori (interni bianchi, contorni neri)” / “Mostra nomi attacchi in stampa”',
      text: 'Senza colori, i dispositivi escono con interno bianco e contorno nero: si risparmia toner e si legge meglio sulle fotocopie in bianco e nero; i colori dei cavi per tipo di segnale restano. Con i nomi degli attacchi, accanto a ogni porta si stampa il connettore (per esempio XLR o RJ45): spegnilo quando lo schema è fitto. A schermo non cambia nulla.',
      keywords: ['bianco e nero', 'senza colori', 'monocromatico', 'toner', 'fotocopia', 'nomi attacchi', 'connettori', 'xlr', 'rj45', 'stampa'],
    },
    'export.sync-status': {
      title: 'Controllare che le modifiche siano arrivate nel cloud',
      where: 'Barra superiore › stato della sincronizzazione › “Sincronizza ora”',
      text: 'In un progetto cloud la barra superiore dice se le modifiche sono già nel cloud, in attesa di invio o ferme: con “Offline — salvato localmente” il lavoro è al sicuro su questo dispositivo e parte quando torna la rete. Se l’invio non riesce compare “Sincronizza ora” per riprovare; un conflitto apre la finestra per scegliere quale versione tenere.',
      keywords: ['sincronizzazione', 'sincronizza', 'cloud', 'salvato', 'offline', 'invio', 'non sincronizzato', 'stato', 'conflitto'],
    },
  },
};

export default content;
