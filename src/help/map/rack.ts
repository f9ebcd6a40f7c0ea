// The rack area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'rack.create-rack',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Rack/RackCandidatesPanel.tsx', text: '+ Aggiungi' }, { file: 'src/components/Workspace/views.ts', text: 'Rack Layout' }, { file: 'src/components/Rack/RackCard.tsx', text: 'Altezza' }, { file: 'src/components/Rack/RackCard.tsx', text: 'Modello' }, { file: 'src/components/Rack/RackCard.tsx', text: 'Prese per ciabatta' }],
    },
    {
      id: 'rack.place-devices',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Rack/RackCandidatesPanel.tsx', text: 'Dispositivi' }, { file: 'src/components/Rack/RackCandidatesPanel.tsx', text: 'Rimuovi dal rack' }],
    },
    {
      id: 'rack.accessories',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Rack/RackCandidatesPanel.tsx', text: 'Accessori' }],
    },
    {
      id: 'rack.drawers-shelves',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Rack/RackArrangeRail.tsx', text: 'Disponi nei cassetti' }, { file: 'src/components/Rack/RackArrangeRail.tsx', text: 'Allinea' }, { file: 'src/components/Rack/RackArrangeRail.tsx', text: 'Distribuisci' }],
    },
    {
      id: 'rack.half-width',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Rack/RackDetailsPanel.tsx', text: '↔ Dividi riga (metà larghezza)' }],
    },
    {
      id: 'rack.custom-panel',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Rack/RackDetailsPanel.tsx', text: 'Scritta personalizzata' }, { file: 'src/components/Rack/RackDetailsPanel.tsx', text: 'Carica logo' }],
    },
    {
      id: 'rack.cad-drawing',
      refs: [{ file: 'src/components/Rack/RackCard.tsx', text: 'CAD · proporzioni reali (1U = 44,45mm)' }],
    },
    {
      id: 'rack.labels',
      refs: [{ file: 'src/components/Rack/RackCard.tsx', text: '🔤 Descrizione' }, { file: 'src/components/Rack/RackCard.tsx', text: 'Schema' }],
    },
    {
      id: 'rack.summary',
      refs: [{ file: 'src/components/Rack/RackStats.tsx', text: 'Potenza totale' }, { file: 'src/components/Rack/RackStats.tsx', text: 'Prese necessarie' }],
    },
    {
      id: 'rack.print-export',
      refs: [{ file: 'src/print/ExportMenu.tsx', text: '🖨 Esporta / Stampa' }, { file: 'src/print/rack/RackExportEntries.tsx', text: 'Tutti i rack' }],
    },
  ],
};

export default map;
