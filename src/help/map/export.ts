// The export area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'export.undo-redo',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Workspace/Toolbar.tsx', text: 'Annulla (Ctrl/Cmd+Z)' }, { file: 'src/components/Workspace/Toolbar.tsx', text: 'Ripeti (Ctrl/Cmd+Shift+Z)' }],
    },
    {
      id: 'export.backup-quorl',
      refs: [{ file: 'src/print/ExportMenu.tsx', text: '⬇ Backup completo (.quorl)' }],
    },
    {
      id: 'export.json',
      refs: [{ file: 'src/print/ExportMenu.tsx', text: '⬇ Esporta progetto (.json)' }],
    },
    {
      id: 'export.dxf',
      refs: [{ file: 'src/print/ExportMenu.tsx', text: '⬇ Esporta DXF' }],
    },
    {
      id: 'export.cables-csv',
      refs: [{ file: 'src/print/ExportMenu.tsx', text: '⬇ Esporta CSV cavi' }],
    },
    {
      id: 'export.multi-sheet-pdf',
      refs: [{ file: 'src/print/ExportMenu.tsx', text: '📐 PDF multi-foglio…' }],
    },
    {
      id: 'export.print-or-pdf',
      refs: [{ file: 'src/print/ExportMenu.tsx', text: '🖨 Esporta / Stampa' }, { file: 'src/print/menu/menuEntries.tsx', text: '⬇ PDF' }],
    },
    {
      id: 'export.full-project',
      refs: [{ file: 'src/print/ExportMenu.tsx', text: 'Progetto completo' }, { file: 'src/print/ExportMenu.tsx', text: 'Tutto il progetto' }],
    },
    {
      id: 'export.dxf-whole-project',
      refs: [{ file: 'src/print/ExportMenu.tsx', text: '⬇ Esporta DXF tutto il progetto' }],
    },
    {
      id: 'export.dxf-racks-panels',
      refs: [{ file: 'src/print/ExportMenu.tsx', text: '⬇ Esporta DXF' }, { file: 'src/print/ExportMenu.tsx', text: 'Esporta ogni rack in DXF (CAD) — elevazione schema e CAD proporzionale affiancate, come a schermo' }],
    },
    {
      id: 'export.rack-bom-csv',
      refs: [{ file: 'src/print/ExportMenu.tsx', text: '⬇ Esporta CSV distinta rack' }],
    },
    {
      id: 'export.zone-selection',
      refs: [{ file: 'src/print/ExportMenu.tsx', text: 'Seleziona zone…' }, { file: 'src/print/menu/ExportZonePickerDialog.tsx', text: 'Seleziona zone da esportare' }],
    },
    {
      id: 'export.title-block-layout',
      requires: ['can:edit'],
      refs: [{ file: 'src/print/menu/TitleBlockPrintOptions.tsx', text: 'Cartiglio' }, { file: 'src/print/menu/TitleBlockPrintOptions.tsx', text: 'Compatto (angolo)' }, { file: 'src/print/menu/TitleBlockPrintOptions.tsx', text: 'Fascia in basso' }],
    },
    {
      id: 'export.cover-index',
      requires: ['can:edit'],
      refs: [{ file: 'src/print/menu/TitleBlockPrintOptions.tsx', text: 'Copertina' }, { file: 'src/print/menu/TitleBlockPrintOptions.tsx', text: 'Indice' }, { file: 'src/print/menu/TitleBlockPrintOptions.tsx', text: 'Con cornice e cartiglio' }, { file: 'src/print/menu/TitleBlockPrintOptions.tsx', text: 'Tabella con cartiglio' }],
    },
    {
      id: 'export.schematic-print-options',
      requires: ['can:edit'],
      refs: [{ file: 'src/print/menu/TitleBlockPrintOptions.tsx', text: 'Dispositivi senza colori (interni bianchi, contorni neri)' }, { file: 'src/print/menu/TitleBlockPrintOptions.tsx', text: 'Mostra nomi attacchi in stampa' }],
    },
    {
      id: 'export.sync-status',
      requires: ['cloud-project'],
      refs: [{ file: 'src/storage/cloud/syncStatus.ts', text: 'Offline — salvato localmente' }, { file: 'src/components/Workspace/SyncStatusSlot.tsx', text: 'Sincronizza ora' }],
    },
  ],
};

export default map;
