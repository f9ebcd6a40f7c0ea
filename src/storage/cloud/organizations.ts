// An organization the user belongs to with the user's role, and an organization's clients: what the
// save destination and the dashboard offer.
import { cloudClient } from './activeClient';
import { readAllRows } from './pagedRead';

export interface MyOrganization {
  id: string;
  name: string;
  role: string;
}

export interface OrganizationClient {
  id: string;
  displayName: string;
  archived: boolean;
}

export async function listOrganizationClients(organizationId: string): Promise<OrganizationClient[]> {
  const rows = await readAllRows<{ id: string; display_name: string; archived_at: string | null }>((from, to) =>
    cloudClient().from('clients').select('id,display_name,archived_at', { count: 'exact' }).eq('organization_id', organizationId).order('id').range(from, to),
  );
  return rows.map((row) => ({ id: row.id, displayName: row.display_name, archived: !!row.archived_at }));
}
