// A small stand-in for the backend client's auth service, for tests: accounts with passwords,
// one current session, and the state-change events the real client emits. Failures are the
// library's own error classes, so error handling is tested against what the client really throws.
import { AuthApiError, type AuthChangeEvent, type Session, type User } from '@supabase/supabase-js';
import type { AuthClient } from '../authOperations';

interface Account {
  user: User;
  password: string;
}

export interface FakeAuthOptions {
  /** When true, sign-up answers without a session, as a backend that confirms by e-mail does. */
  confirmByEmail?: boolean;
  storedSession?: Session | null;
}

export interface FakeAuthBackend {
  client: AuthClient;
  accounts: Map<string, Account>;
  calls: Array<{ method: string; args: unknown }>;
  emit(event: AuthChangeEvent, session: Session | null): void;
  addAccount(email: string, password: string): User;
  /** Makes the next call of a method answer this error instead of its usual result. */
  failNext(method: string, error: unknown, how?: 'answer' | 'throw'): void;
  resolveStoredSession(): void;
}

let counter = 0;

export function fakeUser(email: string, extra: Partial<User> = {}): User {
  counter += 1;
  return {
    id: `00000000-0000-4000-8000-${String(counter).padStart(12, '0')}`,
    email,
    aud: 'authenticated',
    app_metadata: { provider: 'email' },
    user_metadata: {},
    identities: [{ id: 'i', user_id: 'u', identity_id: 'x', provider: 'email', identity_data: {} } as never],
    created_at: '2026-01-01T00:00:00Z',
    ...extra,
  } as User;
}

export function fakeSession(user: User): Session {
  return {
    access_token: `access-${user.id}`,
    refresh_token: `refresh-${user.id}`,
    expires_in: 3600,
    token_type: 'bearer',
    user,
  };
}

export function createFakeAuthBackend(options: FakeAuthOptions = {}): FakeAuthBackend {
  const accounts = new Map<string, Account>();
  const calls: Array<{ method: string; args: unknown }> = [];
  const listeners = new Set<(event: AuthChangeEvent, session: Session | null) => void>();
  const failures = new Map<string, { error: unknown; how: 'answer' | 'throw' }>();
  let session: Session | null = options.storedSession ?? null;
  let releaseStored: () => void = () => {};
  const storedRead = new Promise<void>((resolve) => (releaseStored = resolve));

  const emit = (event: AuthChangeEvent, next: Session | null) => {
    session = next;
    for (const listener of [...listeners]) listener(event, next);
  };

  /** Records the call; answers a scripted failure when one is waiting. */
  const enter = (method: string, args: unknown): { error: unknown } | null => {
    calls.push({ method, args });
    const failure = failures.get(method);
    if (!failure) return null;
    failures.delete(method);
    if (failure.how === 'throw') throw failure.error;
    return { error: failure.error };
  };

  const invalidCredentials = () => new AuthApiError('Invalid login credentials', 400, 'invalid_credentials');

  const auth = {
    async getSession() {
      await storedRead;
      return { data: { session }, error: null };
    },
    onAuthStateChange(callback: (event: AuthChangeEvent, session: Session | null) => void) {
      listeners.add(callback);
      return { data: { subscription: { id: 'fake', callback, unsubscribe: () => listeners.delete(callback) } } };
    },
    async signUp(args: { email: string; password: string; options?: { data?: Record<string, unknown> } }) {
      const failed = enter('signUp', args);
      if (failed) return { data: { user: null, session: null }, ...failed };
      if (accounts.has(args.email)) {
        // What a confirm-by-mail backend answers for a taken address: a user without identities.
        return { data: { user: fakeUser(args.email, { identities: [] }), session: null }, error: null };
      }
      const user = fakeUser(args.email, { user_metadata: args.options?.data ?? {} });
      accounts.set(args.email, { user, password: args.password });
      if (options.confirmByEmail) return { data: { user, session: null }, error: null };
      const created = fakeSession(user);
      emit('SIGNED_IN', created);
      return { data: { user, session: created }, error: null };
    },
    async signInWithPassword(args: { email: string; password: string }) {
      const failed = enter('signInWithPassword', args);
      if (failed) return { data: { user: null, session: null }, ...failed };
      const account = accounts.get(args.email);
      if (!account || account.password !== args.password) {
        return { data: { user: null, session: null }, error: invalidCredentials() };
      }
      const created = fakeSession(account.user);
      emit('SIGNED_IN', created);
      return { data: { user: account.user, session: created }, error: null };
    },
    async signOut(args?: { scope?: string }) {
      const failed = enter('signOut', args);
      if (failed) return failed;
      if ((args?.scope ?? 'global') !== 'others') emit('SIGNED_OUT', null);
      return { error: null };
    },
    async resetPasswordForEmail(email: string, args?: { redirectTo?: string }) {
      const failed = enter('resetPasswordForEmail', { email, ...args });
      if (failed) return { data: null, ...failed };
      return { data: {}, error: null };
    },
    async updateUser(args: { password?: string; data?: Record<string, unknown> }) {
      const failed = enter('updateUser', args);
      if (failed) return { data: { user: null }, ...failed };
      const user = session?.user;
      if (!user) return { data: { user: null }, error: new AuthApiError('Auth session missing!', 400, 'session_not_found') };
      const account = [...accounts.values()].find((entry) => entry.user.id === user.id);
      if (args.password !== undefined && account) account.password = args.password;
      const updated = { ...user, user_metadata: { ...user.user_metadata, ...args.data } };
      if (account) account.user = updated;
      emit('USER_UPDATED', { ...session!, user: updated });
      return { data: { user: updated }, error: null };
    },
  };

  return {
    client: { auth } as unknown as AuthClient,
    accounts,
    calls,
    emit,
    addAccount(email, password) {
      const user = fakeUser(email);
      accounts.set(email, { user, password });
      return user;
    },
    failNext(method, error, how = 'answer') {
      failures.set(method, { error, how });
    },
    resolveStoredSession: () => releaseStored(),
  };
}
