import { describe, expect, it } from 'vitest';
import { PASSWORD, backend, latestMail, newClient, signedInClient, uniqueEmail } from './support';

describe('sign-up', () => {
  it('creates a confirmed account with a session, its metadata and an identity', async () => {
    const client = newClient();
    const email = uniqueEmail('new');
    const { data, error } = await client.auth.signUp({
      email,
      password: PASSWORD,
      options: { data: { first_name: 'Ada' } },
    });
    expect(error).toBeNull();
    expect(data.session?.access_token).toBeTruthy();
    expect(data.user?.email).toBe(email);
    expect(data.user?.email_confirmed_at).toBeTruthy();
    expect(data.user?.user_metadata.first_name).toBe('Ada');
    expect(data.user?.identities?.length).toBe(1);
    expect(data.user?.app_metadata.provider).toBe('email');
  });

  it('refuses an address already taken, a weak password and a malformed address by code', async () => {
    const { email } = await signedInClient('taken');
    const cases = [
      { email: email.toUpperCase(), password: PASSWORD, code: 'user_already_exists', status: 422 },
      { email: uniqueEmail('weak'), password: '12345', code: 'weak_password', status: 422 },
      { email: 'not-an-address', password: PASSWORD, code: 'validation_failed', status: 400 },
      // 37 letters of two bytes each: 74 bytes, more than bcrypt reads.
      { email: uniqueEmail('long'), password: 'ä'.repeat(37), code: 'validation_failed', status: 400 },
    ];
    for (const c of cases) {
      const { data, error } = await newClient().auth.signUp({ email: c.email, password: c.password });
      expect(error?.code, c.email).toBe(c.code);
      expect(error?.status, c.email).toBe(c.status);
      expect(data.session).toBeNull();
    }
  });
});

describe('sign-up with confirmation by mail', () => {
  const confirming = () => newClient(backend.publishableKey, backend.confirmingUrl);

  it('answers without a session, refuses sign-in until the mailed link is followed', async () => {
    const email = uniqueEmail('confirm');
    const { data, error } = await confirming().auth.signUp({ email, password: PASSWORD });
    expect(error).toBeNull();
    expect(data.session).toBeNull();
    expect(data.user?.identities?.length).toBe(1);
    const early = await confirming().auth.signInWithPassword({ email, password: PASSWORD });
    expect(early.error?.code).toBe('email_not_confirmed');

    const mail = latestMail(email, 'signup');
    const landing = await fetch(mail!.link, { redirect: 'manual' });
    const fragment = new URLSearchParams(new URL(landing.headers.get('location')!).hash.slice(1));
    expect(fragment.get('type')).toBe('signup');
    expect(fragment.get('access_token')).toBeTruthy();
    expect((await confirming().auth.signInWithPassword({ email, password: PASSWORD })).error).toBeNull();
  });

  it('does not tell whether an address is taken: the user comes back without identities', async () => {
    const { email } = await signedInClient('hidden');
    const { data, error } = await confirming().auth.signUp({ email, password: 'another password' });
    expect(error).toBeNull();
    expect(data.session).toBeNull();
    expect(data.user?.identities).toEqual([]);
    // The existing account keeps its password.
    expect((await newClient().auth.signInWithPassword({ email, password: PASSWORD })).error).toBeNull();
  });
});

describe('sign-in', () => {
  it('signs in with the password and refuses a wrong one or an unknown address alike', async () => {
    const { email } = await signedInClient('signin');
    const client = newClient();
    const ok = await client.auth.signInWithPassword({ email, password: PASSWORD });
    expect(ok.error).toBeNull();
    expect(ok.data.user?.last_sign_in_at).toBeTruthy();

    const wrong = await newClient().auth.signInWithPassword({ email, password: 'not the password' });
    expect(wrong.error?.code).toBe('invalid_credentials');
    expect(wrong.error?.status).toBe(400);
    const unknown = await newClient().auth.signInWithPassword({ email: uniqueEmail('nobody'), password: PASSWORD });
    expect(unknown.error?.code).toBe('invalid_credentials');
  });

  it('refreshes the session with a rotated refresh token', async () => {
    const { client } = await signedInClient('refresh');
    const before = (await client.auth.getSession()).data.session!;
    const { data, error } = await client.auth.refreshSession();
    expect(error).toBeNull();
    expect(data.session?.refresh_token).not.toBe(before.refresh_token);
    expect((await client.auth.getUser()).data.user?.id).toBe(before.user.id);

    // A second tab refreshing with the same old token at once still gets a session.
    const again = await newClient().auth.refreshSession({ refresh_token: before.refresh_token });
    expect(again.error).toBeNull();
  });
});

