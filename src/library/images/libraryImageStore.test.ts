import { Blob as NodeBlob } from 'node:buffer';
import { IDBFactory } from 'fake-indexeddb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createIndexedDbImageCache, imageCacheKey } from './imageCache';
import type { LibraryImageService } from './libraryImageService';
import { createLibraryImageStore } from './libraryImageStore';

const A = 'abcdef00-0000-4000-8000-00000000000a';
const B = '00000000-0000-4000-8000-00000000000b';
const SCOPE = 'acct:u1';

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}

// jsdom's Blob does not survive IndexedDB's structured clone; Node's does, as a browser's would.
const photo = (text: string) => new NodeBlob([text], { type: 'image/jpeg' }) as unknown as Blob;

describe('product image client', () => {
  let owner: string | null;
  let scope: string | null;
  beforeEach(() => {
    vi.stubGlobal('indexedDB', new IDBFactory());
    owner = 'u1';
    scope = SCOPE;
  });
  afterEach(() => vi.unstubAllGlobals());

  function setup(download: LibraryImageService['download']) {
    const service: LibraryImageService = { download: vi.fn(download), upload: vi.fn(), copy: vi.fn() };
    const cache = createIndexedDbImageCache();
    let n = 0;
    const store = createLibraryImageStore({
      service,
      cache,
      owner: () => owner,
      scope: () => scope,
      createObjectUrl: () => `blob:${++n}`,
      revokeObjectUrl: () => undefined,
    });
    return { service, cache, store };
  }

  it('two views of one image cause one download, and the second visit reads the cache', async () => {
    const { service, store } = setup(async () => photo('photo'));
    const [first, second] = await Promise.all([store.lease({ scope: SCOPE, assetId: A }), store.lease({ scope: SCOPE, assetId: A })]);
    expect(first?.url).toBe(second?.url);
    first?.settle();
    second?.settle();
    expect(await (await store.getBlob({ scope: SCOPE, assetId: A }))?.text()).toBe('photo');
    expect(service.download).toHaveBeenCalledTimes(1);
  });

  it('gives nothing for a scope that is not current, a bad id or a failed download', async () => {
    const { store } = setup(async () => null);
    expect(await store.getBlob({ scope: 'org:other', assetId: A })).toBeNull();
    expect(await store.getBlob({ scope: SCOPE, assetId: A.toUpperCase() })).toBeNull();
    expect(await store.getBlob({ scope: SCOPE, assetId: A })).toBeNull();
  });

  it('an owner switch mid-download caches nothing and answers nothing', async () => {
    const gate = deferred<Blob | null>();
    const { cache, store } = setup(() => gate.promise);
    const pending = store.getBlob({ scope: SCOPE, assetId: A });
    await vi.waitFor(() => expect(gate).toBeDefined());
    owner = 'u2';
    store.unloadAll();
    gate.resolve(photo('photo'));
    expect(await pending).toBeNull();
    expect(await cache.get(imageCacheKey('u1', SCOPE, A))).toBeNull();
  });

  it('evicts the least recently used photos once the cache passes its budget', async () => {
    const cache = createIndexedDbImageCache(10);
    const record = (assetId: string, usedAt: number) => ({ key: imageCacheKey('u1', SCOPE, assetId), owner: 'u1', scope: SCOPE, assetId, blob: photo('123456'), usedAt });
    await cache.put(record(A, 1));
    await cache.put(record(B, 2));
    expect(await cache.get(imageCacheKey('u1', SCOPE, A))).toBeNull();
    expect(await cache.get(imageCacheKey('u1', SCOPE, B))).not.toBeNull();
  });
});
