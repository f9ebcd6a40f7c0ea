// The organization page's "Progetti": its cloud projects with the date, the user's access role and
// the actions of each row, one notice line and one error line for what those actions report.
import { useState } from 'react';
import { translate } from '../../../i18n';
import { formatShortDate } from '../../../utils/dates';
import { MoveProjectDialog, type MovableProject } from '../MoveProjectDialog';
import { ProjectRowActions } from '../cloud/ProjectRowActions';
import { ProjectSharingDialog } from '../../History/ProjectSharingDialog';
import { cloudBusyId } from '../cloud/useCloudProjectActions';
import { ErrorLine, failureText, StatusLine } from '../StatusLine';
import { projectAccessRoleLabel, type CloudProjectRow } from './cloudProjectRows';
import { organizationProjectRowActions, type CloudProjectOperations } from './organizationProjectActions';

export interface OrganizationProjectsSectionProps {
  organization: { id: string; name: string };
  canManage: boolean;
  userId?: string;
  projects: readonly CloudProjectRow[];
  /** The start screen's project operations; without them the rows offer no actions. */
  operations?: CloudProjectOperations;
  onOpenLocalCopy?: (project: CloudProjectRow) => void;
}

const movable = (project: CloudProjectRow): MovableProject => ({
  cloudProjectId: project.id,
  name: project.name,
  ownerId: project.ownerId ?? '',
  organizationId: project.organizationId ?? null,
  organizationName: project.organizationName ?? null,
  clientName: project.clientName ?? null,
});

export function OrganizationProjectsSection({ organization, canManage, userId, projects, operations, onOpenLocalCopy }: OrganizationProjectsSectionProps) {
  const [notice, setNotice] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [moving, setMoving] = useState<MovableProject | null>(null);
  const [sharing, setSharing] = useState<CloudProjectRow | null>(null);
  const report = (nextError: string | null, nextNotice: string | null = null) => {
    setError(nextError);
    setNotice(nextNotice);
  };

  const copyLibrary = async (project: CloudProjectRow) => {
    if (!operations || !userId) return;
    report(null);
    try {
      const outcome = await operations.copyLibrary(project, { sourceScope: `acct:${userId}`, destScope: `org:${organization.id}` });
      if (!outcome) return;
      if (outcome.ok) report(null, `"${project.name}": ${outcome.message}`);
      else report(outcome.message);
    } catch (failure) {
      report(failureText(failure, translate('Copia della libreria non riuscita.')));
    }
  };

  const deleteFromCloud = (project: CloudProjectRow) =>
    operations?.deleteFromCloud(project, {
      question: (name) => translate('Eliminare "{0}" dal cloud? L\'operazione non è reversibile.', [name]),
      failure: 'Eliminazione non riuscita.',
      report: (message) => report(message),
    });

  return (
    <section className="card" data-role="organization-projects">
      <h2 className="card__title">{translate('Progetti')}</h2>
      <StatusLine outcome={notice ? { ok: true, text: notice } : null} />
      <ErrorLine message={error} />
      {projects.length === 0 ? (
        <p className="muted">
          {translate('Nessun progetto qui ancora. Crea un progetto dalla schermata principale, poi scegli questa organizzazione al primo "Salva nel cloud".')}
        </p>
      ) : (
        <ul className="project-list">
          {projects.map((project) => {
            const actions =
              operations && userId
                ? organizationProjectRowActions(
                    project,
                    { userId, canManage },
                    { copyLibrary: () => void copyLibrary(project), move: () => setMoving(movable(project)), share: () => setSharing(project), deleteFromCloud: () => void deleteFromCloud(project) },
                  )
                : [];
            const busy = operations?.busyId === cloudBusyId(project.id);
            return (
              <li key={project.id} className="project-row" data-cloud-project-id={project.id} aria-busy={busy || undefined}>
                <div className="project-row__main">
                  <button type="button" className="project-row__name" onClick={() => onOpenLocalCopy?.(project)}>
                    {project.name}
                  </button>
                  <span className="project-row__info">{translate('Modificato {0} · {1}', [formatShortDate(project.updatedAt), projectAccessRoleLabel(project.accessRole)])}</span>
                </div>
                {/* One project operation at a time on the start screen: every row waits for it. */}
                <ProjectRowActions actions={actions} disabled={operations?.busyId != null} />
              </li>
            );
          })}
        </ul>
      )}
      {sharing && (
        <ProjectSharingDialog cloudProjectId={sharing.id} organizationId={organization.id} ownerId={sharing.ownerId ?? null} onClose={() => setSharing(null)} />
      )}
      {moving && operations && (
        <MoveProjectDialog
          project={moving}
          organizations={operations.organizations}
          onCancel={() => setMoving(null)}
          onConfirm={(destination, clientId) => {
            const project = moving;
            setMoving(null);
            report(null);
            void operations.move(project, destination, clientId, (message) => report(null, message), (message) => report(message));
          }}
        />
      )}
    </section>
  );
}
