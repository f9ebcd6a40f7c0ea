// The dinPanels area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const din = 'src/components/DinPanel';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'dinPanels.create-panel',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Workspace/views.ts', text: 'Electrical Panel Layout' }, { file: `${din}/DinCandidatesPanel.tsx`, text: '+ Aggiungi' }, { file: `${din}/DinCandidatesPanel.tsx`, text: 'Moduli per fila' }],
    },
    {
      id: 'dinPanels.place-devices',
      requires: ['can:edit'],
      refs: [{ file: `${din}/DinCandidatesPanel.tsx`, text: 'Dispositivi' }, { file: `${din}/DinPanelDetails.tsx`, text: 'Rimuovi dal quadro' }],
    },
    {
      id: 'dinPanels.accessories',
      requires: ['can:edit'],
      refs: [{ file: `${din}/DinCandidatesPanel.tsx`, text: 'Accessori' }],
    },
    {
      id: 'dinPanels.views',
      refs: [{ file: `${din}/DinPanelCard.tsx`, text: 'Schema' }, { file: `${din}/DinPanelCard.tsx`, text: 'Installazione' }],
    },
    {
      id: 'dinPanels.zoom',
      refs: [{ file: `${din}/DinPanelPage.tsx`, text: 'Zoom' }, { file: `${din}/DinPanelPage.tsx`, text: 'Ripristina' }],
    },
    {
      id: 'dinPanels.details',
      refs: [{ file: `${din}/DinPanelPage.tsx`, text: 'Dettagli quadro' }, { file: `${din}/DinPanelDetails.tsx`, text: 'Serie / modello' }],
    },
    {
      id: 'dinPanels.print-export',
      refs: [{ file: 'src/print/ExportMenu.tsx', text: '🖨 Esporta / Stampa' }, { file: 'src/print/panels/DinPanelExportEntries.tsx', text: 'Tutti i quadri' }],
    },
  ],
};

export default map;
