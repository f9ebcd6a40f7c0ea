// The Device Layout area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const DL = 'src/components/DeviceLayout';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'deviceLayout.import-formats',
      requires: ['can:edit'],
      refs: [
        { file: 'src/components/Workspace/views.ts', text: 'Device Layout' },
        { file: `${DL}/DeviceLayoutPage.tsx`, text: '+ Importa disegno' },
        { file: `${DL}/import/PdfPageImportDialog.tsx`, text: 'Pagine ({0}) — ogni pagina selezionata diventa un disegno separato' },
      ],
    },
    {
      id: 'deviceLayout.dwg-import',
      requires: ['can:edit'],
      refs: [
        { file: `${DL}/DeviceLayoutPage.tsx`, text: '+ Importa disegno' },
        { file: `${DL}/dwg/DwgImportDialog.tsx`, text: 'Converti in locale' },
        { file: `${DL}/dwg/DwgImportDialog.tsx`, text: 'Carica e converti nel cloud' },
        { file: `${DL}/dwg/DwgPlaceholderNotice.tsx`, text: '☁ Salva nel cloud' },
      ],
    },
    {
      id: 'deviceLayout.drawings',
      requires: ['can:edit'],
      refs: [
        { file: `${DL}/page/DrawingList.tsx`, text: 'Rinomina' },
        { file: `${DL}/page/DrawingList.tsx`, text: 'Elimina disegno' },
        { file: `${DL}/tools/DrawingToolsPanel.tsx`, text: 'Revisione' },
        { file: `${DL}/tracing/DrawingJumpMenu.tsx`, text: 'Vai a un piano o una zona' },
      ],
    },
    {
      id: 'deviceLayout.replace-file',
      requires: ['can:edit'],
      refs: [
        { file: `${DL}/tools/DrawingToolsPanel.tsx`, text: 'Strumenti' },
        { file: `${DL}/tools/DrawingToolsPanel.tsx`, text: 'Disegno' },
        { file: `${DL}/tools/DrawingToolsPanel.tsx`, text: '🔄 Sostituisci file' },
        { file: `${DL}/tools/ManualRescaleForm.tsx`, text: '⚙ Correggi proporzioni dopo una sostituzione precedente' },
      ],
    },
    {
      id: 'deviceLayout.crop-rotate',
      requires: ['can:edit'],
      refs: [
        { file: `${DL}/tools/DrawingToolSections.tsx`, text: 'Ritaglio' },
        { file: `${DL}/tools/DrawingToolSections.tsx`, text: '✓ Conferma' },
        { file: `${DL}/tools/AppearanceSection.tsx`, text: '⟳ Ruota 90°' },
        { file: `${DL}/tools/AppearanceSection.tsx`, text: 'Opacità' },
      ],
    },
    {
      id: 'deviceLayout.calibration-measure',
      refs: [
        { file: `${DL}/tools/DrawingToolSections.tsx`, text: 'Calibrazione scala' },
        { file: `${DL}/tools/DrawingToolSections.tsx`, text: '✓ Calibra' },
        { file: `${DL}/tools/DrawingToolSections.tsx`, text: 'Misura' },
      ],
    },
    {
      id: 'deviceLayout.layers',
      requires: ['can:edit'],
      refs: [
        { file: `${DL}/tools/DrawingToolsPanel.tsx`, text: 'Strumenti' },
        { file: `${DL}/layers/LayerPanel.tsx`, text: 'Layer' },
        { file: `${DL}/layers/LayerPanel.tsx`, text: 'Colore per layer' },
        { file: `${DL}/layers/LayerPanel.tsx`, text: '🧹 Pulizia automatica' },
        { file: `${DL}/layers/LayerPanel.tsx`, text: 'Ostacolo per il tracciamento automatico' },
        { file: `${DL}/cad/usePlanEditor.tsx`, text: 'Seleziona — clicca una linea o polilinea CAD per trovarne il layer' },
        { file: `${DL}/entities/EntitySelectionSection.tsx`, text: 'Elimina' },
        { file: `${DL}/entities/EntitySelectionSection.tsx`, text: '↩ Annulla CAD' },
      ],
    },
    {
      id: 'deviceLayout.dimensions-cad',
      requires: ['can:edit'],
      refs: [
        { file: `${DL}/cad/cadItems.ts`, text: 'Quota' },
        { file: `${DL}/cad/CadToolbar.tsx`, text: 'Quota auto' },
        { file: `${DL}/cad/CadToolbar.tsx`, text: 'Griglia' },
        { file: `${DL}/cad/CadToolbar.tsx`, text: 'Snap' },
      ],
    },
    {
      id: 'deviceLayout.place-devices',
      requires: ['can:edit'],
      refs: [
        { file: `${DL}/placement/DeviceColumn.tsx`, text: 'Dispositivi' },
        { file: `${DL}/placement/usePlacementTools.tsx`, text: '📍 tocca il disegno per posizionare' },
        { file: `${DL}/placement/SelectedDeviceSection.tsx`, text: 'Dispositivo selezionato' },
        { file: `${DL}/placement/SelectedDeviceSection.tsx`, text: '✕ Rimuovi dal disegno' },
        { file: `${DL}/placement/RackPanel.tsx`, text: 'Rack' },
      ],
    },
    {
      id: 'deviceLayout.navigate',
      refs: [{ file: 'src/components/DeviceLayout/DrawingCanvas.tsx', text: 'Aumenta zoom' }, { file: 'src/components/DeviceLayout/DrawingCanvas.tsx', text: 'Riduci zoom' }, { file: 'src/components/DeviceLayout/cad/usePlanEditor.tsx', text: 'Muovi — trascina per spostare la vista' }, { file: 'src/components/DeviceLayout/tracing/DrawingJumpMenu.tsx', text: 'Vai a un piano o una zona' }],
    },
    {
      id: 'deviceLayout.zones',
      requires: ['can:edit'],
      refs: [
        { file: `${DL}/tracing/OutlinePanels.tsx`, text: 'Traccia zone' },
        { file: `${DL}/tracing/OutlinePanels.tsx`, text: '+ Traccia nuova zona' },
        { file: `${DL}/tracing/OutlinePanels.tsx`, text: '✓ Chiudi e salva zona' },
        { file: `${DL}/tracing/OutlinePanels.tsx`, text: 'Zona di progetto' },
      ],
    },
    {
      id: 'deviceLayout.floors-junctions',
      requires: ['can:edit'],
      refs: [
        { file: `${DL}/tracing/OutlinePanels.tsx`, text: 'Traccia piani' },
        { file: `${DL}/tracing/OutlinePanels.tsx`, text: 'Quota (m)' },
        { file: `${DL}/tracing/JunctionPanel.tsx`, text: 'Punti di giunzione' },
        { file: `${DL}/tracing/JunctionPanel.tsx`, text: '+ Nuova' },
      ],
    },
    {
      id: 'deviceLayout.cable-routes',
      requires: ['can:edit'],
      refs: [
        { file: `${DL}/routes/RouteSections.tsx`, text: 'Percorso cavo' },
        { file: `${DL}/routes/RouteSections.tsx`, text: '🪄 Traccia automaticamente' },
        { file: `${DL}/routes/RouteSections.tsx`, text: '🗑 Rimuovi percorso manuale' },
        { file: `${DL}/routes/RouteSections.tsx`, text: 'Mostra cavi locali' },
        { file: `${DL}/routes/RouteSections.tsx`, text: 'Mostra cavi fra zone' },
      ],
    },
    {
      id: 'deviceLayout.shared-routes',
      requires: ['can:edit'],
      refs: [
        { file: `${DL}/routes/RouteSections.tsx`, text: 'Percorsi condivisi' },
        { file: `${DL}/routes/RouteSections.tsx`, text: '+ Nuovo percorso' },
        { file: `${DL}/routes/RouteSections.tsx`, text: '🪄 Traccia automaticamente' },
        { file: `${DL}/routes/RouteSections.tsx`, text: '✓ Salva percorso' },
        { file: `${DL}/routes/RouteSections.tsx`, text: '🪄 Ritraccia automaticamente' },
      ],
    },
    {
      id: 'deviceLayout.cable-lengths',
      refs: [
        { file: `${DL}/routes/RouteSections.tsx`, text: 'Cavo selezionato' },
        { file: `${DL}/routes/RouteSections.tsx`, text: 'Lunghezza stimata: {0}{1}' },
        { file: 'src/components/CableList/cableColumns.ts', text: 'Lunghezza stimata (m)' },
      ],
    },
    {
      id: 'deviceLayout.align-revision',
      requires: ['can:edit'],
      refs: [
        { file: `${DL}/tools/DrawingToolsPanel.tsx`, text: 'Strumenti' },
        { file: `${DL}/alignment/useAlignmentTools.tsx`, text: '🧭 Allinea nuova revisione' },
        { file: `${DL}/alignment/DrawingAlignmentWizard.tsx`, text: 'Calcola trasformazione →' },
        { file: `${DL}/alignment/DrawingAlignmentWizard.tsx`, text: 'Applica allineamento' },
      ],
    },
    {
      id: 'deviceLayout.guided-setup',
      requires: ['can:edit'],
      refs: [
        { file: `${DL}/tracing/LayoutWizard.tsx`, text: '🧭 Percorso guidato' },
        { file: `${DL}/tracing/LayoutWizard.tsx`, text: 'Piani' },
        { file: `${DL}/tracing/LayoutWizard.tsx`, text: 'Zone' },
        { file: `${DL}/tracing/LayoutWizard.tsx`, text: 'Dispositivi' },
        { file: `${DL}/tracing/LayoutWizard.tsx`, text: '✓ Fine' },
      ],
    },
    {
      id: 'deviceLayout.print-plans',
      refs: [
        { file: 'src/print/ExportMenu.tsx', text: '🖨 Esporta / Stampa' },
        { file: 'src/print/deviceLayout/DeviceLayoutExportEntries.tsx', text: 'Piani e zone' },
        { file: 'src/print/deviceLayout/DeviceLayoutExportEntries.tsx', text: 'Includi tabella dispositivi per area' },
        { file: 'src/print/ExportMenu.tsx', text: '📐 PDF multi-foglio…' },
        { file: 'src/print/plan/planModes.ts', text: 'Per piano' },
        { file: 'src/print/plan/planModes.ts', text: 'Per zona' },
      ],
    },
  ],
};

export default map;
