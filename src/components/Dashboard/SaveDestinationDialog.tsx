// Where a local project goes on its first cloud save: the personal space or one of the user's
// organizations, optionally with one of that organization's clients.
import { useEffect, useState } from 'react';
import { translate } from '../../i18n';
import { listOrganizationClients, type OrganizationClient } from '../../storage/cloud';
import { naturalCompare } from '../../utils/naturalOrder';
import { DecisionDialog } from '../confirm/DecisionDialog';

export interface SaveDestinationDialogProps {
  projectName: string;
  organizations: ReadonlyArray<{ id: string; name: string }>;
  onConfirm: (organizationId: string | null, clientId: string | null) => void;
  onCancel: () => void;
  /** The clients of one organization; the backend's list unless a test gives its own. */
  loadClients?: (organizationId: string) => Promise<OrganizationClient[]>;
}

/** Clients that can still be chosen, by display name in natural order. */
export function selectableClients(clients: readonly OrganizationClient[]): OrganizationClient[] {
  return clients.filter((c) => !c.archived).sort((a, b) => naturalCompare(a.displayName, b.displayName));
}

export function SaveDestinationDialog({ projectName, organizations, onConfirm, onCancel, loadClients = listOrganizationClients }: SaveDestinationDialogProps) {
  const [organizationId, setOrganizationId] = useState<string | null>(null);
  const [clients, setClients] = useState<OrganizationClient[]>([]);
  const [clientId, setClientId] = useState<string | null>(null);

  useEffect(() => {
    setClients([]);
    setClientId(null);
    if (!organizationId) return;
    let current = true;
    loadClients(organizationId).then(
      (list) => current && setClients(selectableClients(list)),
      () => current && setClients([]),
    );
    return () => {
      current = false;
    };
  }, [organizationId, loadClients]);

  const choice = (id: string | null, label: string) => (
    <label key={id ?? 'personal'} className="save-destination__choice">
      <input type="radio" name="save-destination" checked={organizationId === id} onChange={() => setOrganizationId(id)} />
      {label}
    </label>
  );

  return (
    <DecisionDialog
      title={translate('Salva nel cloud')}
      message={translate('Dove vuoi salvare {0}?', [`"${projectName}"`])}
      role="save-destination"
      actions={[{ label: translate('Salva'), primary: true, onSelect: () => onConfirm(organizationId, organizationId ? clientId : null) }]}
      onCancel={onCancel}
    >
      <fieldset className="save-destination">
        {choice(null, translate('Progetto personale'))}
        {organizations.map((org) => choice(org.id, org.name))}
      </fieldset>
      {organizationId && clients.length > 0 && (
        <label className="save-destination__client">
          {translate('Cliente (opzionale)')}
          <select value={clientId ?? ''} onChange={(event) => setClientId(event.target.value || null)}>
            <option value="">{translate('Nessun cliente')}</option>
            {clients.map((c) => (
              <option key={c.id} value={c.id}>
                {c.displayName}
              </option>
            ))}
          </select>
        </label>
      )}
    </DecisionDialog>
  );
}
