import fs from 'node:fs';
import path from 'node:path';
import { createHash, createHmac } from 'node:crypto';
import { beforeAll, describe, expect, it } from 'vitest';
import type { SupabaseClient } from '@supabase/supabase-js';
import { backend, firstRow, must, writerClient } from './support';

// The file service as the front end calls it: JSON endpoints with the backend's access token,
// then the bytes by signed address.

type Writer = Awaited<ReturnType<typeof writerClient>>;

const PNG = Buffer.concat([Buffer.from('89504e470d0a1a0a0000000d49484452', 'hex'), Buffer.from('a small logo, byte for byte')]);
const GIF = Buffer.from('GIF89a\x01\x00\x01\x00 not a png', 'latin1');
const LOGO_LIMIT = 5_242_880;

async function tokenOf(client: SupabaseClient): Promise<string> {
  const { data } = await client.auth.getSession();
  return data.session!.access_token;
}

/** One call of the file service: the status and the JSON answer. */
async function call(route: string, body: unknown, token?: string) {
  const response = await fetch(new URL(route.slice(1), backend.filesUrl), {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', ...(token ? { Authorization: `Bearer ${token}` } : {}) },
    body: JSON.stringify(body),
  });
  return { status: response.status, body: (await response.json()) as Record<string, string> };
}

const put = (url: string, bytes: Buffer, type: string) =>
  fetch(url, { method: 'PUT', headers: { 'Content-Type': type }, body: new Uint8Array(bytes) });

async function fetched(url: string) {
  const response = await fetch(url);
  return { status: response.status, type: response.headers.get('content-type'), bytes: Buffer.from(await response.arrayBuffer()) };
}

/** The same address signed anew with another expiry, as only the service's key can sign it. */
function resigned(url: string, expires: number): string {
  const key = fs.readFileSync(path.join(path.dirname(backend.serviceKeyFile), 'object_signing_key'), 'utf8').split('\n')[0];
  const address = new URL(url);
  const fields = address.searchParams;
  const type = Buffer.from(fields.get('t')!, 'base64url').toString();
  const input = [fields.get('m'), address.pathname.slice(3), expires, fields.get('n'), type].join('\n');
  fields.set('e', String(expires));
  fields.set('s', createHmac('sha256', key).update(input).digest('base64url'));
  return address.toString();
}

interface Org {
  id: string;
  admin: Writer;
  member: Writer;
  outsider: Writer;
  formerOwner: Writer;
  clientId: string;
  foreignClientId: string;
  tokens: Record<'admin' | 'member' | 'outsider' | 'formerOwner', string>;
}

let org: Org;
beforeAll(async () => {
  const [admin, member, outsider, formerOwner] = await Promise.all(['admin', 'member', 'outsider', 'former'].map((l) => writerClient(`files-${l}`)));
  const id = (firstRow(must(await admin.client.rpc('create_organization', { p_name: 'Loghi' }))) as { id: string }).id;
  for (const person of [member, formerOwner]) {
    must(await admin.client.rpc('add_existing_org_member_by_email', { p_org_id: id, p_email: person.email, p_role: 'member' }));
  }
  // A member who owns a project of the organization and then leaves it still reads its logos.
  must(await formerOwner.client.from('projects').insert({ id: crypto.randomUUID(), owner_id: formerOwner.user.id, name: 'Suo', project_bundle: {}, schema_version: 2, organization_id: id }));
  must(await admin.client.from('organization_members').delete().eq('organization_id', id).eq('user_id', formerOwner.user.id));
  const clientId = (must(await admin.client.from('clients').insert({ organization_id: id, display_name: 'Con logo' }).select('id').single()) as { id: string }).id;
  const other = (firstRow(must(await outsider.client.rpc('create_organization', { p_name: 'Altra' }))) as { id: string }).id;
  const foreignClientId = (must(await outsider.client.from('clients').insert({ organization_id: other, display_name: 'Altrui' }).select('id').single()) as { id: string }).id;
  const tokens = {
    admin: await tokenOf(admin.client),
    member: await tokenOf(member.client),
    outsider: await tokenOf(outsider.client),
    formerOwner: await tokenOf(formerOwner.client),
  };
  org = { id, admin, member, outsider, formerOwner, clientId, foreignClientId, tokens };
});

