// The projects area's features in reading order, what each needs, and the controls they describe.
import type { HelpFeatureMap } from '../catalogue';

const map: HelpFeatureMap = {
  features: [
    {
      id: 'projects.list-open',
      refs: [{ file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }, { file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Locali' }, { file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Cloud' }],
    },
    {
      id: 'projects.new',
      refs: [{ file: 'src/components/Dashboard/ProjectsView.tsx', text: '+ Nuovo progetto' }, { file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }],
    },
    {
      id: 'projects.favorites',
      refs: [{ file: 'src/components/Dashboard/LocalProjectRow.tsx', text: 'Aggiungi ai preferiti' }, { file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }],
    },
    {
      id: 'projects.backup',
      refs: [{ file: 'src/components/Dashboard/LocalProjectRow.tsx', text: 'Backup' }, { file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }],
    },
    {
      id: 'projects.import',
      refs: [{ file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Importa progetto' }, { file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }],
    },
    {
      id: 'projects.duplicate',
      requires: ['can:edit'],
      refs: [{ file: 'src/components/Dashboard/LocalProjectRow.tsx', text: 'Duplica' }, { file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }],
    },
    {
      id: 'projects.move',
      requires: ['signed-in', 'project-owner'],
      refs: [{ file: 'src/components/Dashboard/LocalProjectRow.tsx', text: 'Sposta…' }, { file: 'src/components/Dashboard/MoveProjectDialog.tsx', text: 'Sposta progetto' }, { file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }],
    },
  ],
};

export default map;
