// One organization's page, top to bottom: its profile, its cloud projects, its standards, its
// members and, for the owner, its deletion. Owners and admins manage; everyone else reads.
import { useCallback, useState } from 'react';
import { translate } from '../../../i18n';
import { formatShortDate } from '../../../utils/dates';
import { useConfirm } from '../../confirm/ConfirmProvider';
import { canManageOrganization, deleteOrganization, organizationRoleLabel, type Organization, type OrganizationRole } from './organizationsApi';
import { projectAccessRoleLabel, type CloudProjectRow } from './cloudProjectRows';
import { OrganizationProfileCard } from './OrganizationProfileCard';
import { OrganizationStandardsSection } from './OrganizationStandardsSection';
import { OrganizationMembersSection } from './OrganizationMembersSection';
import { ErrorLine, failureText } from '../StatusLine';
import { ProjectSharingButton } from '../../History/ProjectSharingButton';

export interface OrganizationPageProps {
  organization: Organization;
  myRole?: OrganizationRole;
  /** The organization's cloud projects; absent while the cloud project list is not at hand. */
  projects?: readonly CloudProjectRow[];
  /** Told whether the organization list must be reloaded. */
  onBack: (reload: boolean) => void;
  onProfileChanged: () => void;
  onOpenLocalCopy?: (project: CloudProjectRow) => void;
}

export function OrganizationPage({ organization, myRole, projects, onBack, onProfileChanged, onOpenLocalCopy }: OrganizationPageProps) {
  const confirm = useConfirm();
  const canManage = canManageOrganization(myRole);
  const [pageError, setPageError] = useState<string | null>(null);
  const [deleting, setDeleting] = useState(false);
  const showError = useCallback((message: string | null) => setPageError(message), []);

  const removeOrganization = async () => {
    const question = translate('Eliminare l\'organizzazione "{0}"? L\'operazione non è reversibile.', [organization.name]);
    if ((await confirm(question)) !== true) return;
    setDeleting(true);
    setPageError(null);
    try {
      await deleteOrganization(organization.id);
      onBack(true);
    } catch (failure) {
      setPageError(failureText(failure, translate("Impossibile eliminare l'organizzazione.")));
      setDeleting(false);
    }
  };

  return (
    <section className="dashboard-section organization-page" data-view="organization">
      <button type="button" className="button button--link" onClick={() => onBack(false)}>
        {translate('← Organizzazioni')}
      </button>
      <h1 className="dashboard-section__title organization-page__title">{organization.name}</h1>
      {myRole && <p className="muted organization-page__role">{organizationRoleLabel(myRole)}</p>}
      <ErrorLine message={pageError} />
      <OrganizationProfileCard organization={organization} canManage={canManage} onSaved={onProfileChanged} />
      {projects && (
        <section className="card" data-role="organization-projects">
          <h2 className="card__title">{translate('Progetti')}</h2>
          {projects.length === 0 ? (
            <p className="muted">
              {translate('Nessun progetto qui ancora. Crea un progetto dalla schermata principale, poi scegli questa organizzazione al primo "Salva nel cloud".')}
            </p>
          ) : (
            <ul className="member-list">
              {projects.map((project) => (
                <li key={project.id} className="member-row">
                  <button type="button" className="project-row__name" onClick={() => onOpenLocalCopy?.(project)}>
                    {project.name}
                  </button>
                  <span className="muted">{translate('Modificato {0} · {1}', [formatShortDate(project.updatedAt), projectAccessRoleLabel(project.accessRole)])}</span>
                  {project.canManage && <ProjectSharingButton cloudProjectId={project.id} organizationId={organization.id} ownerId={project.ownerId ?? null} />}
                </li>
              ))}
            </ul>
          )}
        </section>
      )}
      <OrganizationStandardsSection organization={organization} canManage={canManage} />
      <OrganizationMembersSection organizationId={organization.id} canManage={canManage} onError={showError} />
      {myRole === 'owner' && (
        <div className="organization-page__danger">
          <button type="button" className="button button--danger" disabled={deleting} onClick={() => void removeOrganization()}>
            {translate('Elimina organizzazione')}
          </button>
        </div>
      )}
    </section>
  );
}
