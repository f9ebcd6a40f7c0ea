// The "Progetti" section: create and import projects, and the list of this account's local
// projects with their actions. Every action calls the local project store and shows its outcome.
import { useState } from 'react';
import { FileSpreadsheet, FolderInput, LayoutTemplate } from 'lucide-react';
import { translate } from '../../i18n';
import { createProject, RecoveryCopiesPanel, UncleanSessionNotice, type ProjectMeta } from '../../storage';
import { useConfirm } from '../confirm/ConfirmProvider';
import { pickFiles, saveBlobAs } from '../files/fileService';
import { useFileDrop } from '../files/useFileDrop';
import { toggleFavoriteProject } from '../CommandPalette/navigationPrefs';
import { updateNavigationPrefs, useNavigationPrefs } from '../CommandPalette/navigationPrefsStore';
import { LocalProjectList } from './LocalProjectList';
import { LocalProjectRow } from './LocalProjectRow';
import { ProjectNameForm } from './ProjectNameForm';
import { ProjectStartDialogs, type ProjectStartDialog } from './ProjectStartDialogs';
import type { OrganizationTemplateStore, TemplateOrganization } from './templates/organizationTemplates';
import { IMPORT_ACCEPT, IMPORT_EXTENSIONS, importProjectFile, unsupportedFormatMessage } from './projectImport';

export interface ProjectsViewProps {
  projects: readonly ProjectMeta[];
  loading: boolean;
  rowErrors: Readonly<Record<string, string>>;
  setRowError: (id: string, message: string | null) => void;
  reloadProjects: () => Promise<void>;
  onOpenProject: (localId: string) => Promise<boolean>;
  handleOpenLocalProject: (project: Pick<ProjectMeta, 'id'>) => Promise<void>;
  myOrganizations?: ReadonlyArray<TemplateOrganization>;
  /** The organizations' templates and standards; without it the template dialogs offer this device's only. */
  organizationTemplates?: OrganizationTemplateStore;
}

/** Favourites first; inside each group the list keeps its order (newest change first). */
export function orderWithFavorites<T extends { id: string }>(projects: readonly T[], favorites: readonly string[]): T[] {
  const favorite = new Set(favorites);
  return [...projects.filter((p) => favorite.has(p.id)), ...projects.filter((p) => !favorite.has(p.id))];
}

