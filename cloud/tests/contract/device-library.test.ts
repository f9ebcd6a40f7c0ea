import { request } from 'node:http';
import { deflateSync } from 'node:zlib';
import { beforeAll, describe, expect, it } from 'vitest';
import type { SupabaseClient } from '@supabase/supabase-js';
import { backend, firstRow, must, writerClient } from './support';

// The device library through the pinned client and the file service: entries with their tokens,
// tombstones and re-creation, the reads the library's transport makes, and product images.

type Writer = Awaited<ReturnType<typeof writerClient>>;
type Data = Record<string, unknown>;
interface Outcome {
  data: unknown;
  error: { code?: string; message: string } | null;
}

const ENTRIES = 'device_library_entries';
const TOMBSTONES = 'device_library_tombstones';
const STALE = '2000-01-01T00:00:00+00:00';
const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/;

let owner: Writer; // a personal library, and a member of the organization
let other: Writer;
let orgOwner: Writer;
let member: Writer;
let outsider: Writer;
let removed: Writer;
let orgScope: string;
const acct = (w: Writer) => `acct:${w.user.id}`;

beforeAll(async () => {
  [owner, other, orgOwner, member, outsider, removed] = await Promise.all(
    ['owner', 'other', 'org-owner', 'member', 'outsider', 'removed'].map((l) => writerClient(`library-${l}`)),
  );
  const orgId = (firstRow(must(await orgOwner.client.rpc('create_organization', { p_name: 'Libreria' }))) as { id: string }).id;
  for (const person of [owner, member, removed]) {
    must(await orgOwner.client.rpc('add_existing_org_member_by_email', { p_org_id: orgId, p_email: person.email, p_role: 'member' }));
  }
  must(await orgOwner.client.from('organization_members').delete().eq('organization_id', orgId).eq('user_id', removed.user.id));
  orgScope = `org:${orgId}`;
});

// The library transport's calls ---------------------------------------------------------------

const insertEntry = (client: SupabaseClient, scope: string, kind: string, id: string, data: Data, extra: Data = {}) =>
  client
    .from(ENTRIES)
    .insert({ scope_key: scope, entry_kind: kind, entry_id: id, data, created_by: null, updated_at: new Date().toISOString(), ...extra })
    .select('updated_at')
    .single();

const updateEntry = (client: SupabaseClient, scope: string, kind: string, id: string, data: Data, token: string) =>
  client
    .from(ENTRIES)
    .update({ data, updated_at: new Date().toISOString() })
    .eq('scope_key', scope)
    .eq('entry_kind', kind)
    .eq('entry_id', id)
    .eq('updated_at', token)
    .select('updated_at');

const removeEntry = (client: SupabaseClient, scope: string, kind: string, id: string, token: string) =>
  client.from(ENTRIES).delete().eq('scope_key', scope).eq('entry_kind', kind).eq('entry_id', id).eq('updated_at', token).select('entry_id');

const recreate = (client: SupabaseClient, scope: string, kind: string, id: string, data: Data) =>
  client.rpc('recreate_device_library_entry', { p_scope_key: scope, p_entry_kind: kind, p_entry_id: id, p_data: data });

/** A token as microseconds since the epoch: tokens carry six decimals that Date drops. */
function micros(token: string): bigint {
  const parts = /^(.*T\d\d:\d\d:\d\d)(?:\.(\d{1,6}))?(.*)$/.exec(token);
  if (!parts || Number.isNaN(Date.parse(parts[1] + parts[3]))) throw new Error(`not a token: ${token}`);
  return BigInt(Date.parse(parts[1] + parts[3])) * 1000n + BigInt((parts[2] ?? '').padEnd(6, '0'));
}

/** The token an answer carries, from a row, a list of one row, or a procedure's scalar. */
function tokenOf(data: unknown): string {
  const row = Array.isArray(data) ? data[0] : data;
  const token = typeof row === 'string' ? row : (row as { updated_at?: string } | undefined)?.updated_at;
  if (typeof token !== 'string') throw new Error(`no token in ${JSON.stringify(data)}`);
  micros(token);
  return token;
}

// Product images ------------------------------------------------------------------------------

async function accessToken(w: Writer) {
  return (await w.client.auth.getSession()).data.session!.access_token;
}

