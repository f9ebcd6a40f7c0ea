// The "Progetti" section: create and import projects, the list of this account's local projects
// with their cloud status and actions, and the cloud projects without a local copy. Every action
// calls the project stores and shows its outcome.
import { memo, useState } from 'react';
import { FileSpreadsheet, FolderInput, LayoutTemplate } from 'lucide-react';
import { translate } from '../../i18n';
import { createProject, RecoveryCopiesPanel, UncleanSessionNotice, type ProjectMeta } from '../../storage';
import { useConfirm } from '../confirm/ConfirmProvider';
import { pickFiles, saveBlobAs } from '../files/fileService';
import { useFileDrop } from '../files/useFileDrop';
import { useSingleFlight } from '../useSingleFlight';
import { toggleFavoriteProject } from '../CommandPalette/navigationPrefs';
import { updateNavigationPrefs, useNavigationPrefs } from '../CommandPalette/navigationPrefsStore';
import { LocalProjectList } from './LocalProjectList';
import { LocalProjectRow } from './LocalProjectRow';
import { ProjectNameForm } from './ProjectNameForm';
import { ProjectStartDialogs, type ProjectStartDialog } from './ProjectStartDialogs';
import type { OrganizationTemplateStore, TemplateOrganization } from './templates/organizationTemplates';
import { CloudProjectList } from './CloudProjectList';
import { SaveDestinationDialog } from './SaveDestinationDialog';
import { MoveProjectDialog, type MovableProject } from './MoveProjectDialog';
import type { CloudProjectSummary } from '../../storage/cloud';
import { CloudConflictDialog } from './cloud/CloudConflictDialog';
import { cloudStatusOf } from './cloud/cloudStatus';
import { useCloudProjectActions } from './cloud/useCloudProjectActions';
import type { DashboardCloud } from './cloud/useDashboardCloud';
import { isLinkedToUser } from '../../utils/shared';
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
  userId: string;
  cloud: DashboardCloud;
  /** Reads the user's organizations again; a save asks where to go from the fresh list, not one that may not have loaded yet. */
  refreshOrganizations?: () => Promise<ReadonlyArray<{ myRole?: unknown }>>;
  /** The row being worked on: a local id, or `cloud-` and a cloud id; shared with the dashboard. */
  busyId: string | null;
  setBusyId: (id: string | null) => void;
}

/** Favourites first; inside each group the list keeps its order (newest change first). */
export function orderWithFavorites<T extends { id: string }>(projects: readonly T[], favorites: readonly string[]): T[] {
  const favorite = new Set(favorites);
  return [...projects.filter((p) => favorite.has(p.id)), ...projects.filter((p) => !favorite.has(p.id))];
}

