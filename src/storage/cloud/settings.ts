// Settings of the front end: the backend it talks to. Whoever serves the page may name the backend
// and file service of this very run (a local backend on ports of its own): the web server and the
// desktop host answer /quorl-endpoints.js, which sets SERVED_ENDPOINTS_GLOBAL before the application
// starts. Otherwise the addresses the bundle was built with apply (Vite env variables), and without
// those the local stand-in's default ports.

export interface CloudSettings {
  /** Base URL of the backend (auth, REST, procedures and realtime live below it). */
  url: string;
  /** The publishable key: it only identifies this front end to the backend and is no secret. */
  publishableKey: string;
  /** Base URL of the file service (project files, product images, logos). */
  fileServiceUrl: string;
  /** Origin of the object storage the file service's signed addresses point at. */
  objectStorageUrl: string;
}

/** What the page's server may set; every field is optional and checked before use. */
export const SERVED_ENDPOINTS_GLOBAL = '__QUORL_ENDPOINTS__';

// The local stand-in's default ports (cloud/bin/backend).
const DEFAULT_CLOUD_URL = 'http://127.0.0.1:54321';
const DEFAULT_FILE_SERVICE_URL = 'http://127.0.0.1:54331';
const DEFAULT_OBJECT_STORAGE_URL = 'http://127.0.0.1:54332';
// The local backend stand-in's publishable key; a release build sets its hosted project's key.
const DEFAULT_PUBLISHABLE_KEY = 'sb_publishable_QuorlLocalStandIn_DevKey0000000';

function envText(value: unknown, fallback: string): string {
  return typeof value === 'string' && value.trim() !== '' ? value.trim() : fallback;
}

/** An http(s) address the server named, without trailing slashes; null for anything else. */
function servedUrl(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  try {
    const parsed = new URL(value);
    return /^https?:$/.test(parsed.protocol) ? value.replace(/\/+$/, '') : null;
  } catch {
    return null;
  }
}

function servedEndpoints(): Partial<CloudSettings> {
  const served: unknown = (globalThis as Record<string, unknown>)[SERVED_ENDPOINTS_GLOBAL];
  if (typeof served !== 'object' || served === null) return {};
  const fields = served as Record<string, unknown>;
  const key = typeof fields.publishableKey === 'string' && /^\S+$/.test(fields.publishableKey) ? fields.publishableKey : null;
  const found: Partial<CloudSettings> = {};
  const url = servedUrl(fields.url);
  const fileServiceUrl = servedUrl(fields.fileServiceUrl);
  const objectStorageUrl = servedUrl(fields.objectStorageUrl);
  if (url) found.url = url;
  if (key) found.publishableKey = key;
  if (fileServiceUrl) found.fileServiceUrl = fileServiceUrl;
  if (objectStorageUrl) found.objectStorageUrl = objectStorageUrl;
  return found;
}

export function cloudSettings(): CloudSettings {
  return {
    url: envText(import.meta.env.VITE_QUORL_CLOUD_URL, DEFAULT_CLOUD_URL),
    publishableKey: envText(import.meta.env.VITE_QUORL_CLOUD_KEY, DEFAULT_PUBLISHABLE_KEY),
    fileServiceUrl: envText(import.meta.env.VITE_QUORL_FILE_SERVICE_URL, DEFAULT_FILE_SERVICE_URL),
    objectStorageUrl: envText(import.meta.env.VITE_QUORL_OBJECT_STORAGE_URL, DEFAULT_OBJECT_STORAGE_URL),
    ...servedEndpoints(),
  };
}
