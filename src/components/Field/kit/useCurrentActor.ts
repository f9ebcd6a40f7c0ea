// Who does what: the signed-in user as the `by` stamp of site and network changes.
import { useMemo } from 'react';
import { useAuthOptional } from '../../../storage/auth/AuthProvider';
import { profileFromUser } from '../../Dashboard/profile/userProfile';

export interface Actor {
  id: string;
  name: string;
}

export function actorOf(user: { id?: string | null; email?: string | null; user_metadata?: Record<string, unknown> | null } | null | undefined): Actor | null {
  if (!user || typeof user.id !== 'string') return null;
  return { id: user.id, name: profileFromUser(user).displayName || user.email || '' };
}

export function useCurrentActor(): Actor | null {
  const user = useAuthOptional()?.user ?? null;
  return useMemo(() => actorOf(user), [user]);
}