/** Drawn again only when its own inputs change, not when the screen around it does. */
export const ProjectsView = memo(function ProjectsView(props: ProjectsViewProps) {
  const { projects, loading, rowErrors, setRowError, reloadProjects, onOpenProject, handleOpenLocalProject, myOrganizations = [], organizationTemplates, userId, cloud, busyId, setBusyId, refreshOrganizations } = props;
  const confirm = useConfirm();
  const prefs = useNavigationPrefs();
  const [creating, setCreating] = useState(false);
  const [errorLine, setErrorLine] = useState<string | null>(null);
  const [successLine, setSuccessLine] = useState<string | null>(null);
  const [startDialog, setStartDialog] = useState<ProjectStartDialog | null>(null);
  const [destinationFor, setDestinationFor] = useState<ProjectMeta | null>(null);
  const [moving, setMoving] = useState<{ project: MovableProject; localId: string | null } | null>(null);
  const creation = useSingleFlight();

  const report = (error: string | null, success: string | null = null) => {
    setErrorLine(error);
    setSuccessLine(success);
  };

  const createNamed = (name: string) =>
    creation.run(async () => {
      report(null);
      try {
        const id = await createProject(name.trim() || translate('Progetto senza nome'));
        setCreating(false);
        await onOpenProject(id);
      } catch {
        report(translate('Creazione non riuscita.'));
      }
    });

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

  const cloudActions = useCloudProjectActions({ userId, cloud, runBusy: runOnRow, setRowError, reloadProjects, onOpenProject });
  const ordered = orderWithFavorites(projects, prefs.favoriteProjects);
  const linkedCloudIds = new Set(projects.filter((p) => isLinkedToUser(p, userId)).map((p) => p.cloudProjectId));
  const cloudOnly = (cloud.cloudProjects ?? []).filter((row) => !linkedCloudIds.has(row.id));

  /** Not linked and the user has organizations: ask where first; otherwise save at once. */
  const saveToCloud = async (project: ProjectMeta) => {
    if (isLinkedToUser(project, userId)) return void cloudActions.saveToCloud(project);
    const member = refreshOrganizations ? (await refreshOrganizations()).some((o) => !!o.myRole) : cloud.myOrganizations.length > 0;
    if (member) setDestinationFor(project);
    else void cloudActions.saveToCloud(project);
  };

  const movable = (row: CloudProjectSummary): MovableProject => ({
    cloudProjectId: row.id,
    name: row.name,
    ownerId: row.ownerId,
    organizationId: row.organizationId,
    organizationName: row.organizationName,
    clientName: row.clientName,
  });

  const rowCloud = (project: ProjectMeta) => {
    const linked = isLinkedToUser(project, userId);
    const row = linked && project.cloudProjectId ? cloud.cloudById.get(project.cloudProjectId) : undefined;
    return {
      onMove: row && row.ownerId === userId ? () => setMoving({ project: movable(row), localId: project.id }) : undefined,
      status: cloudStatusOf(project, cloud.cloudById, cloud.cloudProjects, userId, busyId, rowErrors),
      place: row ? (row.organizationName ?? translate('Personale')) : null,
      clientName: row?.clientName ?? null,
      linked,
      onSave: () => saveToCloud(project),
    };
  };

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
            disabled={creation.busy}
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
      ) : (
        ordered.length === 0 && <p className="muted">{translate('Nessun progetto ancora. Creane uno per iniziare.')}</p>
      )}
      {/* Present, empty and unseen while the list loads: it learns where it stands and how much of
          the page it can fill, so the rows that arrive are exactly those that can be seen. */}
      {(loading || ordered.length > 0) && (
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
              cloud={rowCloud(project)}
            />
          )}
        />
      )}
      {cloud.cloudProjects !== null && (
        <>
          <h2 className="dashboard-section__subtitle">{translate('Cloud')}</h2>
          <CloudProjectList
            rows={cloudOnly}
            error={cloud.cloudListError}
            busyId={busyId}
            onOpen={(row) => void cloudActions.downloadCloudProject(row, true)}
            onDownload={(row) => void cloudActions.downloadCloudProject(row, false)}
            onDelete={(row) => void cloudActions.deleteFromCloud(row)}
            onMove={(row) => setMoving({ project: movable(row), localId: null })}
            userId={userId}
          />
        </>
      )}
      {destinationFor && (
        <SaveDestinationDialog
          projectName={destinationFor.name}
          organizations={cloud.myOrganizations}
          onCancel={() => setDestinationFor(null)}
          onConfirm={(organizationId, clientId) => {
            const project = destinationFor;
            setDestinationFor(null);
            void cloudActions.saveToCloud(project, organizationId, clientId);
          }}
        />
      )}
      {moving && (
        <MoveProjectDialog
          project={moving.project}
          organizations={cloud.myOrganizations}
          onCancel={() => setMoving(null)}
          onConfirm={(destination, clientId) => {
            const { project, localId } = moving;
            setMoving(null);
            report(null);
            void cloudActions.moveProject(project, localId, destination, clientId, (message) => report(null, message));
          }}
        />
      )}
      {cloudActions.conflict && (
        <CloudConflictDialog
          conflict={cloudActions.conflict}
          busyAction={cloudActions.conflictBusy}
          onKeepCloud={() => void cloudActions.resolveConflict('cloud')}
          onKeepLocal={() => void cloudActions.resolveConflict('local')}
          onCancel={cloudActions.closeConflict}
        />
      )}
    </section>
  );
});