async function files(route: string, body: BodyInit, token?: string, base = backend.filesUrl) {
  const response = await fetch(new URL(route.slice(1), base), {
    method: 'POST',
    headers: { 'Content-Type': typeof body === 'string' ? 'application/json' : 'application/octet-stream', ...(token ? { Authorization: `Bearer ${token}` } : {}) },
    body,
  });
  const bytes = Buffer.from(await response.arrayBuffer());
  const json = response.headers.get('content-type')?.startsWith('application/json') ? (JSON.parse(bytes.toString()) as Record<string, unknown>) : null;
  return { status: response.status, type: response.headers.get('content-type'), bytes, json };
}

/** A request that announces a body of `length` bytes and sends none of it: the server answers from the header. */
function announceOnly(route: string, length: number, token: string): Promise<{ status: number; json: Record<string, unknown> | null }> {
  return new Promise((resolve, reject) => {
    const sent = request(new URL(route.slice(1), backend.filesUrl), {
      method: 'POST',
      headers: { 'Content-Type': 'application/octet-stream', 'Content-Length': String(length), Authorization: `Bearer ${token}` },
    });
    sent.on('response', (response) => {
      const chunks: Buffer[] = [];
      response.on('data', (c: Buffer) => chunks.push(c));
      response.on('end', () => {
        sent.destroy();
        resolve({ status: response.statusCode ?? 0, json: JSON.parse(Buffer.concat(chunks).toString()) as Record<string, unknown> });
      });
    });
    sent.on('error', reject);
    sent.flushHeaders();
  });
}

const upload = async (scope: string, bytes: Buffer, w: Writer | null, base?: string) =>
  files(`/library-image-upload?scope=${encodeURIComponent(scope)}`, new Uint8Array(bytes), w ? await accessToken(w) : undefined, base);
const download = async (assetId: string, w: Writer) => files('/library-image-download', JSON.stringify({ assetId }), await accessToken(w));
const copy = async (assetId: string, destScope: string, w: Writer, base?: string) =>
  files('/library-image-copy', JSON.stringify({ assetId, destScope }), await accessToken(w), base);

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes: Buffer): number {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type: string, data: Buffer): Buffer {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const typed = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(typed));
  return Buffer.concat([length, typed, crc]);
}

