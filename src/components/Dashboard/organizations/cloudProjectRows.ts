// What the organization and client screens read of the cloud project list: which projects belong
// where, and the user's access role on each.
import { sourceText, translate } from '../../../i18n';

export interface CloudProjectRow {
  id: string;
  name: string;
  ownerId?: string | null;
  organizationId?: string | null;
  organizationName?: string | null;
  clientId?: string | null;
  clientName?: string | null;
  updatedAt?: string | null;
  accessRole?: string | null;
  canManage?: boolean;
  canDelete?: boolean;
}

export const PROJECT_ACCESS_ROLE_LABELS: Readonly<Record<string, string>> = Object.freeze({
  owner: sourceText('Proprietario'),
  'org-admin': sourceText('Amministratore'),
  editor: sourceText('Editor'),
  viewer: sourceText('Visualizzatore'),
  technician: sourceText('Tecnico'),
});

/** The translated label of a project access role; a role without one is shown as its code. */
export function projectAccessRoleLabel(role: string | null | undefined): string {
  if (!role) return '';
  const label = PROJECT_ACCESS_ROLE_LABELS[role];
  return label ? translate(label) : role;
}

/** How many projects each organization or client has, keyed by the value of `key`. */
export function projectCounts(projects: readonly CloudProjectRow[], key: 'organizationId' | 'clientId'): Map<string, number> {
  const counts = new Map<string, number>();
  for (const project of projects) {
    const id = project[key];
    if (id) counts.set(id, (counts.get(id) ?? 0) + 1);
  }
  return counts;
}
