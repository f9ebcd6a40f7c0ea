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
