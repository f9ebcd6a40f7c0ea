// The search area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'search.open-dashboard',
      refs: [{ file: 'src/components/Dashboard/DashboardShell.tsx', text: 'Cerca' }],
    },
    {
      id: 'search.dashboard-go-to',
      refs: [{ file: 'src/components/CommandPalette/DashboardCommandPalette.tsx', text: 'Vai a' }, { file: 'src/components/Dashboard/DashboardShell.tsx', text: 'Cerca' }],
    },
    {
      id: 'search.dashboard-favorites-recent',
      refs: [{ file: 'src/components/CommandPalette/DashboardCommandPalette.tsx', text: 'Preferiti' }, { file: 'src/components/CommandPalette/DashboardCommandPalette.tsx', text: 'Recenti' }, { file: 'src/components/Dashboard/DashboardShell.tsx', text: 'Cerca' }],
    },
    {
      id: 'search.project-open',
      destination: { scope: 'project' },
      refs: [{ file: 'src/components/Workspace/NavSidebar.tsx', text: 'Cerca' }],
    },
    {
      id: 'search.project-go-to-views',
      destination: { scope: 'project' },
      refs: [{ file: 'src/components/CommandPalette/ProjectCommandPalette.tsx', text: 'Vai a' }, { file: 'src/components/Workspace/NavSidebar.tsx', text: 'Cerca' }],
    },
    {
      id: 'search.project-find-lists',
      destination: { scope: 'project' },
      refs: [{ file: 'src/components/CommandPalette/ProjectCommandPalette.tsx', text: 'Trova' }, { file: 'src/components/Workspace/NavSidebar.tsx', text: 'Cerca' }],
    },
    {
      id: 'search.project-favorites-recent',
      destination: { scope: 'project' },
      refs: [{ file: 'src/components/CommandPalette/CommandPalette.tsx', text: 'Aggiungi ai preferiti' }, { file: 'src/components/Workspace/NavSidebar.tsx', text: 'Cerca' }],
    },
    {
      id: 'search.dashboard-cloud-projects',
      requires: ['signed-in'],
      refs: [{ file: 'src/components/CommandPalette/DashboardCommandPalette.tsx', text: 'Progetti cloud' }, { file: 'src/components/CommandPalette/DashboardCommandPalette.tsx', text: 'Scarica e apri' }, { file: 'src/components/Dashboard/DashboardShell.tsx', text: 'Cerca' }],
    },
    {
      id: 'search.ask-quorl',
      destination: { scope: 'dashboard', section: 'support' },
      refs: [{ file: 'src/help/assistant/assistantState.ts', text: 'Chiedi a Quorl' }, { file: 'src/components/Dashboard/DashboardShell.tsx', text: 'Cerca' }],
    },
    {
      id: 'search.project-objects',
      destination: { scope: 'project' },
      refs: [{ file: 'src/components/Workspace/NavSidebar.tsx', text: 'Cerca' }, { file: 'src/components/CommandPalette/ProjectCommandPalette.tsx', text: 'Dispositivo, codice, cavo, rack, zona, #issue, IP, MAC, hostname, VLAN, comando…' }],
    },
    {
      id: 'search.project-go-to-destination',
      destination: { scope: 'project' },
      refs: [{ file: 'src/components/Workspace/NavSidebar.tsx', text: 'Cerca' }, { file: 'src/components/GoTo/goToIndex.ts', text: 'System Schematic' }, { file: 'src/components/GoTo/goToIndex.ts', text: 'Rack Layout' }, { file: 'src/components/GoTo/goToIndex.ts', text: 'Cable Schedule' }],
    },
    {
      id: 'search.keyboard',
      refs: [{ file: 'src/components/Dashboard/DashboardShell.tsx', text: 'Cerca' }, { file: 'src/components/CommandPalette/CommandPalette.tsx', text: '↑↓ scegli' }, { file: 'src/components/CommandPalette/CommandPalette.tsx', text: '↵ apri' }, { file: 'src/components/CommandPalette/CommandPalette.tsx', text: 'Esc chiudi' }],
    },
  ],
};

export default map;