describe('sign-out', () => {
  it('ends this session only, or every other session', async () => {
    const { client: first, email } = await signedInClient('signout');
    const second = newClient();
    await second.auth.signInWithPassword({ email, password: PASSWORD });
    const third = newClient();
    await third.auth.signInWithPassword({ email, password: PASSWORD });
    const secondToken = (await second.auth.getSession()).data.session!.access_token;

    expect((await second.auth.signOut({ scope: 'local' })).error).toBeNull();
    expect((await second.auth.getSession()).data.session).toBeNull();
    const ended = await newClient().auth.getUser(secondToken);
    // The server answers session_not_found, which the client reports as a missing session.
    expect(ended.error?.name).toBe('AuthSessionMissingError');
    expect((await first.auth.getUser()).error).toBeNull();

    expect((await first.auth.signOut({ scope: 'others' })).error).toBeNull();
    expect((await third.auth.refreshSession()).error?.code).toBe('refresh_token_not_found');
    expect((await first.auth.refreshSession()).error).toBeNull();
  });
});

describe('user', () => {
  it('merges metadata and refuses the same password', async () => {
    const { client } = await signedInClient('profile', { first_name: 'Ada', job_title: 'Installer' });
    const updated = await client.auth.updateUser({ data: { last_name: 'Byron', job_title: null } });
    expect(updated.error).toBeNull();
    expect(updated.data.user?.user_metadata).toMatchObject({ first_name: 'Ada', last_name: 'Byron' });
    expect(updated.data.user?.user_metadata).not.toHaveProperty('job_title');

    const same = await client.auth.updateUser({ password: PASSWORD });
    expect(same.error?.code).toBe('same_password');
    const long = await client.auth.updateUser({ password: `${PASSWORD}${'x'.repeat(72)}` });
    expect([long.error?.code, long.error?.message]).toEqual(['validation_failed', 'Password cannot be longer than 72 characters']);
  });

  it('recovers a password through the mailed link', async () => {
    const { email } = await signedInClient('recover');
    const client = newClient();
    const redirectTo = 'http://127.0.0.1:5999/';
    expect((await client.auth.resetPasswordForEmail(email, { redirectTo })).error).toBeNull();
    const mail = latestMail(email, 'recovery');
    expect(mail?.link.startsWith(`${backend.url}auth/v1/verify?`)).toBe(true);

    const landing = await fetch(mail!.link, { redirect: 'manual' });
    expect(landing.status).toBe(303);
    const location = new URL(landing.headers.get('location')!);
    expect(`${location.origin}/`).toBe(redirectTo);
    const fragment = new URLSearchParams(location.hash.slice(1));
    expect(fragment.get('type')).toBe('recovery');

    const session = await client.auth.setSession({
      access_token: fragment.get('access_token')!,
      refresh_token: fragment.get('refresh_token')!,
    });
    expect(session.error).toBeNull();
    expect((await client.auth.updateUser({ password: 'a brand new one' })).error).toBeNull();
    expect((await newClient().auth.signInWithPassword({ email, password: 'a brand new one' })).error).toBeNull();

    // The link works once, and a second mail right away is refused as too soon.
    const reused = await fetch(mail!.link, { redirect: 'manual' });
    expect(new URLSearchParams(new URL(reused.headers.get('location')!).hash.slice(1)).get('error_code')).toBe('otp_expired');
    expect((await client.auth.resetPasswordForEmail(email, { redirectTo })).error?.code).toBe('over_email_send_rate_limit');
  });

  it('sends mailed links only back to this application', async () => {
    const { email } = await signedInClient('redirect');
    await newClient().auth.resetPasswordForEmail(email, { redirectTo: 'https://attacker.example/steal' });
    const landing = await fetch(latestMail(email, 'recovery')!.link, { redirect: 'manual' });
    expect(new URL(landing.headers.get('location')!).origin).toBe('http://127.0.0.1:5999');
  });

  it('answers without a session as the client expects', async () => {
    const { data, error } = await newClient().auth.getUser();
    expect(data.user).toBeNull();
    expect(error?.name).toBe('AuthSessionMissingError');
  });
});
