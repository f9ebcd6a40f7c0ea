import { describe, expect, it } from 'vitest';
import { AuthApiError, AuthRetryableFetchError, AuthUnknownError, AuthWeakPasswordError } from '@supabase/supabase-js';
import { createAuthOperations } from './authOperations';
import { createRememberMeStorage } from './rememberMeStorage';
import { createFakeAuthBackend } from './testing/fakeAuthBackend';

function setup(options: Parameters<typeof createFakeAuthBackend>[0] = {}) {
  const backend = createFakeAuthBackend(options);
  const store = () => {
    const values = new Map<string, string>();
    return { getItem: (k: string) => values.get(k) ?? null, setItem: (k: string, v: string) => void values.set(k, v), removeItem: (k: string) => void values.delete(k) };
  };
  const storage = createRememberMeStorage({ local: store(), session: store() });
  return { backend, storage, ops: createAuthOperations(backend.client, storage) };
}

describe('authentication error texts', () => {
  const cases: Array<[string, unknown, string]> = [
    ['wrong credentials', new AuthApiError('Invalid login credentials', 400, 'invalid_credentials'), 'Email o password non corretti.'],
    ['unconfirmed address', new AuthApiError('Email not confirmed', 400, 'email_not_confirmed'), 'Devi confermare la tua email prima di accedere — controlla la posta in arrivo.'],
    ['registered address', new AuthApiError('User already registered', 422, 'user_already_exists'), 'Esiste già un account con questa email.'],
    ['registered address, other code', new AuthApiError('exists', 422, 'email_exists'), 'Esiste già un account con questa email.'],
    ['weak password', new AuthWeakPasswordError('weak', 422, ['length']), 'Password troppo debole — usa almeno 6 caratteri.'],
    ['invalid request', new AuthApiError('bad', 400, 'validation_failed'), 'Indirizzo email non valido.'],
    ['an over-long password', new AuthApiError('Password cannot be longer than 72 characters', 400, 'validation_failed'), 'Password troppo lunga — al massimo 72 caratteri (le lettere accentate contano doppio).'],
    ['invalid address', new AuthApiError('bad', 400, 'email_address_invalid'), 'Indirizzo email non valido.'],
    ['too many mails', new AuthApiError('slow down', 429, 'over_email_send_rate_limit'), 'Troppi tentativi — riprova tra qualche minuto.'],
    ['same password', new AuthApiError('same', 422, 'same_password'), 'La nuova password deve essere diversa da quella attuale.'],
    ['no answer at all', new AuthRetryableFetchError('Failed to fetch', 0), 'Impossibile contattare il server — controlla la connessione internet.'],
    ['a gateway failure', new AuthRetryableFetchError('Bad Gateway', 502), 'Il server ha risposto con un errore imprevisto. Riprova tra qualche istante.'],
    ['an unreadable answer mentioning fetch', new AuthUnknownError('fetch body unreadable', null), 'Il server ha risposto con un errore imprevisto. Riprova tra qualche istante.'],
    ['an unknown code', new AuthApiError('?', 400, 'bad_jwt'), 'Si è verificato un errore imprevisto. Riprova.'],
  ];

  it.each(cases)('sign-in answers the text for %s', async (_name, error, text) => {
    const { backend, ops } = setup();
    backend.failNext('signInWithPassword', error);
    expect(await ops.signIn('a@b.it', 'secret1')).toEqual({ error: text });
  });

  it('never throws, even when the client itself throws', async () => {
    const { backend, ops } = setup();
    backend.failNext('signOut', new AuthRetryableFetchError('Failed to fetch', 0), 'throw');
    await expect(ops.signOut()).resolves.toEqual({ error: 'Impossibile contattare il server — controlla la connessione internet.' });
  });
});

