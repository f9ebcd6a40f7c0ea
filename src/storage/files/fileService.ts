// The file service client: project files go up by signed address and come back through the
// device's cache. Uploads report success only once the service finalized the file and the cache
// holds it.
import { translate } from '../../i18n';
import { cloudClient, fileServiceBaseUrl } from '../cloud/activeClient';
import { blobToDataUrl, sha256Hex } from '../bytes';
import { getCachedFile, putCachedFile } from '../fileCache';
import { isLocalGeometryId } from './localGeometry';

export type ProjectFileKind = 'drawing_source' | 'drawing_raster' | 'drawing_geometry' | 'project_logo';

export class FileStoreError extends Error {
  override readonly name = 'FileStoreError';
  readonly status: number;
  constructor(message: string, status: number) {
    super(message);
    this.status = status;
  }
}

async function accessToken(): Promise<string | null> {
  try {
    const { data } = await cloudClient().auth.getSession();
    return data.session?.access_token ?? null;
  } catch {
    return null;
  }
}

/** POSTs JSON to the service with the backend session's token; the answer as JSON ({} if unreadable). */
export async function fileServiceRequest(path: string, body: unknown): Promise<Record<string, unknown>> {
  const token = await accessToken();
  if (!token) throw new FileStoreError(translate('Accedi per gestire i file del progetto.'), 401);
  let response: Response;
  try {
    response = await fetch(new URL(path.replace(/^\//, ''), fileServiceBaseUrl().replace(/\/?$/, '/')), {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
      body: JSON.stringify(body),
    });
  } catch {
    throw new FileStoreError(translate('Impossibile contattare il server dei file — controlla la connessione.'), 0);
  }
  let answer: Record<string, unknown> = {};
  try {
    const parsed: unknown = await response.json();
    if (parsed && typeof parsed === 'object' && !Array.isArray(parsed)) answer = parsed as Record<string, unknown>;
  } catch {
    // An unreadable answer counts as an empty one.
  }
  if (!response.ok) {
    throw new FileStoreError(typeof answer.error === 'string' && answer.error ? answer.error : translate('Errore imprevisto.'), response.status);
  }
  return answer;
}

const hashOf = async (bytes: Uint8Array): Promise<string | null> => {
  try {
    return await sha256Hex(bytes);
  } catch {
    return null;
  }
};

export interface UploadedFile {
  fileId: string;
  objectKey: string;
}

export async function uploadProjectFile(input: { projectId: string; fileKind: ProjectFileKind; file: Blob & { name?: string } }): Promise<UploadedFile> {
  const { file } = input;
  const mimeType = file.type || 'application/octet-stream';
  const issued = await fileServiceRequest('/upload', {
    projectId: input.projectId,
    fileKind: input.fileKind,
    mimeType,
    originalName: typeof file.name === 'string' && file.name !== '' ? file.name : null,
    sizeBytes: file.size,
  });
  const fileId = String(issued.fileId ?? '');
  const uploadUrl = String(issued.uploadUrl ?? '');
  if (!fileId || !uploadUrl) throw new FileStoreError(translate('Errore imprevisto.'), 500);
  const bytes = new Uint8Array(await file.arrayBuffer());
  let stored: Response;
  try {
    stored = await fetch(uploadUrl, { method: 'PUT', headers: file.type ? { 'Content-Type': file.type } : {}, body: bytes });
  } catch {
    throw new FileStoreError(translate('Impossibile contattare il server dei file — controlla la connessione.'), 0);
  }
  if (!stored.ok) throw new FileStoreError(translate('Caricamento su R2 fallito — riprova.'), stored.status);
  const contentHash = await hashOf(bytes);
  await fileServiceRequest('/finalize', { fileId, sizeBytes: file.size, contentHash });
  await putCachedFile(fileId, file, contentHash);
  return { fileId, objectKey: String(issued.objectKey ?? '') };
}

export interface DownloadedFile {
  blob: Blob;
  fromCache: boolean;
}

/** The file from the cache, else from the service (and then cached); null on any failure. */
export async function downloadProjectFile(fileId: string): Promise<DownloadedFile | null> {
  if (!fileId) return null;
  const cached = await getCachedFile(fileId);
  if (cached) return { blob: cached, fromCache: true };
  // A local project's geometry exists only in this device's cache; the service never had it.
  if (isLocalGeometryId(fileId)) return null;
  try {
    const ticket = await fileServiceRequest('/download', { fileId });
    const response = await fetch(String(ticket.downloadUrl ?? ''));
    if (!response.ok) return null;
    let blob = await response.blob();
    const mimeType = typeof ticket.mimeType === 'string' ? ticket.mimeType : '';
    if (mimeType && blob.type !== mimeType) blob = new Blob([await blob.arrayBuffer()], { type: mimeType });
    await putCachedFile(fileId, blob).catch(() => undefined);
    return { blob, fromCache: false };
  } catch {
    return null;
  }
}

export async function loadProjectFileDataUrl(fileId: string): Promise<string | null> {
  const file = await downloadProjectFile(fileId);
  return file ? blobToDataUrl(file.blob) : null;
}
