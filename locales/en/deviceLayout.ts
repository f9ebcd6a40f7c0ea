// English texts of the Device Layout page: plan import, the drawings list and the drawing canvas.
import type { MessageTable } from '../../src/i18n/translate';

export const DEVICE_LAYOUT_MESSAGES: MessageTable = {
  // import
  '+ Importa disegno': '+ Import drawing',
  'Importazione...': 'Importing...',
  "Formati importabili: immagini PNG/JPG, PDF (con selezione pagina), SVG, DXF, DWG (convertito automaticamente in background — l'anteprima appare quando pronta).":
    'Importable formats: PNG/JPG images, PDF (with page selection), SVG, DXF, DWG (converted automatically in the background — the preview appears when ready).',
  'Formato non supportato ({0}) — importabili: PNG, JPG, PDF, SVG, DXF, DWG.': 'Unsupported format ({0}) — importable: PNG, JPG, PDF, SVG, DXF, DWG.',
  'Formato non supportato: "{0}". Formati importabili: immagini PNG/JPG, PDF, SVG, DXF, DWG (convertito automaticamente in background).':
    'Unsupported format: "{0}". Importable formats: PNG/JPG images, PDF, SVG, DXF, DWG (converted automatically in the background).',
  'Rilascia il disegno per importarlo (PNG, JPG, PDF, SVG, DXF, DWG)': 'Drop the drawing to import it (PNG, JPG, PDF, SVG, DXF, DWG)',
  'SVG non valido: "{0}" non è un XML ben formato.': 'Invalid SVG: "{0}" is not well-formed XML.',
  'Impossibile leggere il file DXF "{0}".': 'The DXF file "{0}" could not be read.',
  'normalizeImportResult: nessun normalizzatore per sourceType "{0}"': 'normalizeImportResult: no normaliser for sourceType "{0}"',
  // drawings list
  'Disegni ({0})': 'Drawings ({0})',
  'Nessun disegno importato ancora.': 'No drawing imported yet.',
  'Elimina disegno': 'Delete drawing',
  'Eliminare il disegno "{0}"?': 'Delete the drawing "{0}"?',
  // tools panel
  Strumenti: 'Tools',
  'Seleziona un disegno per vederne gli strumenti.': 'Select a drawing to see its tools.',
  Disegno: 'Drawing',
  scala: 'scale',
  '{0}/px': '{0}/px',
  'es. Rev B': 'e.g. Rev B',
  '🔄 Sostituisci file': '🔄 Replace file',
  'Sostituire il file di "{0}"? Dispositivi posizionati, percorsi cavo, zone, piani, ritaglio e calibrazione vengono riproporzionati automaticamente se le dimensioni del file cambiano.':
    'Replace the file of "{0}"? Placed devices, cable routes, zones, floors, crop and calibration are rescaled automatically if the file size changes.',
  'Disegno sostituito — dimensioni cambiate ({0}×{1} → {2}×{3} px), zone, piani, dispositivi, percorsi cavo, ritaglio e calibrazione riproporzionati automaticamente.':
    'Drawing replaced — size changed ({0}×{1} → {2}×{3} px), zones, floors, devices, cable routes, crop and calibration rescaled automatically.',
  // canvas
  'Seleziona o importa un disegno dalla colonna a sinistra.': 'Select or import a drawing from the left column.',
  'Immagine non disponibile offline': 'Image not available offline',
  'Geometria non disponibile offline': 'Geometry not available offline',
  '· Trascina per muovere, rotellina per zoomare': '· Drag to move, wheel to zoom',
  'Riduci zoom': 'Zoom out',
  'Aumenta zoom': 'Zoom in',
  "Adatta contenuto — inquadra l'area di lavoro principale del disegno": 'Fit content — frame the main working area of the drawing',
  "Adatta tutto — inquadra l'intero disegno, inclusa eventuale geometria lontana dal contenuto principale":
    'Fit all — frame the whole drawing, including any geometry far from the main content',
  Tutto: 'All',
  // DWG
  'File DWG in conversione — anteprima a breve': 'DWG file being converted — preview shortly',
  'Per convertire un file DWG, salva prima il progetto nel cloud.': 'To convert a DWG file, first save the project to the cloud.',
  'Conversione DWG non supportata per questo file': 'DWG conversion not supported for this file',
  'Il disegno richiede più risorse del previsto per essere convertito. Riprova tra poco oppure contatta il supporto se il problema persiste.':
    'The drawing needs more resources than expected to be converted. Try again shortly or contact support if the problem persists.',
  'Conversione DWG non riuscita': 'DWG conversion failed',
  'Impossibile verificare lo stato della conversione — controlla la connessione. Il tentativo continua automaticamente.':
    'The state of the conversion could not be checked — check the connection. It keeps trying automatically.',
  'Conversione completata — sto importando il disegno…': 'Conversion finished — importing the drawing…',
  'La conversione sta impiegando più del previsto. Il tentativo continua automaticamente.': 'The conversion is taking longer than expected. It keeps trying automatically.',
  'Download del DXF convertito non riuscito.': 'The converted DXF could not be downloaded.',
  // DWG on this computer
  'Importa DWG — {0}': 'Import DWG — {0}',
  'Conversione locale in corso...': 'Converting locally...',
  'Il file resta su questo computer. Puoi annullare in qualsiasi momento.': 'The file stays on this computer. You can cancel at any time.',
  'Scegli come convertire questo DWG in un disegno modificabile.': 'Choose how to convert this DWG into an editable drawing.',
  'Converti in locale': 'Convert locally',
  locale: 'local',
  'Conversione offline con il convertitore incluso in Quorl: il DWG non viene caricato. Funzione in anteprima.':
    'Offline conversion with the converter included in Quorl: the DWG is not uploaded. Preview feature.',
  'Il progetto è collegato al cloud: il disegno convertito (DXF) sarà sincronizzato con il progetto come un normale DXF. Il DWG originale resta solo su questo computer.':
    'The project is linked to the cloud: the converted drawing (DXF) will be synchronised with the project like any DXF. The original DWG stays on this computer only.',
  'Carica e converti nel cloud': 'Upload and convert in the cloud',
  'Il DWG viene caricato nel progetto e convertito dal servizio cloud, come finora.': 'The DWG is uploaded to the project and converted by the cloud service, as before.',
  'Disponibile solo in un progetto collegato al cloud.': 'Available only in a project linked to the cloud.',
  'Il file non è stato inviato al cloud.': 'The file was not sent to the cloud.',
  'Il file DWG non è leggibile o è danneggiato.': 'The DWG file is unreadable or damaged.',
  'Il file non è un DWG valido.': 'The file is not a valid DWG.',
  'Il disegno supera i limiti dell’importazione locale (dimensione o numero di oggetti).': 'The drawing exceeds the limits of the local import (size or number of objects).',
  'La conversione locale ha richiesto troppo tempo ed è stata interrotta.': 'The local conversion took too long and was stopped.',
  'La conversione locale ha esaurito la memoria ed è stata interrotta.': 'The local conversion ran out of memory and was stopped.',
  'Il risultato della conversione non ha superato i controlli ed è stato scartato.': 'The result of the conversion failed the checks and was discarded.',
  'Non è stato possibile salvare i file importati su questo computer.': 'The imported files could not be saved on this computer.',
  'Il convertitore locale non è disponibile in questa installazione.': 'The local converter is not available in this installation.',
  'Il convertitore locale si è interrotto in modo imprevisto.': 'The local converter stopped unexpectedly.',
  // PDF pages
  'Importa da PDF — {0}': 'Import from PDF — {0}',
  'Sostituisci con — {0}': 'Replace with — {0}',
  'Lettura pagine PDF...': 'Reading PDF pages...',
  'Pagine ({0}) — ogni pagina selezionata diventa un disegno separato': 'Pages ({0}) — each selected page becomes a separate drawing',
  'Pagine ({0}) — scegli la pagina che sostituirà il disegno': 'Pages ({0}) — choose the page that will replace the drawing',
  'Pagina {0}': 'Page {0}',
  'Importa {n} pagina': 'Import {n} page',
  'Importa {n} pagine': 'Import {n} pages',
  'plural|Importa {n} pagine': { one: 'Import {n} page', other: 'Import {n} pages' },
  'Importazione pagina {0} di {1}...': 'Importing page {0} of {1}...',
  'Sostituisci con questa pagina': 'Replace with this page',
  'Sostituzione in corso...': 'Replacing...',
  'Importazione interrotta alla pagina {0} ({1}).': 'Import stopped at page {0} ({1}).',
  'La prima pagina selezionata è comunque stata importata.': 'The first selected page was imported all the same.',
  'Le prime {n} pagine selezionate sono comunque state importate.': 'The first {n} selected pages were imported all the same.',
  'plural|Le prime {n} pagine selezionate sono comunque state importate.': {
    one: 'The first selected page was imported all the same.',
    other: 'The first {n} selected pages were imported all the same.',
  },
  "Sostituzione non riuscita: {0}. Riprova o scegli un'altra pagina.": 'Replacement failed: {0}. Try again or choose another page.',
};
