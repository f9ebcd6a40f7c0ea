// Organizations, their members and the members of single cloud projects, as the backend keeps them.
// The backend's row rules decide every right; the screens only mirror them to show or hide actions.
import { sourceText, translate } from '../../../i18n';
import { CloudError, toCloudError } from '../../../storage/cloud/cloudError';
import { supabase, type CloudClient } from '../../../storage/cloud/client';
import { firstRow, readAllPages, requireChangedRows, type Row } from '../../../storage/cloud/rows';

export type OrganizationRole = 'owner' | 'admin' | 'member';
export type ProjectMemberRole = 'editor' | 'viewer' | 'technician';

/** The profile fields in the order their columns are read and written. */
export const ORGANIZATION_PROFILE_COLUMNS = {
  legalName: 'legal_name',
  vatNumber: 'vat_number',
  taxCode: 'tax_code',
  country: 'country',
  addressLine1: 'address_line1',
  addressLine2: 'address_line2',
  postalCode: 'postal_code',
  city: 'city',
  provinceOrRegion: 'province_or_region',
  contactEmail: 'contact_email',
  contactPhone: 'contact_phone',
  website: 'website',
  pec: 'pec',
  logoAssetId: 'logo_asset_id',
} as const;

export type OrganizationProfileField = keyof typeof ORGANIZATION_PROFILE_COLUMNS;
export type OrganizationProfile = Record<OrganizationProfileField, string | null>;

export interface Organization extends OrganizationProfile {
  id: string;
  name: string;
  createdBy: string | null;
  createdAt: string | null;
  /** Missing when the user can read the organization without being one of its members. */
  myRole?: OrganizationRole;
}

export interface OrganizationMember {
  userId: string;
  email: string;
  role: OrganizationRole;
  createdAt: string;
}

export interface ProjectMember {
  userId: string;
  email: string;
  role: ProjectMemberRole;
  createdAt: string;
}

const PROFILE_FIELDS = Object.keys(ORGANIZATION_PROFILE_COLUMNS) as OrganizationProfileField[];
const PROFILE_SELECT = Object.values(ORGANIZATION_PROFILE_COLUMNS).join(', ');
const ORGANIZATION_SELECT = `id, name, created_by, created_at, ${PROFILE_SELECT}`;

export const ORGANIZATION_ROLE_LABELS: Readonly<Record<OrganizationRole, string>> = Object.freeze({
  owner: sourceText('Proprietario'),
  admin: sourceText('Amministratore'),
  member: sourceText('Membro'),
});

/** The translated label of a role; a role without one is shown as its code. */
export function organizationRoleLabel(role: string | null | undefined): string {
  if (!role) return '';
  const label = (ORGANIZATION_ROLE_LABELS as Record<string, string>)[role];
  return label ? translate(label) : role;
}

/** Owners and admins manage an organization: its profile, members, standards and clients. */
export function canManageOrganization(role: string | null | undefined): boolean {
  return role === 'owner' || role === 'admin';
}

const text = (value: unknown): string | null => (typeof value === 'string' ? value : null);

function organizationFromRow(row: Row, myRole?: string): Organization {
  const organization = {
    id: String(row.id),
    name: text(row.name) ?? '',
    createdBy: text(row.created_by),
    createdAt: text(row.created_at),
  } as Organization;
  for (const field of PROFILE_FIELDS) organization[field] = text(row[ORGANIZATION_PROFILE_COLUMNS[field]]);
  if (myRole === 'owner' || myRole === 'admin' || myRole === 'member') organization.myRole = myRole;
  return organization;
}

function memberFromRow<R extends string>(row: Row): { userId: string; email: string; role: R; createdAt: string } {
  return { userId: String(row.user_id), email: text(row.email) ?? '', role: String(row.role) as R, createdAt: text(row.created_at) ?? '' };
}

const signInAgain = () => new CloudError(translate('Accedi nuovamente per usare il cloud.'), 'auth');
const notFoundOrganization = () => new CloudError(translate('Organizzazione non trovata (o non hai i permessi).'), 'not_found');

async function signedInUserId(client: CloudClient): Promise<string | null> {
  const { data, error } = await client.auth.getUser();
  if (error) throw toCloudError(error);
  return data.user?.id ?? null;
}

async function call<T>(promise: PromiseLike<{ data: T; error: unknown }>): Promise<T> {
  const { data, error } = await promise;
  if (error) throw toCloudError(error);
  return data;
}

