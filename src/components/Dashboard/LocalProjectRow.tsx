// One local project in the "Locali" list: favourite star, name that opens it, when it changed,
// and the actions backup, duplicate, rename and delete, each reporting its failure on the row.
import { useState } from 'react';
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
}

const reasonOf = (error: unknown): string => (error instanceof Error && error.message ? error.message : translate('errore sconosciuto'));

export function LocalProjectRow(props: LocalProjectRowProps) {
  const { placement, project, favorite, onToggleFavorite, error, busy, locked, run, onOpen, setError, reloadProjects, organizations, organizationTemplates } = props;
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
    <li className="project-row" data-project-id={project.id} data-index={placement.index} ref={placement.measure} style={placement.style} aria-busy={busy || undefined}>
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
        <span className="project-row__info">{translate('Modificato {0}', [formatDateTime(project.updatedAt)])}</span>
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
