// Between the native relay and the MCP endpoint: starts and stops the relay, keeps its token
// digests equal to the signed-in account's live authorisations, and turns each forwarded request
// into an MCP request and its answer into the relay's reply. Agents see only fixed error bodies.
import type { ConsentAuthority } from '../consents/authority';
import type { ConsentStore } from '../consents/consentStore';
import type { AgentAccessLimits } from '../limits';
import type { Ingress, McpEndpoint } from '../mcp/endpoint';
import { RelayError, type RelayClient } from './shellRelay';

export type GatewayCode = null | 'port_in_use' | 'start_failed' | 'relay_failed';
export interface GatewayStatus {
  state: 'off' | 'on' | 'error';
  port: number | null;
  code: GatewayCode;
}

export interface RelayGateway {
  start(port?: number): Promise<GatewayStatus>;
  stop(): Promise<void>;
  status(): GatewayStatus;
  subscribe(listener: (status: GatewayStatus) => void): () => void;
}

const JSON_HEADER: [string, string] = ['content-type', 'application/json'];
export const relayErrorBodies = Object.freeze({
  401: { body: '{"error":"unauthorized"}', headers: [JSON_HEADER, ['www-authenticate', 'Bearer realm="quorl-mcp"']] as Array<[string, string]> },
  500: { body: '{"error":"internal"}', headers: [JSON_HEADER] },
  501: { body: '{"error":"not supported"}', headers: [JSON_HEADER] },
  502: { body: '{"error":"response too large"}', headers: [JSON_HEADER] },
});

const NEVER_COPIED = new Set(['content-length', 'transfer-encoding', 'connection', 'keep-alive', 'set-cookie']);
const MAX_TIMER_MS = 2 ** 31 - 1;

function asksToListen(body: string): boolean {
  let parsed: unknown;
  try {
    parsed = JSON.parse(body);
  } catch {
    return false;
  }
  const messages = Array.isArray(parsed) ? parsed : [parsed];
  return messages.some((m) => typeof m === 'object' && m !== null && (m as { method?: unknown }).method === 'subscriptions/listen');
}

/** Reads a body as UTF-8 text; null once it passes `max` bytes (the rest is not read). */
async function readLimited(response: Response, max: number): Promise<string | null> {
  if (!response.body) return '';
  const reader = response.body.getReader();
  const decoder = new TextDecoder();
  let bytes = 0;
  let text = '';
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    bytes += value.byteLength;
    if (bytes > max) {
      await reader.cancel().catch(() => undefined);
      return null;
    }
    text += decoder.decode(value, { stream: true });
  }
  return text + decoder.decode();
}

export interface GatewayOptions {
  authority: ConsentAuthority;
  consents: ConsentStore;
  getOwner: () => string | null;
  subscribeOwner: (listener: (owner: string | null) => void) => () => void;
  endpoint: McpEndpoint;
  relay: RelayClient;
  limits: AgentAccessLimits;
  now?: () => number;
}

