// The schematic area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'schematic.library-add-device',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/sidebar/Sidebar.tsx', text: 'Libreria' }, { file: 'src/components/Library/LibraryPalette.tsx', text: 'Clicca per vederlo nel pannello proprietà, trascina per aggiungere al canvas' }],
    },
    {
      id: 'schematic.connect-drag',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/rail/SchematicCommandRail.tsx', text: 'Clic per collegare — tocca una porta poi un’altra per creare un cavo' }],
    },
    {
      id: 'schematic.cable-properties',
      refs: [{ file: 'src/components/CableList/properties/PropertiesPanel.tsx', text: 'Proprietà' }, { file: 'src/components/CableList/properties/ConnectionProperties.tsx', text: 'Codice cavo' }],
    },
    {
      id: 'schematic.zone-create',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/sidebar/ZonesPanel.tsx', text: '+ Aggiungi' }],
    },
    {
      id: 'schematic.export-print',
      refs: [{ file: 'src/print/ExportMenu.tsx', text: '🖨 Esporta / Stampa' }],
    },
  ],
};

export default map;
