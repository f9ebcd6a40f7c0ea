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
    {
      id: 'schematic.align-distribute',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/rail/SchematicCommandRail.tsx', text: 'Allinea / distribuisci / specchia — richiede 2+ dispositivi selezionati' }, { file: 'src/components/Canvas/rail/SchematicCommandRail.tsx', text: 'Allinea' }, { file: 'src/components/Canvas/rail/SchematicCommandRail.tsx', text: 'Distribuisci' }],
    },
    {
      id: 'schematic.edit-cable-path',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/rail/SchematicCommandRail.tsx', text: 'Modifica cavi — trascina, aggiungi o rimuovi i punti di un cavo selezionato' }, { file: 'src/components/Canvas/rail/SchematicCommandRail.tsx', text: 'Ortogonalizza percorso — raddrizza il cavo selezionato in soli tratti orizzontali/verticali' }],
    },
    {
      id: 'schematic.reroute-all',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/SchematicViewTools.tsx', text: 'Ricalcola tutti i percorsi automatici (i cavi bloccati restano invariati)' }],
    },
    {
      id: 'schematic.spread-overlapping',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/SchematicViewTools.tsx', text: 'Distribuisci sovrapposti — sposta i dispositivi sovrapposti in una griglia leggibile, senza toccare quelli già distanziati' }],
    },
    {
      id: 'schematic.zoom-navigate',
      refs: [{ file: 'src/components/Canvas/SchematicViewTools.tsx', text: 'Ingrandisci' }, { file: 'src/components/Canvas/SchematicViewTools.tsx', text: 'Riduci' }, { file: 'src/components/Canvas/SchematicViewTools.tsx', text: 'Inquadra la selezione' }],
    },
    {
      id: 'schematic.minimap',
      refs: [{ file: 'src/components/Canvas/SchematicViewTools.tsx', text: 'Navigatore (mini-mappa)' }],
    },
    {
      id: 'schematic.text-size',
      refs: [{ file: 'src/components/Canvas/SchematicViewTools.tsx', text: 'Dimensione testi' }, { file: 'src/components/Canvas/SchematicViewTools.tsx', text: 'Dimensione testi (etichette dispositivi, codici cavo)' }],
    },
    {
      id: 'schematic.screen-quality',
      refs: [{ file: 'src/components/Canvas/SchematicViewTools.tsx', text: 'Qualità schermo' }, { file: 'src/components/Canvas/SchematicViewTools.tsx', text: 'Solo a schermo: stampa ed export PDF usano sempre il dettaglio completo.' }],
    },
    {
      id: 'schematic.cable-lock',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/CableList/properties/ConnectionProperties.tsx', text: '🔒 Bloccato — clicca per sbloccare' }, { file: 'src/components/CableList/properties/PropertiesPanel.tsx', text: 'Proprietà' }],
    },
    {
      id: 'schematic.cable-types',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/sidebar/Sidebar.tsx', text: 'Tipi Cavo' }, { file: 'src/components/Canvas/sidebar/SignalTypesEditor.tsx', text: 'Nome del tipo di segnale' }],
    },
    {
      id: 'schematic.device-properties',
      refs: [{ file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Codice univoco' }, { file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Codice prodotto' }],
    },
    {
      id: 'schematic.device-poe',
      refs: [{ file: 'src/components/Canvas/properties/DevicePoeCard.tsx', text: 'PoE' }, { file: 'src/components/Canvas/properties/DevicePoeCard.tsx', text: '⚠ Budget PoE superato' }],
    },
    {
      id: 'schematic.device-thermal',
      refs: [{ file: 'src/components/Canvas/properties/DeviceThermalBox.tsx', text: 'Termico' }],
    },
    {
      id: 'schematic.delete',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/rail/SchematicCommandRail.tsx', text: 'Elimina dispositivo' }, { file: 'src/components/Canvas/rail/SchematicCommandRail.tsx', text: 'Elimina cavo' }],
    },
  ],
};

export default map;