export function createRelayGateway({ authority, consents, getOwner, subscribeOwner, endpoint, relay, limits, now = () => Date.now() }: GatewayOptions): RelayGateway {
  let running = false;
  let boundPort: number | null = null;
  let status: GatewayStatus = { state: 'off', port: null, code: null };
  const listeners = new Set<(status: GatewayStatus) => void>();
  const inflight = new Map<number, AbortController>();
  let chain: Promise<void> = Promise.resolve();
  let syncAgain = false;
  let expiryTimer: ReturnType<typeof setTimeout> | null = null;
  let unsubscribes: Array<() => void> = [];

  const setStatus = (next: GatewayStatus) => {
    status = next;
    for (const listener of [...listeners]) listener(status);
  };

  const cancelExpiryTimer = () => {
    if (expiryTimer !== null) clearTimeout(expiryTimer);
    expiryTimer = null;
  };

  async function syncOnce(): Promise<void> {
    const owner = getOwner();
    const { hashes, nextExpiryAt } = owner === null ? { hashes: [], nextExpiryAt: null } : await consents.tokenDigests(owner);
    if (!running) return;
    await relay.setTokens(hashes);
    cancelExpiryTimer();
    if (nextExpiryAt !== null) {
      const delay = Math.max(1_000, Math.min(nextExpiryAt - now() + 50, MAX_TIMER_MS));
      expiryTimer = setTimeout(() => void scheduleSync(), delay);
    }
  }

  function scheduleSync(): Promise<void> {
    if (!running) return chain;
    syncAgain = true;
    chain = chain.then(async () => {
      while (syncAgain && running) {
        syncAgain = false;
        try {
          await syncOnce();
        } catch {
          await stop();
          setStatus({ state: 'error', port: null, code: 'relay_failed' });
          return;
        }
      }
    });
    return chain;
  }

  const reply = (id: number, status: number, headers: Array<[string, string]>, body: string) =>
    relay.respond({ id, status, headers, body }).catch(() => undefined);
  const fixed = (id: number, code: keyof typeof relayErrorBodies) => reply(id, code, relayErrorBodies[code].headers, relayErrorBodies[code].body);

  async function handleRequest(id: number, token: string, headers: unknown[], body: string): Promise<void> {
    const abort = new AbortController();
    inflight.set(id, abort);
    try {
      const first = await authority.begin(token, abort.signal);
      if (!first) {
        if (!abort.signal.aborted) await fixed(id, 401);
        return;
      }
      first.close();
      const generation = authority.generation;
      if (abort.signal.aborted) return;
      if (asksToListen(body)) {
        await fixed(id, 501);
        return;
      }
      const requestHeaders = new Headers();
      for (const pair of headers) {
        if (!Array.isArray(pair) || typeof pair[0] !== 'string' || typeof pair[1] !== 'string') continue;
        try {
          requestHeaders.set(pair[0], pair[1]);
        } catch {
          // A pair the platform refuses is left out.
        }
      }
      const request = new Request(`http://127.0.0.1:${boundPort}/mcp`, { method: 'POST', headers: requestHeaders, body, signal: abort.signal });
      const ingress: Ingress = { token, signal: abort.signal, unauthorized: false, failed: false };
      const response = await endpoint.handle(request, ingress);
      if (abort.signal.aborted) return;
      if (ingress.unauthorized) {
        await fixed(id, 401);
        return;
      }
      if (ingress.failed) {
        await fixed(id, 500);
        return;
      }
      const text = await readLimited(response, limits.relayMaxResponseBytes);
      if (abort.signal.aborted) return;
      // The answer leaves only while the token still stands for a live authorisation.
      const second = await authority.begin(token, abort.signal);
      if (!second || authority.generation !== generation || abort.signal.aborted) {
        second?.close();
        if (!abort.signal.aborted) await fixed(id, 401);
        return;
      }
      second.close();
      if (text === null) {
        await fixed(id, 502);
        return;
      }
      const replyHeaders: Array<[string, string]> = [];
      response.headers.forEach((value, name) => {
        const lower = name.toLowerCase();
        if (!NEVER_COPIED.has(lower) && !lower.startsWith('access-control-')) replyHeaders.push([lower, value]);
      });
      await reply(id, response.status, replyHeaders, text);
    } catch {
      if (!abort.signal.aborted) await fixed(id, 500);
    } finally {
      inflight.delete(id);
    }
  }

  function onEvent(event: unknown): void {
    if (!running || typeof event !== 'object' || event === null) return;
    const message = event as Record<string, unknown>;
    if (message.type === 'cancel') {
      if (typeof message.id === 'number') inflight.get(message.id)?.abort();
      return;
    }
    if (
      message.type === 'request' &&
      Number.isSafeInteger(message.id) &&
      typeof message.token === 'string' &&
      typeof message.body === 'string' &&
      Array.isArray(message.headers)
    )
      void handleRequest(message.id as number, message.token, message.headers, message.body);
  }

  async function stop(): Promise<void> {
    if (!running) return;
    running = false;
    for (const unsubscribe of unsubscribes.splice(0)) unsubscribe();
    cancelExpiryTimer();
    for (const controller of inflight.values()) controller.abort();
    inflight.clear();
    await relay.stop().catch(() => undefined);
    await endpoint.close().catch(() => undefined);
    boundPort = null;
    setStatus({ state: 'off', port: null, code: null });
  }

  return {
    async start(port = limits.relayPort) {
      if (running) return status;
      running = true;
      let bound: number;
      try {
        bound = await relay.start(port, limits, onEvent);
      } catch (error) {
        running = false;
        setStatus({ state: 'error', port: null, code: error instanceof RelayError && error.code === 'port_in_use' ? 'port_in_use' : 'start_failed' });
        return status;
      }
      boundPort = bound;
      unsubscribes = [consents.subscribe(() => void scheduleSync()), subscribeOwner(() => void scheduleSync())];
      setStatus({ state: 'on', port: bound, code: null });
      await scheduleSync();
      return status;
    },
    stop,
    status: () => status,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}
