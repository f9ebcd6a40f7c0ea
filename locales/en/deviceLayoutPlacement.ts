// English texts of placing devices and racks on floor plans.
import type { MessageTable } from '../../src/i18n/translate';

export const DEVICE_LAYOUT_PLACEMENT_MESSAGES: MessageTable = {
  // device column
  'Nessun dispositivo da posizionare.': 'No device to place.',
  'Non posizionati ({0})': 'Not placed ({0})',
  '{n}/{0} posizionato': '{n}/{0} placed',
  '{n}/{0} posizionati': '{n}/{0} placed',
  'plural|{n}/{0} posizionati': { one: '{n}/{0} placed', other: '{n}/{0} placed' },
  'Non posizionati in altre zone ({0})': 'Not placed in other zones ({0})',
  'Tocca, poi tocca il disegno per posizionarlo (alternativa al trascinamento)': 'Tap, then tap the drawing to place it (instead of dragging)',
  '📍 tocca il disegno per posizionare': '📍 tap the drawing to place',
  // pins
  'Pin cavi {0} — trascina lungo il perimetro del dispositivo': '{0} cable pin — drag along the edge of the device',
  // racks
  qui: 'here',
  'su altro disegno': 'on another drawing',
  'non posizionato': 'not placed',
  'I dispositivi montati in un rack (assegnati in Rack Layout) seguono automaticamente la sua posizione — non hanno un proprio simbolo separato sul disegno.':
    'Devices mounted in a rack (assigned in Rack Layout) follow its position automatically — they have no symbol of their own on the drawing.',
  'Nessun rack nel progetto — creane uno da Rack Layout.': 'No rack in the project — create one in Rack Layout.',
  'Clicca sul disegno per posizionare il rack.': 'Click the drawing to place the rack.',
  '✕ Annulla': '✕ Cancel',
  // selected device
  'Dispositivo selezionato': 'Selected device',
  '⟳ Ruota dispositivo 90°': '⟳ Rotate device 90°',
  'Dimensioni reali sulla planimetria (mm)': 'Real size on the floor plan (mm)',
  'Calibra questo disegno (strumento "Calibra") per impostare dimensioni reali e trascinare le maniglie di ridimensionamento sul disegno.':
    'Calibrate this drawing ("Calibrate" tool) to set real sizes and drag the resize handles on the drawing.',
};
