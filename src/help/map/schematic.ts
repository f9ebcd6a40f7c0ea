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
      refs: [{ file: 'src/components/Canvas/rail/SchematicCommandRail.tsx', text: 'Clic per collegare — tocca una porta poi un’altra per creare un cavo' }, { file: 'src/components/Canvas/interaction/EditorBanners.tsx', text: '🔌 Seleziona la porta di destinazione' }],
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
    {
      id: 'schematic.rotate',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/rail/SchematicCommandRail.tsx', text: 'Ruota 90° — seleziona un dispositivo' }],
    },
    {
      id: 'schematic.multi-select',
      refs: [{ file: 'src/components/Canvas/rail/SchematicCommandRail.tsx', text: 'Selezione multipla — tocca per selezionare più dispositivi, trascina per un riquadro' }],
    },
    {
      id: 'schematic.pan-mode',
      refs: [{ file: 'src/components/Canvas/rail/SchematicCommandRail.tsx', text: 'Pan — trascinamento sullo sfondo sposta la vista invece di selezionare' }, { file: 'src/components/Canvas/interaction/EditorBanners.tsx', text: 'Spazio + trascina (o tasto centrale) per spostare la vista' }],
    },
    {
      id: 'schematic.segment-change',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/rail/SchematicCommandRail.tsx', text: 'Aggiungi cambio tratto — clicca un punto sul cavo selezionato' }, { file: 'src/components/Canvas/interaction/EditorBanners.tsx', text: 'Clicca un punto sul cavo selezionato' }],
    },
    {
      id: 'schematic.signal-legend',
      refs: [{ file: 'src/components/Canvas/presentation/Legend.tsx', text: 'Legenda segnali' }, { file: 'src/components/Canvas/presentation/Legend.tsx', text: 'Nascondi i cavi di questo tipo' }],
    },
    {
      id: 'schematic.category-filter',
      refs: [{ file: 'src/components/Canvas/SchematicViewTools.tsx', text: 'Vista' }, { file: 'src/components/Canvas/presentation/ViewToolsBody.tsx', text: 'Categorie dispositivo' }],
    },
    {
      id: 'schematic.view-filters',
      refs: [{ file: 'src/components/Canvas/SchematicViewTools.tsx', text: 'Vista' }, { file: 'src/components/Canvas/presentation/ViewToolsBody.tsx', text: 'Cancella filtri' }],
    },
    {
      id: 'schematic.layers',
      refs: [{ file: 'src/components/Canvas/SchematicViewTools.tsx', text: 'Vista' }, { file: 'src/components/Canvas/presentation/ViewToolsBody.tsx', text: 'Livelli' }],
    },
    {
      id: 'schematic.saved-views',
      refs: [{ file: 'src/components/Canvas/SchematicViewTools.tsx', text: 'Vista' }, { file: 'src/components/Canvas/presentation/ViewToolsBody.tsx', text: 'Viste salvate' }, { file: 'src/components/Canvas/presentation/ViewToolsBody.tsx', text: '+ Salva vista corrente' }],
    },
    {
      id: 'schematic.show-all',
      refs: [{ file: 'src/components/Canvas/presentation/ViewToolsPanel.tsx', text: 'Filtri attivi' }, { file: 'src/components/Canvas/presentation/ViewToolsPanel.tsx', text: 'Mostra tutto' }],
    },
    {
      id: 'schematic.print-areas',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/printAreas/PrintAreaTool.tsx', text: 'Aree di stampa — rettangoli con nome da esportare come fogli PDF' }, { file: 'src/components/Canvas/printAreas/PrintAreasPanel.tsx', text: '▭ Disegna un rettangolo…' }, { file: 'src/components/Canvas/printAreas/PrintAreasPanel.tsx', text: 'Formato preferito' }, { file: 'src/components/Canvas/printAreas/PrintAreasPanel.tsx', text: 'Orientamento preferito' }],
    },
    {
      id: 'schematic.print-area-devices',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/printAreas/PrintAreaDevicesPanel.tsx', text: 'Dispositivi scelti' }, { file: 'src/components/Canvas/printAreas/PrintAreaDevicesPanel.tsx', text: 'Mostra solo questa vista' }],
    },
    {
      id: 'schematic.open-field-card',
      refs: [{ file: 'src/components/Canvas/SchematicView.tsx', text: 'Scheda ›' }],
    },
    {
      id: 'schematic.zones-show',
      refs: [{ file: 'src/components/Canvas/sidebar/ZonesPanel.tsx', text: 'Seleziona tutte' }, { file: 'src/components/Canvas/sidebar/ZonesPanel.tsx', text: 'Deseleziona tutte' }],
    },
    {
      id: 'schematic.zone-rename-delete',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/sidebar/ZonesPanel.tsx', text: 'Rinomina zona' }, { file: 'src/components/Canvas/sidebar/ZonesPanel.tsx', text: 'Elimina zona (i dispositivi tornano a Senza zona)' }],
    },
    {
      id: 'schematic.zone-assign',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/sidebar/ZonesPanel.tsx', text: 'Nessun dispositivo — trascinane uno qui per assegnarlo.' }, { file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Zona progetto' }, { file: 'src/components/Canvas/SchematicView.tsx', text: 'Proprietà' }],
    },
    {
      id: 'schematic.place-device',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/sidebar/ZonesPanel.tsx', text: '+ Posiziona' }, { file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: '✕ Rimuovi da System Schematic (resta nella zona)' }, { file: 'src/components/Canvas/SchematicView.tsx', text: 'Proprietà' }],
    },
    {
      id: 'schematic.zone-pin',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/sidebar/ZonesPanel.tsx', text: 'Aggiungi a questa vista' }, { file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: '✕ Rimuovi prestito da questa zona' }],
    },
    {
      id: 'schematic.zones-collapse',
      refs: [{ file: 'src/components/Canvas/sidebar/ZonesPanel.tsx', text: 'Comprimi tutto' }, { file: 'src/components/Canvas/sidebar/ZonesPanel.tsx', text: 'Espandi tutto' }],
    },
    {
      id: 'schematic.replace-product',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Sostituisci prodotto…' }, { file: 'src/components/Canvas/SchematicView.tsx', text: 'Proprietà' }],
    },
    {
      id: 'schematic.save-to-library',
      refs: [{ file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Salva come dispositivo di libreria' }, { file: 'src/components/Canvas/SchematicView.tsx', text: 'Proprietà' }],
    },
    {
      id: 'schematic.edit-library-type',
      refs: [{ file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: '✎ Modifica oggetto in libreria' }, { file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Modifica il tipo in libreria — cambia tutte le istanze di questo tipo nel progetto, non solo questa' }, { file: 'src/components/Canvas/SchematicView.tsx', text: 'Proprietà' }],
    },
    {
      id: 'schematic.kit',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Kit' }, { file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Duplica kit' }, { file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Stacca dal kit' }, { file: 'src/components/Canvas/SchematicView.tsx', text: 'Proprietà' }],
    },
    {
      id: 'schematic.device-appearance',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Aspetto' }, { file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Riempimento' }, { file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Bordo' }, { file: 'src/components/Canvas/SchematicView.tsx', text: 'Proprietà' }, { file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Icona (vista I/O Mapping)' }],
    },
    {
      id: 'schematic.device-install',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Installazione e disegno' }, { file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Unità rack (RU)' }, { file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Montabile su barra DIN (quadro elettrico)' }, { file: 'src/components/Canvas/SchematicView.tsx', text: 'Proprietà' }, { file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Watt max' }],
    },
    {
      id: 'schematic.device-face-editor',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/properties/DeviceFaceViews.tsx', text: 'Fronte' }, { file: 'src/components/Canvas/properties/DeviceFaceViews.tsx', text: 'Retro' }, { file: 'src/components/Canvas/properties/DeviceFaceViews.tsx', text: '✎ Apri editor disegno — porte, spie, scritte, linee' }, { file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Mostra immagine retro a schema' }],
    },
    {
      id: 'schematic.segment-hover',
      refs: [{ file: 'src/components/Canvas/cables/CablePath.tsx', text: 'Diramazione · {0} · {1}{2}' }],
    },
    {
      id: 'schematic.resize-device',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Mostra/nascondi le maniglie di ridimensionamento sul canvas' }, { file: 'src/components/Canvas/SchematicView.tsx', text: 'Proprietà' }],
    },
    {
      id: 'schematic.port-info',
      refs: [{ file: 'src/components/Canvas/nodes/PortGlyph.tsx', text: 'occupata' }],
    },
    {
      id: 'schematic.missing-port',
      refs: [{ file: 'src/components/Canvas/cables/CablePath.tsx', text: 'PORTA MANCANTE' }],
    },
    {
      id: 'schematic.kit-missing',
      refs: [{ file: 'src/components/Canvas/SchematicView.tsx', text: 'Proprietà' }, { file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: 'Kit' }, { file: 'src/components/Canvas/properties/DeviceProperties.tsx', text: '⚠ Kit incompleto — manca:' }],
    },
  ],
};

export default map;
