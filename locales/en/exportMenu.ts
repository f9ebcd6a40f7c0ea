// English texts of the export menu, the toolbar and the DXF drawings.
import type { MessageTable } from '../../src/i18n/translate';

export const EXPORT_MENU_MESSAGES: MessageTable = {
  // Toolbar.
  'toolbar|Annulla': 'Undo',
  'Annulla (Ctrl/Cmd+Z)': 'Undo (Ctrl/Cmd+Z)',
  Ripeti: 'Redo',
  'Ripeti (Ctrl/Cmd+Shift+Z)': 'Redo (Ctrl/Cmd+Shift+Z)',
  // Menu.
  'Stampa: {0}': 'Print: {0}',
  'Esporta PDF: {0}': 'Export PDF: {0}',
  '⬇ PDF': '⬇ PDF',
  'Mostra nomi attacchi in stampa': 'Show connector names in print',
  'Dispositivi senza colori (interni bianchi, contorni neri)': 'Devices without colours (white fill, black outlines)',
  Cartiglio: 'Title block',
  'Compatto (angolo)': 'Compact (corner)',
  'Esteso (riga singola)': 'Extended (single row)',
  'Fascia in basso': 'Bottom strip',
  Copertina: 'Cover',
  'Standard (centrata)': 'Standard (centred)',
  'Con cornice e cartiglio': 'With frame and title block',
  Indice: 'Index',
  'Standard (elenco)': 'Standard (list)',
  'Tabella con cartiglio': 'Table with title block',
  'area di stampa "{0}"': 'print area "{0}"',
  '⬇ Esporta CSV cavi': '⬇ Export cables CSV',
  'Esporta la tabella cavi (codice, tipo, da/a) in CSV': 'Export the cable table (code, type, from/to) as CSV',
  '⬇ Esporta DXF': '⬇ Export DXF',
  'Esporta la vista corrente in DXF (CAD) — dispositivi, porte e cavi su layer separati':
    'Export the current view as DXF (CAD): devices, ports and cables on separate layers',
  'Progetto completo': 'Whole project',
  'Tutto il progetto': 'Whole project',
  'tutto il progetto': 'whole project',
  '⬇ Backup completo (.quorl)': '⬇ Full backup (.quorl)',
  'Scarica un backup portabile: progetto, revisioni e allegati presenti su questo dispositivo, con controllo di integrità. Si importa come nuovo progetto.':
    'Download a portable backup: project, revisions and the attachments on this device, with an integrity check. It imports as a new project.',
  '⬇ Esporta progetto (.json)': '⬇ Export project (.json)',
  "Scarica l'intero progetto (dispositivi, rack, zone, planimetrie...) come file .json, per backup o trasferimento":
    'Download the whole project (devices, racks, zones, floor plans...) as a .json file, for backup or transfer',
  'Il progetto non è pronto per essere salvato.': 'The project is not ready to be saved.',
  // Zone picker.
  'Seleziona zone…': 'Select zones…',
  'Scegli quali zone includere in questo export del System Schematic': 'Choose which zones this System Schematic export includes',
  'Seleziona zone da esportare': 'Select zones to export',
  '{0} di {n} zona selezionata': '{0} of {n} zone selected',
  '{0} di {n} zone selezionate': '{0} of {n} zones selected',
  'plural|{0} di {n} zone selezionate': { one: '{0} of {n} zone selected', other: '{0} of {n} zones selected' },
  'Nessun cavo collegato a questa zona.': 'No cable connected to this zone.',
  // File names.
  '{0}_multi-foglio.pdf': '{0}_multi-sheet.pdf',
  cavi: 'cables',
  // DXF drawings.
  REVISIONE: 'REVISION',
  CLIENTE: 'CLIENT',
  PROGETTISTA: 'DESIGNER',
  DATA: 'DATE',
  'Tratto cavo - da posare': 'Cable line - to be laid',
  'Prestito da {0}': 'On loan from {0}',
  'cavo s/codice': 'uncoded cable',
  '{0}_piani-e-zone.pdf': '{0}_plans-and-zones.pdf',
  'Includi tabella dispositivi per area': 'Include device table per area',
  'Piani e zone': 'Plans and zones',
  'piani e zone': 'plans and zones',
};
