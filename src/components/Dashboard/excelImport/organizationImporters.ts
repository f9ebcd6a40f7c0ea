// Which organizations get the partner's offer import: those whose name holds the partner's name
// as a word of its own.

const PARTNER_WORD = /(?<![a-z])brelvon(?![a-z])/i;

export function isBrelvonOrganization(organization: { name?: string | null } | null | undefined): boolean {
  return PARTNER_WORD.test(organization?.name ?? '');
}
