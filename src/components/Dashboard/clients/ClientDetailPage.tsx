// One client: its logo and details, the cloud projects assigned to it and, for owners and admins
// of its organization, editing, archiving and reactivating.
import { useState } from 'react';
import { translate } from '../../../i18n';
import { formatShortDate } from '../../../utils/dates';
import { useConfirm } from '../../confirm/ConfirmProvider';
import { BrandLogo } from '../brand/BrandLogoField';
import type { CloudProjectRow } from '../organizations/cloudProjectRows';
import { archiveClient, reactivateClient, type Client } from './clientsApi';
import { filledClientDetails } from './clientFields';
import { ClientFormDialog } from './ClientFormDialog';
import { ErrorLine, failureText } from '../StatusLine';

export interface ClientDetailPageProps {
  client: Client;
  canManage: boolean;
  /** The cloud projects assigned to the client; absent while the cloud project list is not at hand. */
  projects?: readonly CloudProjectRow[];
  onBack: () => void;
  onClientChanged: (client: Client) => void;
  onOpenLocalCopy?: (project: CloudProjectRow) => void;
}

export function ClientDetailPage({ client, canManage, projects, onBack, onClientChanged, onOpenLocalCopy }: ClientDetailPageProps) {
  const confirm = useConfirm();
  const [editing, setEditing] = useState(false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const details = filledClientDetails(client);

  const run = async (change: () => Promise<Client>) => {
    setBusy(true);
    setError(null);
    try {
      onClientChanged(await change());
    } catch (failure) {
      setError(failureText(failure, translate('Operazione non riuscita.')));
    } finally {
      setBusy(false);
    }
  };

  const archive = async () => {
    const question = translate('Archiviare "{0}"? Rimarrà visibile sui progetti già assegnati, ma non sarà più selezionabile per i nuovi.', [client.displayName]);
    if ((await confirm(question)) !== true) return;
    await run(() => archiveClient(client.id));
  };

  return (
    <section className="dashboard-section client-page" data-view="client">
      <button type="button" className="button button--link" onClick={onBack}>
        {translate('← Clienti')}
      </button>
      <div className="entity-header">
        <BrandLogo assetId={client.logoAssetId} label={translate('Logo')} />
        <div>
          <h1 className="dashboard-section__title">{client.displayName}</h1>
          {client.archivedAt && <p className="muted">{translate('Archiviato il {0}', [formatShortDate(client.archivedAt)])}</p>}
        </div>
      </div>
      {canManage && (
        <div className="projects-view__actions">
          <button type="button" className="button button--secondary" disabled={busy} onClick={() => setEditing(true)}>
            {translate('Modifica')}
          </button>
          {client.archivedAt ? (
            <button type="button" className="button button--secondary" disabled={busy} onClick={() => void run(() => reactivateClient(client.id))}>
              {translate('Riattiva')}
            </button>
          ) : (
            <button type="button" className="button button--secondary" disabled={busy} onClick={() => void archive()}>
              {translate('Archivia')}
            </button>
          )}
        </div>
      )}
      <ErrorLine message={error} />
      <div className="card detail-card">
        {details.length === 0 ? (
          <p className="muted">{translate('Nessun altro dato ancora.')}</p>
        ) : (
          <dl className="detail-list">
            {details.map(({ field, label, value }) => (
              <div key={field} className="detail-list__row">
                <dt>{translate(label)}</dt>
                <dd>{value}</dd>
              </div>
            ))}
          </dl>
        )}
        {client.notes && client.notes.trim() !== '' && (
          <>
            <h2 className="detail-card__subtitle">{translate('Note')}</h2>
            <p className="detail-card__notes">{client.notes}</p>
          </>
        )}
      </div>
      {projects && (
        <>
          <h2 className="dashboard-section__subtitle">{translate('Progetti')}</h2>
          {projects.length === 0 ? (
            <p className="muted">{translate('Nessun progetto assegnato a questo cliente ancora.')}</p>
          ) : (
            <ul className="project-list">
              {projects.map((project, index) => (
                <li key={project.id} className="project-row" data-index={index}>
                  <div className="project-row__main">
                    <button type="button" className="project-row__name" onClick={() => onOpenLocalCopy?.(project)}>
                      {project.name}
                    </button>
                    <span className="project-row__info">{translate('Modificato {0}', [formatShortDate(project.updatedAt)])}</span>
                  </div>
                </li>
              ))}
            </ul>
          )}
        </>
      )}
      {editing && (
        <ClientFormDialog
          organizationId={client.organizationId}
          client={client}
          onCancel={() => setEditing(false)}
          onSaved={(saved) => {
            setEditing(false);
            onClientChanged(saved);
          }}
        />
      )}
    </section>
  );
}
