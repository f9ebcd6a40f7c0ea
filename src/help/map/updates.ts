// The updates area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'updates.check',
      requires: ['desktop', 'not-store-build'],
      refs: [{ file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Aggiornamenti' }, { file: 'src/components/Updates/UpdatesView.tsx', text: 'Verifica aggiornamenti' }],
    },
    {
      id: 'updates.install',
      requires: ['desktop', 'not-store-build'],
      refs: [{ file: 'src/components/Updates/UpdatesView.tsx', text: 'Scarica e installa' }, { file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Aggiornamenti' }],
    },
  ],
};

export default map;
