import net from 'node:net';
import { backend } from '../contract/support';

function requiredEnv(name: string): string {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the hardening tests through cloud/tests/run`);
  return value;
}

/** The gateways cloud/tests/run starts beside the main one, with the settings it gives them. */
export const limitsGateway = {
  url: requiredEnv('QUORL_TEST_LIMITS_BACKEND_URL'),
  poolSize: 4,
  anonymousPoolSize: 2,
  userPoolSize: 2,
  poolWaitMs: 1500,
  maxConnections: 64,
  idleTimeoutMs: 2000,
  anonymousSocketsPerClient: 8,
};
export const rateGateway = {
  url: requiredEnv('QUORL_TEST_RATE_BACKEND_URL'),
  failuresPerEmail: 5,
  requestsPerClient: 40,
  unknownAccountFailuresPerClient: 10,
  refreshesPerUser: 5,
};
/** The backend script's folder: the running gateway's pid file is there. */
export const backendDir = requiredEnv('QUORL_TEST_BACKEND_DIR');
export const clusterDir = requiredEnv('QUORL_TEST_CLUSTER');

/** Headers every API request carries. */
export const apiHeaders = { apikey: backend.publishableKey, 'content-type': 'application/json' };

export interface RawResponse {
  status: number;
  /** Header lines as they came, before any parsing. */
  headerLines: string[];
  body: string;
}

/**
 * Sends bytes as they are over a new TCP connection and reads what comes back until the server
 * closes it (requests should ask for "Connection: close"). Resolves with status 0 when nothing
 * came back.
 */
export function rawRequest(url: string, bytes: string | Buffer, timeoutMs = 10_000): Promise<RawResponse> {
  const { hostname, port } = new URL(url);
  return new Promise((resolve, reject) => {
    const socket = net.connect(Number(port), hostname);
    const chunks: Buffer[] = [];
    const timer = setTimeout(() => {
      socket.destroy();
      reject(new Error(`no end of the answer within ${timeoutMs} ms`));
    }, timeoutMs);
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', () => undefined); // a reset after the answer still leaves the answer
    socket.on('close', () => {
      clearTimeout(timer);
      const text = Buffer.concat(chunks).toString('latin1');
      const end = text.indexOf('\r\n\r\n');
      const head = end < 0 ? text : text.slice(0, end);
      const lines = head.split('\r\n');
      const status = Number(/^HTTP\/1\.1 (\d{3})/.exec(lines[0] ?? '')?.[1] ?? 0);
      resolve({ status, headerLines: lines.slice(1), body: end < 0 ? '' : text.slice(end + 4) });
    });
    socket.write(bytes);
  });
}

/** A request head with Connection: close, for rawRequest. */
export function head(method: string, target: string, headers: Record<string, string | number>): string {
  const lines = Object.entries({ host: '127.0.0.1', connection: 'close', ...headers }).map(([k, v]) => `${k}: ${v}`);
  return `${method} ${target} HTTP/1.1\r\n${lines.join('\r\n')}\r\n\r\n`;
}

export async function timed<T>(run: () => Promise<T>): Promise<{ value: T; ms: number }> {
  const started = performance.now();
  const value = await run();
  return { value, ms: performance.now() - started };
}

/** How long the auth health check takes to answer, and its status (0 when it failed). */
export async function healthCheck(url: string): Promise<{ status: number; ms: number }> {
  const { value, ms } = await timed(() =>
    fetch(`${url}auth/v1/health`, { headers: apiHeaders, signal: AbortSignal.timeout(5000) }).then(
      (r) => r.status,
      () => 0,
    ),
  );
  return { status: value, ms };
}

/** Polls health until stopped; the slowest answer tells whether the gateway kept answering. */
export function healthWatch(url: string, everyMs = 100) {
  const seen: { status: number; ms: number }[] = [];
  let running = true;
  const loop = (async () => {
    while (running) {
      seen.push(await healthCheck(url));
      await new Promise((r) => setTimeout(r, everyMs));
    }
  })();
  return {
    async stop() {
      running = false;
      await loop;
      return { slowestMs: Math.max(0, ...seen.map((s) => s.ms)), failures: seen.filter((s) => s.status !== 200).length };
    },
  };
}

export function nested(depth: number): string {
  return '['.repeat(depth) + ']'.repeat(depth);
}
