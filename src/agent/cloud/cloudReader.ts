// A small read-only reader of the backend's `projects` table for agents: its own requests with
// time limits, byte caps, strict UTF-8 and JSON checks, no cookies and no redirects. The backend's
// row rules decide which rows the signed-in user sees.
import { HostError } from '../hostError';
import type { AgentAccessLimits } from '../limits';
import { CloudAccessError } from './cloudAccessError';

export interface CloudCheck {
  name: string | null;
  cloudRevision: number | null;
  schemaSupported: boolean;
}

export interface ReadOptions {
  signal?: AbortSignal;
  onBytes?: (bytes: number) => void;
}

export interface CloudProjectReader {
  identity(): Promise<string>;
  checkMany(ids: unknown, options?: ReadOptions): Promise<Map<string, CloudCheck>>;
  listIds(options?: ReadOptions): Promise<{ complete: boolean; ids: string[] }>;
  readBundle(id: unknown, options?: ReadOptions): Promise<{ bundle: unknown; cloudRevision: number | null }>;
}

export interface CloudReaderOptions {
  fetchImpl: typeof fetch;
  restUrl: string;
  getHeaders(): Promise<Record<string, string>>;
  getUserId(): Promise<unknown>;
  supportedSchemaVersion: number;
  limits: AgentAccessLimits;
}

const PROJECT_ID = /^[A-Za-z0-9_-]{1,64}$/;
export const isCloudProjectId = (value: unknown): value is string => typeof value === 'string' && PROJECT_ID.test(value);

const passesThrough = (error: unknown) => error instanceof CloudAccessError || error instanceof HostError;

/** Reads the body chunk by chunk, telling `onBytes` of each, and decodes it as strict UTF-8. */
export async function readCappedBody(response: Response, maxBytes: number, onBytes?: (bytes: number) => void): Promise<string> {
  const body = response.body;
  if (!body || typeof body.getReader !== 'function') throw new CloudAccessError('bad_response');
  const reader = body.getReader();
  const chunks: Uint8Array[] = [];
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.byteLength;
      onBytes?.(value.byteLength);
      if (total > maxBytes) throw new CloudAccessError('too_large');
      chunks.push(value);
    }
  } catch (error) {
    reader.cancel().catch(() => undefined);
    throw error;
  }
  const joined = new Uint8Array(total);
  let at = 0;
  for (const chunk of chunks) {
    joined.set(chunk, at);
    at += chunk.byteLength;
  }
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(joined);
  } catch {
    throw new CloudAccessError('bad_response');
  }
}

const nonNegativeInteger = (value: unknown): number | null =>
  typeof value === 'number' && Number.isSafeInteger(value) && value >= 0 ? value : null;

export function createCloudReader({ fetchImpl, restUrl, getHeaders, getUserId, supportedSchemaVersion, limits }: CloudReaderOptions): CloudProjectReader {
  const schemaSupported = (value: unknown) => typeof value === 'number' && Number.isInteger(value) && value >= 1 && value <= supportedSchemaVersion;

  async function get(path: string, timeoutMs: number, maxBytes: number, options: ReadOptions = {}): Promise<unknown> {
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), timeoutMs);
    const onCallerAbort = () => abort.abort();
    if (options.signal?.aborted) abort.abort();
    else options.signal?.addEventListener('abort', onCallerAbort, { once: true });
    const failure = (error: unknown) => (passesThrough(error) ? error : new CloudAccessError(abort.signal.aborted ? 'aborted' : 'network'));
    try {
      let response: Response;
      try {
        const headers = await getHeaders();
        response = await fetchImpl(`${restUrl}${path}`, {
          method: 'GET',
          headers: { ...headers, Accept: 'application/json' },
          credentials: 'omit',
          redirect: 'error',
          signal: abort.signal,
        });
      } catch (error) {
        throw failure(error);
      }
      if (response.status === 401 || response.status === 403) throw new CloudAccessError('auth');
      if (!response.ok) throw new CloudAccessError('server');
      let text: string;
      try {
        text = await readCappedBody(response, maxBytes, options.onBytes);
      } catch (error) {
        throw failure(error);
      }
      try {
        return JSON.parse(text);
      } catch {
        throw new CloudAccessError('bad_response');
      }
    } finally {
      clearTimeout(timer);
      options.signal?.removeEventListener('abort', onCallerAbort);
    }
  }

  return {
    async identity() {
      const id = await getUserId();
      if (typeof id !== 'string' || id === '') throw new CloudAccessError('auth');
      return id;
    },

    async checkMany(ids, options) {
      if (!Array.isArray(ids) || ids.length === 0 || !ids.every(isCloudProjectId)) throw new CloudAccessError('bad_response');
      const list = ids.map(encodeURIComponent).join(',');
      const rows = await get(
        `/projects?select=id,name,cloud_revision,schema_version&id=in.(${list})`,
        limits.cloudCheckTimeoutMs,
        limits.cloudCheckBytes,
        options,
      );
      if (!Array.isArray(rows)) throw new CloudAccessError('bad_response');
      const asked = new Set(ids);
      const found = new Map<string, CloudCheck>();
      for (const row of rows) {
        if (typeof row !== 'object' || row === null || typeof row.id !== 'string' || !asked.has(row.id) || found.has(row.id)) continue;
        found.set(row.id, {
          name: typeof row.name === 'string' ? row.name : null,
          cloudRevision: nonNegativeInteger(row.cloud_revision),
          schemaSupported: schemaSupported(row.schema_version),
        });
      }
      return found;
    },

    async listIds(options) {
      const rows = await get(
        `/projects?select=id&order=id.asc&limit=${limits.cloudDiscoveryRowsMax + 1}`,
        limits.cloudCheckTimeoutMs,
        limits.cloudDiscoveryBytes,
        options,
      );
      if (!Array.isArray(rows)) throw new CloudAccessError('bad_response');
      if (rows.length > limits.cloudDiscoveryRowsMax) return { complete: false, ids: [] };
      const ids: string[] = [];
      for (const row of rows) {
        const id = (row as { id?: unknown } | null)?.id;
        if (isCloudProjectId(id) && !ids.includes(id)) ids.push(id);
      }
      return { complete: true, ids };
    },

    async readBundle(id, options) {
      if (!isCloudProjectId(id)) throw new CloudAccessError('bad_response');
      const rows = await get(
        `/projects?select=project_bundle,schema_version,cloud_revision&id=eq.${encodeURIComponent(id)}&limit=1`,
        limits.cloudReadTimeoutMs,
        limits.cloudBundleBytes,
        options,
      );
      if (!Array.isArray(rows)) throw new CloudAccessError('bad_response');
      if (rows.length === 0) throw new CloudAccessError('not_found');
      const row = rows[0];
      if (typeof row !== 'object' || row === null || Array.isArray(row)) throw new CloudAccessError('bad_response');
      if (!schemaSupported(row.schema_version)) throw new CloudAccessError('unsupported_schema');
      return { bundle: row.project_bundle, cloudRevision: nonNegativeInteger(row.cloud_revision) };
    },
  };
}
