// English texts of device faces: connector pictures, the face previews and their status line, the
// icon picker and the drawing and mounting fields of the device properties.
import type { MessageTable } from '../../src/i18n/translate';

export const DEVICE_FACES_MESSAGES: MessageTable = {
  'Inserisci la larghezza per vedere il disegno': 'Enter the width to see the drawing',
  'Inserisci larghezza e altezza per vedere il disegno': 'Enter width and height to see the drawing',
  Legacy: 'Legacy',
  'Quorl — generico': 'Quorl — generic',
  'Quorl — da fonte ufficiale': 'Quorl — from official source',
  'Quorl — verificato': 'Quorl — verified',
  generico: 'generic',
  approssimativo: 'approximate',
  accurato: 'accurate',
  verificato: 'verified',
  '· disposizione logica, non fisica': '· logical layout, not physical',
  'Non assegnato': 'Not assigned',
  'Disegno {0}': 'Drawing {0}',
  frontale: 'front',
  "dall'alto": 'top view',
  'Vista superiore (Device Layout)': 'Top view (Device Layout)',
  "Disegno visto dall'alto, usato al posto del blocco colorato quando questo dispositivo è posizionato su una planimetria in Device Layout. Facoltativo — senza disegno resta il blocco colorato.":
    'Drawing seen from above, used instead of the coloured block when this device is placed on a floor plan in Device Layout. Optional — without a drawing the coloured block stays.',
  'Mostra immagine retro a schema': 'Show rear image on the schematic',
  'Disegna lo schema sulla foto del retro: i cavi partono dalle porte posizionate.': 'Draws the schematic on the rear photo: cables start from the placed ports.',
  'Montabile su barra DIN (quadro elettrico)': 'DIN-rail mountable (electrical panel)',
  'moduli DIN': 'DIN modules',
  'Icona (vista I/O Mapping)': 'Icon (I/O Mapping view)',
};
