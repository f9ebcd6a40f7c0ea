// The about area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'about.version',
      refs: [{ file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Informazioni su Quorl' }],
    },
    {
      id: 'about.licenses',
      refs: [{ file: 'src/components/Dashboard/AboutView.tsx', text: 'Licenze di terze parti' }, { file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Informazioni su Quorl' }],
    },
    {
      id: 'about.links',
      refs: [{ file: 'src/components/Dashboard/AboutView.tsx', text: 'Collegamenti' }, { file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Informazioni su Quorl' }],
    },
    {
      id: 'about.support-link',
      refs: [{ file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Informazioni su Quorl' }, { file: 'src/components/Dashboard/AboutView.tsx', text: 'Supporto' }],
    },
  ],
};

export default map;
