// The page's client against a backend that answers the wire protocol: checks that the account
// operations, the session storage and the terms service fit the real client library together.
import { describe, expect, it, vi } from 'vitest';
import { createAuthOperations } from '../auth/authOperations';
import { createRememberMeStorage, type KeyValueStore } from '../auth/rememberMeStorage';
import { createLegalTermsService } from '../auth/termsService';
import { createCloudClient } from './createCloudClient';
import { createSessionClient } from './sessionClient';

const BACKEND = 'http://backend.test';
const KEY = 'sb_publishable_0123456789abcdefghijklmnopqrstu';
const HASH = 'c'.repeat(64);
// A limit far above the few promise turns a token change takes, even on a loaded machine.
const SETTLED = { timeout: 15_000 };

function mapStore(): KeyValueStore & { values: Map<string, string> } {
  const values = new Map<string, string>();
  return { values, getItem: (k) => values.get(k) ?? null, setItem: (k, v) => void values.set(k, v), removeItem: (k) => void values.delete(k) };
}

const base64url = (value: object) => Buffer.from(JSON.stringify(value)).toString('base64url');

let issued = 0;

/** A new token each time, so that a refreshed session differs from the one it replaced. */
function accessToken(userId: string): string {
  const exp = Math.floor(Date.now() / 1000) + 3600;
  issued += 1;
  return `${base64url({ alg: 'HS256', typ: 'JWT' })}.${base64url({ sub: userId, exp, role: 'authenticated', aud: 'authenticated', session_id: `s${issued}` })}.signature`;
}

interface Seen {
  method: string;
  url: URL;
  headers: Headers;
  body: unknown;
}

/** A backend that knows one account and one current terms version, and records every request. */
function wireBackend() {
  const seen: Seen[] = [];
  const user = { id: '11111111-1111-4111-8111-111111111111', email: 'ada@b.it', aud: 'authenticated', app_metadata: {}, user_metadata: {}, created_at: '2026-01-01T00:00:00Z' };
  const json = (status: number, body: unknown, headers: Record<string, string> = {}) =>
    new Response(JSON.stringify(body), { status, headers: { 'content-type': 'application/json', ...headers } });

  const fetchImpl: typeof fetch = async (input, init) => {
    const request = new Request(input, init);
    const url = new URL(request.url);
    const text = request.method === 'GET' ? '' : await request.text();
    seen.push({ method: request.method, url, headers: request.headers, body: text ? JSON.parse(text) : null });
    const route = `${request.method} ${url.pathname}`;
    if (route === 'POST /auth/v1/token' && url.searchParams.get('grant_type') === 'password') {
      const { email, password } = JSON.parse(text) as { email: string; password: string };
      if (email !== user.email || password !== 'secret1') {
        return json(400, { code: 'invalid_credentials', msg: 'Invalid login credentials' }, { 'x-supabase-api-version': '2024-01-01' });
      }
      return json(200, { access_token: accessToken(user.id), token_type: 'bearer', expires_in: 3600, expires_at: Math.floor(Date.now() / 1000) + 3600, refresh_token: 'r1', user });
    }
    if (route === 'POST /auth/v1/token' && url.searchParams.get('grant_type') === 'refresh_token') {
      return json(200, { access_token: accessToken(user.id), token_type: 'bearer', expires_in: 3600, expires_at: Math.floor(Date.now() / 1000) + 3600, refresh_token: 'r2', user });
    }
    if (route === 'POST /auth/v1/logout') return new Response(null, { status: 204 });
    if (route === 'POST /rest/v1/rpc/get_current_terms') return json(200, [{ version: '2026-01', content_sha256: HASH, published_at: '2026-01-01T00:00:00Z' }]);
    if (route === 'GET /rest/v1/legal_acceptances') return json(200, []);
    return json(404, { code: 'PGRST202', message: `no route ${route}` });
  };
  return { seen, fetchImpl };
}

describe('the backend client with the page session storage', () => {
  it('signs in, keeps the session for this tab only, reads the terms with it and signs out of this session', async () => {
    const local = mapStore();
    const session = mapStore();
    const storage = createRememberMeStorage({ local, session });
    const backend = wireBackend();
    const client = createCloudClient({ url: BACKEND, publishableKey: KEY }, storage, backend.fetchImpl);
    const auth = createAuthOperations(client, storage);

    expect(await auth.signIn('ada@b.it', 'wrong')).toEqual({ error: 'Email o password non corretti.' });
    expect(await auth.signIn('ada@b.it', 'secret1')).toEqual({ error: null });
    const sessionKey = [...session.values.keys()].find((key) => key.startsWith('sb-'));
    expect(sessionKey).toBeDefined();
    expect([...local.values.keys()].filter((key) => key.startsWith('sb-'))).toEqual([]);
    expect(local.values.get('quorl-auth-remember')).toBe('0');

    const terms = createLegalTermsService(client);
    expect(await terms.getCurrentTerms()).toEqual({ version: '2026-01', contentSha256: HASH, publishedAt: '2026-01-01T00:00:00Z' });
    expect(await terms.listMyLegalAcceptances()).toEqual([]);
    const list = backend.seen.find((request) => request.url.pathname === '/rest/v1/legal_acceptances')!;
    expect(list.url.searchParams.get('select')).toBe('document,version,accepted_at,source');
    expect(list.url.searchParams.get('order')).toBe('accepted_at.desc');
    expect(list.headers.get('apikey')).toBe(KEY);
    expect(list.headers.get('authorization')).toMatch(/^Bearer .+\..+\..+$/);

    expect(await auth.signOut()).toEqual({ error: null });
    const logout = backend.seen.find((request) => request.url.pathname === '/auth/v1/logout')!;
    expect(logout.url.searchParams.get('scope')).toBe('local');
    expect(session.values.has(sessionKey!)).toBe(false);
  });

  it('made after sign-in, carries on the session client the page signed in with', async () => {
    const local = mapStore();
    const session = mapStore();
    const storage = createRememberMeStorage({ local, session });
    const backend = wireBackend();
    const pageSession = createSessionClient({ url: BACKEND, publishableKey: KEY }, storage, backend.fetchImpl);
    expect(await createAuthOperations({ auth: pageSession }, storage).signIn('ada@b.it', 'secret1')).toEqual({ error: null });

    const client = createCloudClient({ url: BACKEND, publishableKey: KEY }, storage, backend.fetchImpl, pageSession);
    expect(client.auth).toBe(pageSession);
    const signedIn = (await pageSession.getSession()).data.session!;
    expect(await createLegalTermsService(client).listMyLegalAcceptances()).toEqual([]);
    const list = backend.seen.find((request) => request.url.pathname === '/rest/v1/legal_acceptances')!;
    expect(list.headers.get('authorization')).toBe(`Bearer ${signedIn.access_token}`);

    // The realtime socket follows the session: its token, a refreshed one, none after sign-out.
    await vi.waitFor(() => expect(client.realtime.accessTokenValue).toBe(signedIn.access_token), SETTLED);
    const refreshed = (await pageSession.refreshSession()).data.session!;
    expect(refreshed.access_token).not.toBe(signedIn.access_token);
    await vi.waitFor(() => expect(client.realtime.accessTokenValue).toBe(refreshed.access_token), SETTLED);

    expect(await createAuthOperations(client, storage).signOut()).toEqual({ error: null });
    expect((await pageSession.getSession()).data.session).toBeNull();
    await vi.waitFor(() => expect(client.realtime.accessTokenValue).toBeNull(), SETTLED);
    expect([...session.values.keys()].filter((key) => key.startsWith('sb-'))).toEqual([]);
  });
});
