#!/usr/bin/env node
// Serves the front end's production build on loopback the way the web deployment does:
// static files, the single-page fallback, and the deployment's response headers on every path
// (the agent sandbox worker gets its own content policy). Given the addresses of the backend it
// belongs with, it answers the page's /quorl-endpoints.js with them, so that the page talks to
// that backend whatever ports it runs on.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { SANDBOX_WORKER_FILE, SANDBOX_WORKER_POLICY } from './sandbox-worker-policy.mjs';

export const DEPLOYMENT_HEADERS = Object.freeze({
  'Content-Security-Policy': "frame-ancestors 'none'",
  'X-Frame-Options': 'DENY',
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'strict-origin-when-cross-origin',
  'Permissions-Policy': 'geolocation=(), camera=(), microphone=()',
  'X-Robots-Tag': 'noindex',
});

const MIME_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg',
  '.ico': 'image/x-icon',
  '.woff2': 'font/woff2',
  '.ttf': 'font/ttf',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain; charset=utf-8',
};

export const ENDPOINTS_FILE = 'quorl-endpoints.js';

/**
 * The script that tells the page its backend: only the fields given, each an http(s) address or,
 * for the key, one word. Throws on anything else, so that a wrong setting stops the server at start.
 * @param {{ url?: string, publishableKey?: string, fileServiceUrl?: string, objectStorageUrl?: string }} endpoints
 */
export function endpointsScript(endpoints) {
  /** @type {Record<string, string>} */
  const fields = {};
  for (const [name, value] of Object.entries(endpoints)) {
    if (value === undefined || value === '') continue;
    if (name === 'publishableKey') {
      if (!/^[\x21-\x7e]+$/.test(value)) throw new Error('the publishable key must be one word of printable characters');
    } else if (!/^https?:$/.test(new URL(value).protocol)) {
      throw new Error(`not an http(s) address: ${value}`);
    }
    fields[name] = value;
  }
  return `window.__QUORL_ENDPOINTS__ = ${JSON.stringify(fields)};\n`;
}

/** Maps a request path to a file under root; null when it would leave root. */
export function resolveStaticPath(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const full = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  if (full !== root && !full.startsWith(root + path.sep)) return null;
  return full;
}

/**
 * @param {string} root
 * @param {Parameters<typeof endpointsScript>[0]} [endpoints] the backend the page belongs with;
 *   without them the build's own file answers and the page keeps its built-in addresses.
 */
export function createWebServer(root, endpoints) {
  const absRoot = path.resolve(root);
  const endpointsBody = endpoints ? Buffer.from(endpointsScript(endpoints)) : null;
  return http.createServer((req, res) => {
    for (const [k, v] of Object.entries(DEPLOYMENT_HEADERS)) res.setHeader(k, v);
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' });
      res.end();
      return;
    }
    let file = resolveStaticPath(absRoot, req.url ?? '/');
    if (file === null) {
      res.writeHead(400);
      res.end();
      return;
    }
    let stat = fs.statSync(file, { throwIfNoEntry: false });
    if (stat?.isDirectory()) {
      file = path.join(file, 'index.html');
      stat = fs.statSync(file, { throwIfNoEntry: false });
    }
    // Unknown paths without an extension are client-side routes of the single-page app.
    if (!stat && path.extname(file) === '') {
      file = path.join(absRoot, 'index.html');
      stat = fs.statSync(file, { throwIfNoEntry: false });
    }
    if (endpointsBody && file === path.join(absRoot, ENDPOINTS_FILE)) {
      res.writeHead(200, { 'Content-Type': MIME_TYPES['.js'], 'Content-Length': endpointsBody.length, 'Cache-Control': 'no-store' });
      res.end(req.method === 'HEAD' ? undefined : endpointsBody);
      return;
    }
    if (!stat || !stat.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end('Not found');
      return;
    }
    // The agent sandbox worker runs under its own locked policy instead of the page's.
    if (file === path.join(absRoot, SANDBOX_WORKER_FILE)) res.setHeader('Content-Security-Policy', SANDBOX_WORKER_POLICY);
    const type = MIME_TYPES[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
    const immutable = file.includes(`${path.sep}assets${path.sep}`);
    res.writeHead(200, {
      'Content-Type': type,
      'Content-Length': stat.size,
      'Cache-Control': immutable ? 'public, max-age=31536000, immutable' : 'no-cache',
    });
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    fs.createReadStream(file).pipe(res);
  });
}

function main() {
  const root = process.argv[2] ?? 'dist';
  const port = Number(process.env.QUORL_WEB_PORT ?? '5180');
  if (!fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`serve-web: no front-end build in ${root} (index.html missing)`);
    process.exit(1);
  }
  // ./run passes what its backend printed; a server without them keeps the build's addresses.
  const given = {
    url: process.env.QUORL_PAGE_BACKEND_URL,
    publishableKey: process.env.QUORL_PAGE_PUBLISHABLE_KEY,
    fileServiceUrl: process.env.QUORL_PAGE_FILES_URL,
    objectStorageUrl: process.env.QUORL_PAGE_OBJECTS_URL,
  };
  let server;
  try {
    server = createWebServer(root, Object.values(given).some(Boolean) ? given : undefined);
  } catch (err) {
    console.error(`serve-web: ${err.message}`);
    process.exit(1);
  }
  server.on('error', (err) => {
    console.error(`serve-web: ${err.message}`);
    process.exit(1);
  });
  server.listen(port, '127.0.0.1', () => {
    const { port: actual } = server.address();
    console.log(`Quorl: http://127.0.0.1:${actual}/`);
  });
  const stop = () => server.close(() => process.exit(0));
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) main();
