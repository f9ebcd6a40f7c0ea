// The user's organizations with the user's role in each, and an organization's clients: what the
// save destination and the dashboard offer.
import { cloudClient } from './activeClient';
import { requireCloudUserId } from './cloudProjects';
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

export async function listMyOrganizations(): Promise<MyOrganization[]> {
  const userId = await requireCloudUserId();
  const client = cloudClient();
  const [memberships, organizations] = await Promise.all([
    readAllRows<{ organization_id: string; role: string }>((from, to) =>
      client.from('organization_members').select('organization_id,role', { count: 'exact' }).eq('user_id', userId).order('organization_id').range(from, to),
    ),
    readAllRows<{ id: string; name: string }>((from, to) => client.from('organizations').select('id,name', { count: 'exact' }).order('id').range(from, to)),
  ]);
  const names = new Map(organizations.map((row) => [row.id, row.name]));
  return memberships
    .filter((row) => names.has(row.organization_id))
    .map((row) => ({ id: row.organization_id, name: names.get(row.organization_id)!, role: row.role }))
    .sort((a, b) => a.name.localeCompare(b.name));
}

export async function listOrganizationClients(organizationId: string): Promise<OrganizationClient[]> {
  const rows = await readAllRows<{ id: string; display_name: string; archived_at: string | null }>((from, to) =>
    cloudClient().from('clients').select('id,display_name,archived_at', { count: 'exact' }).eq('organization_id', organizationId).order('id').range(from, to),
  );
  return rows.map((row) => ({ id: row.id, displayName: row.display_name, archived: !!row.archived_at }));
}
