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
  ],
};

export default map;
