// One local project in the "Locali" list: favourite star, name that opens it, when it changed, its
// cloud status and place, and the actions save to the cloud, backup, duplicate, rename and delete,
// each reporting its failure on the row.
import { Fragment, useState, type ReactElement } from 'react';
import { Star } from 'lucide-react';
import { translate } from '../../i18n';
import {
  deleteProject,
  duplicateProject,
  exportProjectBackup,
  isQuotaError,
  loadProjectBundle,
  renameProject,
  sweepUnreferencedAttachments,
  type ProjectMeta,
} from '../../storage';
import { formatDateTime } from '../../utils/dates';
import { getRuntimeInfo } from '../../utils/runtimeInfo';
import { useConfirm } from '../confirm/ConfirmProvider';
import { saveBlobAs } from '../files/fileService';
import type { RowPlacement } from './LocalProjectList';
import { ProjectNameForm } from './ProjectNameForm';
import { SaveAsTemplateDialog } from './templates/SaveAsTemplateDialog';
import type { OrganizationTemplateStore, TemplateOrganization } from './templates/organizationTemplates';
import { CloudBadge } from './cloud/CloudBadge';
import type { CloudBadgeStatus } from './cloud/cloudStatus';

/** What the row shows of the project's cloud side and the save it offers. */
export interface LocalRowCloud {
  status: CloudBadgeStatus | null;
  /** The organization's name, or "Personale", once the linked cloud row is known. */
  place: string | null;
  clientName: string | null;
  linked: boolean;
  onSave: () => void;
  /** Offered when the project is linked and its cloud row is the user's own. */
  onMove?: () => void;
}

export interface LocalProjectRowProps {
  placement: RowPlacement;
  project: ProjectMeta;
  favorite: boolean;
  onToggleFavorite: () => void;
  error: string | null;
  /** This row's operation is running. */
  busy: boolean;
  /** Some row's operation is running: one at a time. */
  locked: boolean;
  run: (action: () => Promise<void>) => Promise<void>;
  onOpen: () => void;
  setError: (message: string | null) => void;
  reloadProjects: () => Promise<void>;
  organizations: ReadonlyArray<TemplateOrganization>;
  organizationTemplates?: OrganizationTemplateStore;
  cloud?: LocalRowCloud;
}

const reasonOf = (error: unknown): string => (error instanceof Error && error.message ? error.message : translate('errore sconosciuto'));

/**
 * The cloud status, place and client after the date. Each comes after " · " in the text itself, so
 * that a screen reader and a copy keep them apart as the eye does.
 */
function cloudDetails(cloud: LocalProjectRowProps['cloud']): ReactElement[] {
  if (!cloud) return [];
  const parts: ReactElement[] = [];
  if (cloud.status) parts.push(<CloudBadge key="status" status={cloud.status} />);
  if (cloud.place) parts.push(<span key="place" className="project-row__place">{cloud.place}</span>);
  if (cloud.clientName) parts.push(<span key="client" className="project-row__client">{cloud.clientName}</span>);
  return parts;
}

