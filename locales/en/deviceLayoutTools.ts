// English texts of the Device Layout's drawing tools: crop, calibration, measure, rotation,
// opacity and the manual rescale.
import type { MessageTable } from '../../src/i18n/translate';

export const DEVICE_LAYOUT_TOOLS_MESSAGES: MessageTable = {
  // rail and hints
  'Ritaglia — seleziona l’area utile del disegno': 'Crop — select the useful area of the drawing',
  'Calibra — imposta la scala reale del disegno': 'Calibrate — set the real scale of the drawing',
  'Misura — misura una distanza reale': 'Measure — measure a real distance',
  '· Trascina per selezionare l’area': '· Drag to select the area',
  '· Clicca due punti a distanza nota': '· Click two points at a known distance',
  '· Clicca due punti da misurare': '· Click two points to measure',
  // crop
  Ritaglio: 'Crop',
  '✓ Conferma': '✓ Confirm',
  '✕ Annulla': '✕ Cancel',
  'Trascina sul disegno per selezionare l’area.': 'Drag on the drawing to select the area.',
  'Rimuovi ritaglio corrente': 'Remove current crop',
  // calibration
  'Calibrazione scala': 'Scale calibration',
  'Clicca il primo punto sul disegno.': 'Click the first point on the drawing.',
  'Clicca il secondo punto.': 'Click the second point.',
  'Distanza reale tra i due punti:': 'Real distance between the two points:',
  'es. 4.2': 'e.g. 4.2',
  '✓ Calibra': '✓ Calibrate',
  // measure
  Misura: 'Measure',
  'Calibra questo disegno per poter misurare le distanze.': 'Calibrate this drawing to measure distances.',
  'Clicca il primo punto.': 'Click the first point.',
  'Nuova misura': 'New measurement',
  // rotation and opacity
  '⟳ Ruota 90°': '⟳ Rotate 90°',
  Opacità: 'Opacity',
  // manual rescale
  '⚙ Correggi proporzioni dopo una sostituzione precedente': '⚙ Fix proportions after an earlier replacement',
  "Dimensioni (px) del file precedente a questo disegno, prima dell'ultima sostituzione — zone, piani, dispositivi, percorsi cavo, ritaglio e calibrazione verranno riproporzionati dalle dimensioni indicate a quelle attuali ({0}×{1} px).":
    'Size (px) of the file this drawing had before its last replacement — zones, floors, devices, cable routes, crop and calibration will be rescaled from the size given to the current one ({0}×{1} px).',
  'largh. precedente': 'previous width',
  'alt. precedente': 'previous height',
  '✓ Applica': '✓ Apply',
  'Contenuto riproporzionato da {0}×{1} a {2}×{3} px.': 'Content rescaled from {0}×{1} to {2}×{3} px.',
};
