// The signed-in user's profile, read from the account's metadata, and the initials that stand
// for the user in the account button.

export interface UserProfile {
  firstName: string;
  lastName: string;
  phone: string;
  jobTitle: string;
  displayName: string;
}

interface UserLike {
  email?: string | null;
  user_metadata?: Record<string, unknown> | null;
}

const trimmedText = (value: unknown): string => (typeof value === 'string' ? value.trim() : '');

export function profileFromUser(user: UserLike | null | undefined): UserProfile {
  const meta = user?.user_metadata ?? {};
  const firstName = trimmedText(meta.first_name);
  const lastName = trimmedText(meta.last_name);
  return {
    firstName,
    lastName,
    phone: trimmedText(meta.phone),
    jobTitle: trimmedText(meta.job_title),
    displayName: [firstName, lastName].filter(Boolean).join(' '),
  };
}

/** At most two capital letters: from the names when either is set, else from the e-mail address. */
export function userInitials(user: UserLike | null | undefined): string {
  const { firstName, lastName } = profileFromUser(user);
  if (firstName || lastName) return `${firstName.charAt(0)}${lastName.charAt(0)}`.toUpperCase();
  const local = (user?.email ?? '').split('@')[0];
  const pieces = local.split(/[._-]+/).filter(Boolean);
  const initials = pieces.length >= 2 ? `${pieces[0].charAt(0)}${pieces[1].charAt(0)}` : local.slice(0, 2);
  return initials.toUpperCase();
}