export function LocalProjectRow(props: LocalProjectRowProps) {
  const { placement, project, favorite, onToggleFavorite, error, busy, locked, run, onOpen, setError, reloadProjects, organizations, organizationTemplates, cloud } = props;
  const confirm = useConfirm();
  const [renaming, setRenaming] = useState(false);
  const [duplicating, setDuplicating] = useState(false);
  const [savingTemplate, setSavingTemplate] = useState(false);

  const backup = () =>
    run(async () => {
      try {
        const bundle = await loadProjectBundle(project.id);
        if (!bundle) throw new Error(translate('progetto non trovato'));
        const { version } = await getRuntimeInfo();
        const file = await exportProjectBackup({ projectId: project.id, name: project.name, bundle, appVersion: version });
        await saveBlobAs(file.blob, file.fileName, { extensions: ['quorl'] });
      } catch (failure) {
        setError(translate('Backup non riuscito: {0}.', [reasonOf(failure)]));
      }
    });

  const duplicate = () =>
    run(async () => {
      setDuplicating(true);
      try {
        await duplicateProject(project.id);
        await reloadProjects();
      } catch (failure) {
        setError(
          isQuotaError(failure)
            ? translate('Spazio di archiviazione del browser esaurito — impossibile duplicare questo progetto qui.')
            : translate('Duplicazione non riuscita: {0}.', [reasonOf(failure)]),
        );
      } finally {
        setDuplicating(false);
      }
    });

  const rename = (name: string) => {
    void run(async () => {
      try {
        await renameProject(project.id, name);
        setRenaming(false);
        await reloadProjects();
      } catch (failure) {
        setError(reasonOf(failure));
      }
    });
  };

  const remove = async () => {
    const question = translate('Eliminare il progetto {0}? L\'operazione non è reversibile.', [`"${project.name}"`]);
    if ((await confirm(question)) !== true) return;
    await run(async () => {
      try {
        await deleteProject(project.id);
      } catch {
        setError(translate('Eliminazione non riuscita.'));
        return;
      }
      await sweepUnreferencedAttachments().catch(() => undefined);
      await reloadProjects();
    });
  };

  return (
    <li className="project-row local-project-row" data-project-id={project.id} data-index={placement.index} ref={placement.measure} style={placement.style} aria-busy={busy || undefined}>
      <button
        type="button"
        className={favorite ? 'project-row__star project-row__star--on' : 'project-row__star'}
        aria-pressed={favorite}
        title={favorite ? translate('Rimuovi dai preferiti') : translate('Aggiungi ai preferiti')}
        aria-label={favorite ? translate('Rimuovi dai preferiti') : translate('Aggiungi ai preferiti')}
        onClick={onToggleFavorite}
      >
        <Star size={16} aria-hidden fill={favorite ? 'currentColor' : 'none'} />
      </button>
      <div className="project-row__main">
        {renaming ? (
          <ProjectNameForm
            initialName={project.name}
            submit={{ label: '✓', title: translate('Rinomina'), small: true }}
            cancel={{ label: '✕', title: translate('Annulla') }}
            disabled={locked}
            onSubmit={rename}
            onCancel={() => setRenaming(false)}
          />
        ) : (
          <button type="button" className="project-row__name" onClick={onOpen} disabled={busy}>
            {project.name}
          </button>
        )}
        <span className="project-row__info">
          {translate('Modificato {0}', [formatDateTime(project.updatedAt)])}
          {cloudDetails(cloud).map((part) => (
            <Fragment key={part.key}>
              {' · '}
              {part}
            </Fragment>
          ))}
        </span>
        {error && (
          <span className="project-row__error" role="alert">
            {error}
          </span>
        )}
      </div>
      <div className="project-row__actions">
        <button type="button" className="button button--quiet button--small" disabled={locked} onClick={() => setSavingTemplate(true)}>
          {translate('Modello…')}
        </button>
        {cloud && cloud.status !== 'read-only' && (
          <button
            type="button"
            className="button button--quiet button--small"
            disabled={locked}
            title={cloud.linked ? translate('Salva le modifiche locali nel cloud') : translate('Carica questo progetto nel cloud')}
            onClick={cloud.onSave}
          >
            {translate('☁ Salva nel cloud')}
          </button>
        )}
        {cloud?.onMove && (
          <button type="button" className="button button--quiet button--small" disabled={locked} onClick={cloud.onMove}>
            {translate('Sposta…')}
          </button>
        )}
        <button type="button" className="button button--quiet button--small" disabled={locked} onClick={() => void backup()}>
          {translate('Backup')}
        </button>
        <button type="button" className="button button--quiet button--small" disabled={locked} onClick={() => void duplicate()}>
          {duplicating ? translate('Duplicazione…') : translate('Duplica')}
        </button>
        <button
          type="button"
          className="button button--quiet button--small"
          disabled={locked}
          onClick={() => setRenaming(true)}
        >
          {translate('Rinomina')}
        </button>
        <button type="button" className="button button--quiet button--small button--danger-text" disabled={locked} onClick={() => void remove()}>
          {translate('Elimina')}
        </button>
      </div>
      {savingTemplate && (
        <SaveAsTemplateDialog project={project} organizations={organizations} organizationStore={organizationTemplates} onClose={() => setSavingTemplate(false)} />
      )}
    </li>
  );
}
