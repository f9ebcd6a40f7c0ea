// The proposals area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'proposals.pending-list',
      refs: [{ file: 'src/components/Workspace/views.ts', text: 'Proposte in attesa' }, { file: 'src/components/Proposals/ProposalsPanel.tsx', text: 'Risolte' }],
    },
    {
      id: 'proposals.approve-reject',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Proposals/ProposalsPanel.tsx', text: 'Approva' }, { file: 'src/components/Proposals/ProposalsPanel.tsx', text: 'Rifiuta' }],
    },
    {
      id: 'proposals.approve-all',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Workspace/views.ts', text: 'Proposte in attesa' }, { file: 'src/components/Proposals/ProposalsPanel.tsx', text: 'Approva tutte' }],
    },
    {
      id: 'proposals.propose-change',
      requires: ['cloud-project'],
      refs: [{ file: 'src/components/Proposals/ProposeChangeControl.tsx', text: 'Proponi modifica' }, { file: 'src/components/Proposals/ProposeChangeControl.tsx', text: 'Invia proposta' }],
    },
    {
      id: 'proposals.propose-repatch',
      requires: ['cloud-project'],
      refs: [{ file: 'src/components/Proposals/ProposeRepatchControl.tsx', text: 'Proponi nuovo collegamento' }],
    },
    {
      id: 'proposals.agent-review',
      requires: ['desktop', 'can:edit'],
      refs: [{ file: 'src/components/Workspace/views.ts', text: 'Proposte in attesa' }, { file: 'src/components/AgentProposals/ProposalItem.tsx', text: 'Esamina' }, { file: 'src/components/AgentProposals/ProposalPreview.tsx', text: 'Cosa cambierà' }],
    },
    {
      id: 'proposals.agent-preferences',
      requires: ['desktop'],
      refs: [{ file: 'src/components/Dashboard/PreferencesView.tsx', text: 'Preferenze' }, { file: 'src/components/AgentProposals/proposalTexts.ts', text: 'Proposte degli agenti AI' }],
    },
  ],
};

export default map;
