// The page's content security policy. The backend, file service and object storage origins are
// deployment settings written into the page at build time; without them the page may reach a
// loopback stand-in on any port (local runs and tests start it on a free one).

const LOCAL_STAND_IN = ['http://127.0.0.1:*', 'ws://127.0.0.1:*'];

// The desktop shell's IPC: its own scheme, and the loopback HTTP form that shells use where a
// web view cannot fetch a custom scheme.
const SHELL_IPC = ['ipc:', 'http://ipc.localhost'];

/** @param {string} url */
function originOf(url) {
  const parsed = new URL(url);
  if (!/^https?:$/.test(parsed.protocol)) throw new Error(`not an http(s) endpoint: ${url}`);
  return parsed;
}

/** The endpoint's origin and, for the backend, its WebSocket twin on the same host. */
/** @param {string} url @param {boolean} withSocket @returns {string[]} */
function connectSources(url, withSocket) {
  const { protocol, host } = originOf(url);
  const sources = [`${protocol}//${host}`];
  if (withSocket) sources.push(`${protocol === 'https:' ? 'wss:' : 'ws:'}//${host}`);
  return sources;
}

/**
 * @param {{ backendUrl?: string, fileServiceUrl?: string, objectStorageUrl?: string }} [origins]
 * @returns {string}
 */
export function buildContentSecurityPolicy(origins = {}) {
  const configured = [
    ...(origins.backendUrl ? connectSources(origins.backendUrl, true) : []),
    ...(origins.fileServiceUrl ? connectSources(origins.fileServiceUrl, false) : []),
    ...(origins.objectStorageUrl ? connectSources(origins.objectStorageUrl, false) : []),
  ];
  const connect = ["'self'", ...(configured.length > 0 ? configured : LOCAL_STAND_IN), ...SHELL_IPC];
  /** @type {Array<[string, string[]]>} */
  const directives = [
    ['default-src', ["'self'"]],
    ['script-src', ["'self'", "'wasm-unsafe-eval'"]],
    ['style-src', ["'self'", "'unsafe-inline'"]],
    ['img-src', ["'self'", 'blob:', 'data:']],
    ['font-src', ["'self'", 'data:']],
    ['connect-src', [...new Set(connect)]],
    ['worker-src', ["'self'"]],
    ['object-src', ["'none'"]],
    ['base-uri', ["'self'"]],
    ['form-action', ["'self'"]],
  ];
  return directives.map(([name, sources]) => `${name} ${sources.join(' ')}`).join('; ');
}
