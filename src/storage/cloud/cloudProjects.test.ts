// The cloud project store through the real client library against a backend that speaks its wire
// protocol and caps every answer at two rows.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { createRememberMeStorage, type KeyValueStore } from '../auth/rememberMeStorage';
import { setActiveCloudClient } from './activeClient';
import { createCloudClient } from './createCloudClient';
import { deleteCloudProject, listCloudProjects, loadCloudProject, MAX_BUNDLE_BYTES, saveCloudProject } from './cloudProjects';
import type { CloudError } from './cloudError';

const USER = '11111111-1111-4111-8111-111111111111';
const ROW_CAP = 2;

function mapStore(): KeyValueStore {
  const values = new Map<string, string>();
  return { getItem: (k) => values.get(k) ?? null, setItem: (k, v) => void values.set(k, v), removeItem: (k) => void values.delete(k) };
}

const base64url = (value: object) => Buffer.from(JSON.stringify(value)).toString('base64url');
const token = `${base64url({ alg: 'HS256' })}.${base64url({ sub: USER, exp: Math.floor(Date.now() / 1000) + 3600, role: 'authenticated', aud: 'authenticated' })}.sig`;

const project = (id: string, fields: Record<string, unknown> = {}) => ({
  id,
  name: `P ${id}`,
  owner_id: 'someone',
  organization_id: null,
  client_id: null,
  cloud_revision: 1,
  schema_version: 2,
  created_at: '2026-01-01T00:00:00Z',
  updated_at: `2026-01-0${id.length}T00:00:00Z`,
  last_saved_at: '2026-01-01T00:00:00Z',
  ...fields,
});

const TABLES: Record<string, Array<Record<string, unknown>>> = {
  projects: [
    project('mine', { owner_id: USER }),
    project('org', { organization_id: 'o1', client_id: 'k1' }),
    project('shared', { organization_id: 'o2' }),
    project('seen', { organization_id: 'o2' }),
    project('old', { schema_version: 3, project_bundle: {}, lifecycle: null }),
  ],
  organization_members: [
    { organization_id: 'o1', role: 'admin' },
    { organization_id: 'o2', role: 'member' },
  ],
  project_members: [{ project_id: 'shared', role: 'editor' }],
  organizations: [
    { id: 'o1', name: 'Studio' },
    { id: 'o2', name: 'Cantiere' },
  ],
  clients: [{ id: 'k1', display_name: 'Cliente', archived_at: '2026-02-01T00:00:00Z' }],
};

const seen: Array<{ method: string; url: URL; body: unknown }> = [];

const fetchImpl: typeof fetch = async (input, init) => {
  const request = new Request(input, init);
  const url = new URL(request.url);
  const text = request.method === 'GET' ? '' : await request.text();
  const body = text ? JSON.parse(text) : null;
  seen.push({ method: request.method, url, body });
  const json = (status: number, value: unknown, headers: Record<string, string> = {}) =>
    new Response(JSON.stringify(value), { status, headers: { 'content-type': 'application/json', ...headers } });
  if (url.pathname === '/auth/v1/token') return json(200, { access_token: token, token_type: 'bearer', expires_in: 3600, refresh_token: 'r', user: { id: USER, aud: 'authenticated' } });
  if (url.pathname === '/auth/v1/user') return json(200, { id: USER, aud: 'authenticated', app_metadata: {}, user_metadata: {}, created_at: 'x' });
  if (url.pathname === '/rest/v1/rpc/save_project_revision') {
    return json(200, body.p_expected_revision === 7 ? { status: 'ok', new_revision: 8, saved_at: 'now', event_id: 'e' } : { status: 'conflict', current_revision: 9, current_updated_at: 'then', current_name: 'Altro' });
  }
  const table = url.pathname.replace('/rest/v1/', '');
  if (request.method === 'DELETE') return json(200, []);
  const id = url.searchParams.get('id')?.replace('eq.', '');
  const rows = (TABLES[table] ?? []).filter((row) => !id || row.id === id);
  const offset = Number(url.searchParams.get('offset') ?? 0);
  const limit = Math.min(Number(url.searchParams.get('limit') ?? ROW_CAP), ROW_CAP);
  const page = rows.slice(offset, offset + limit);
  if (request.headers.get('accept')?.includes('vnd.pgrst.object')) return json(200, page[0] ?? null);
  return json(200, page, { 'content-range': `${offset}-${offset + page.length - 1}/${rows.length}` });
};

