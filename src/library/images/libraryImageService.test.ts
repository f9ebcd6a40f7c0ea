import { describe, expect, it, vi } from 'vitest';
import { createLibraryImageService, LibraryImageError } from './libraryImageService';

const answer = (status: number, body: unknown) => new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json' } });

function service(fetchImpl: typeof fetch, token: string | null = 'tok') {
  return createLibraryImageService({ baseUrl: 'http://files.test/', accessToken: async () => token, fetch: fetchImpl });
}

describe('file service image client', () => {
  it('uploads into the scope with the bearer token and reads the answer', async () => {
    const fetchImpl = vi.fn(async () => answer(200, { assetId: 'abc', widthPx: 40, heightPx: 20 }));
    expect(await service(fetchImpl).upload('org:x y', new Blob(['b']))).toEqual({ assetId: 'abc', widthPx: 40, heightPx: 20 });
    const [url, init] = fetchImpl.mock.calls[0] as unknown as [string, RequestInit];
    expect(url).toBe('http://files.test/library-image-upload?scope=org%3Ax%20y');
    expect(init.headers).toMatchObject({ Authorization: 'Bearer tok', 'Content-Type': 'application/octet-stream' });
  });

  it.each([
    ['signed out', null, async () => answer(200, {}), { status: 401, message: 'Accedi per usare le immagini dei prodotti.' }],
    ['no connection', 'tok', async () => Promise.reject(new TypeError('failed')), { status: 0, message: 'Impossibile contattare il server dei file — controlla la connessione.' }],
    ['the hourly limit', 'tok', async () => answer(429, { error: 'Limite raggiunto.', reason: 'hourly_limit' }), { status: 429, reason: 'hourly_limit', message: 'Limite raggiunto.' }],
    ['a refusal without text', 'tok', async () => new Response('oops', { status: 500 }), { status: 500, reason: null, message: 'Errore imprevisto.' }],
  ])('copy fails with a LibraryImageError when %s', async (_name, token, fetchImpl, expected) => {
    const failure = await service(fetchImpl as typeof fetch, token).copy('abc', 'org:x').catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(LibraryImageError);
    expect(failure).toMatchObject({ name: 'LibraryImageError', ...expected });
  });

  it('answers no image for a download the service refuses', async () => {
    expect(await service(async () => answer(404, { error: 'x' })).download('abc')).toBeNull();
  });
});
