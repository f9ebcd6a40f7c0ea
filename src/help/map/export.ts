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
  ],
};

export default map;
