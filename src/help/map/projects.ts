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
      refs: [{ file: 'src/components/Dashboard/LocalProjectRow.tsx', text: 'Duplica' }, { file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }],
    },
    {
      id: 'projects.move',
      requires: ['signed-in', 'project-owner'],
      refs: [{ file: 'src/components/Dashboard/LocalProjectRow.tsx', text: 'Sposta…' }, { file: 'src/components/Dashboard/MoveProjectDialog.tsx', text: 'Sposta progetto' }, { file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }],
    },
    {
      id: 'projects.rename',
      refs: [{ file: 'src/components/Dashboard/LocalProjectRow.tsx', text: 'Rinomina' }, { file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }],
    },
    {
      id: 'projects.delete',
      refs: [{ file: 'src/components/Dashboard/LocalProjectRow.tsx', text: 'Elimina' }, { file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }],
    },
    {
      id: 'projects.from-template',
      refs: [{ file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Nuovo da modello…' }, { file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }],
    },
    {
      id: 'projects.import-excel',
      refs: [{ file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Importa da Excel' }, { file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }],
    },
    {
      id: 'projects.save-to-cloud',
      requires: ['signed-in'],
      refs: [{ file: 'src/components/Dashboard/LocalProjectRow.tsx', text: 'Carica questo progetto nel cloud' }, { file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }, { file: 'src/components/Dashboard/LocalProjectRow.tsx', text: '☁ Salva nel cloud' }],
    },
    {
      id: 'projects.save-as-template',
      refs: [{ file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }, { file: 'src/components/Dashboard/LocalProjectRow.tsx', text: 'Modello…' }, { file: 'src/components/Dashboard/templates/SaveAsTemplateDialog.tsx', text: 'Incluso nel modello' }, { file: 'src/components/Dashboard/templates/SaveAsTemplateDialog.tsx', text: 'Dove salvarlo' }],
    },
    {
      id: 'projects.download-cloud',
      requires: ['signed-in'],
      refs: [{ file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }, { file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Cloud' }, { file: 'src/components/Dashboard/CloudProjectList.tsx', text: 'Scarica localmente' }],
    },
    {
      id: 'projects.newer-cloud-version',
      requires: ['signed-in'],
      refs: [{ file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }, { file: 'src/components/Dashboard/cloud/NewerCloudPrompt.tsx', text: 'Versione cloud più recente' }, { file: 'src/components/Dashboard/cloud/NewerCloudPrompt.tsx', text: 'Scarica versione cloud e apri' }, { file: 'src/components/Dashboard/cloud/NewerCloudPrompt.tsx', text: 'Apri versione locale' }],
    },
    {
      id: 'projects.cloud-conflict',
      requires: ['signed-in'],
      refs: [{ file: 'src/components/Dashboard/ProjectsView.tsx', text: 'Progetti' }, { file: 'src/components/Dashboard/cloud/CloudConflictDialog.tsx', text: 'Conflitto' }, { file: 'src/components/Dashboard/cloud/CloudConflictDialog.tsx', text: 'Scarica versione cloud' }, { file: 'src/components/Dashboard/cloud/CloudConflictDialog.tsx', text: 'Sovrascrivi cloud con la versione locale' }],
    },
  ],
};

export default map;
