// The file service's product image endpoints: download, upload into a library scope, and copy
// into another scope. Every request carries the signed-in user's access token.
import { translate } from '../../i18n';

export class LibraryImageError extends Error {
  override readonly name = 'LibraryImageError';
  /** The answer's HTTP status; 0 when the service could not be reached. */
  readonly status: number;
  /** The service's reason text (`hourly_limit`, `too_large`…), or null. */
  readonly reason: string | null;
  constructor(message: string, status: number, reason: string | null = null) {
    super(message);
    this.status = status;
    this.reason = reason;
  }
}

export interface UploadedImage {
  assetId: string;
  widthPx: number;
  heightPx: number;
}

export interface LibraryImageServiceDeps {
  baseUrl: string;
  accessToken: () => Promise<string | null>;
  fetch: typeof fetch;
}

export interface LibraryImageService {
  /** The image bytes, or null when the service has none for the caller. */
  download(assetId: string, signal?: AbortSignal): Promise<Blob | null>;
  upload(scope: string, bytes: Blob): Promise<UploadedImage>;
  copy(assetId: string, destScope: string): Promise<{ assetId: string }>;
}

export const unreachableText = () => translate('Impossibile contattare il server dei file — controlla la connessione.');
const text = (value: unknown): string | null => (typeof value === 'string' && value !== '' ? value : null);

async function readJson(response: Response): Promise<Record<string, unknown>> {
  try {
    const parsed: unknown = await response.json();
    return typeof parsed === 'object' && parsed !== null && !Array.isArray(parsed) ? (parsed as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

export function createLibraryImageService(deps: LibraryImageServiceDeps): LibraryImageService {
  const base = deps.baseUrl.replace(/\/+$/, '');

  async function token(): Promise<string> {
    const value = await deps.accessToken().catch(() => null);
    if (!value) throw new LibraryImageError(translate('Accedi per usare le immagini dei prodotti.'), 401);
    return value;
  }

  async function post(path: string, init: { body: BodyInit; contentType: string; signal?: AbortSignal }): Promise<Response> {
    const bearer = await token();
    try {
      return await deps.fetch(`${base}${path}`, {
        method: 'POST',
        headers: { 'Content-Type': init.contentType, Authorization: `Bearer ${bearer}` },
        body: init.body,
        signal: init.signal,
      });
    } catch (error) {
      if (init.signal?.aborted) throw error;
      throw new LibraryImageError(unreachableText(), 0);
    }
  }

  async function answerOf(response: Response): Promise<Record<string, unknown>> {
    const answer = await readJson(response);
    if (response.ok) return answer;
    const message = text(answer.error);
    throw new LibraryImageError(message ? translate(message) : translate('Errore imprevisto.'), response.status, text(answer.reason));
  }

  return {
    async download(assetId, signal) {
      const response = await post('/library-image-download', { body: JSON.stringify({ assetId }), contentType: 'application/json', signal });
      if (!response.ok) return null;
      return response.blob();
    },

    async upload(scope, bytes) {
      const response = await post(`/library-image-upload?scope=${encodeURIComponent(scope)}`, { body: bytes, contentType: 'application/octet-stream' });
      const answer = await answerOf(response);
      const assetId = text(answer.assetId);
      const widthPx = Number(answer.widthPx);
      const heightPx = Number(answer.heightPx);
      if (!assetId) throw new LibraryImageError(translate('Errore imprevisto.'), response.status);
      return { assetId, widthPx, heightPx };
    },

    async copy(assetId, destScope) {
      const answer = await answerOf(await post('/library-image-copy', { body: JSON.stringify({ assetId, destScope }), contentType: 'application/json' }));
      const copied = text(answer.assetId);
      if (!copied) throw new LibraryImageError(translate('Errore imprevisto.'), 200);
      return { assetId: copied };
    },
  };
}
