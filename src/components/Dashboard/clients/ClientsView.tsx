// The "Clienti" section: choose one of the user's organizations, then its address book: active
// clients by name, archived ones below them, and one client's page.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { canManageOrganization, type Organization } from '../organizations/organizationsApi';
import { projectCounts, type CloudProjectRow } from '../organizations/cloudProjectRows';
import { VirtualList } from '../VirtualList';
import { listClients, type Client } from './clientsApi';
import { ClientDetailPage } from './ClientDetailPage';
import { ClientFormDialog } from './ClientFormDialog';
import '../organizations/organizations.css';
import { ErrorLine, failureText } from '../StatusLine';

export interface ClientsViewProps {
  myOrganizations: readonly Organization[];
  /** The cloud projects with their client; without them no project counts or rows are shown. */
  cloudProjects?: readonly CloudProjectRow[];
  onOpenLocalCopy?: (project: CloudProjectRow) => void;
}

type Book = { status: 'loading' } | { status: 'ready'; clients: Client[] } | { status: 'failed'; message: string };
type Entry = { id: string; client: Client } | { id: string; heading: string };

const ARCHIVED_HEADING_ID = 'archived-heading';
// Rows of one line each, of fixed height (organizations.css): a book of thousands of clients is
// laid out from these figures alone, without measuring the rows it draws.
const CLIENT_ROW_HEIGHT = 56;
const HEADING_ROW_HEIGHT = 40;

export function ClientsView({ myOrganizations, cloudProjects, onOpenLocalCopy }: ClientsViewProps) {
  const [organizationId, setOrganizationId] = useState<string | null>(null);
  const organization = myOrganizations.find((o) => o.id === organizationId) ?? null;
  if (!organization) return <OrganizationChoice organizations={myOrganizations} onChoose={setOrganizationId} />;
  return <AddressBook key={organization.id} organization={organization} cloudProjects={cloudProjects} onOpenLocalCopy={onOpenLocalCopy} onBack={() => setOrganizationId(null)} />;
}

function OrganizationChoice({ organizations, onChoose }: { organizations: readonly Organization[]; onChoose: (id: string) => void }) {
  return (
    <section className="dashboard-section" data-view="clients">
      <h1 className="dashboard-section__title">{translate("Clienti — scegli un'organizzazione")}</h1>
      {organizations.length === 0 ? (
        <p className="muted">
          {translate('Nessuna organizzazione ancora. I clienti appartengono a un\'organizzazione — creane una prima dalla sezione Organizzazione.')}
        </p>
      ) : (
        <ul className="project-list">
          {organizations.map((organization, index) => (
            <li key={organization.id} className="project-row" data-index={index}>
              <button type="button" className="project-row__name" onClick={() => onChoose(organization.id)}>
                {organization.name}
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}

interface AddressBookProps {
  organization: Organization;
  cloudProjects?: readonly CloudProjectRow[];
  onOpenLocalCopy?: (project: CloudProjectRow) => void;
  onBack: () => void;
}

function AddressBook({ organization, cloudProjects, onOpenLocalCopy, onBack }: AddressBookProps) {
  const canManage = canManageOrganization(organization.myRole);
  const [book, setBook] = useState<Book>({ status: 'loading' });
  const [openClientId, setOpenClientId] = useState<string | null>(null);
  const [creating, setCreating] = useState(false);
  const latest = useRef(0);

  const reload = useCallback(async () => {
    const load = ++latest.current;
    try {
      const clients = await listClients(organization.id);
      if (load === latest.current) setBook({ status: 'ready', clients });
    } catch (failure) {
      if (load === latest.current) setBook({ status: 'failed', message: failureText(failure, translate('Impossibile caricare i clienti.')) });
    }
  }, [organization.id]);

  useEffect(() => {
    void reload();
    return () => {
      latest.current += 1;
    };
  }, [reload]);

  const counts = useMemo(() => (cloudProjects ? projectCounts(cloudProjects, 'clientId') : null), [cloudProjects]);
  const entries = useMemo<Entry[]>(() => {
    if (book.status !== 'ready') return [];
    const active = book.clients.filter((c) => !c.archivedAt).map((client) => ({ id: client.id, client }));
    const archived = book.clients.filter((c) => c.archivedAt).map((client) => ({ id: client.id, client }));
    return archived.length > 0 ? [...active, { id: ARCHIVED_HEADING_ID, heading: translate('Archiviati') }, ...archived] : active;
  }, [book]);

  const openClient = book.status === 'ready' ? book.clients.find((c) => c.id === openClientId) : undefined;
  if (openClient) {
    return (
      <ClientDetailPage
        client={openClient}
        canManage={canManage}
        projects={cloudProjects?.filter((p) => p.clientId === openClient.id)}
        onBack={() => setOpenClientId(null)}
        onClientChanged={() => void reload()}
        onOpenLocalCopy={onOpenLocalCopy}
      />
    );
  }

  return (
    <section className="dashboard-section" data-view="clients">
      <button type="button" className="button button--link" onClick={onBack}>
        {translate('← Organizzazioni')}
      </button>
      <h1 className="dashboard-section__title">{translate('Clienti — {0}', [organization.name])}</h1>
      {canManage && (
        <div className="projects-view__actions">
          <button type="button" className="button button--primary" onClick={() => setCreating(true)}>
            {translate('+ Nuovo cliente')}
          </button>
        </div>
      )}
      {book.status === 'loading' && <p className="muted">{translate('Caricamento…')}</p>}
      {book.status === 'failed' && <ErrorLine message={book.message} />}
      {book.status === 'ready' &&
        (entries.length === 0 ? (
          <p className="muted">{translate('Nessun cliente ancora per questa organizzazione.')}</p>
        ) : (
          <VirtualList
            className="project-list client-list"
            items={entries}
            estimatedRowHeight={(index) => ('heading' in entries[index] ? HEADING_ROW_HEIGHT : CLIENT_ROW_HEIGHT)}
            renderRow={(entry, placement) =>
              'heading' in entry ? (
                <li key={entry.id} data-index={placement.index} style={placement.style} className="client-list__heading">
                  {entry.heading}
                </li>
              ) : (
                <li
                  key={entry.id}
                  data-index={placement.index}
                  style={placement.style}
                  className={entry.client.archivedAt ? 'project-row client-row client-row--archived' : 'project-row client-row'}
                >
                  <div className="project-row__main">
                    <button type="button" className="project-row__name" onClick={() => setOpenClientId(entry.client.id)}>
                      {entry.client.displayName}
                    </button>
                    {counts && !entry.client.archivedAt && (
                      <span className="project-row__info">{translatePlural(counts.get(entry.client.id) ?? 0, '{n} progetto', '{n} progetti')}</span>
                    )}
                  </div>
                </li>
              )
            }
          />
        ))}
      {creating && (
        <ClientFormDialog
          organizationId={organization.id}
          onCancel={() => setCreating(false)}
          onSaved={() => {
            setCreating(false);
            void reload();
          }}
        />
      )}
    </section>
  );
}
