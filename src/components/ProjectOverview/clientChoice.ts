// What the project's client choice offers and how a reader without edit rights sees the client.
// Archived clients are not offered for new assignments, but the current one stays selectable so
// that opening the choice never silently changes the assignment.
import { translate } from '../../i18n';
import { sortNatural } from '../../utils/naturalOrder';
import type { Client } from '../Dashboard/clients/clientsApi';

export interface ClientOption {
  value: string;
  label: string;
}

export function clientOptions(clients: readonly Client[], currentClientId: string | null): ClientOption[] {
  const offered = clients.filter((client) => !client.archivedAt || client.id === currentClientId);
  return [
    { value: '', label: translate('Non assegnato') },
    ...sortNatural(offered, (client) => client.displayName).map((client) => ({
      value: client.id,
      label: client.archivedAt ? `${client.displayName}${translate(' (archiviato)')}` : client.displayName,
    })),
  ];
}

/** The assigned client as read: its name and whether it is archived, or a neutral caption. */
export function assignedClientLabel(clients: readonly Client[], currentClientId: string | null): { text: string; archived: boolean } {
  if (!currentClientId) return { text: translate('Non assegnato'), archived: false };
  const client = clients.find((c) => c.id === currentClientId);
  if (!client) return { text: translate('Cliente'), archived: false };
  return { text: client.displayName, archived: Boolean(client.archivedAt) };
}
