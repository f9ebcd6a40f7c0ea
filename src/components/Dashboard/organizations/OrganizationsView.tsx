// The "Organizzazione" section: the user's organizations, a new one, and one organization's page.
import { useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { ProjectNameForm } from '../ProjectNameForm';
import { createOrganization, type Organization } from './organizationsApi';
import { projectCounts, type CloudProjectRow } from './cloudProjectRows';
import { OrganizationPage, type PartnerOfferContext } from './OrganizationPage';
import type { CloudProjectOperations } from './organizationProjectActions';
import './organizations.css';
import { ErrorLine, failureText } from '../StatusLine';
import { useSingleFlight } from '../../useSingleFlight';

export interface OrganizationsViewProps {
  myOrganizations: readonly Organization[];
  refreshOrganizations: () => Promise<void>;
  /** The cloud projects; without them no project counts or rows are shown. */
  cloudProjects?: readonly CloudProjectRow[];
  onOpenLocalCopy?: (project: CloudProjectRow) => void;
  userId?: string;
  projectOperations?: CloudProjectOperations;
  partnerOffer?: PartnerOfferContext;
}

export function OrganizationsView(props: OrganizationsViewProps) {
  const { myOrganizations, refreshOrganizations, cloudProjects, onOpenLocalCopy, userId, projectOperations, partnerOffer } = props;
  const [openId, setOpenId] = useState<string | null>(null);
  const [creating, setCreating] = useState(false);
  const creation = useSingleFlight();
  const [error, setError] = useState<string | null>(null);

  if (openId !== null) {
    const organization = myOrganizations.find((o) => o.id === openId);
    if (!organization) {
      return (
        <section className="dashboard-section" data-view="organization">
          <button type="button" className="button button--link" onClick={() => setOpenId(null)}>
            {translate('← Torna alle organizzazioni')}
          </button>
        </section>
      );
    }
    return (
      <OrganizationPage
        key={organization.id}
        organization={organization}
        myRole={organization.myRole}
        projects={cloudProjects?.filter((p) => p.organizationId === organization.id)}
        onBack={(reload) => {
          setOpenId(null);
          if (reload) void refreshOrganizations();
        }}
        onProfileChanged={() => void refreshOrganizations()}
        onOpenLocalCopy={onOpenLocalCopy}
        userId={userId}
        projectOperations={projectOperations}
        partnerOffer={partnerOffer}
      />
    );
  }

  const create = (name: string) =>
    creation.run(async () => {
      setError(null);
      try {
        await createOrganization(name.trim() || translate('Organizzazione senza nome'));
        setCreating(false);
        await refreshOrganizations();
      } catch (failure) {
        setError(failureText(failure, translate('Creazione non riuscita.')));
      }
    });

  const counts = cloudProjects ? projectCounts(cloudProjects, 'organizationId') : null;
  return (
    <section className="dashboard-section" data-view="organizations">
      <h1 className="dashboard-section__title">{translate('Organizzazioni')}</h1>
      <ErrorLine message={error} />
      {myOrganizations.length > 0 && (
        <ul className="project-list organization-list">
          {myOrganizations.map((organization, index) => (
            <li key={organization.id} className="project-row" data-index={index}>
              <div className="project-row__main">
                <button type="button" className="project-row__name" onClick={() => setOpenId(organization.id)}>
                  {organization.name}
                </button>
                {counts && <span className="project-row__info">{translatePlural(counts.get(organization.id) ?? 0, '{n} progetto', '{n} progetti')}</span>}
              </div>
            </li>
          ))}
        </ul>
      )}
      {myOrganizations.length === 0 && !creating && (
        <p className="muted">{translate('Nessuna organizzazione ancora. Crea la prima per condividere progetti con altri.')}</p>
      )}
      <div className="projects-view__actions organization-list__actions">
        {creating ? (
          <ProjectNameForm
            initialName=""
            placeholder={translate('Nome organizzazione...')}
            label={translate('Nome organizzazione...')}
            submit={{ label: translate('Crea') }}
            cancel={{ label: translate('Annulla') }}
            disabled={creation.busy}
            onSubmit={(name) => void create(name)}
            onCancel={() => setCreating(false)}
          />
        ) : (
          <button type="button" className="button button--primary" onClick={() => setCreating(true)}>
            {translate('+ Nuova organizzazione')}
          </button>
        )}
      </div>
    </section>
  );
}