/** A logo uploaded by the organization's admin; the answer of each step. */
async function uploadLogo(scopeKey: string, declared: string, bytes: Buffer) {
  const issued = await call('/brand-upload', { scopeKey, mimeType: declared }, org.tokens.admin);
  expect(issued.status).toBe(200);
  const stored = await put(issued.body.uploadUrl, bytes, declared);
  const finalized = await call('/brand-finalize', { assetId: issued.body.assetId }, org.tokens.admin);
  return { assetId: issued.body.assetId, uploadUrl: issued.body.uploadUrl, putStatus: stored.status, finalized };
}

describe('brand logos', () => {
  it('come back byte for byte to the organization members and its projects readers', async () => {
    for (const scopeKey of [`org:${org.id}`, `client:${org.clientId}`]) {
      const logo = await uploadLogo(scopeKey, 'image/png', PNG);
      expect([logo.putStatus, logo.finalized.status]).toEqual([200, 200]);
      for (const reader of ['member', 'formerOwner', 'admin'] as const) {
        const answer = await call('/brand-download', { assetId: logo.assetId }, org.tokens[reader]);
        expect(answer.body.mimeType, reader).toBe('image/png');
        const got = await fetched(answer.body.downloadUrl);
        expect([got.status, got.type], reader).toEqual([200, 'image/png']);
        expect(got.bytes.equals(PNG), reader).toBe(true);
      }
    }
  });

  it('refuse what the rules or the content do not allow, with a status and a text', async () => {
    const png = await uploadLogo(`org:${org.id}`, 'image/png', PNG);
    const gif = await uploadLogo(`org:${org.id}`, 'image/png', GIF);
    const huge = await uploadLogo(`org:${org.id}`, 'image/png', Buffer.concat([PNG, Buffer.alloc(LOGO_LIMIT + 1 - PNG.length)]));
    const issued = await call('/brand-upload', { scopeKey: `org:${org.id}`, mimeType: 'image/png' }, org.tokens.admin);
    const address = new URL(issued.body.uploadUrl);
    address.searchParams.set('n', String(LOGO_LIMIT * 10));

    const cases: [string, () => Promise<{ status: number; body?: Record<string, string> }>, number][] = [
      ['no token', () => call('/brand-upload', { scopeKey: `org:${org.id}`, mimeType: 'image/png' }), 401],
      ['a made-up token', () => call('/brand-download', { assetId: png.assetId }, 'e30.e30.e30'), 401],
      ['a member who is no manager', () => call('/brand-upload', { scopeKey: `org:${org.id}`, mimeType: 'image/png' }, org.tokens.member), 403],
      ['another organization\'s client', () => call('/brand-upload', { scopeKey: `client:${org.foreignClientId}`, mimeType: 'image/png' }, org.tokens.admin), 404],
      ['a declared GIF', () => call('/brand-upload', { scopeKey: `org:${org.id}`, mimeType: 'image/gif' }, org.tokens.admin), 415],
      ['a GIF declared as PNG', async () => gif.finalized, 415],
      ['the refused GIF afterwards', () => call('/brand-download', { assetId: gif.assetId }, org.tokens.admin), 404],
      ['5,242,881 bytes', async () => ({ status: huge.putStatus }), 413],
      ['finalizing what was refused', async () => huge.finalized, 409],
      ['a download by an outsider', () => call('/brand-download', { assetId: png.assetId }, org.tokens.outsider), 404],
      ['finalizing by someone else', () => call('/brand-finalize', { assetId: png.assetId }, org.tokens.member), 404],
      ['an altered signature', async () => ({ status: (await put(address.toString(), PNG, 'image/png')).status }), 403],
      ['an expired address', async () => ({ status: (await put(resigned(issued.body.uploadUrl, Math.floor(Date.now() / 1000) - 1), PNG, 'image/png')).status }), 403],
      ['an upload over a stored logo', async () => ({ status: (await put(png.uploadUrl, GIF, 'image/png')).status }), 409],
    ];
    for (const [name, run, status] of cases) {
      const answer = await run();
      expect(answer.status, name).toBe(status);
      if (answer.body) expect(typeof answer.body.error, name).toBe('string');
    }
    // A re-signed address with a valid expiry is accepted: the expired case failed on time alone.
    expect((await put(resigned(issued.body.uploadUrl, Math.floor(Date.now() / 1000) + 60), PNG, 'image/png')).status).toBe(200);
  });

  it('answer the upload preflight from the web page and from the desktop host', async () => {
    const issued = await call('/brand-upload', { scopeKey: `org:${org.id}`, mimeType: 'image/jpeg' }, org.tokens.admin);
    for (const [origin, allowed] of [['http://127.0.0.1:5180', true], ['quorl://localhost', true], ['https://elsewhere.test', false]] as const) {
      const response = await fetch(issued.body.uploadUrl, {
        method: 'OPTIONS',
        headers: { Origin: origin, 'Access-Control-Request-Method': 'PUT', 'Access-Control-Request-Headers': 'content-type' },
      });
      expect(response.headers.get('access-control-allow-origin'), origin).toBe(allowed ? origin : null);
      if (allowed) expect(response.headers.get('access-control-allow-methods')).toContain('PUT');
    }
  });
});

