// One organization's page, top to bottom: its profile, the partner offer import where it applies,
// its cloud projects, its standards, its members and, for the owner, its deletion. Owners and
// admins manage; everyone else reads.
import { useCallback, useState } from 'react';
import { translate } from '../../../i18n';
import { useConfirm } from '../../confirm/ConfirmProvider';
import { canManageOrganization, deleteOrganization, organizationRoleLabel, type Organization, type OrganizationRole } from './organizationsApi';
import type { CloudProjectRow } from './cloudProjectRows';
import type { CloudProjectOperations } from './organizationProjectActions';
import { OrganizationProjectsSection } from './OrganizationProjectsSection';
import { PartnerOfferImport, type PartnerOfferServices } from '../excelImport/PartnerOfferImport';
import { OrganizationProfileCard } from './OrganizationProfileCard';
import { OrganizationStandardsSection } from './OrganizationStandardsSection';
import { OrganizationMembersSection } from './OrganizationMembersSection';
import { ErrorLine, failureText } from '../StatusLine';

export interface OrganizationPageProps {
  organization: Organization;
  myRole?: OrganizationRole;
  /** The organization's cloud projects; absent while the cloud project list is not at hand. */
  projects?: readonly CloudProjectRow[];
  /** Told whether the organization list must be reloaded. */
  onBack: (reload: boolean) => void;
  onProfileChanged: () => void;
  onOpenLocalCopy?: (project: CloudProjectRow) => void;
  userId?: string;
  /** The start screen's operations on cloud projects, for the actions of the project rows. */
  projectOperations?: CloudProjectOperations;
  /** What the partner offer import needs of the running program; without it the import is not offered. */
  partnerOffer?: PartnerOfferContext;
}

export interface PartnerOfferContext {
  services: PartnerOfferServices;
  /** Reloads the local and the cloud project lists. */
  reloadLists: () => Promise<void>;
  onOpenProject: (localId: string) => void;
}

export function OrganizationPage(props: OrganizationPageProps) {
  const { organization, myRole, projects, onBack, onProfileChanged, onOpenLocalCopy, userId, projectOperations, partnerOffer } = props;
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
      {partnerOffer && userId && <PartnerOfferImport organization={organization} canManage={canManage} userId={userId} {...partnerOffer} />}
      {projects && (
        <OrganizationProjectsSection
          organization={organization}
          canManage={canManage}
          userId={userId}
          projects={projects}
          operations={projectOperations}
          onOpenLocalCopy={onOpenLocalCopy}
        />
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
