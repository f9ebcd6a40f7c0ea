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
    {
      id: 'clients.choose-organization',
      requires: ['signed-in', 'organization'],
      refs: [{ file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Clienti' }, { file: 'src/components/Dashboard/clients/ClientsView.tsx', text: '← Organizzazioni' }],
    },
    {
      id: 'clients.company-details',
      requires: ['signed-in', 'organization', 'owner-or-admin'],
      refs: [{ file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Clienti' }, { file: 'src/components/Dashboard/clients/ClientsView.tsx', text: '+ Nuovo cliente' }, { file: 'src/components/Dashboard/clients/clientFields.ts', text: 'Ragione sociale' }, { file: 'src/components/Dashboard/clients/clientFields.ts', text: 'Partita IVA' }, { file: 'src/components/Dashboard/clients/clientFields.ts', text: 'Referente' }],
    },
    {
      id: 'clients.logo',
      requires: ['signed-in', 'organization', 'owner-or-admin'],
      refs: [{ file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Clienti' }, { file: 'src/components/Dashboard/clients/ClientFormDialog.tsx', text: 'Logo (opzionale)' }],
    },
    {
      id: 'clients.project-count',
      requires: ['signed-in', 'organization'],
      refs: [{ file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Clienti' }, { file: 'src/components/Dashboard/clients/ClientsView.tsx', text: '{n} progetti' }],
    },
    {
      id: 'clients.open-project',
      requires: ['signed-in', 'organization'],
      refs: [{ file: 'src/components/CommandPalette/dashboardSections.ts', text: 'Clienti' }, { file: 'src/components/Dashboard/clients/ClientDetailPage.tsx', text: 'Progetti' }],
    },
  ],
};

export default map;
