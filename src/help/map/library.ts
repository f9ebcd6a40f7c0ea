// The library area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'library.browse-search',
      refs: [{ file: 'src/components/Library/LibraryPalette.tsx', text: 'Cerca dispositivo...' }, { file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Libreria dispositivi' }],
    },
    {
      id: 'library.new-device',
      refs: [{ file: 'src/components/Library/LibraryPalette.tsx', text: '+ Nuovo dispositivo' }, { file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Libreria dispositivi' }],
    },
    {
      id: 'library.type-page',
      refs: [{ file: 'src/components/Library/LibraryBrowserView.tsx', text: 'Clicca per aprire e modificare il dispositivo' }, { file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Libreria dispositivi' }],
    },
    {
      id: 'library.backup',
      refs: [{ file: 'src/components/Library/LibraryBackupBar.tsx', text: 'Esporta backup libreria' }, { file: 'src/components/Library/LibraryBackupBar.tsx', text: 'Importa backup libreria' }, { file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Libreria dispositivi' }],
    },
    {
      id: 'library.filter-brand-category',
      refs: [{ file: 'src/components/Library/LibraryPalette.tsx', text: 'Tutte le categorie' }, { file: 'src/components/Library/LibraryPalette.tsx', text: 'Tutte le marche' }, { file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Libreria dispositivi' }],
    },
    {
      id: 'library.backup-images',
      refs: [{ file: 'src/components/Library/LibraryBackupBar.tsx', text: 'Includi le immagini prodotto nel backup' }, { file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Libreria dispositivi' }],
    },
    {
      id: 'library.project-open',
      destination: { scope: 'project' },
      refs: [{ file: 'src/components/Workspace/NavSidebar.tsx', text: 'Libreria' }, { file: 'src/components/Library/LibraryModal.tsx', text: 'Libreria dispositivi' }],
    },
    {
      id: 'library.project-add-device',
      requires: ['can:edit'],
      destination: { scope: 'project' },
      refs: [{ file: 'src/components/Workspace/NavSidebar.tsx', text: 'Libreria' }, { file: 'src/components/Library/LibraryCard.tsx', text: 'Aggiungi al progetto' }],
    },
    {
      id: 'library.project-open-drawing',
      destination: { scope: 'project' },
      refs: [{ file: 'src/components/Workspace/NavSidebar.tsx', text: 'Libreria' }, { file: 'src/components/Library/LibraryModal.tsx', text: 'Libreria dispositivi' }],
    },
    {
      id: 'library.ports',
      refs: [{ file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Libreria dispositivi' }, { file: 'src/components/TypeEditor/PortEditor.tsx', text: '+ Aggiungi porta' }, { file: 'src/components/TypeEditor/PortEditor.tsx', text: 'Tipo di porta' }, { file: 'src/components/TypeEditor/PortEditor.tsx', text: 'Connettore' }],
    },
    {
      id: 'library.port-remove-in-use',
      refs: [{ file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Libreria dispositivi' }, { file: 'src/components/TypeEditor/PortImpactDialog.tsx', text: 'Sostituisci e rimuovi' }, { file: 'src/components/TypeEditor/PortImpactDialog.tsx', text: 'Elimina comunque' }],
    },
    {
      id: 'library.kit-composition',
      refs: [{ file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Libreria dispositivi' }, { file: 'src/components/TypeEditor/TypeEditor.tsx', text: 'Composizione kit' }, { file: 'src/components/TypeEditor/KitEditor.tsx', text: '+ Aggiungi componente' }],
    },
    {
      id: 'library.copy-from-product',
      refs: [{ file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Libreria dispositivi' }, { file: 'src/components/TypeEditor/TypeEditor.tsx', text: 'Copia da un altro prodotto' }, { file: 'src/components/TypeEditor/DeviceTypeCopyFields.tsx', text: 'Applica copia' }],
    },
    {
      id: 'library.type-history',
      refs: [{ file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Libreria dispositivi' }, { file: 'src/components/TypeEditor/TypeEditor.tsx', text: 'Cronologia tipo' }, { file: 'src/components/TypeEditor/TypeHistoryPanel.tsx', text: '↺ Ripristina questa versione' }],
    },
  ],
};

export default map;
