// The signed-in state of the page. It reads the stored session once, then follows every change
// the backend client reports (sign-in, refresh, sign-out, a password-recovery link).
import { createContext, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import type { Session, User } from '@supabase/supabase-js';
import { createAuthOperations, type AuthClient, type AuthOperations } from './authOperations';
import type { RememberMeStorage } from './rememberMeStorage';

export interface AuthContextValue extends AuthOperations {
  session: Session | null;
  user: User | null;
  authLoading: boolean;
  passwordRecovery: boolean;
  clearPasswordRecovery(): void;
}

/**
 * Who else must know the signed-in account before anything below renders: the actor that signs
 * edits and the owner whose local data is active on this device.
 */
export interface SessionBindings {
  setCurrentActor?(user: User | null): void;
  setLocalDataOwner?(userId: string | null): void;
}

const AuthContext = createContext<AuthContextValue | null>(null);

export interface AuthProviderProps {
  client: AuthClient;
  storage: Pick<RememberMeStorage, 'setRemembered'>;
  bindings?: SessionBindings;
  children?: ReactNode;
}

export function AuthProvider({ client, storage, bindings, children }: AuthProviderProps) {
  const [session, setSession] = useState<Session | null>(null);
  const [authLoading, setAuthLoading] = useState(true);
  const [passwordRecovery, setPasswordRecovery] = useState(false);

  useEffect(() => {
    let active = true;
    const { data } = client.auth.onAuthStateChange((event, next) => {
      if (!active) return;
      setSession(next);
      if (event === 'PASSWORD_RECOVERY') setPasswordRecovery(true);
      else if (event === 'SIGNED_OUT') setPasswordRecovery(false);
    });
    client.auth
      .getSession()
      .then(({ data: stored }) => {
        if (active) setSession(stored.session);
      })
      .catch(() => {
        // An unreadable stored session simply means nobody is signed in.
      })
      .finally(() => {
        if (active) setAuthLoading(false);
      });
    return () => {
      active = false;
      data.subscription.unsubscribe();
    };
  }, [client]);

  const user = session?.user ?? null;

  // Done while rendering, not in an effect, so that the children of this very render already
  // see the account's actor and local data.
  const boundUser = useRef<{ user: User | null } | null>(null);
  if (boundUser.current === null || boundUser.current.user !== user) {
    boundUser.current = { user };
    bindings?.setCurrentActor?.(user);
    bindings?.setLocalDataOwner?.(user?.id ?? null);
  }

  const operations = useMemo(() => createAuthOperations(client, storage), [client, storage]);

  const value = useMemo<AuthContextValue>(
    () => ({
      ...operations,
      session,
      user,
      authLoading,
      passwordRecovery,
      clearPasswordRecovery: () => setPasswordRecovery(false),
    }),
    [operations, session, user, authLoading, passwordRecovery],
  );

  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}

export function useAuth(): AuthContextValue {
  const value = useContext(AuthContext);
  if (!value) throw new Error('useAuth must be used within an AuthProvider');
  return value;
}

/** The auth context, or null where no provider is mounted (previews, isolated views). */
export function useAuthOptional(): AuthContextValue | null {
  return useContext(AuthContext);
}
