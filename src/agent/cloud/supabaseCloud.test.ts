import { describe, expect, it } from 'vitest';
import { createSupabaseCloud, type SessionSource } from './supabaseCloud';

const session = (getUser: SessionSource['auth']['getUser'], token: string | null = 'tok'): SessionSource => ({
  auth: { getSession: async () => ({ data: { session: token ? { access_token: token } : null } }), getUser },
});
const kindOf = (promise: Promise<unknown>) => promise.then((v) => `ok:${v}`, (e: { kind: string }) => e.kind);

describe('the backend binding of the agents\' cloud reader', () => {
  it.each<[string, SessionSource['auth']['getUser'], string]>([
    ['a signed-in user', async () => ({ data: { user: { id: 'user-a' } }, error: null }), 'ok:user-a'],
    ['a lookup that throws', async () => Promise.reject(new Error('offline')), 'network'],
    ['a retryable fetch error', async () => ({ data: null, error: { name: 'AuthRetryableFetchError', status: 400 } }), 'network'],
    ['status 0', async () => ({ data: null, error: { name: 'AuthApiError', status: 0 } }), 'network'],
    ['status 503', async () => ({ data: null, error: { name: 'AuthApiError', status: 503 } }), 'network'],
    ['a rejected session', async () => ({ data: null, error: { name: 'AuthApiError', status: 401 } }), 'auth'],
    ['no user', async () => ({ data: { user: null }, error: null }), 'auth'],
  ])('%s', async (_name, getUser, expected) => {
    const cloud = createSupabaseCloud({ supabase: session(getUser), apiKey: 'key', supabaseUrl: 'http://127.0.0.1:1/', supportedSchemaVersion: 2 });
    expect(await kindOf(cloud.identity())).toBe(expected);
  });

  it('refuses to ask anything without an endpoint, a key or a session token', async () => {
    const user = async () => ({ data: { user: { id: 'user-a' } }, error: null });
    const noKey = createSupabaseCloud({ supabase: session(user), apiKey: '', supabaseUrl: 'http://127.0.0.1:1', supportedSchemaVersion: 2 });
    expect(await kindOf(noKey.identity())).toBe('auth');
    let asked = false;
    const noToken = createSupabaseCloud({
      supabase: session(user, null),
      apiKey: 'key',
      supabaseUrl: 'http://127.0.0.1:1',
      supportedSchemaVersion: 2,
      fetchImpl: async () => ((asked = true), new Response('[]')),
    });
    expect(await kindOf(noToken.listIds())).toBe('auth');
    expect(asked).toBe(false);
  });

  it('asks the REST interface below the endpoint, trailing slashes dropped', async () => {
    const urls: string[] = [];
    const cloud = createSupabaseCloud({
      supabase: session(async () => ({ data: { user: { id: 'u' } }, error: null })),
      apiKey: 'key',
      supabaseUrl: 'http://127.0.0.1:54321//',
      supportedSchemaVersion: 2,
      fetchImpl: async (url) => (urls.push(String(url)), new Response('[]')),
    });
    await cloud.listIds();
    expect(urls).toEqual(['http://127.0.0.1:54321/rest/v1/projects?select=id&order=id.asc&limit=501']);
  });
});
