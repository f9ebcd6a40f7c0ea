// The overview area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'overview.project-summary',
      refs: [{ file: 'src/components/ProjectOverview/statCards.ts', text: 'Dispositivi' }, { file: 'src/components/ProjectOverview/statCards.ts', text: 'Cavi' }],
    },
    {
      id: 'overview.lifecycle-summary',
      refs: [{ file: 'src/components/ProjectOverview/GovernanceSummary.tsx', text: 'Apri Cronologia →' }],
    },
    {
      id: 'overview.project-integrity',
      refs: [{ file: 'src/components/ProjectOverview/statCards.ts', text: 'Integrità progetto' }],
    },
    {
      id: 'overview.title-block-data',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/ProjectOverview/ProjectInfoEditor.tsx', text: 'Info progetto' }],
    },
    {
      id: 'overview.floors-and-zones',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/ProjectOverview/FloorsAndZonesEditor.tsx', text: 'Piani e Zone' }],
    },
    {
      id: 'overview.physical-cable-types',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/ProjectOverview/PhysicalCableTypesEditor.tsx', text: 'Tipi fisici di cavo' }],
    },
    {
      id: 'overview.repair-port',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/ProjectOverview/MissingPortRepair.tsx', text: 'Ricollega' }, { file: 'src/components/ProjectOverview/statCards.ts', text: 'Integrità progetto' }],
    },
  ],
};

export default map;
