import { describe, expect, it } from 'vitest';
import { createCloudClient } from '../../storage/cloud/createCloudClient';
import { createDeviceLibraryService, LibraryTransportError, PAGE_SIZE } from './deviceLibraryService';

const SCOPE = 'acct:11111111-1111-4111-8111-111111111111';
const TOKEN = '2026-01-01T10:00:00.123456+00:00';

interface Seen {
  method: string;
  path: string;
  params: URLSearchParams;
  body: unknown;
}

type Answer = { status?: number; body?: unknown; range?: string };

/** The pinned client over a scripted backend: each request gets the next answer its route gives. */
function service(route: (request: Seen) => Answer, signedIn = true) {
  const seen: Seen[] = [];
  const fetchImpl = (async (input: RequestInfo | URL, init?: RequestInit) => {
    const url = new URL(String(input));
    const request = { method: init?.method ?? 'GET', path: url.pathname, params: url.searchParams, body: init?.body ? JSON.parse(String(init.body)) : null };
    seen.push(request);
    const answer = route(request);
    const headers = new Headers({ 'Content-Type': 'application/json' });
    if (answer.range) headers.set('Content-Range', answer.range);
    return new Response(answer.body === undefined ? '' : JSON.stringify(answer.body), { status: answer.status ?? 200, headers });
  }) as typeof fetch;
  const memory = new Map<string, string>();
  const client = createCloudClient({ url: 'http://backend.test', publishableKey: 'key' }, { getItem: (k) => memory.get(k) ?? null, setItem: (k, v) => void memory.set(k, v), removeItem: (k) => void memory.delete(k) }, fetchImpl);
  const session = signedIn ? { access_token: 'token', user: { id: 'user-1' } } : null;
  client.auth.getSession = (async () => ({ data: { session }, error: null })) as never;
  return { transport: createDeviceLibraryService(client, () => new Date('2026-02-02T00:00:00Z')), seen };
}

const row = (i: number) => ({ entry_kind: 'custom_device', entry_id: `t${String(i).padStart(4, '0')}`, data: { n: i }, updated_at: TOKEN });

describe('the library transport', () => {
  it('reads a scope to its end page by page, whatever the backend caps a page at, then its tombstones', async () => {
    const rows = Array.from({ length: 120 }, (_, i) => row(i));
    const { transport, seen } = service(({ path, params }) => {
      if (path.endsWith('/device_library_tombstones')) return { status: 404, body: { code: 'PGRST205', message: 'Could not find the table' } };
      const offset = Number(params.get('offset'));
      const page = rows.slice(offset, offset + 50);
      return { body: page, range: `${offset}-${offset + page.length - 1}/120` };
    });
    const listing = await transport.fetchScope(SCOPE);
    expect(listing.rows).toHaveLength(120);
    expect(listing.rows[119]).toEqual({ kind: 'custom_device', id: 't0119', data: { n: 119 }, token: TOKEN });
    expect(listing.tombstones).toEqual([]);
    const pages = seen.filter((r) => r.path.endsWith('/device_library_entries'));
    expect(pages.map((r) => [r.params.get('offset'), r.params.get('limit')])).toEqual([['0', String(PAGE_SIZE)], ['50', String(PAGE_SIZE)], ['100', String(PAGE_SIZE)]]);
    expect(pages[0].params.get('scope_key')).toBe(`eq.${SCOPE}`);
    expect(pages[0].params.get('order')).toBe('entry_kind.asc,entry_id.asc');
  });

  it('without a count stops at a short page, and reads the deleted data of tombstones', async () => {
    const { transport } = service(({ path, params }) => {
      const offset = Number(params.get('offset'));
      if (path.endsWith('/device_library_tombstones')) return { body: offset === 0 ? [{ entry_kind: 'custom_device', entry_id: 'gone', deleted_data: { n: 1 } }] : [] };
      return { body: offset === 0 ? [row(1), row(2)] : [row(3)] };
    });
    const listing = await transport.fetchScope(SCOPE);
    expect(listing.rows.map((r) => r.id)).toEqual(['t0001', 't0002']);
    expect(listing.tombstones).toEqual([{ kind: 'custom_device', id: 'gone', data: { n: 1 } }]);
  });

  it('sends the token back as the server wrote it, and takes a write that matched no row as stale', async () => {
    const { transport, seen } = service(({ method }) => (method === 'PATCH' ? { body: [] } : { body: [] }));
    await expect(transport.updateEntry(SCOPE, 'custom_device', 'cam', { n: 1 }, TOKEN)).rejects.toMatchObject({ code: 'stale' });
    await expect(transport.removeEntry(SCOPE, 'custom_device', 'cam', TOKEN)).rejects.toMatchObject({ code: 'stale' });
    for (const request of seen) expect(request.params.get('updated_at')).toBe(`eq.${TOKEN}`);
    expect(seen[0].body).toEqual({ data: { n: 1 }, updated_at: '2026-02-02T00:00:00.000Z' });
  });

  it('re-creates a deleted key through the procedure, and falls back to the insert where it is missing', async () => {
    let procedure = true;
    const { transport, seen } = service(({ path }) => {
      if (path.endsWith('/rpc/recreate_device_library_entry')) return procedure ? { body: TOKEN } : { status: 404, body: { code: 'PGRST202', message: 'Could not find the function' } };
      return { status: 201, body: { updated_at: '2026-01-01T10:00:01+00:00' } };
    });
    expect(await transport.insertEntry(SCOPE, 'custom_device', 'cam', { n: 1 }, 'user-1', { lift: true })).toEqual({ token: TOKEN });
    expect(seen[0].body).toEqual({ p_scope_key: SCOPE, p_entry_kind: 'custom_device', p_entry_id: 'cam', p_data: { n: 1 } });
    procedure = false;
    expect(await transport.insertEntry(SCOPE, 'custom_device', 'cam', { n: 1 }, 'user-1', { lift: true })).toEqual({ token: '2026-01-01T10:00:01+00:00' });
    expect(seen[2].body).toEqual({ scope_key: SCOPE, entry_kind: 'custom_device', entry_id: 'cam', data: { n: 1 }, created_by: 'user-1', updated_at: '2026-02-02T00:00:00.000Z' });
  });

  it.each([
    ['23505', 'duplicate key value', 409, 'exists', '23505'],
    ['P0001', 'device_library_resurrection_refused: deleted', 400, 'refused', 'P0001'],
    ['P0001', 'library_image_ref_invalid: not in this library', 400, 'image_ref_invalid', 'P0001'],
    ['22P02', 'invalid input syntax', 400, 'server', '22P02'],
    ['42501', 'new row violates row-level security policy', 403, 'rls', '42501'],
  ])('codes a backend error %s as %s', async (code, message, status, expected, pgCode) => {
    const { transport } = service(() => ({ status, body: { code, message, details: null, hint: null } }));
    const failure = await transport.insertEntry(SCOPE, 'custom_device', 'cam', { n: 1 }, null, { lift: false }).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(LibraryTransportError);
    expect(failure).toMatchObject({ code: expected, pgCode });
  });

  it('asks nothing without a session, so an empty answer never reads as everything deleted', async () => {
    const { transport, seen } = service(() => ({ body: [] }), false);
    await expect(transport.fetchScope(SCOPE)).rejects.toMatchObject({ code: 'auth' });
    expect(seen).toEqual([]);
    expect(await transport.currentUserId()).toBeNull();
  });
});