export function ProjectsView(props: ProjectsViewProps) {
  const { projects, loading, rowErrors, setRowError, reloadProjects, onOpenProject, handleOpenLocalProject, myOrganizations = [], organizationTemplates } = props;
  const confirm = useConfirm();
  const prefs = useNavigationPrefs();
  const [creating, setCreating] = useState(false);
  const [errorLine, setErrorLine] = useState<string | null>(null);
  const [successLine, setSuccessLine] = useState<string | null>(null);
  const [busyId, setBusyId] = useState<string | null>(null);
  const [startDialog, setStartDialog] = useState<ProjectStartDialog | null>(null);

  const report = (error: string | null, success: string | null = null) => {
    setErrorLine(error);
    setSuccessLine(success);
  };

  const createNamed = async (name: string) => {
    report(null);
    try {
      const id = await createProject(name.trim() || translate('Progetto senza nome'));
      setCreating(false);
      await onOpenProject(id);
    } catch {
      report(translate('Creazione non riuscita.'));
    }
  };

  const importFile = async (file: File) => {
    report(null);
    const outcome = await importProjectFile(file);
    if (!outcome.ok) {
      report(outcome.error);
      return;
    }
    await reloadProjects();
    if (outcome.message) report(null, outcome.message);
    await onOpenProject(outcome.projectId);
  };

  const pickAndImport = async () => {
    const file = await pickFiles({ accept: IMPORT_ACCEPT, extensions: IMPORT_EXTENSIONS });
    if (file) await importFile(file);
  };

  const drop = useFileDrop({
    extensions: IMPORT_EXTENSIONS,
    onFile: (file) => void importFile(file),
    onReject: () => report(unsupportedFormatMessage()),
    disabled: startDialog !== null,
  });

  const openCreated = async (id: string) => {
    setStartDialog(null);
    await reloadProjects();
    await onOpenProject(id);
  };

  /** One project operation at a time; the row's buttons stay disabled while it runs. */
  const runOnRow = async (id: string, action: () => Promise<void>) => {
    if (busyId !== null) return;
    setBusyId(id);
    setRowError(id, null);
    try {
      await action();
    } finally {
      setBusyId(null);
    }
  };

  const ordered = orderWithFavorites(projects, prefs.favoriteProjects);

  return (
    <section className="dashboard-section projects-view" {...drop.dropProps}>
      {drop.isOver && (
        <div className="drop-overlay" aria-hidden>
          {translate('Rilascia il file .quorl o .json per importare il progetto')}
        </div>
      )}
      <h1 className="dashboard-section__title">{translate('Progetti')}</h1>
      <div className="projects-view__actions">
        {creating ? (
          <ProjectNameForm
            initialName=""
            placeholder={translate('Nome progetto...')}
            submit={{ label: translate('Crea') }}
            cancel={{ label: translate('Annulla') }}
            onSubmit={(name) => void createNamed(name)}
            onCancel={() => setCreating(false)}
          />
        ) : (
          <button type="button" className="button button--primary" onClick={() => setCreating(true)}>
            {translate('+ Nuovo progetto')}
          </button>
        )}
        <button type="button" className="button button--secondary" onClick={() => setStartDialog('fromTemplate')}>
          <LayoutTemplate size={16} aria-hidden />
          {translate('Nuovo da modello…')}
        </button>
        <button type="button" className="button button--secondary" onClick={() => void pickAndImport()}>
          <FolderInput size={16} aria-hidden />
          {translate('Importa progetto')}
        </button>
        <button type="button" className="button button--secondary" onClick={() => setStartDialog('excel')}>
          <FileSpreadsheet size={16} aria-hidden />
          {translate('Importa da Excel')}
        </button>
      </div>
      <ProjectStartDialogs
        open={startDialog}
        organizations={myOrganizations}
        organizationStore={organizationTemplates}
        onClose={() => setStartDialog(null)} onCreated={(id) => void openCreated(id)} />
      {errorLine && (
        <p className="status-line status-line--error" role="alert">
          {errorLine}
        </p>
      )}
      {successLine && (
        <p className="status-line status-line--success" role="status">
          {successLine}
        </p>
      )}
      <UncleanSessionNotice projects={projects} onOpenProject={(id) => void handleOpenLocalProject({ id })} />
      <RecoveryCopiesPanel onRestored={() => void reloadProjects()} saveFile={(blob, name) => saveBlobAs(blob, name, { extensions: ['quorl'] })} confirm={async (message) => (await confirm(message)) === true} />
      <h2 className="dashboard-section__subtitle">{translate('Locali')}</h2>
      {loading ? (
        <p className="muted">{translate('Caricamento...')}</p>
      ) : ordered.length === 0 ? (
        <p className="muted">{translate('Nessun progetto ancora. Creane uno per iniziare.')}</p>
      ) : (
        <LocalProjectList
          projects={ordered}
          renderRow={(project, placement) => (
            <LocalProjectRow
              key={project.id}
              placement={placement}
              project={project}
              favorite={prefs.favoriteProjects.includes(project.id)}
              onToggleFavorite={() => updateNavigationPrefs((p) => toggleFavoriteProject(p, project.id))}
              error={rowErrors[project.id] ?? null}
              busy={busyId === project.id}
              locked={busyId !== null}
              run={(action) => runOnRow(project.id, action)}
              onOpen={() => void handleOpenLocalProject(project)}
              setError={(message) => setRowError(project.id, message)}
              reloadProjects={reloadProjects}
              organizations={myOrganizations}
              organizationTemplates={organizationTemplates}
            />
          )}
        />
      )}
    </section>
  );
}
