// Build settings of the front end: the backend it talks to and the site its legal pages live on.
// They are fixed when the bundle is built (Vite env variables), never read from a file at run time.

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

// The local stand-in's default ports (cloud/bin/backend).
const DEFAULT_CLOUD_URL = 'http://127.0.0.1:54321';
const DEFAULT_FILE_SERVICE_URL = 'http://127.0.0.1:54331';
const DEFAULT_OBJECT_STORAGE_URL = 'http://127.0.0.1:54332';
// The local backend stand-in's publishable key; a release build sets its hosted project's key.
const DEFAULT_PUBLISHABLE_KEY = 'sb_publishable_QuorlLocalStandIn_DevKey0000000';

function envText(value: unknown, fallback: string): string {
  return typeof value === 'string' && value.trim() !== '' ? value.trim() : fallback;
}

export function cloudSettings(): CloudSettings {
  return {
    url: envText(import.meta.env.VITE_QUORL_CLOUD_URL, DEFAULT_CLOUD_URL),
    publishableKey: envText(import.meta.env.VITE_QUORL_CLOUD_KEY, DEFAULT_PUBLISHABLE_KEY),
    fileServiceUrl: envText(import.meta.env.VITE_QUORL_FILE_SERVICE_URL, DEFAULT_FILE_SERVICE_URL),
    objectStorageUrl: envText(import.meta.env.VITE_QUORL_OBJECT_STORAGE_URL, DEFAULT_OBJECT_STORAGE_URL),
  };
}
