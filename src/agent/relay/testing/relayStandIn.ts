// A stand-in for the native relay over node:http, for tests and benchmarks that run without the
// desktop host. It keeps the relay's request checks, its forwarding and its reply rules, so the
// page side can be driven exactly as agents reach it.
import { createHash, timingSafeEqual } from 'node:crypto';
import http from 'node:http';
import type { AddressInfo } from 'node:net';
import type { AgentAccessLimits } from '../../limits';
import { RelayError, type RelayClient, type RelayReply, type RelayStats } from '../shellRelay';

const SKIPPED_FORWARD = new Set(['host', 'origin', 'cookie', 'authorization', 'proxy-authorization', 'content-length', 'expect', 'connection', 'keep-alive', 'te', 'trailer', 'transfer-encoding', 'upgrade']);
const DROPPED_REPLY = new Set(['connection', 'keep-alive', 'te', 'upgrade', 'trailer', 'transfer-encoding', 'content-length', 'proxy-authenticate', 'set-cookie']);
const TOKEN = /^[A-Za-z0-9_-]{8,200}$/;
const HEADER_NAME = /^[!#$%&'*+\-.^_`|~0-9A-Za-z]+$/;

interface Pending {
  resolve(reply: RelayReply | null): void;
}

export interface RelayStandIn extends RelayClient {
  /** The digests the relay accepts now. */
  digests(): string[];
}

export function createRelayStandIn(): RelayStandIn {
  let server: http.Server | null = null;
  let port = 0;
  let limits: { maxBodyBytes: number; maxResponseBytes: number; requestTimeoutMs: number; maxInflight: number } | null = null;
  let emit: (event: unknown) => void = () => {};
  let digests: Buffer[] = [];
  let inflight = 0;
  let nextId = 1;
  const pending = new Map<number, Pending>();
  const stats: RelayStats = {};
  const count = (name: string) => (stats[name] = (stats[name] ?? 0) + 1);

  const plain = (res: http.ServerResponse, status: number, message: string, extra: Record<string, string> = {}) => {
    const body = `{"error":"${message}"}`;
    res.writeHead(status, { 'content-type': 'application/json', 'cache-control': 'no-store', 'x-content-type-options': 'nosniff', connection: 'close', ...extra });
    res.end(body);
  };

  function fromReply(res: http.ServerResponse, reply: RelayReply) {
    const body = Buffer.from(reply.body, 'utf8');
    if (body.length > limits!.maxResponseBytes) return plain(res, 502, 'response too large');
    if (reply.status < 200 || reply.status > 999 || reply.headers.length > 32) return plain(res, 502, 'bad reply');
    const headers: Record<string, string> = {};
    for (const [name, value] of reply.headers) {
      const lower = name.toLowerCase();
      if (DROPPED_REPLY.has(lower) || lower.startsWith('access-control-') || !HEADER_NAME.test(lower) || /[\x00-\x08\x0a-\x1f\x7f]/.test(value)) continue;
      headers[lower] = value;
    }
    Object.assign(headers, { 'cache-control': 'no-store', 'x-content-type-options': 'nosniff', connection: 'close', 'content-length': String(body.length) });
    res.writeHead(reply.status, headers);
    res.end(body);
  }

  async function handle(req: http.IncomingMessage, res: http.ServerResponse) {
    count('requests');
    const hosts = req.headersDistinct.host ?? [];
    const host = (hosts[0] ?? '').toLowerCase();
    const hostPort = /^(?:127\.0\.0\.1|localhost|\[::1\]):(\d{1,5})$/.exec(host)?.[1];
    if (hosts.length !== 1 || hostPort === undefined || Number(hostPort) !== port) return count('rejectedHost'), plain(res, 403, 'forbidden host');
    if (req.headers.origin !== undefined) return count('rejectedOrigin'), plain(res, 403, 'forbidden origin');
    const auth = req.headersDistinct.authorization ?? [];
    const token = auth.length === 1 && auth[0].startsWith('Bearer ') ? auth[0].slice(7) : '';
    const digest = createHash('sha256').update(token).digest();
    let known = false;
    for (const stored of digests) known = timingSafeEqual(stored, digest) || known;
    if (!TOKEN.test(token) || !known) return count('rejectedToken'), plain(res, 401, 'unauthorized', { 'www-authenticate': 'Bearer realm="quorl-mcp"' });
    if (req.url !== '/mcp') return count('rejectedPath'), plain(res, 404, 'not found');
    if (req.method !== 'POST') return count('rejectedMethod'), plain(res, 405, 'method not allowed', { allow: 'POST' });
    const length = Number(req.headers['content-length'] ?? '0');
    if (!Number.isSafeInteger(length)) return count('rejectedBad'), plain(res, 400, 'bad request');
    if (length > limits!.maxBodyBytes) return count('rejectedSize'), plain(res, 413, 'payload too large');
    if (inflight >= limits!.maxInflight) return count('rejectedBusy'), plain(res, 503, 'busy');
    inflight += 1;
    try {
      const headers: Array<[string, string]> = [];
      for (const [name, values] of Object.entries(req.headersDistinct)) {
        if (SKIPPED_FORWARD.has(name)) continue;
        for (const value of values ?? []) if (headers.length < 64 && /^[\t\x20-\x7e]*$/.test(value)) headers.push([name, value]);
      }
      const chunks: Buffer[] = [];
      let size = 0;
      for await (const chunk of req) {
        size += chunk.length;
        if (size > limits!.maxBodyBytes) return count('rejectedSize'), plain(res, 413, 'payload too large');
        chunks.push(chunk);
      }
      let body: string;
      try {
        body = new TextDecoder('utf-8', { fatal: true }).decode(Buffer.concat(chunks));
      } catch {
        return count('rejectedBad'), plain(res, 400, 'bad request');
      }
      const id = nextId++;
      const reply = new Promise<RelayReply | null>((resolve) => pending.set(id, { resolve }));
      const cancel = () => {
        if (pending.delete(id)) {
          count('cancelled');
          emit({ type: 'cancel', id });
        }
      };
      res.on('close', () => {
        if (!res.writableEnded) cancel();
      });
      count('forwarded');
      emit({ type: 'request', id, token, headers, body });
      const timer = setTimeout(() => {
        if (!pending.has(id)) return;
        count('timeouts');
        cancel();
        plain(res, 504, 'timeout');
      }, limits!.requestTimeoutMs);
      const answer = await reply;
      clearTimeout(timer);
      if (answer === null) plain(res, 503, 'unavailable');
      else if (!res.writableEnded) fromReply(res, answer);
    } finally {
      inflight -= 1;
    }
  }

  return {
    async start(requested, agentLimits: AgentAccessLimits, onEvent) {
      if (server) await this.stop();
      limits = {
        maxBodyBytes: agentLimits.relayMaxBodyBytes,
        maxResponseBytes: agentLimits.relayMaxResponseBytes,
        requestTimeoutMs: agentLimits.relayRequestTimeoutMs,
        maxInflight: agentLimits.relayMaxInflight,
      };
      emit = onEvent;
      digests = [];
      const created = http.createServer((req, res) => void handle(req, res));
      await new Promise<void>((resolve, reject) => {
        created.once('error', (error: NodeJS.ErrnoException) => reject(new RelayError(error.code === 'EADDRINUSE' ? 'port_in_use' : 'bind_failed')));
        created.listen(requested, '127.0.0.1', resolve);
      });
      created.keepAliveTimeout = 1;
      server = created;
      port = (created.address() as AddressInfo).port;
      return port;
    },
    async setTokens(list) {
      if (!server) throw new RelayError('not_running');
      if (list.length > 256 || !list.every((d) => /^[0-9a-fA-F]{64}$/.test(d))) throw new RelayError('bad_args');
      digests = list.map((d) => Buffer.from(d, 'hex'));
    },
    async respond(reply) {
      if (!server) throw new RelayError('not_running');
      const entry = pending.get(reply.id);
      if (!entry) throw new RelayError('unknown_request');
      pending.delete(reply.id);
      entry.resolve(reply);
    },
    async stats() {
      if (!server) throw new RelayError('not_running');
      return { ...stats };
    },
    async stop() {
      const closing = server;
      server = null;
      if (!closing) return;
      for (const [id, entry] of [...pending]) {
        pending.delete(id);
        entry.resolve(null);
        emit({ type: 'cancel', id });
      }
      closing.closeAllConnections();
      await new Promise<void>((resolve) => closing.close(() => resolve()));
    },
    digests: () => digests.map((d) => d.toString('hex')),
  };
}
