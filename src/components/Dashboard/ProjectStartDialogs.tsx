// The dialogs that start a project from something: a template ("Nuovo da modello…") or a workbook
// in the standard layout ("Importa da Excel"). Either one opens the project it created.
import { useAuth } from '../../storage/auth/AuthProvider';
import { ExcelImportDialog } from './excelImport/ExcelImportDialog';
import { NewProjectFromTemplateDialog } from './templates/NewProjectFromTemplateDialog';
import type { OrganizationTemplateStore, TemplateOrganization } from './templates/organizationTemplates';

export type ProjectStartDialog = 'fromTemplate' | 'excel';

export interface ProjectStartDialogsProps {
  open: ProjectStartDialog | null;
  organizations: ReadonlyArray<TemplateOrganization>;
  organizationStore?: OrganizationTemplateStore;
  onClose: () => void;
  onCreated: (projectId: string) => void;
}

export function ProjectStartDialogs({ open, organizations, organizationStore, onClose, onCreated }: ProjectStartDialogsProps) {
  const { user } = useAuth();
  if (open === 'fromTemplate') return (
      <NewProjectFromTemplateDialog organizations={organizations} organizationStore={organizationStore} onClose={onClose} onCreated={onCreated} />
    );
  if (open === 'excel') {
    return <ExcelImportDialog format="standard" libraryScope={user ? `acct:${user.id}` : null} onClose={onClose} onImported={onCreated} />;
  }
  return null;
}
