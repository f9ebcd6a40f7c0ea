// Project roles as people read them, and the log entries an access change leaves: the difference
// between the members shown before the sharing dialog opened and those read after it closed.
import { sourceText, translate } from '../../i18n';
import type { AuditDraft } from './auditLog';

export const ROLE_LABELS: Readonly<Record<string, string>> = Object.freeze({
  owner: sourceText('Proprietario'),
  'org-admin': sourceText('Amministratore organizzazione'),
  editor: sourceText('Editor'),
  technician: sourceText('Tecnico (proposte)'),
  viewer: sourceText('Visualizzatore'),
});

/** The label in the interface language; the raw role when unknown. */
export const roleLabel = (role: string): string => (ROLE_LABELS[role] ? translate(ROLE_LABELS[role]) : role);

interface Member {
  userId: string;
  email: string;
  role: string;
}

const memberTarget = (member: Member) => ({ type: 'member', id: member.userId, label: member.email });

export function memberChangeEvents(before: ReadonlyArray<Member>, after: ReadonlyArray<Member>): AuditDraft[] {
  const previous = new Map(before.map((m) => [m.userId, m]));
  const now = new Set(after.map((m) => m.userId));
  const drafts: AuditDraft[] = [];
  for (const member of after) {
    const was = previous.get(member.userId);
    if (was && was.role === member.role) continue;
    drafts.push({
      type: 'collaborator_role_changed',
      domain: 'project',
      target: memberTarget(member),
      // A role change reads the same for everyone: the labels stay in the project's language.
      summary: was
        ? `${member.email}: ${ROLE_LABELS[was.role] ?? was.role} → ${ROLE_LABELS[member.role] ?? member.role}`
        : translate('Accesso concesso a {0}: {1}', [member.email, roleLabel(member.role)]),
      meta: { before: was ? was.role : null, after: member.role },
    });
  }
  for (const member of before) {
    if (now.has(member.userId)) continue;
    drafts.push({ type: 'collaborator_role_changed', domain: 'project', target: memberTarget(member), summary: translate('Accesso rimosso per {0}', [member.email]), meta: { before: member.role, after: null } });
  }
  return drafts;
}
