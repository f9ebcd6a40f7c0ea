// The frontPanel area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const fp = 'src/components/FrontPanel';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'frontPanel.switch-panel',
      refs: [{ file: 'src/components/Workspace/views.ts', text: 'I/O Mapping' }, { file: `${fp}/FrontPanelPage.tsx`, text: 'Switch' }],
    },
    {
      id: 'frontPanel.port-status-view',
      refs: [{ file: `${fp}/FrontPanelPage.tsx`, text: 'Stato porte' }],
    },
    {
      id: 'frontPanel.vlan-view',
      refs: [{ file: `${fp}/FrontPanelPage.tsx`, text: 'VLAN' }],
    },
    {
      id: 'frontPanel.drag-connect',
      requires: ['can:edit'],
      refs: [{ file: `${fp}/PortDetails.tsx`, text: 'Libera — trascina per collegarla.' }],
    },
    {
      id: 'frontPanel.connection-picker',
      requires: ['can:edit'],
      refs: [{ file: `${fp}/ConnectionPicker.tsx`, text: 'Completa collegamento' }, { file: `${fp}/ConnectionPicker.tsx`, text: 'Cerca dispositivo o porta...' }],
    },
    {
      id: 'frontPanel.to-assign',
      refs: [{ file: `${fp}/FrontPanelPage.tsx`, text: 'Da assegnare' }],
    },
    {
      id: 'frontPanel.disconnect',
      requires: ['can:edit'],
      refs: [{ file: `${fp}/PortDetails.tsx`, text: 'Scollega' }],
    },
    {
      id: 'frontPanel.removed',
      requires: ['can:edit'],
      refs: [{ file: `${fp}/FrontPanelPage.tsx`, text: 'Rimossi' }],
    },
    {
      id: 'frontPanel.status-override',
      requires: ['can:edit'],
      refs: [{ file: `${fp}/PortDetails.tsx`, text: 'Stato' }, { file: `${fp}/PortDetails.tsx`, text: 'Automatico' }],
    },
    {
      id: 'frontPanel.vlan-catalogue',
      requires: ['can:edit'],
      refs: [{ file: `${fp}/FrontPanelPage.tsx`, text: 'VLAN' }, { file: `${fp}/VlanTypesPanel.tsx`, text: '+ Aggiungi' }],
    },
    {
      id: 'frontPanel.port-peer',
      refs: [{ file: 'src/components/FrontPanel/FrontPanelPage.tsx', text: 'Dettagli' }, { file: 'src/components/FrontPanel/PortDetails.tsx', text: 'Collegata a' }],
    },
    {
      id: 'frontPanel.multi-select',
      requires: ['can:edit'],
      refs: [{ file: `${fp}/FrontPanelPage.tsx`, text: '☑ Selezione multipla' }, { file: 'src/components/FrontPanel/PortDetails.tsx', text: 'Assegna VLAN' }],
    },
    {
      id: 'frontPanel.labels',
      refs: [{ file: `${fp}/FrontPanelPage.tsx`, text: 'Etichette' }, { file: `${fp}/FrontPanelPage.tsx`, text: 'PoE' }],
    },
    {
      id: 'frontPanel.print-export',
      refs: [{ file: 'src/print/ExportMenu.tsx', text: '🖨 Esporta / Stampa' }, { file: 'src/print/frontPanel/FrontPanelExportEntries.tsx', text: 'Tutti gli switch' }, { file: 'src/print/ExportMenu.tsx', text: '⬇ Esporta DXF' }],
    },
  ],
};

export default map;