export function createOrganizationsApi(client: CloudClient) {
  const membersOf = (procedure: string, argument: Record<string, string>) =>
    readAllPages<Row>((from, to) => client.rpc(procedure, argument).range(from, to), { keyOf: (row) => String(row.user_id) });

  return {
    async listMyOrganizations(): Promise<Organization[]> {
      const userId = await signedInUserId(client);
      if (!userId) throw signInAgain();
      // The id breaks ties between equal names, so no organization falls between two pages.
      const [rows, memberships] = await Promise.all([
        readAllPages<Row>((from, to) =>
          client.from('organizations').select(ORGANIZATION_SELECT, { count: 'exact' }).order('name', { ascending: true }).order('id', { ascending: true }).range(from, to),
        ),
        readAllPages<Row>((from, to) =>
          client.from('organization_members').select('organization_id, role', { count: 'exact' }).eq('user_id', userId).order('organization_id', { ascending: true }).range(from, to),
        ),
      ]);
      const roles = new Map(memberships.map((m) => [String(m.organization_id), String(m.role)]));
      return rows.map((row) => organizationFromRow(row, roles.get(String(row.id))));
    },

    async isOrganizationMember(organizationId: string): Promise<boolean> {
      const userId = await signedInUserId(client).catch(() => null);
      if (!userId) throw signInAgain();
      const row = await call(client.from('organization_members').select('role').eq('organization_id', organizationId).eq('user_id', userId).maybeSingle());
      return row !== null;
    },

    async createOrganization(name: string): Promise<Pick<Organization, 'id' | 'name' | 'createdBy' | 'createdAt'>> {
      const row = firstRow(await call(client.rpc('create_organization', { p_name: name })));
      if (!row) throw toCloudError({ message: translate('Errore imprevisto.') });
      return { id: String(row.id), name: text(row.name) ?? name, createdBy: text(row.created_by), createdAt: text(row.created_at) };
    },

    async renameOrganization(id: string, name: string): Promise<{ id: string; name: string }> {
      const row = await call(client.from('organizations').update({ name }).eq('id', id).select('id, name').maybeSingle());
      if (!row) throw notFoundOrganization();
      return { id: String(row.id), name: text(row.name) ?? '' };
    },

    /** Writes only the profile fields present; the name changes only through a rename. */
    async updateOrganizationProfile(id: string, fields: Partial<Record<string, unknown>>): Promise<OrganizationProfile & { id: string; name: string }> {
      const changes: Record<string, unknown> = {};
      for (const field of PROFILE_FIELDS) if (field in fields) changes[ORGANIZATION_PROFILE_COLUMNS[field]] = fields[field];
      const row = await call(client.from('organizations').update(changes).eq('id', id).select(`id, name, ${PROFILE_SELECT}`).maybeSingle<Row>());
      if (!row) throw notFoundOrganization();
      const { createdBy: _by, createdAt: _at, myRole: _role, ...updated } = organizationFromRow(row);
      return updated;
    },

    async deleteOrganization(id: string): Promise<void> {
      requireChangedRows(await client.from('organizations').delete().eq('id', id).select('id'));
    },

    async listOrganizationMembers(organizationId: string): Promise<OrganizationMember[]> {
      return (await membersOf('list_organization_members', { p_org_id: organizationId })).map((row) => memberFromRow<OrganizationRole>(row));
    },

    /** Adds a person who already has an account; nobody is invited or created. */
    async addOrganizationMemberByEmail(organizationId: string, email: string, role: OrganizationRole): Promise<{ userId: string; role: OrganizationRole }> {
      const row = firstRow(await call(client.rpc('add_existing_org_member_by_email', { p_org_id: organizationId, p_email: email.trim(), p_role: role })));
      if (!row) throw toCloudError({ message: translate('Errore imprevisto.') });
      return { userId: String(row.member_user_id), role: String(row.member_role) as OrganizationRole };
    },

    async setOrganizationMemberRole(organizationId: string, userId: string, role: OrganizationRole): Promise<void> {
      requireChangedRows(await client.from('organization_members').update({ role }).eq('organization_id', organizationId).eq('user_id', userId).select('user_id'));
    },

    async removeOrganizationMember(organizationId: string, userId: string): Promise<void> {
      requireChangedRows(await client.from('organization_members').delete().eq('organization_id', organizationId).eq('user_id', userId).select('user_id'));
    },

    async listProjectMembers(projectId: string): Promise<ProjectMember[]> {
      return (await membersOf('list_project_members', { p_project_id: projectId })).map((row) => memberFromRow<ProjectMemberRole>(row));
    },

    /** Adds the person to the project, or replaces the role they have on it. */
    async addProjectMember(projectId: string, userId: string, role: ProjectMemberRole): Promise<void> {
      requireChangedRows(
        await client.from('project_members').upsert({ project_id: projectId, user_id: userId, role }, { onConflict: 'project_id,user_id' }).select('user_id'),
      );
    },

    async setProjectMemberRole(projectId: string, userId: string, role: ProjectMemberRole): Promise<void> {
      requireChangedRows(await client.from('project_members').update({ role }).eq('project_id', projectId).eq('user_id', userId).select('user_id'));
    },

    async removeProjectMember(projectId: string, userId: string): Promise<void> {
      requireChangedRows(await client.from('project_members').delete().eq('project_id', projectId).eq('user_id', userId).select('user_id'));
    },

    /** Moves a cloud project into an organization, or with no organization into the owner's own space. */
    async moveProjectAtomic(projectId: string, organizationId: string | null, clientId: string | null = null): Promise<{ removedMemberIds: string[] }> {
      const answer = firstRow(await call(client.rpc('move_project_atomic', { p_project_id: projectId, p_organization_id: organizationId, p_client_id: clientId })));
      const removed = answer?.removed_members;
      return { removedMemberIds: Array.isArray(removed) ? removed.map(String) : [] };
    },
  };
}

export type OrganizationsApi = ReturnType<typeof createOrganizationsApi>;

const api = createOrganizationsApi(supabase);
export const {
  listMyOrganizations,
  isOrganizationMember,
  createOrganization,
  renameOrganization,
  updateOrganizationProfile,
  deleteOrganization,
  listOrganizationMembers,
  addOrganizationMemberByEmail,
  setOrganizationMemberRole,
  removeOrganizationMember,
  listProjectMembers,
  addProjectMember,
  setProjectMemberRole,
  removeProjectMember,
  moveProjectAtomic,
} = api;
