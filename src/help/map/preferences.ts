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
    {
      id: 'preferences.theme-in-project',
      destination: { scope: 'project' },
      refs: [{ file: 'src/components/theme/ThemeToggle.tsx', text: 'Tema chiaro' }, { file: 'src/components/theme/ThemeToggle.tsx', text: 'Tema scuro' }],
    },
    {
      id: 'preferences.agent-access',
      requires: ['desktop'],
      refs: [{ file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Preferenze' }, { file: 'src/components/Dashboard/AgentAccessSection/AgentAccessSection.tsx', text: 'Accesso per agenti AI (MCP)' }, { file: 'src/components/Dashboard/AgentAccessSection/AgentAccessSection.tsx', text: 'Consenti agli agenti locali di leggere i progetti' }],
    },
    {
      id: 'preferences.agent-authorization',
      requires: ['desktop'],
      refs: [{ file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Preferenze' }, { file: 'src/components/Dashboard/AgentAccessSection/AgentAccessSection.tsx', text: 'Nuova autorizzazione' }, { file: 'src/components/Dashboard/AgentAccessSection/NewConsentForm.tsx', text: 'Progetti leggibili' }, { file: 'src/components/Dashboard/AgentAccessSection/NewConsentForm.tsx', text: 'Scadenza' }, { file: 'src/components/Dashboard/AgentAccessSection/NewConsentForm.tsx', text: 'Crea autorizzazione' }],
    },
    {
      id: 'preferences.agent-token',
      requires: ['desktop'],
      refs: [{ file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Preferenze' }, { file: 'src/components/Dashboard/AgentAccessSection/IssuedTokenPanel.tsx', text: 'Indirizzo del server' }, { file: 'src/components/Dashboard/AgentAccessSection/IssuedTokenPanel.tsx', text: 'Altri client (JSON)' }],
    },
    {
      id: 'preferences.agent-revoke',
      requires: ['desktop'],
      refs: [{ file: 'src/components/Dashboard/AccountMenu.tsx', text: 'Preferenze' }, { file: 'src/components/Dashboard/AgentAccessSection/AgentAccessSection.tsx', text: 'Accesso per agenti AI (MCP)' }, { file: 'src/components/Dashboard/AgentAccessSection/AgentAccessSection.tsx', text: 'Revoca' }],
    },
  ],
};

export default map;
