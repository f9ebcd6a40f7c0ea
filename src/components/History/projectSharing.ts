// The people a cloud project can be shared with, and the roles a share can give.
import { sourceText, translate } from '../../i18n';
import { sortNatural } from '../../utils/naturalOrder';
import type { OrganizationMember, ProjectMember, ProjectMemberRole } from '../Dashboard/organizations/organizationsApi';

/** The roles a share gives, in the order the dialog offers them. */
export const SHARE_ROLE_LABELS: ReadonlyArray<{ value: ProjectMemberRole; label: string }> = Object.freeze([
  { value: 'editor', label: sourceText('Editor') },
  { value: 'viewer', label: sourceText('Visualizzatore') },
  { value: 'technician', label: sourceText('Tecnico') },
]);

export const DEFAULT_SHARE_ROLE: ProjectMemberRole = 'viewer';

export function shareRoleOptions(): Array<{ value: ProjectMemberRole; label: string }> {
  return SHARE_ROLE_LABELS.map((r) => ({ value: r.value, label: translate(r.label) }));
}

/** Organization members who could be added: not the owner, not already sharing; by e-mail. */
export function sharingCandidates(organizationMembers: readonly OrganizationMember[], projectMembers: readonly ProjectMember[], ownerId: string | null): OrganizationMember[] {
  const sharing = new Set(projectMembers.map((m) => m.userId));
  const open = organizationMembers.filter((m) => m.userId !== ownerId && !sharing.has(m.userId));
  return sortNatural(open, (m) => m.email, (m) => m.userId);
}
