// The network area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'network.overview',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'Network Engineering' }, { file: 'src/components/Workspace/views.ts', text: 'Network / IP Plan' }],
    },
    {
      id: 'network.ip-plan',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'IP Plan' }, { file: 'src/components/Network/IpPlanTab.tsx', text: '+ Aggiungi interfaccia' }],
    },
    {
      id: 'network.subnets',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'Subnet' }, { file: 'src/components/Network/SubnetsTab.tsx', text: '+ Nuova subnet' }],
    },
    {
      id: 'network.problems',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'Problemi' }],
    },
    {
      id: 'network.vlans',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'VLAN' }],
    },
    {
      id: 'network.switches',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'Switch' }],
    },
    {
      id: 'network.schedule-export',
      refs: [{ file: 'src/components/Network/NetworkPage.tsx', text: 'Network Schedule' }, { file: 'src/components/Network/NetworkPage.tsx', text: '⬇ Esporta Excel Network Schedule' }],
    },
  ],
};

export default map;
