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
  ],
};

export default map;
