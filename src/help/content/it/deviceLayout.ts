// Italian help for the Device Layout area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Device Layout',
  intro: 'Le planimetrie del progetto: importi il disegno, lo metti in scala, tracci piani e zone, posi dispositivi e rack e disegni i percorsi dei cavi, da cui Quorl stima le lunghezze.',
  features: {
    'deviceLayout.import-formats': {
      title: 'Importare una planimetria',
      where: 'Progetto › “Device Layout” › “+ Importa disegno”',
      text: 'Scegli il file o trascinalo sulla pagina: immagini PNG e JPG, PDF, SVG, DXF e DWG. Da un PDF scegli le pagine, e ogni pagina selezionata diventa un disegno separato. Un formato che non si legge viene spiegato sotto il pulsante e non cambia nulla.',
      keywords: ['importa planimetria', 'pianta', 'carica disegno', 'pdf', 'dxf', 'immagine', 'svg', 'trascina file', 'layout', 'piantina'],
    },
    'deviceLayout.dwg-import': {
      title: 'Importare un disegno DWG',
      where: 'Device Layout › “+ Importa disegno” › file DWG › “Converti in locale” / “Carica e converti nel cloud”',
      text: 'Nell’app desktop un DWG si può convertire su questo computer, senza caricarlo, oppure nel cloud. Nel browser la conversione la fa il cloud: in un progetto solo locale il disegno resta in attesa finché non lo salvi con “☁ Salva nel cloud”. Mentre converte, il disegno mostra a che punto è.',
      keywords: ['dwg', 'autocad', 'conversione', 'converti dwg', 'cad', 'file dwg', 'disegno tecnico'],
    },
    'deviceLayout.drawings': {
      title: 'Gestire i disegni del progetto',
      where: 'Device Layout › elenco dei disegni › “Rinomina” / “Elimina disegno”',
      text: 'Un clic apre il disegno; “✎” lo rinomina e “✕” lo elimina dopo una conferma, togliendo dal disegno i dispositivi posati. Nel pannello “Strumenti” scrivi la “Revisione” della tavola; “🗺” (“Vai a un piano o una zona”) porta a un piano o a una zona già tracciati.',
      keywords: ['disegni', 'elenco planimetrie', 'rinomina', 'elimina planimetria', 'revisione', 'tavola', 'vai a zona'],
    },
    'deviceLayout.replace-file': {
      title: 'Sostituire il file di una planimetria aggiornata',
      where: 'Device Layout › “Strumenti” › “Disegno” › “🔄 Sostituisci file”',
      text: 'Carica la nuova versione al posto della vecchia: se le dimensioni del file cambiano, zone, piani, dispositivi, percorsi, ritaglio e calibrazione vengono riproporzionati da soli. Se una sostituzione passata non l’ha fatto, “⚙ Correggi proporzioni dopo una sostituzione precedente” chiede le dimensioni di prima e rimette tutto in proporzione.',
      keywords: ['sostituisci', 'aggiorna planimetria', 'nuova versione', 'riproporziona', 'proporzioni', 'ridimensiona', 'file nuovo'],
    },
    'deviceLayout.crop-rotate': {
      title: 'Ritagliare, ruotare e schiarire il disegno',
      where: 'Device Layout › “Ritaglio” / “⟳ Ruota 90°” / “Opacità”',
      text: 'Con lo strumento “⬚” trascina un rettangolo sull’area utile e premi “✓ Conferma”: il resto sparisce a schermo e in stampa. “⟳ Ruota 90°” gira la tavola di un quarto di giro; “Opacità” la schiarisce perché dispositivi e cavi risaltino.',
      keywords: ['ritaglia', 'crop', 'ruota', 'rotazione', 'opacità', 'trasparenza', 'schiarisci', 'area utile'],
    },
    'deviceLayout.calibration-measure': {
      title: 'Mettere in scala il disegno e misurare',
      where: 'Device Layout › “Calibrazione scala” / “Misura”',
      text: 'Con “📏” clicca due punti di cui conosci la distanza, scrivila con la sua unità e premi “✓ Calibra”: da lì il disegno ha una scala reale. Con “↔” clicchi due punti e leggi la distanza vera. Senza calibrazione non si misura, e non si stimano le lunghezze dei cavi.',
      keywords: ['calibra', 'scala', 'misura', 'distanza', 'metri', 'quote reali', 'righello', 'scala reale'],
    },
    'deviceLayout.layers': {
      title: 'Gestire layer e geometrie di un DXF',
      where: 'Device Layout › “Strumenti” › “Layer”',
      text: 'Accendi e spegni i layer, colorali per layer, e con “🧹 Pulizia automatica” nascondi quelli vuoti o lontani dal resto. Segna come “Ostacolo per il tracciamento automatico” i layer dei muri. Lo strumento di selezione trova il layer di una linea cliccata; le entità selezionate si tolgono con “Elimina” e tornano con “↩ Annulla CAD”.',
      keywords: ['layer', 'livelli', 'dxf', 'nascondi layer', 'colori', 'muri', 'ostacoli', 'elimina entità', 'pulizia'],
    },
    'deviceLayout.dimensions-cad': {
      title: 'Quotare e sistemare gli elementi sulla pianta',
      where: 'Device Layout › barra CAD › “Quota auto” / “Griglia” / “Snap”',
      text: 'Lo strumento “⟷” crea una “Quota” che resta nel disegno: due punti e la posizione della linea; il tipo delle nuove quote si sceglie nella barra. La stessa barra accende griglia e snap, e sugli elementi selezionati allinea, distribuisce, duplica, ruota e ribalta.',
      keywords: ['quota', 'quotatura', 'dimensioni', 'griglia', 'snap', 'allinea', 'distribuisci', 'duplica', 'cad'],
    },
    'deviceLayout.place-devices': {
      title: 'Posizionare i dispositivi sulla planimetria',
      where: 'Device Layout › “Dispositivi”',
      text: 'Trascina un dispositivo dall’elenco sul disegno, oppure tocca “📍” e poi il punto del disegno. L’elenco mostra quelli ancora da posizionare, anche per zona. Il dispositivo selezionato si ruota, prende le dimensioni reali su un disegno calibrato e si toglie con “✕ Rimuovi dal disegno”. Un rack si posiziona con lo strumento “Rack”: i dispositivi montati lo seguono e non hanno un simbolo proprio.',
      keywords: ['posiziona', 'piazza dispositivi', 'trascina', 'pianta', 'non posizionati', 'dove si trova', 'collocazione', 'posa', 'rack su pianta', 'armadio'],
    },
    'deviceLayout.navigate': {
      title: 'Muoversi nella planimetria',
      where: 'Device Layout › “Aumenta zoom” / “Riduci zoom”, “Muovi — trascina per spostare la vista”, “Vai a un piano o una zona”',
      text: 'Ingrandisci e riduci con i pulsanti o con la rotellina, sposta la vista trascinando con lo strumento “Muovi”. Il menu “Vai a un piano o una zona” inquadra subito il piano o la zona tracciati che scegli: comodo su planimetrie grandi con più piani nello stesso foglio.',
      keywords: ['zoom', 'ingrandisci', 'sposta vista', 'naviga', 'inquadra', 'vai a zona', 'vai a piano', 'rotellina', 'pan'],
    },
    'deviceLayout.zones': {
      title: 'Tracciare le zone sulla pianta',
      where: 'Device Layout › “Traccia zone” › “+ Traccia nuova zona”',
      text: 'Clicca i vertici del contorno (almeno tre), dai un nome e collegalo a una “Zona di progetto”, poi “✓ Chiudi e salva zona”. La forma si ritocca con “✎ Modifica forma”. Le zone tracciate guidano il posizionamento, i percorsi condivisi e la stampa per zona.',
      keywords: ['zona', 'stanza', 'locale', 'contorno', 'area', 'traccia zona', 'perimetro', 'ambiente'],
    },
    'deviceLayout.floors-junctions': {
      title: 'Tracciare i piani e i cavedi fra un piano e l’altro',
      where: 'Device Layout › “Traccia piani” / “Punti di giunzione”',
      text: 'Se un foglio contiene più piani, traccia il contorno di ciascuno e dagli la sua “Quota (m)”: così i cavi non uniscono dispositivi di piani diversi. Un punto di giunzione segna il cavedio da cui un cavo sale: con la quota dei due piani permette di stimare la lunghezza dei cavi fra piani.',
      keywords: ['piano', 'piani', 'quota', 'cavedio', 'giunzione', 'montante', 'altezza piano', 'multipiano'],
    },
    'deviceLayout.cable-routes': {
      title: 'Disegnare il percorso reale di un cavo',
      where: 'Device Layout › “Percorso cavo” › “🪄 Traccia automaticamente”',
      text: 'Seleziona un cavo con i due estremi sul disegno: doppio clic per aggiungere o togliere un vertice, trascina per spostarlo. “🪄 Traccia automaticamente” gira attorno a muri e dispositivi; “🗑 Rimuovi percorso manuale” torna alla linea dritta. I pin dove il cavo esce si trascinano lungo il bordo del dispositivo.',
      keywords: ['percorso cavo', 'instradamento', 'tracciato', 'vertici', 'automatico', 'pin', 'passaggio cavi', 'canalina'],
    },
    'deviceLayout.shared-routes': {
      title: 'Tracciare una canalina comune fra due zone',
      where: 'Device Layout › “Percorsi condivisi” › “+ Nuovo percorso”',
      text: 'Clicca i punti del percorso, oppure “🪄 Traccia automaticamente” e poi partenza e arrivo; dai un nome, le due zone e, se serve, i tipi di cavo, poi “✓ Salva percorso”. I cavi fra quelle zone senza un percorso proprio lo seguono. “🪄 Ritraccia automaticamente” lo rifà dopo una modifica della pianta.',
      keywords: ['canalina', 'passerella', 'dorsale', 'percorso condiviso', 'tubazione', 'fra zone', 'traccia automaticamente'],
    },
    'deviceLayout.cable-lengths': {
      title: 'Leggere la lunghezza stimata di un cavo',
      where: 'Device Layout › cavo sulla pianta › “Cavo selezionato”',
      text: 'Quota il cavo lungo il suo percorso, la canalina comune o la linea dritta, e fra piani passando dal cavedio. La stessa stima compare nella colonna “Lunghezza stimata (m)” del Cable Schedule. Se manca la calibrazione, la quota di un piano o un punto di giunzione, Quorl non indovina: la stima resta vuota.',
      keywords: ['lunghezza', 'metri di cavo', 'stima', 'quanto cavo', 'computo', 'metratura', 'lunghezza cavo'],
    },
    'deviceLayout.align-revision': {
      title: 'Spostare il lavoro su una nuova revisione della pianta',
      where: 'Device Layout › “Strumenti” › “🧭 Allinea nuova revisione”',
      text: 'Importa la revisione come secondo disegno, poi clicca due punti di riferimento sul vecchio e gli stessi sul nuovo (più un punto di verifica, se vuoi). “Calcola trasformazione →” trova spostamento, rotazione e scala; “Applica allineamento” porta dispositivi, zone, percorsi, giunzioni e piani sul nuovo disegno, con un solo Annulla.',
      keywords: ['revisione', 'nuova pianta', 'allinea', 'sposta su nuovo disegno', 'aggiornamento architetto', 'trasformazione', 'rev'],
    },
    'deviceLayout.guided-setup': {
      title: 'Preparare una planimetria passo per passo',
      where: 'Device Layout › “🧭 Percorso guidato”',
      text: 'Tre passi su un disegno aperto: “Piani”, poi le “Zone” del progetto una alla volta sul piano di lavoro (con i cavedi), poi i “Dispositivi” di ogni zona, trascinati dentro il suo contorno. Ogni passo mostra solo ciò che serve; “✓ Fine” chiude.',
      keywords: ['procedura guidata', 'percorso guidato', 'passo passo', 'configurazione', 'inizia', 'wizard', 'primi passi'],
    },
    'deviceLayout.print-plans': {
      title: 'Stampare le planimetrie o salvarle in PDF',
      where: 'Device Layout › “🖨 Esporta / Stampa” › “Piani e zone” / “📐 PDF multi-foglio…”',
      text: '“Piani e zone” stampa una pagina per disegno e una per zona tracciata, con la tabella dei dispositivi di ogni zona se attivi “Includi tabella dispositivi per area”. Il PDF multi-foglio divide i disegni “Per piano”, “Per zona” o a riquadri, sul formato scelto e a una scala leggibile.',
      keywords: ['stampa planimetria', 'pdf', 'tavole', 'fogli', 'stampa zone', 'a3', 'esporta pianta'],
    },
  },
};

export default content;
