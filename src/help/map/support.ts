// The support area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const support = 'src/help/support';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'support.open',
      refs: [{ file: 'src/components/Dashboard/DashboardShell.tsx', text: 'Supporto' }, { file: `${support}/SupportView.tsx`, text: 'Supporto' }],
    },
    {
      id: 'support.report-problem',
      requires: ['signed-in'],
      refs: [{ file: `${support}/SupportView.tsx`, text: 'Segnala un problema' }],
    },
    {
      id: 'support.ask-help',
      requires: ['signed-in'],
      refs: [{ file: `${support}/SupportView.tsx`, text: 'Chiedi aiuto' }],
    },
    {
      id: 'support.request-feature',
      requires: ['signed-in'],
      refs: [{ file: `${support}/SupportView.tsx`, text: 'Richiedi una funzionalità' }],
    },
    {
      id: 'support.diagnostics',
      requires: ['signed-in'],
      refs: [{ file: `${support}/SupportView.tsx`, text: 'Segnala un problema' }, { file: `${support}/SupportRequestForm.tsx`, text: 'Allega la diagnostica tecnica mostrata nell’anteprima' }],
    },
    {
      id: 'support.drafts-retry',
      requires: ['signed-in'],
      refs: [{ file: 'src/help/support/SupportRequestForm.tsx', text: 'Riprova l’invio' }, { file: 'src/help/support/SupportRequestForm.tsx', text: 'Riferimento' }, { file: 'src/help/support/SupportRequestForm.tsx', text: 'Copia' }],
    },
    {
      id: 'support.documentation',
      refs: [{ file: `${support}/SupportView.tsx`, text: 'Documentazione' }, { file: `${support}/SupportView.tsx`, text: 'Informazioni su Quorl' }],
    },
    {
      id: 'support.website',
      refs: [{ file: 'src/help/support/SupportView.tsx', text: 'Documentazione' }, { file: 'src/help/support/SupportView.tsx', text: 'Sito:' }],
    },
    {
      id: 'support.ask-quorl',
      refs: [{ file: `${support}/SupportView.tsx`, text: 'Documentazione' }, { file: `${support}/SupportView.tsx`, text: 'Chiedi a Quorl' }],
    },
  ],
};

export default map;
