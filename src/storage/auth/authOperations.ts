// The account operations offered to the interface. Each answers a translated error text (or null)
// instead of throwing, so every screen handles failure the same way.
import type { AuthError, Session, SupabaseClient, User } from '@supabase/supabase-js';
import { translate } from '../../i18n';
import { authErrorMessage } from './authErrors';
import { passwordTooLong } from './signUpValidation';
import type { RememberMeStorage } from './rememberMeStorage';

export type AuthClient = Pick<SupabaseClient, 'auth'>;

export interface SignUpResult {
  error: string | null;
  user: User | null;
  needsEmailConfirmation: boolean;
}

export interface ProfileResult {
  error: string | null;
  user: User | null;
}

export interface AuthOperations {
  signUp(email: string, password: string, options?: { termsVersion?: string | null }): Promise<SignUpResult>;
  signIn(email: string, password: string, options?: { remember?: boolean }): Promise<{ error: string | null }>;
  signOut(): Promise<{ error: string | null }>;
  requestPasswordReset(email: string): Promise<{ error: string | null }>;
  updatePassword(password: string): Promise<{ error: string | null }>;
  updateProfile(data: Record<string, unknown>): Promise<ProfileResult>;
  changePassword(email: string, current: string, next: string): Promise<{ error: string | null }>;
  signOutOtherDevices(): Promise<{ error: string | null }>;
}

type Outcome = { error: AuthError | null };

/** Runs a backend call and folds both its error answer and any throw into one text. */
async function errorText(call: () => Promise<Outcome>): Promise<string | null> {
  try {
    const { error } = await call();
    return error ? authErrorMessage(error) : null;
  } catch (thrown) {
    return authErrorMessage(thrown);
  }
}

function appOrigin(): string {
  return typeof window !== 'undefined' ? window.location.origin : '';
}

export function createAuthOperations(client: AuthClient, storage: Pick<RememberMeStorage, 'setRemembered'>): AuthOperations {
  const auth = client.auth;

  // A password the backend could not hash whole is refused here, before anything is sent.
  const updatePassword = async (password: string) => ({
    error: passwordTooLong(password) ?? (await errorText(() => auth.updateUser({ password }))),
  });

  return {
    async signUp(email, password, options = {}) {
      const tooLong = passwordTooLong(password);
      if (tooLong) return { error: tooLong, user: null, needsEmailConfirmation: false };
      const termsVersion = options.termsVersion ?? null;
      try {
        const { data, error } = await auth.signUp({
          email,
          password,
          options: termsVersion ? { data: { accepted_terms_version: termsVersion } } : undefined,
        });
        if (error) return { error: authErrorMessage(error), user: null, needsEmailConfirmation: false };
        const user: User | null = data.user ?? null;
        // An address that is already registered comes back as a user without identities.
        if (user && Array.isArray(user.identities) && user.identities.length === 0) {
          return { error: translate('Esiste già un account con questa email.'), user: null, needsEmailConfirmation: false };
        }
        const session: Session | null = data.session ?? null;
        return { error: null, user, needsEmailConfirmation: session === null };
      } catch (thrown) {
        return { error: authErrorMessage(thrown), user: null, needsEmailConfirmation: false };
      }
    },

    async signIn(email, password, options = {}) {
      storage.setRemembered(options.remember ?? false);
      return { error: await errorText(() => auth.signInWithPassword({ email, password })) };
    },

    async signOut() {
      return { error: await errorText(() => auth.signOut({ scope: 'local' })) };
    },

    async requestPasswordReset(email) {
      return { error: await errorText(() => auth.resetPasswordForEmail(email, { redirectTo: `${appOrigin()}/` })) };
    },

    updatePassword,

    async updateProfile(data) {
      try {
        const { data: answer, error } = await auth.updateUser({ data });
        if (error) return { error: authErrorMessage(error), user: null };
        return { error: null, user: answer.user ?? null };
      } catch (thrown) {
        return { error: authErrorMessage(thrown), user: null };
      }
    },

    async changePassword(email, current, next) {
      const tooLong = passwordTooLong(next);
      if (tooLong) return { error: tooLong };
      try {
        const { error } = await auth.signInWithPassword({ email, password: current });
        if (error) {
          return {
            error:
              error.code === 'invalid_credentials'
                ? translate('La password attuale non è corretta.')
                : authErrorMessage(error),
          };
        }
      } catch (thrown) {
        return { error: authErrorMessage(thrown) };
      }
      return updatePassword(next);
    },

    async signOutOtherDevices() {
      return { error: await errorText(() => auth.signOut({ scope: 'others' })) };
    },
  };
}