describe('passwords longer than the backend can hash whole', () => {
  const TOO_LONG = 'Password troppo lunga — al massimo 72 caratteri (le lettere accentate contano doppio).';
  it.each([
    ['72 plain letters', 'a'.repeat(72), null],
    ['73 plain letters', 'a'.repeat(73), TOO_LONG],
    ['36 accented letters, 72 bytes', 'è'.repeat(36), null],
    ['37 accented letters, 74 bytes', 'è'.repeat(37), TOO_LONG],
  ])('%s: sign-up, reset and change answer alike, and nothing too long is sent', async (_name, password, error) => {
    const { backend, ops } = setup();
    expect((await ops.signUp('new@b.it', password)).error).toBe(error);
    expect((await ops.updatePassword(password)).error).toBe(error);
    expect((await ops.changePassword('new@b.it', password, password)).error).toBe(error);
    const sentPasswords = backend.calls.map((call) => (call.args as { password?: string }).password);
    expect(sentPasswords.every((sent) => sent === undefined || new TextEncoder().encode(sent).length <= 72)).toBe(true);
  });
});

describe('authentication operations', () => {
  it('sign-up carries the accepted terms version and reports whether a confirmation mail is needed', async () => {
    const direct = setup();
    const result = await direct.ops.signUp('new@b.it', 'secret1', { termsVersion: '2026-01' });
    expect(result.error).toBeNull();
    expect(result.needsEmailConfirmation).toBe(false);
    expect(direct.backend.calls[0].args).toMatchObject({ options: { data: { accepted_terms_version: '2026-01' } } });

    const byMail = setup({ confirmByEmail: true });
    expect((await byMail.ops.signUp('new@b.it', 'secret1')).needsEmailConfirmation).toBe(true);
    expect(byMail.backend.calls[0].args).toMatchObject({ options: undefined });
  });

  it('reports a taken address when the backend answers a user without identities', async () => {
    const { backend, ops } = setup({ confirmByEmail: true });
    backend.addAccount('taken@b.it', 'secret1');
    expect(await ops.signUp('taken@b.it', 'other12')).toEqual({
      error: 'Esiste già un account con questa email.',
      user: null,
      needsEmailConfirmation: false,
    });
  });

  it('sets the remember flag before signing in, off unless asked', async () => {
    const { backend, storage, ops } = setup();
    backend.addAccount('a@b.it', 'secret1');
    await ops.signIn('a@b.it', 'secret1');
    expect(storage.isRemembered()).toBe(false);
    await ops.signIn('a@b.it', 'wrong', { remember: true });
    expect(storage.isRemembered()).toBe(true);
  });

  it('signs out this session only, or every other one', async () => {
    const { backend, ops } = setup();
    await ops.signOut();
    await ops.signOutOtherDevices();
    expect(backend.calls.map((call) => call.args)).toEqual([{ scope: 'local' }, { scope: 'others' }]);
  });

  it('sends the reset link back to the application origin', async () => {
    const { backend, ops } = setup();
    await ops.requestPasswordReset('a@b.it');
    expect(backend.calls[0].args).toEqual({ email: 'a@b.it', redirectTo: `${window.location.origin}/` });
  });

  it('changes the password only after the current one is confirmed', async () => {
    const { backend, ops } = setup();
    backend.addAccount('a@b.it', 'secret1');
    expect(await ops.changePassword('a@b.it', 'wrong', 'secret2')).toEqual({ error: 'La password attuale non è corretta.' });
    expect(backend.accounts.get('a@b.it')?.password).toBe('secret1');
    expect(await ops.changePassword('a@b.it', 'secret1', 'secret2')).toEqual({ error: null });
    expect(backend.accounts.get('a@b.it')?.password).toBe('secret2');
  });

  it('returns the updated user of a profile change', async () => {
    const { backend, ops } = setup();
    backend.addAccount('a@b.it', 'secret1');
    await ops.signIn('a@b.it', 'secret1');
    const result = await ops.updateProfile({ first_name: 'Ada' });
    expect(result.error).toBeNull();
    expect(result.user?.user_metadata).toMatchObject({ first_name: 'Ada' });
  });
});
