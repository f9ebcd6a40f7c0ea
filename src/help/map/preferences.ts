// The preferences area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'preferences.language',
      refs: [{ file: 'src/components/Dashboard/PreferencesView.tsx', text: 'Lingua' }, { file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Preferenze' }],
    },
    {
      id: 'preferences.theme',
      refs: [{ file: 'src/components/Dashboard/PreferencesView.tsx', text: 'Aspetto' }, { file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Preferenze' }],
    },
    {
      id: 'preferences.date-format',
      refs: [{ file: 'src/components/Dashboard/PreferencesView.tsx', text: 'Formato data' }, { file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Preferenze' }],
    },
    {
      id: 'preferences.first-use-guides',
      refs: [{ file: 'src/components/Dashboard/PreferencesView.tsx', text: 'Guide di primo utilizzo' }, { file: 'src/help/guides/HelpGuideSettings.tsx', text: 'Rivedi tutte le guide' }, { file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Preferenze' }],
    },
    {
      id: 'preferences.update-check',
      requires: ['desktop', 'not-store-build'],
      refs: [{ file: 'src/components/Dashboard/PreferencesView.tsx', text: 'Verifica automaticamente all’avvio (canale stabile)' }, { file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Preferenze' }],
    },
  ],
};

export default map;
