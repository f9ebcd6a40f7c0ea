// The clients area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'clients.create',
      requires: ['signed-in', 'organization'],
      refs: [{ file: 'src/components/Dashboard/clients/ClientsView.tsx', text: '+ Nuovo cliente' }, { file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Clienti' }],
    },
    {
      id: 'clients.archive',
      requires: ['signed-in', 'organization'],
      refs: [{ file: 'src/components/Dashboard/clients/ClientDetailPage.tsx', text: 'Archivia' }, { file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Clienti' }],
    },
    {
      id: 'clients.edit',
      requires: ['signed-in', 'organization'],
      refs: [{ file: 'src/components/Dashboard/clients/ClientDetailPage.tsx', text: 'Modifica' }, { file: 'src/components/Dashboard/clients/ClientFormDialog.tsx', text: 'Modifica cliente' }, { file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Clienti' }],
    },
    {
      id: 'clients.archived',
      requires: ['signed-in', 'organization'],
      refs: [{ file: 'src/components/Dashboard/clients/ClientsView.tsx', text: 'Archiviati' }, { file: 'src/components/Dashboard/clients/ClientDetailPage.tsx', text: 'Riattiva' }, { file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Clienti' }],
    },
    {
      id: 'clients.projects',
      requires: ['signed-in', 'organization'],
      refs: [{ file: 'src/components/Dashboard/clients/ClientDetailPage.tsx', text: 'Progetti' }, { file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Clienti' }],
    },
  ],
};

export default map;
