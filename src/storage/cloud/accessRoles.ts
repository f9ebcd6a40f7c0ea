// The user's role on a cloud project and what it allows. The backend's row rules decide; these
// only let the interface show what the user may do.
import type { CloudAccessRole } from '../projectTypes';
import { sourceText } from '../../i18n/sourceText';

export interface CloudCapabilities {
  canEdit: boolean;
  canManage: boolean;
  canDelete: boolean;
  canPropose: boolean;
}

export function capabilitiesOf(role: CloudAccessRole | string): CloudCapabilities {
  const manager = role === 'owner' || role === 'org-admin';
  return { canEdit: manager || role === 'editor', canManage: manager, canDelete: manager, canPropose: role === 'technician' };
}

export interface RoleSources {
  userId: string;
  /** The user's role per organization id. */
  organizationRoles: ReadonlyMap<string, string>;
  /** The user's share role per project id. */
  projectRoles: ReadonlyMap<string, string>;
}

const SHARE_ROLES: ReadonlySet<string> = new Set(['editor', 'viewer', 'technician']);

/** Owner first, then an organization's owners and admins, then a share, else a reader. */
export function accessRoleOf(row: { id: string; owner_id?: string | null; organization_id?: string | null }, sources: RoleSources): CloudAccessRole {
  if (row.owner_id && row.owner_id === sources.userId) return 'owner';
  const orgRole = row.organization_id ? sources.organizationRoles.get(row.organization_id) : undefined;
  if (orgRole === 'owner' || orgRole === 'admin') return 'org-admin';
  const share = sources.projectRoles.get(row.id);
  if (share && SHARE_ROLES.has(share)) return share as CloudAccessRole;
  return 'viewer';
}

/** What the user's role on a cloud project is called; any other role shows its own name. */
export const ACCESS_ROLE_LABELS: Readonly<Record<string, string>> = {
  owner: sourceText('Proprietario'),
  'org-admin': sourceText('Amministratore'),
  editor: sourceText('Editor'),
  viewer: sourceText('Visualizzatore'),
  technician: sourceText('Tecnico'),
};
