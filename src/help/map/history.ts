// The history area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const history = 'src/components/History';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'history.audit-log',
      refs: [{ file: 'src/components/Workspace/views.ts', text: 'Cronologia' }, { file: `${history}/HistoryPage.tsx`, text: 'Cronologia' }],
    },
    {
      id: 'history.audit-filters',
      refs: [{ file: `${history}/AuditTab.tsx`, text: 'Cerca nella cronologia…' }, { file: `${history}/AuditTab.tsx`, text: 'Tutti gli autori' }, { file: `${history}/AuditTab.tsx`, text: 'Tutti gli ambiti' }],
    },
    {
      id: 'history.audit-provenance',
      refs: [{ file: `${history}/AuditTab.tsx`, text: 'Autore' }, { file: `${history}/AuditTab.tsx`, text: 'Vai →' }],
    },
    {
      id: 'history.audit-cloud',
      requires: ['cloud-project'],
      refs: [{ file: `${history}/AuditTab.tsx`, text: 'Carica eventi più vecchi dal cloud' }],
    },
    {
      id: 'history.lifecycle',
      requires: ['can:lifecycle.change'],
      refs: [{ file: `${history}/governanceUi/LifecyclePanel.tsx`, text: 'Fase del progetto' }, { file: `${history}/governanceUi/LifecyclePanel.tsx`, text: 'Cambia fase…' }],
    },
    {
      id: 'history.revision-create',
      requires: ['can:revision.create'],
      refs: [{ file: `${history}/HistoryPage.tsx`, text: 'Revisioni' }, { file: `${history}/RevisionsTab.tsx`, text: 'Nuova revisione' }],
    },
    {
      id: 'history.revision-compare',
      refs: [{ file: `${history}/HistoryPage.tsx`, text: 'Revisioni' }, { file: `${history}/RevisionsTab.tsx`, text: 'Confronta' }],
    },
    {
      id: 'history.revision-restore',
      requires: ['can:revision.restore'],
      refs: [{ file: `${history}/HistoryPage.tsx`, text: 'Revisioni' }, { file: `${history}/RevisionsTab.tsx`, text: 'Ripristina…' }],
    },
    {
      id: 'history.revision-share',
      requires: ['cloud-project', 'can:revision.create'],
      refs: [{ file: `${history}/HistoryPage.tsx`, text: 'Revisioni' }, { file: `${history}/RevisionsTab.tsx`, text: 'Condividi' }],
    },
    {
      id: 'history.cloud-saves',
      requires: ['cloud-project'],
      refs: [{ file: `${history}/HistoryPage.tsx`, text: 'Salvataggi cloud' }],
    },
    {
      id: 'history.cloud-versions',
      requires: ['cloud-project', 'can:edit'],
      refs: [{ file: `${history}/HistoryPage.tsx`, text: 'Versioni cloud' }, { file: `${history}/VersionsTab.tsx`, text: '+ Crea versione' }],
    },
    {
      id: 'history.conflict-compare',
      requires: ['cloud-project'],
      refs: [{ file: `${history}/ConflictComparison.tsx`, text: 'Confronta versione locale e cloud' }],
    },
    {
      id: 'history.revision-before-stage',
      requires: ['can:lifecycle.change', 'can:revision.create'],
      refs: [{ file: 'src/components/History/governanceUi/LifecyclePanel.tsx', text: 'Fase del progetto' }, { file: 'src/components/History/governanceUi/LifecyclePanel.tsx', text: 'Cambia fase…' }, { file: 'src/components/History/governanceUi/LifecycleChangeDialog.tsx', text: 'Crea una revisione dello stato attuale prima del cambio' }],
    },
  ],
};

export default map;