beforeAll(async () => {
  const client = createCloudClient({ url: 'http://backend.test', publishableKey: 'sb_publishable_0123456789abcdefghijklmnopqrstu' }, createRememberMeStorage({ local: mapStore(), session: mapStore() }), fetchImpl);
  await client.auth.signInWithPassword({ email: 'a@b.it', password: 'secret1' });
  setActiveCloudClient(client);
});
afterAll(() => setActiveCloudClient(null));

const failureOf = async (run: () => Promise<unknown>): Promise<CloudError> => {
  try {
    await run();
  } catch (error) {
    return error as CloudError;
  }
  throw new Error('expected a failure');
};

describe('the cloud project store', () => {
  it('reads every list to its end below the backend\'s row cap and derives each role', async () => {
    const list = await listCloudProjects();
    expect(list.map((p) => [p.id, p.accessRole, p.canEdit, p.canDelete])).toEqual([
      ['mine', 'owner', true, true],
      ['org', 'org-admin', true, true],
      ['shared', 'editor', true, false],
      ['seen', 'viewer', false, false],
      ['old', 'viewer', false, false],
    ]);
    expect(list[1]).toMatchObject({ organizationName: 'Studio', clientName: 'Cliente', clientArchived: true });
    const projectPages = seen.filter((r) => r.url.pathname === '/rest/v1/projects' && r.method === 'GET');
    expect(projectPages.map((r) => r.url.searchParams.get('offset'))).toEqual(['0', '2', '4']);
  });

  it('refuses a newer data version by name', async () => {
    const failure = await failureOf(() => loadCloudProject('old'));
    expect([failure.kind, failure.message]).toEqual(['unsupported_schema', 'Questo progetto cloud usa una versione dati (3) non supportata da questa versione di Quorl.']);
  });

  it('treats a delete that removed no row as a refusal', async () => {
    expect((await failureOf(() => deleteCloudProject('org'))).kind).toBe('rls');
  });

  it('sends a bundle of exactly the limit and refuses one character more before calling', async () => {
    const padded = (length: number) => {
      const shell = JSON.stringify({ devices: [], pad: '' }).length;
      return { devices: [], pad: 'x'.repeat(length - shell) };
    };
    const calls = () => seen.filter((r) => r.url.pathname === '/rest/v1/rpc/save_project_revision').length;
    const before = calls();
    const tooLarge = await failureOf(() => saveCloudProject('mine', { name: 'P', bundle: padded(MAX_BUNDLE_BYTES + 1), expectedRevision: 7 }));
    expect([tooLarge.kind, tooLarge.size, calls()]).toEqual(['too_large', MAX_BUNDLE_BYTES + 1, before]);
    expect(await saveCloudProject('mine', { name: 'P', bundle: padded(MAX_BUNDLE_BYTES), expectedRevision: 7 })).toMatchObject({ cloudRevision: 8 });
  });

  it('reports another device\'s revision, time and name on a conflict', async () => {
    const conflict = await failureOf(() => saveCloudProject('mine', { name: 'P', bundle: { devices: [] }, expectedRevision: 3 }));
    expect(conflict).toMatchObject({ kind: 'conflict', currentRevision: 9, currentUpdatedAt: 'then', currentName: 'Altro', message: 'Il progetto è stato modificato da un altro client.' });
  });
});
