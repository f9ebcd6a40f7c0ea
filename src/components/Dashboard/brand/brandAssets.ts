// Logos of organizations and clients, kept by the file service and named by an asset id. Every
// logo uploaded or downloaded here is also kept in the device's file cache, so it shows offline.
import { translate } from '../../../i18n';

export class BrandAssetStoreError extends Error {
  override readonly name = 'BrandAssetStoreError';
  /** 401 signed out, 0 the file service unreachable, else the HTTP status of the failed answer. */
  readonly status: number;
  constructor(message: string, status: number) {
    super(message);
    this.status = status;
  }
}

export interface BrandLogo {
  blob: Blob;
  /** True when the image came from the device's file cache. */
  fromDevice: boolean;
}

export interface BrandAssetDeps {
  fileServiceUrl: string;
  accessToken: () => Promise<string | null>;
  fetch: typeof fetch;
  cache: {
    get: (assetId: string) => Promise<Blob | null>;
    put: (assetId: string, blob: Blob) => Promise<void>;
  };
}

type Answer = Record<string, unknown>;

const text = (value: unknown): string | null => (typeof value === 'string' && value !== '' ? value : null);

export function createBrandAssets(deps: BrandAssetDeps) {
  const base = deps.fileServiceUrl.replace(/\/+$/, '');

  /** One call of the file service's logo endpoints. */
  async function brandFileRequest(path: string, body: Answer): Promise<Answer> {
    const token = await deps.accessToken().catch(() => null);
    if (!token) throw new BrandAssetStoreError(translate('Accedi per gestire i loghi.'), 401);
    let response: Response;
    try {
      response = await deps.fetch(`${base}${path}`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
        body: JSON.stringify(body),
      });
    } catch {
      throw new BrandAssetStoreError(translate('Impossibile contattare il server dei file — controlla la connessione.'), 0);
    }
    let answer: Answer = {};
    try {
      const parsed: unknown = await response.json();
      if (typeof parsed === 'object' && parsed !== null && !Array.isArray(parsed)) answer = parsed as Answer;
    } catch {
      // An answer that is not JSON counts as an empty one.
    }
    if (response.status < 200 || response.status > 299) {
      const message = text(answer.error);
      throw new BrandAssetStoreError(message ? translate(message) : translate('Errore imprevisto.'), response.status);
    }
    return answer;
  }

  /** Stores the image under the scope key (`org:` or `client:` and the id) and answers its asset id. */
  async function uploadBrandLogo(scopeKey: string, file: File | Blob): Promise<string> {
    const issued = await brandFileRequest('/brand-upload', { scopeKey, mimeType: file.type });
    const assetId = text(issued.assetId);
    const uploadUrl = text(issued.uploadUrl);
    if (!assetId || !uploadUrl) throw new BrandAssetStoreError(translate('Errore imprevisto.'), 0);
    const uploadFailed = (status: number) => new BrandAssetStoreError(translate('Caricamento su R2 fallito — riprova.'), status);
    let stored: Response;
    try {
      // The address is signed for this one upload: it carries no authorisation of the user.
      stored = await deps.fetch(uploadUrl, { method: 'PUT', headers: { 'Content-Type': file.type }, body: file });
    } catch {
      throw uploadFailed(0);
    }
    if (stored.status < 200 || stored.status > 299) throw uploadFailed(stored.status);
    await brandFileRequest('/brand-finalize', { assetId });
    // The logo is stored on the service by now; a cache that cannot keep it only costs a download later.
    await deps.cache.put(assetId, file).catch(() => undefined);
    return assetId;
  }

  /** The logo from the device, else from the file service; nothing when neither has it. Never fails. */
  async function loadBrandLogo(assetId: string | null | undefined): Promise<BrandLogo | null> {
    if (!assetId) return null;
    try {
      const cached = await deps.cache.get(assetId).catch(() => null);
      if (cached) return { blob: cached, fromDevice: true };
      const answer = await brandFileRequest('/brand-download', { assetId });
      const downloadUrl = text(answer.downloadUrl);
      if (!downloadUrl) return null;
      const response = await deps.fetch(downloadUrl);
      if (response.status < 200 || response.status > 299) return null;
      let blob = await response.blob();
      const named = text(answer.mimeType);
      if (named && named !== blob.type) blob = new Blob([blob], { type: named });
      await deps.cache.put(assetId, blob).catch(() => undefined);
      return { blob, fromDevice: false };
    } catch {
      return null;
    }
  }

  return { brandFileRequest, uploadBrandLogo, loadBrandLogo };
}

export type BrandAssets = ReturnType<typeof createBrandAssets>;
