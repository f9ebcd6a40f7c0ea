// The commissioning area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const view = 'src/components/Commissioning/view';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'commissioning.progress',
      refs: [{ file: 'src/components/Workspace/views.ts', text: 'Commissioning' }, { file: `${view}/ProgressCards.tsx`, text: 'Da commissionare' }],
    },
    {
      id: 'commissioning.todo',
      refs: [{ file: `${view}/CommissioningPage.tsx`, text: 'Da fare' }],
    },
    {
      id: 'commissioning.zone-search',
      refs: [{ file: `${view}/CommissioningPage.tsx`, text: 'Filtra per zona' }, { file: `${view}/CommissioningPage.tsx`, text: 'Cerca dispositivo, codice, cavo…' }],
    },
    {
      id: 'commissioning.device-stages',
      requires: ['can:edit'],
      refs: [{ file: `${view}/CommissioningPage.tsx`, text: 'Dispositivi' }, { file: `${view}/DevicesTab.tsx`, text: 'Stato commissioning' }, { file: 'src/components/Commissioning/cards/DeviceCommissioning.tsx', text: '✓ Segna commissionato' }],
    },
    {
      id: 'commissioning.cable-stages',
      refs: [{ file: `${view}/CommissioningPage.tsx`, text: 'Cavi' }, { file: `${view}/CablesTab.tsx`, text: 'Stato posa' }],
    },
    {
      id: 'commissioning.cable-tests',
      requires: ['can:edit'],
      refs: [{ file: `${view}/CommissioningPage.tsx`, text: 'Commissioning' }, { file: 'src/components/Commissioning/cards/CableCommissioning.tsx', text: 'Registra test' }, { file: `${view}/ProgressCards.tsx`, text: 'Test FAIL' }],
    },
    {
      id: 'commissioning.issues',
      requires: ['can:edit'],
      refs: [{ file: `${view}/CommissioningPage.tsx`, text: 'Issue' }, { file: 'src/components/Commissioning/issues/IssueList.tsx', text: '+ Nuova issue' }, { file: 'src/components/Commissioning/issues/NewIssueSheet.tsx', text: 'Priorità' }, { file: 'src/components/Commissioning/issues/NewIssueSheet.tsx', text: 'Assegnata a' }],
    },
    {
      id: 'commissioning.issue-photos',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Commissioning/issues/NewIssueSheet.tsx', text: 'Foto (facoltativa)' }, { file: 'src/components/Commissioning/issues/IssueList.tsx', text: '+ Nuova issue' }],
    },
    {
      id: 'commissioning.issue-search',
      refs: [{ file: 'src/components/Commissioning/view/CommissioningPage.tsx', text: 'Issue' }, { file: 'src/components/Commissioning/issues/IssueList.tsx', text: 'Cerca #numero, titolo, assegnatario…' }, { file: 'src/components/Commissioning/issues/IssueList.tsx', text: 'Ogni priorità' }],
    },
    {
      id: 'commissioning.health',
      refs: [{ file: `${view}/CommissioningHealthPanel.tsx`, text: 'Errori' }, { file: `${view}/CommissioningHealthPanel.tsx`, text: 'Avvisi' }],
    },
    {
      id: 'commissioning.cable-schedule',
      refs: [{ file: `${view}/CommissioningPage.tsx`, text: 'Cavi' }, { file: `${view}/CablesTab.tsx`, text: '→ Apri in Cable Schedule' }],
    },
    {
      id: 'commissioning.report',
      refs: [{ file: 'src/print/ExportMenu.tsx', text: '🖨 Esporta / Stampa' }, { file: 'src/print/commissioning/CommissioningExportEntry.tsx', text: 'Vista corrente' }],
    },
  ],
};

export default map;