describe('project files', () => {
  let projectId: string;
  let editor: Writer;
  let viewer: Writer;
  let tokens: { editor: string; viewer: string };
  beforeAll(async () => {
    [editor, viewer] = await Promise.all([writerClient('files-editor'), writerClient('files-viewer')]);
    for (const person of [editor, viewer]) {
      must(await org.admin.client.rpc('add_existing_org_member_by_email', { p_org_id: org.id, p_email: person.email, p_role: 'member' }));
    }
    projectId = crypto.randomUUID();
    must(await org.admin.client.from('projects').insert({ id: projectId, owner_id: org.admin.user.id, name: 'Con file', project_bundle: {}, schema_version: 2, organization_id: org.id }));
    must(await org.admin.client.from('project_members').insert([{ project_id: projectId, user_id: editor.user.id, role: 'editor' }, { project_id: projectId, user_id: viewer.user.id, role: 'viewer' }]));
    tokens = { editor: await tokenOf(editor.client), viewer: await tokenOf(viewer.client) };
  });

  const sha256 = (bytes: Buffer) => createHash('sha256').update(bytes).digest('hex');

  interface Uploaded {
    fileId: string;
    objectKey: string;
    uploadUrl: string;
    putStatus: number;
  }

  async function upload(bytes: Buffer, fileKind = 'drawing_raster', originalName: string | null = 'pianta.png', declaredSize = bytes.length): Promise<Uploaded> {
    const issued = await call('/upload', { projectId, fileKind, mimeType: 'image/png', originalName, sizeBytes: declaredSize }, tokens.editor);
    expect(issued.status).toBe(200);
    expect(issued.body.objectKey).toBe(issued.body.fileId);
    const stored = await put(issued.body.uploadUrl, bytes, 'image/png');
    return { fileId: issued.body.fileId, objectKey: issued.body.objectKey, uploadUrl: issued.body.uploadUrl, putStatus: stored.status };
  }

  it('come back byte for byte to the project readers once finalized, and never before', async () => {
    const bytes = Buffer.from('raster bytes of a floor plan');
    const file = await upload(bytes);
    expect((await call('/download', { fileId: file.fileId }, tokens.viewer)).status).toBe(404);
    const finalized = await call('/finalize', { fileId: file.fileId, sizeBytes: bytes.length, contentHash: sha256(bytes) }, tokens.editor);
    expect(finalized.status).toBe(200);
    const answer = await call('/download', { fileId: file.fileId }, tokens.viewer);
    expect(answer.body.mimeType).toBe('image/png');
    const got = await fetched(answer.body.downloadUrl);
    expect(got.bytes.equals(bytes)).toBe(true);
    expect((await call('/download', { fileId: file.fileId }, org.tokens.outsider)).status).toBe(404);
    const row = must(await viewer.client.from('project_files').select('size_bytes,content_hash,conversion_status').eq('id', file.fileId).maybeSingle());
    expect(row).toEqual({ size_bytes: bytes.length, content_hash: sha256(bytes), conversion_status: null });
  });

  it('refuse a wrong size or hash and serve nothing of it; the right bytes sent again are kept', async () => {
    const bytes = Buffer.from('the bytes announced');
    const wrongSize = await upload(Buffer.concat([bytes, Buffer.from('!')]), 'drawing_raster', null, bytes.length);
    expect((await call('/finalize', { fileId: wrongSize.fileId, sizeBytes: bytes.length, contentHash: null }, tokens.editor)).status).toBe(409);
    const wrongHash = await upload(bytes);
    expect((await call('/finalize', { fileId: wrongHash.fileId, sizeBytes: bytes.length, contentHash: sha256(Buffer.from('other')) }, tokens.editor)).status).toBe(409);
    for (const file of [wrongSize, wrongHash]) expect((await call('/download', { fileId: file.fileId }, tokens.editor)).status).toBe(404);

    expect((await put(wrongHash.uploadUrl, bytes, 'image/png')).status).toBe(200);
    expect((await call('/finalize', { fileId: wrongHash.fileId, sizeBytes: bytes.length, contentHash: sha256(bytes) }, tokens.editor)).status).toBe(200);
    expect((await fetched((await call('/download', { fileId: wrongHash.fileId }, tokens.editor)).body.downloadUrl)).bytes.equals(bytes)).toBe(true);
  });

  it('refuse a viewer, no token, a file over the limit and a changed address; a DWG drawing is not converted', async () => {
    const request = { projectId, fileKind: 'drawing_raster', mimeType: 'image/png', originalName: 'x.png', sizeBytes: 10 };
    const file = await upload(Buffer.from('0123456789'));
    const other = await upload(Buffer.from('abcdefghij'));
    const swapped = file.uploadUrl.replace(file.fileId, other.fileId);
    const cases: [string, () => Promise<number>, number][] = [
      ['a viewer uploads', async () => (await call('/upload', request, tokens.viewer)).status, 403],
      ['no token', async () => (await call('/upload', request)).status, 401],
      ['over 128 MiB', async () => (await call('/upload', { ...request, sizeBytes: 128 * 1024 * 1024 + 1 }, tokens.editor)).status, 413],
      ['an address for another file', async () => (await put(swapped, Buffer.from('x'), 'image/png')).status, 403],
      ['a download address used to upload', async () => {
        expect((await call('/finalize', { fileId: other.fileId, sizeBytes: 10, contentHash: null }, tokens.editor)).status).toBe(200);
        const download = (await call('/download', { fileId: other.fileId }, tokens.editor)).body.downloadUrl;
        return (await put(download, Buffer.from('x'), 'image/png')).status;
      }, 403],
    ];
    for (const [name, run, status] of cases) expect(await run(), name).toBe(status);

    const dwg = Buffer.from('AC1032\0\0\0 drawing');
    const source = await upload(dwg, 'drawing_source', 'Pianta piano terra.dwg');
    expect((await call('/finalize', { fileId: source.fileId, sizeBytes: dwg.length, contentHash: sha256(dwg) }, tokens.editor)).status).toBe(200);
    const row = must(await viewer.client.from('project_files').select('conversion_status,converted_file_id,metadata').eq('id', source.fileId).maybeSingle());
    expect(row).toEqual({ conversion_status: 'unsupported', converted_file_id: null, metadata: {} });
  });
});
