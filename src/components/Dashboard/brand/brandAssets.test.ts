// @vitest-environment node
import { beforeEach, describe, expect, it } from 'vitest';
import { freshStorageEnvironment } from '../../../storage/testing/storageTestEnv';
import { getCachedFile, putCachedFile } from '../../../storage/fileCache';
import { BrandAssetStoreError, createBrandAssets } from './brandAssets';

interface Sent {
  method: string;
  url: string;
  headers: Headers;
  body: unknown;
}

const SERVICE = 'http://files.test/';
const OBJECTS = 'http://objects.test';

/**
 * A file service and its object storage. `answers` maps a path or an object address to the reply;
 * `offline` makes every request fail as a dropped connection.
 */
function fileService(answers: Record<string, () => Response>, options: { token?: string | null; offline?: boolean } = {}) {
  const sent: Sent[] = [];
  const fetchImpl: typeof fetch = async (input, init) => {
    const request = new Request(input, init);
    const body = request.method === 'GET' ? null : request.headers.get('content-type') === 'application/json' ? await request.json() : await request.blob();
    sent.push({ method: request.method, url: request.url, headers: request.headers, body });
    if (options.offline) throw new TypeError('Failed to fetch');
    const key = request.url.startsWith(SERVICE) ? `/${request.url.slice(SERVICE.length)}` : request.url;
    const answer = answers[key];
    return answer ? answer() : new Response('not here', { status: 404 });
  };
  const assets = createBrandAssets({
    fileServiceUrl: SERVICE,
    accessToken: async () => ('token' in options ? (options.token ?? null) : 'tok-1'),
    fetch: fetchImpl,
    cache: { get: getCachedFile, put: (id, blob) => putCachedFile(id, blob, null) },
  });
  return { sent, ...assets };
}

const json = (status: number, body: unknown) => () => new Response(JSON.stringify(body), { status, headers: { 'content-type': 'application/json' } });
const PNG = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

beforeEach(() => {
  freshStorageEnvironment();
});

describe('brandFileRequest', () => {
  it.each<[string, Parameters<typeof fileService>, string, number]>([
    ['signed out: nothing is sent', [{}, { token: null }], 'Accedi per gestire i loghi.', 401],
    ['the service unreachable', [{}, { offline: true }], 'Impossibile contattare il server dei file — controlla la connessione.', 0],
    ['a refusal with its text', [{ '/brand-upload': json(403, { error: 'Non hai i permessi per questa operazione.' }) }], 'Non hai i permessi per questa operazione.', 403],
    ['a refusal without a text', [{ '/brand-upload': json(500, { reason: 'x' }) }], 'Errore imprevisto.', 500],
    ['an answer that is not JSON', [{ '/brand-upload': () => new Response('<html>', { status: 502 }) }], 'Errore imprevisto.', 502],
  ])('fails when %s', async (_name, setup, message, status) => {
    const service = fileService(...setup);
    const failure = await service.brandFileRequest('/brand-upload', { scopeKey: 'org:o1', mimeType: 'image/png' }).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(BrandAssetStoreError);
    expect(failure).toMatchObject({ message, status });
    if (status === 401) expect(service.sent).toEqual([]);
  });

  it('posts JSON with the session token and answers the reply', async () => {
    const service = fileService({ '/brand-download': json(200, { downloadUrl: 'x', mimeType: 'image/png' }) });
    expect(await service.brandFileRequest('/brand-download', { assetId: 'a1' })).toEqual({ downloadUrl: 'x', mimeType: 'image/png' });
    expect(service.sent[0]).toMatchObject({ method: 'POST', url: 'http://files.test/brand-download', body: { assetId: 'a1' } });
    expect(service.sent[0].headers.get('authorization')).toBe('Bearer tok-1');
  });
});

describe('uploadBrandLogo', () => {
  it('announces, sends the bytes without the user token, finalises and keeps the logo on the device', async () => {
    const service = fileService({
      '/brand-upload': json(200, { assetId: 'asset-9', uploadUrl: `${OBJECTS}/put/asset-9` }),
      [`${OBJECTS}/put/asset-9`]: () => new Response(null, { status: 200 }),
      '/brand-finalize': json(200, {}),
    });
    const file = new File([PNG], 'logo.png', { type: 'image/png' });
    expect(await service.uploadBrandLogo('client:c1', file)).toBe('asset-9');
    expect(service.sent.map((s) => `${s.method} ${s.url}`)).toEqual([
      'POST http://files.test/brand-upload',
      `PUT ${OBJECTS}/put/asset-9`,
      'POST http://files.test/brand-finalize',
    ]);
    expect(service.sent[0].body).toEqual({ scopeKey: 'client:c1', mimeType: 'image/png' });
    expect(service.sent[1].headers.get('authorization')).toBeNull();
    expect(service.sent[1].headers.get('content-type')).toBe('image/png');
    expect(service.sent[2].body).toEqual({ assetId: 'asset-9' });
    const cached = await getCachedFile('asset-9');
    expect(new Uint8Array(await cached!.arrayBuffer())).toEqual(PNG);
  });

  it('stops at a refused object upload: nothing is finalised or cached', async () => {
    const service = fileService({
      '/brand-upload': json(200, { assetId: 'asset-3', uploadUrl: `${OBJECTS}/put/asset-3` }),
      [`${OBJECTS}/put/asset-3`]: () => new Response('too big', { status: 413 }),
    });
    await expect(service.uploadBrandLogo('org:o1', new File([PNG], 'l.png', { type: 'image/png' }))).rejects.toMatchObject({
      message: 'Caricamento su R2 fallito — riprova.',
      status: 413,
    });
    expect(service.sent).toHaveLength(2);
    expect(await getCachedFile('asset-3')).toBeNull();
  });
});

describe('loadBrandLogo', () => {
  it('answers a cached logo from the device with the network down', async () => {
    await putCachedFile('asset-1', new Blob([PNG], { type: 'image/png' }));
    const service = fileService({}, { offline: true });
    const logo = await service.loadBrandLogo('asset-1');
    expect(logo?.fromDevice).toBe(true);
    expect(logo?.blob.type).toBe('image/png');
    expect(service.sent).toEqual([]);
  });

  it('downloads a logo never seen here, relabels it with the named type and keeps it', async () => {
    const service = fileService({
      '/brand-download': json(200, { downloadUrl: `${OBJECTS}/get/asset-2`, mimeType: 'image/png' }),
      [`${OBJECTS}/get/asset-2`]: () => new Response(new Blob([PNG], { type: 'application/octet-stream' }), { status: 200 }),
    });
    const logo = await service.loadBrandLogo('asset-2');
    expect([logo?.fromDevice, logo?.blob.type]).toEqual([false, 'image/png']);
    expect(service.sent[1]).toMatchObject({ method: 'GET', url: `${OBJECTS}/get/asset-2` });
    expect((await getCachedFile('asset-2'))?.type).toBe('image/png');
  });

  it.each<[string, Parameters<typeof fileService>]>([
    ['offline', [{}, { offline: true }]],
    ['signed out', [{}, { token: null }]],
    ['the service refuses', [{ '/brand-download': json(404, { error: 'Logo non trovato.' }) }]],
    ['the object is gone', [{ '/brand-download': json(200, { downloadUrl: `${OBJECTS}/get/gone` }) }]],
  ])('answers nothing, without failing, when %s', async (_name, setup) => {
    expect(await fileService(...setup).loadBrandLogo('asset-x')).toBeNull();
    expect(await getCachedFile('asset-x')).toBeNull();
  });
});
