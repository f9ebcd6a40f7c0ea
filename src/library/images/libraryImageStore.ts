// The product image client of the page: fetches photos through the device cache and the file
// service, hands out object URLs for views, uploads and copies. It is bound to the local data
// owner and the current library scope: a result that arrives after either changed is dropped.
import { readFileBytes } from '../../components/files/fileService';
import { bytesToBase64 } from '../../storage/bytes';
import { isAssetId } from '../typeImages';
import { imageCacheKey, type LibraryImageCache } from './imageCache';
import { LibraryImageError, unreachableText, type LibraryImageService, type UploadedImage } from './libraryImageService';

const MAX_DOWNLOADS = 4;
const MAX_DECODES = 2;
const DOWNLOAD_TIMEOUT_MS = 20_000;
const LEASE_TIMEOUT_MS = 8_000;
const MAX_OBJECT_URLS = 64;

export interface ImageRef {
  scope: string;
  assetId: string;
}

export interface ImageLease {
  url: string;
  settle: () => void;
}

export interface LibraryImageStoreDeps {
  service: LibraryImageService;
  cache: LibraryImageCache;
  owner: () => string | null;
  scope: () => string | null;
  now?: () => number;
  createObjectUrl?: (blob: Blob) => string;
  revokeObjectUrl?: (url: string) => void;
}

/** Runs at most `limit` tasks at once; the others wait their turn. */
function createLimiter(limit: number) {
  let running = 0;
  const waiting: Array<() => void> = [];
  return {
    async acquire(): Promise<() => void> {
      if (running >= limit) await new Promise<void>((resolve) => waiting.push(resolve));
      running += 1;
      let released = false;
      return () => {
        if (released) return;
        released = true;
        running -= 1;
        waiting.shift()?.();
      };
    },
    cancelWaiting(): void {
      // Waiters resume and find the epoch changed.
      for (const resume of waiting.splice(0)) resume();
    },
  };
}

export interface LibraryImageStore {
  getBlob(ref: ImageRef): Promise<Blob | null>;
  lease(ref: ImageRef): Promise<ImageLease | null>;
  dataUri(ref: ImageRef): Promise<string | null>;
  upload(request: { scope: string; file: Blob }): Promise<UploadedImage>;
  copy(request: { assetId: string; destScope: string }): Promise<{ assetId: string }>;
  unloadAll(): void;
}

export function createLibraryImageStore(deps: LibraryImageStoreDeps): LibraryImageStore {
  const now = deps.now ?? (() => Date.now());
  const createUrl = deps.createObjectUrl ?? ((blob: Blob) => URL.createObjectURL(blob));
  const revokeUrl = deps.revokeObjectUrl ?? ((url: string) => URL.revokeObjectURL(url));
  const downloads = createLimiter(MAX_DOWNLOADS);
  const decodes = createLimiter(MAX_DECODES);
  let epoch = 0;
  let aborts = new Set<AbortController>();
  const shared = new Map<string, Promise<Blob | null>>();
  const urls = new Map<string, { url: string; leases: number }>();

  const stillCurrent = (startEpoch: number, owner: string, scope: string) =>
    epoch === startEpoch && deps.owner() === owner && deps.scope() === scope;

  async function download(assetId: string, startEpoch: number): Promise<Blob | null> {
    const release = await downloads.acquire();
    const controller = new AbortController();
    aborts.add(controller);
    const timer = setTimeout(() => controller.abort(new LibraryImageError(unreachableText(), 0)), DOWNLOAD_TIMEOUT_MS);
    try {
      if (epoch !== startEpoch) return null;
      return await deps.service.download(assetId, controller.signal);
    } finally {
      clearTimeout(timer);
      aborts.delete(controller);
      release();
    }
  }

  async function fetchBlob(owner: string, scope: string, assetId: string, startEpoch: number): Promise<Blob | null> {
    const key = imageCacheKey(owner, scope, assetId);
    const cached = await deps.cache.get(key).catch(() => null);
    if (cached) {
      deps.cache.touch(key, now()).catch(() => undefined);
      return stillCurrent(startEpoch, owner, scope) ? cached.blob : null;
    }
    const blob = await download(assetId, startEpoch);
    if (!blob || !stillCurrent(startEpoch, owner, scope)) return null;
    await deps.cache.put({ key, owner, scope, assetId, blob, usedAt: now() }).catch(() => undefined);
    return blob;
  }

  function getBlob({ scope, assetId }: ImageRef): Promise<Blob | null> {
    const owner = deps.owner();
    if (!owner || !scope || !isAssetId(assetId) || scope !== deps.scope()) return Promise.resolve(null);
    const key = imageCacheKey(owner, scope, assetId);
    const running = shared.get(key);
    if (running) return running;
    const startEpoch = epoch;
    const promise = fetchBlob(owner, scope, assetId, startEpoch)
      .catch(() => null)
      .finally(() => {
        if (shared.get(key) === promise) shared.delete(key);
      });
    shared.set(key, promise);
    return promise;
  }

  function trimUrls(): void {
    for (const [key, entry] of urls) {
      if (urls.size <= MAX_OBJECT_URLS) return;
      if (entry.leases > 0) continue;
      revokeUrl(entry.url);
      urls.delete(key);
    }
  }

  async function lease(ref: ImageRef): Promise<ImageLease | null> {
    const startEpoch = epoch;
    const release = await decodes.acquire();
    let handed = false;
    try {
      if (epoch !== startEpoch) return null;
      const blob = await getBlob(ref);
      const owner = deps.owner();
      if (!blob || !owner || epoch !== startEpoch) return null;
      const key = imageCacheKey(owner, ref.scope, ref.assetId);
      const entry = urls.get(key) ?? { url: createUrl(blob), leases: 0 };
      entry.leases += 1;
      urls.set(key, entry);
      trimUrls();
      let settled = false;
      const settle = () => {
        if (settled) return;
        settled = true;
        clearTimeout(timer);
        release();
        entry.leases = Math.max(0, entry.leases - 1);
        trimUrls();
      };
      const timer = setTimeout(settle, LEASE_TIMEOUT_MS);
      handed = true;
      return { url: entry.url, settle };
    } finally {
      if (!handed) release();
    }
  }

  async function dataUri(ref: ImageRef): Promise<string | null> {
    const blob = await getBlob(ref);
    if (!blob) return null;
    return `data:${blob.type || 'image/jpeg'};base64,${bytesToBase64(await readFileBytes(blob))}`;
  }

  function unloadAll(): void {
    epoch += 1;
    for (const controller of aborts) controller.abort();
    aborts = new Set();
    downloads.cancelWaiting();
    decodes.cancelWaiting();
    shared.clear();
    for (const entry of urls.values()) revokeUrl(entry.url);
    urls.clear();
  }

  return {
    getBlob,
    lease,
    dataUri,
    upload: ({ scope, file }) => deps.service.upload(scope, file),
    copy: ({ assetId, destScope }) => deps.service.copy(assetId, destScope),
    unloadAll,
  };
}