/** An RGB PNG stored 3 wide and 2 high, with an author's text and an EXIF record turning it a quarter. */
function photoPng(width = 3, height = 2): Buffer {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const rows = Buffer.alloc((1 + 3 * 3) * 2, 0x7f);
  rows[0] = 0;
  rows[10] = 0;
  const exif = Buffer.from('4d4d002a00000008000101120003000000010006000000000000', 'hex');
  return Buffer.concat([
    Buffer.from('89504e470d0a1a0a', 'hex'),
    chunk('IHDR', header),
    chunk('tEXt', Buffer.from('Author\0secret-author', 'latin1')),
    chunk('eXIf', exif),
    chunk('IDAT', deflateSync(rows)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

/** A 4 by 2 JPEG from libjpeg with a comment added after its JFIF header. */
function photoJpeg(): Buffer {
  const jpeg = Buffer.from(
    '/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDABALDA4MChAODQ4SERATGCgaGBYWGDEjJR0oOjM9PDkzODdASFxOQERXRTc4UG1RV19iZ2hnPk1xeXBkeFxlZ2P/2wBDARESEhgVGC8aGi9jQjhCY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2NjY2P/wAARCAACAAQDASIAAhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/8QAtRAAAgEDAwIEAwUFBAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3ODk6Q0RFRkdISUpTVFVWV1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXGx8jJytLT1NXW19jZ2uHi4+Tl5ufo6erx8vP09fb3+Pn6/8QAHwEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREAAgECBAQDBAcFBAQAAQJ3AAECAxEEBSExBhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5OkNERUZHSElKU1RVVldYWVpjZGVmZ2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3uLm6wsPExcbHyMnK0tPU1dbX2Nna4uPk5ebn6Onq8vP09fb3+Pn6/9oADAMBAAIRAxEAPwDa0uxtPsSf6LB/37FFFFWQf//Z',
    'base64',
  );
  const comment = Buffer.from('secret-comment', 'latin1');
  const segment = Buffer.concat([Buffer.from([0xff, 0xfe, 0, comment.length + 2]), comment]);
  return Buffer.concat([jpeg.subarray(0, 20), segment, jpeg.subarray(20)]);
}

const hasText = (bytes: Buffer, text: string) => bytes.includes(Buffer.from(text, 'latin1'));

describe('library entries', () => {
  it('keep their tokens, tombstones and re-creation as the transport expects', async () => {
    const c = owner.client;
    const scope = acct(owner);
    const orgPhoto = (await upload(orgScope, photoPng(), member)).json!.assetId as string;
    const ownPhoto = (await upload(scope, photoPng(), owner)).json!.assetId as string;
    let token = '';
    let previous = '';
    const advance = (o: Outcome) => {
      previous = token;
      token = tokenOf(o.data);
    };

    // Each step runs in order: 'token' expects a token, 'later token' one later than the one before.
    const steps: [string, () => PromiseLike<Outcome>, 'token' | 'later token' | { code: string; marker?: string } | { rows: number }][] = [
      ['an insert answers its token', () => insertEntry(c, scope, 'custom_device', 'cam-1', { name: 'Camera' }), 'token'],
      ['a second insert of the key is a duplicate', () => insertEntry(c, scope, 'custom_device', 'cam-1', {}), { code: '23505' }],
      ['an update with a stale token changes nothing', () => updateEntry(c, scope, 'custom_device', 'cam-1', { name: 'X' }, STALE), { rows: 0 }],
      ['a delete with a stale token removes nothing', () => removeEntry(c, scope, 'custom_device', 'cam-1', STALE), { rows: 0 }],
      ['an update with the token answers a later one', () => updateEntry(c, scope, 'custom_device', 'cam-1', { name: 'Camera 2' }, token), 'later token'],
      ['a second update at once answers a later one still', () => updateEntry(c, scope, 'custom_device', 'cam-1', { name: 'Camera 3' }, token), 'later token'],
      ['the token before is stale now', () => updateEntry(c, scope, 'custom_device', 'cam-1', { name: 'X' }, previous), { rows: 0 }],
      ['another user reaches no row', () => updateEntry(other.client, scope, 'custom_device', 'cam-1', { name: 'X' }, token), { rows: 0 }],
      ['a delete with the token removes the row', () => removeEntry(c, scope, 'custom_device', 'cam-1', token), { rows: 1 }],
      ['a plain insert of the deleted key is refused', () => insertEntry(c, scope, 'custom_device', 'cam-1', { name: 'Camera 3' }), { code: 'P0001', marker: 'device_library_resurrection_refused' }],
      ['the procedure re-creates it and answers a token', () => recreate(c, scope, 'custom_device', 'cam-1', { name: 'Camera 4' }), 'token'],
      ['the procedure on a live row is a duplicate', () => recreate(c, scope, 'custom_device', 'cam-1', {}), { code: '23505' }],
      ['a photo of another library is refused', () => insertEntry(c, scope, 'custom_device', 'cam-2', { images: { front: { assetId: orgPhoto } } }), { code: 'P0001', marker: 'library_image_ref_invalid' }],
      ['an unknown photo is refused', () => insertEntry(c, scope, 'custom_device', 'cam-2', { images: { rear: { assetId: crypto.randomUUID() } } }), { code: 'P0001', marker: 'library_image_ref_invalid' }],
      ['a photo of another library in a snapshot is refused', () => insertEntry(c, scope, 'device_type_history', 'cam-2', { snapshot: { images: { rear: { assetId: orgPhoto } } } }), { code: 'P0001', marker: 'library_image_ref_invalid' }],
      ['the procedure checks photos too', () => recreate(c, scope, 'custom_device', 'cam-2', { images: { front: { assetId: orgPhoto } } }), { code: 'P0001', marker: 'library_image_ref_invalid' }],
      ['a photo of the library itself is accepted', () => insertEntry(c, scope, 'custom_device', 'cam-2', { images: { front: { assetId: ownPhoto } }, snapshot: { images: { rear: { assetId: ownPhoto } } } }), 'token'],
      ['an id of __proto__ is a data error', () => insertEntry(c, scope, 'custom_device', '__proto__', {}), { code: '23514' }],
      ['data that is not an object is a data error', () => insertEntry(c, scope, 'custom_device', 'list', [] as unknown as Data), { code: '23514' }],
      ['an outsider writes nothing into the organization', () => insertEntry(outsider.client, orgScope, 'custom_device', 'cam-9', {}), { code: '42501' }],
    ];
    for (const [name, run, expected] of steps) {
      const outcome = await run();
      if (expected === 'token' || expected === 'later token') {
        expect(outcome.error, name).toBeNull();
        advance(outcome);
        if (expected === 'later token') expect(micros(token) > micros(previous), name).toBe(true);
      } else if ('rows' in expected) {
        expect(outcome.error, name).toBeNull();
        expect(outcome.data, name).toHaveLength(expected.rows);
      } else {
        expect(outcome.error?.code, name).toBe(expected.code);
        if (expected.marker) expect(outcome.error?.message, name).toContain(expected.marker);
      }
    }

    const tombstones = must(await c.from(TOMBSTONES).select('entry_kind,entry_id,deleted_data').eq('scope_key', scope));
    expect(tombstones).toEqual([{ entry_kind: 'custom_device', entry_id: 'cam-1', deleted_data: { name: 'Camera 3' } }]);
    expect(must(await c.from(ENTRIES).select('data,updated_at').eq('scope_key', scope).eq('entry_kind', 'custom_device').eq('entry_id', 'cam-1').maybeSingle())).toEqual({
      data: { name: 'Camera 4' },
      updated_at: expect.any(String),
    });
  });

  it('take the author and the token from the server, whatever the client sends', async () => {
    const forged = must(await insertEntry(owner.client, acct(owner), 'port_type_override', 'forged', { label: 'F' }, { created_by: other.user.id, updated_at: '2001-02-03T04:05:06+00:00' }));
    const row = must(await owner.client.from(ENTRIES).select('created_by,updated_at').eq('scope_key', acct(owner)).eq('entry_id', 'forged').single()) as {
      created_by: string;
      updated_at: string;
    };
    expect(row.created_by).toBe(owner.user.id);
    expect(row.updated_at).toBe(tokenOf(forged));
    expect(micros(row.updated_at) > micros('2020-01-01T00:00:00+00:00')).toBe(true);
  });

  it('are read in the shapes the library transport and the carry-over use', async () => {
    const scope = orgScope;
    must(await member.client.from(ENTRIES).insert([
      { scope_key: scope, entry_kind: 'custom_device', entry_id: 'ap-1', data: { name: 'Access point', partNumber: 'AP-1' } },
      { scope_key: scope, entry_kind: 'device_type_override', entry_id: 'sw-24', data: { name: 'Switch', partNumber: 'SW-24' } },
      { scope_key: scope, entry_kind: 'port_type_override', entry_id: 'dante', data: { label: 'Dante' } },
      { scope_key: scope, entry_kind: 'port_type_override', entry_id: 'gone', data: { label: 'Gone' } },
    ]));
    const gone = must(await member.client.from(ENTRIES).select('updated_at').eq('scope_key', scope).eq('entry_id', 'gone').single()) as { updated_at: string };
    expect(must(await removeEntry(member.client, scope, 'port_type_override', 'gone', gone.updated_at))).toHaveLength(1);

    const reads: [string, PromiseLike<Outcome & { count?: number | null }>, unknown, number?][] = [
      ['the whole scope with its count', member.client.from(ENTRIES).select('entry_kind,entry_id', { count: 'exact' }).eq('scope_key', scope).order('entry_kind').order('entry_id').range(0, 999),
        [{ entry_kind: 'custom_device', entry_id: 'ap-1' }, { entry_kind: 'device_type_override', entry_id: 'sw-24' }, { entry_kind: 'port_type_override', entry_id: 'dante' }], 3],
      ['types by kind and id', member.client.from(ENTRIES).select('entry_kind,entry_id,data').eq('scope_key', scope).in('entry_kind', ['custom_device', 'device_type_override']).in('entry_id', ['ap-1', 'sw-24', 'none']).order('entry_id'),
        [{ entry_kind: 'custom_device', entry_id: 'ap-1', data: { name: 'Access point', partNumber: 'AP-1' } }, { entry_kind: 'device_type_override', entry_id: 'sw-24', data: { name: 'Switch', partNumber: 'SW-24' } }]],
      ['signal types by id', member.client.from(ENTRIES).select('entry_id,data').eq('scope_key', scope).eq('entry_kind', 'port_type_override').in('entry_id', ['dante', 'gone']),
        [{ entry_id: 'dante', data: { label: 'Dante' } }]],
      ['the catalogue with projected fields', member.client.from(ENTRIES).select('entry_kind,entry_id,partNumber:data->>partNumber,name:data->>name').eq('scope_key', scope).in('entry_kind', ['device_type_override', 'custom_device']).order('entry_kind').order('entry_id').range(0, 999),
        [{ entry_kind: 'custom_device', entry_id: 'ap-1', partNumber: 'AP-1', name: 'Access point' }, { entry_kind: 'device_type_override', entry_id: 'sw-24', partNumber: 'SW-24', name: 'Switch' }]],
      ['the tombstones with their count', member.client.from(TOMBSTONES).select('entry_kind,entry_id,deleted_data', { count: 'exact' }).eq('scope_key', scope).order('entry_kind').order('entry_id').range(0, 999),
        [{ entry_kind: 'port_type_override', entry_id: 'gone', deleted_data: { label: 'Gone' } }], 1],
      ['nothing for an outsider', outsider.client.from(ENTRIES).select('entry_id').eq('scope_key', scope), []],
      ['nothing for a removed member', removed.client.from(TOMBSTONES).select('entry_id').eq('scope_key', scope), []],
    ];
    for (const [name, query, rows, count] of reads) {
      const answer = await query;
      expect(answer.error, name).toBeNull();
      expect(answer.data, name).toEqual(rows);
      if (count !== undefined) expect(answer.count, name).toBe(count);
    }
  });

  it('are read page by page to the end of a scope larger than the row cap', async () => {
    const reader = await writerClient('library-pages');
    const scope = acct(reader);
    const ids = Array.from({ length: 2500 }, (_, i) => `type-${String(i).padStart(4, '0')}`);
    for (let from = 0; from < ids.length; from += 500) {
      must(await reader.client.from(ENTRIES).insert(ids.slice(from, from + 500).map((id) => ({ scope_key: scope, entry_kind: 'custom_device', entry_id: id, data: { name: id } }))));
    }
    const seen: string[] = [];
    let total: number | null = null;
    for (let offset = 0; total === null || seen.length < total; ) {
      // Asked for more than the cap, as the client does: the cap decides the page, the count the end.
      const page = await reader.client.from(ENTRIES).select('entry_id,updated_at', { count: 'exact' }).eq('scope_key', scope).order('entry_kind').order('entry_id').range(offset, offset + 999);
      expect(page.error).toBeNull();
      expect(page.data!.length).toBeGreaterThan(0);
      expect(page.data!.length).toBeLessThanOrEqual(backend.rowCap);
      total = page.count;
      seen.push(...page.data!.map((r) => r.entry_id as string));
      offset += page.data!.length;
    }
    expect(total).toBe(2500);
    expect(seen).toEqual(ids);
  });
});

describe('product images', () => {
  it('answer every refusal with a status, a text and a reason', async () => {
    const scope = acct(owner);
    const photo = photoPng();
    const stored = (await upload(scope, photo, owner)).json!.assetId as string;
    const tooLarge = Buffer.concat([photo, Buffer.alloc(5 * 1024 * 1024 + 1 - photo.length)]);
    const cases: [string, () => Promise<{ status: number; json: Record<string, unknown> | null }>, number][] = [
      ['an upload without a token', () => upload(scope, photo, null), 401],
      ['an upload with a made-up token', () => files(`/library-image-upload?scope=${scope}`, new Uint8Array(photo), 'e30.e30.e30'), 401],
      ['no scope', async () => files('/library-image-upload', new Uint8Array(photo), await accessToken(owner)), 400],
      ['a malformed scope', () => upload('acct:someone', photo, owner), 400],
      ['a scope in capitals', () => upload(scope.toUpperCase(), photo, owner), 400],
      ['another user\'s library', () => upload(scope, photo, other), 403],
      ['an organization of others', () => upload(orgScope, photo, outsider), 403],
      ['an organization one left', () => upload(orgScope, photo, removed), 403],
      ['5 MiB and one byte', () => upload(scope, tooLarge, owner), 413],
      ['a body announced far over the cap', async () => announceOnly(`/library-image-upload?scope=${scope}`, 100 * 1024 * 1024, await accessToken(owner)), 413],
      ['a GIF', () => upload(scope, Buffer.from('GIF89a\x01\x00\x01\x00;', 'latin1'), owner), 415],
      ['a PNG cut short', () => upload(scope, photo.subarray(0, photo.length - 20), owner), 415],
      ['a PNG of 100000 by 100000 pixels', () => upload(scope, photoPng(100000, 100000), owner), 415],
      ['a download by another user', () => download(stored, other), 404],
      ['a download of an unknown image', () => download(crypto.randomUUID(), owner), 404],
      ['a download of a malformed id', () => download('../../etc/passwd', owner), 404],
      ['a download without a token', () => files('/library-image-download', JSON.stringify({ assetId: stored })), 401],
      ['a copy by someone who cannot read the image', () => copy(stored, acct(other), other), 404],
      ['a copy into a library one cannot write', () => copy(stored, acct(other), owner), 403],
      ['a copy into a malformed scope', () => copy(stored, 'org:x', owner), 400],
    ];
    for (const [name, run, status] of cases) {
      const answer = await run();
      expect(answer.status, name).toBe(status);
      expect(typeof answer.json?.error, name).toBe('string');
      expect(typeof answer.json?.reason, name).toBe('string');
    }
  });

  it('come back cleaned and upright to the readers of their library, and copy without new bytes', async () => {
    const png = await upload(acct(owner), photoPng(), owner);
    expect(png.status).toBe(200);
    expect(png.json).toEqual({ assetId: expect.stringMatching(UUID), widthPx: 2, heightPx: 3 });
    const jpeg = await upload(orgScope, photoJpeg(), member);
    expect(jpeg.json).toEqual({ assetId: expect.stringMatching(UUID), widthPx: 4, heightPx: 2 });

    const got = await download(png.json!.assetId as string, owner);
    expect([got.status, got.type]).toEqual([200, 'image/png']);
    expect(hasText(got.bytes, 'secret-author')).toBe(false);
    expect(hasText(got.bytes, 'eXIf')).toBe(true);
    for (const reader of [member, orgOwner, owner]) {
      const answer = await download(jpeg.json!.assetId as string, reader);
      expect([answer.status, answer.type]).toEqual([200, 'image/jpeg']);
      expect(hasText(answer.bytes, 'secret-comment')).toBe(false);
    }
    expect((await download(jpeg.json!.assetId as string, removed)).status).toBe(404);

    // The owner carries her photo into the organization's library.
    const copied = await copy(png.json!.assetId as string, orgScope, owner);
    expect(copied.status).toBe(200);
    const copyId = copied.json!.assetId as string;
    expect(copyId).toMatch(UUID);
    expect(copyId).not.toBe(png.json!.assetId);
    expect((await download(copyId, member)).bytes.equals(got.bytes)).toBe(true);
    expect((await download(png.json!.assetId as string, member)).status).toBe(404);
    expect((await insertEntry(member.client, orgScope, 'device_type_override', 'cam-copy', { images: { front: { assetId: copyId } } })).error).toBeNull();
    expect((await insertEntry(member.client, orgScope, 'device_type_override', 'cam-orig', { images: { front: { assetId: png.json!.assetId } } })).error?.message).toContain('library_image_ref_invalid');
  });

  it('stop at the hourly upload limit, which copies do not count against', async () => {
    const uploader = await writerClient('library-limit');
    const scope = acct(uploader);
    const statuses: number[] = [];
    for (let i = 0; i < 3; i += 1) statuses.push((await upload(scope, photoPng(), uploader, backend.limitedFilesUrl)).status);
    expect(statuses).toEqual([200, 200, 429]);
    const refused = await upload(scope, photoPng(), uploader, backend.limitedFilesUrl);
    expect(refused.json).toMatchObject({ error: expect.any(String), reason: 'hourly_limit' });
    // Another library of the same user has an hour of its own, and a copy is no upload.
    const orgId = (firstRow(must(await uploader.client.rpc('create_organization', { p_name: 'Limiti' }))) as { id: string }).id;
    const inOrg = await upload(`org:${orgId}`, photoPng(), uploader, backend.limitedFilesUrl);
    expect(inOrg.status).toBe(200);
    expect((await copy(inOrg.json!.assetId as string, scope, uploader, backend.limitedFilesUrl)).status).toBe(200);
    expect((await upload(scope, photoPng(), uploader, backend.limitedFilesUrl)).status).toBe(429);
  });

  it('answer the preflight of the web page and of the desktop host', async () => {
    for (const [origin, allowed] of [['http://127.0.0.1:5180', true], ['quorl://localhost', true], ['https://elsewhere.test', false]] as const) {
      const response = await fetch(new URL('library-image-upload?scope=x', backend.filesUrl), {
        method: 'OPTIONS',
        headers: { Origin: origin, 'Access-Control-Request-Method': 'POST', 'Access-Control-Request-Headers': 'authorization,content-type' },
      });
      expect(response.headers.get('access-control-allow-origin'), origin).toBe(allowed ? origin : null);
      if (allowed) expect(response.headers.get('access-control-allow-headers')?.toLowerCase()).toContain('authorization');
    }
  });
});
