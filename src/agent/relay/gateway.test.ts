import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { getLocalDataOwner, setLocalDataOwner, subscribeLocalDataOwner } from '../../storage/localDataOwner';
import { createAuthority, type ConsentAuthority } from '../consents/authority';
import { createMemoryConsentBackend } from '../consents/consentBackend';
import { createConsentStore, type ConsentStore } from '../consents/consentStore';
import { agentAccessLimits } from '../limits';
import type { Ingress, McpEndpoint } from '../mcp/endpoint';
import { createRelayGateway } from './gateway';
import { RelayError, type RelayClient, type RelayReply } from './shellRelay';

function fakeRelay(overrides: Partial<RelayClient> = {}) {
  const replies: RelayReply[] = [];
  const tokenSets: string[][] = [];
  let onEvent: (event: unknown) => void = () => {};
  const relay: RelayClient = {
    start: async (_port, _limits, handler) => ((onEvent = handler), 47821),
    setTokens: async (digests) => void tokenSets.push(digests),
    respond: async (reply) => void replies.push(reply),
    stats: async () => ({}),
    stop: async () => {},
    ...overrides,
  };
  return { relay, replies, tokenSets, send: (event: unknown) => onEvent(event) };
}

let consents: ConsentStore;
let authority: ConsentAuthority;
beforeEach(() => {
  setLocalDataOwner('user-a');
  consents = createConsentStore(createMemoryConsentBackend());
  authority = createAuthority({ consents, getOwner: getLocalDataOwner, subscribeOwner: subscribeLocalDataOwner });
});
afterEach(() => {
  vi.useRealTimers();
  authority.dispose();
});

function gatewayWith(endpoint: Partial<McpEndpoint>, relayOverrides: Partial<RelayClient> = {}) {
  const fake = fakeRelay(relayOverrides);
  const gateway = createRelayGateway({
    authority,
    consents,
    getOwner: getLocalDataOwner,
    subscribeOwner: subscribeLocalDataOwner,
    endpoint: { handle: async () => new Response('{}'), close: async () => {}, ...endpoint },
    relay: fake.relay,
    limits: agentAccessLimits,
  });
  return { gateway, ...fake };
}

const issue = (ttlMs = 3_600_000) => consents.create({ accountId: 'user-a', clientLabel: 'agent', projects: [{ localId: 'p1', cloudId: null }], ttlMs });
const until = async (check: () => boolean) => {
  for (let i = 0; i < 200 && !check(); i += 1) await new Promise((r) => setTimeout(r, 5));
};

describe('the relay gateway', () => {
  it.each([
    [2_097_152, 200],
    [2_097_153, 502],
  ])('an MCP answer of %i bytes gets %i', async (size, status) => {
    const { token } = await issue();
    const { gateway, replies, send } = gatewayWith({ handle: async () => new Response('x'.repeat(size), { headers: { 'content-type': 'application/json', 'set-cookie': 'a=b', 'access-control-allow-origin': '*' } }) });
    await gateway.start();
    send({ type: 'request', id: 7, token, headers: [['content-type', 'application/json']], body: '{}' });
    await until(() => replies.length > 0);
    expect(replies[0].status).toBe(status);
    if (status === 200) expect(replies[0].headers).toEqual([['content-type', 'application/json']]);
    else expect(replies[0]).toMatchObject({ body: '{"error":"response too large"}', headers: [['content-type', 'application/json']] });
  });

  it('a cancel while the token resolves sends no reply', async () => {
    const { token } = await issue();
    let release!: () => void;
    const slowBegin = authority.begin.bind(authority);
    authority.begin = async (t, signal) => {
      await new Promise<void>((r) => (release = r));
      return slowBegin(t, signal);
    };
    const handled = vi.fn(async () => new Response('{}'));
    const { gateway, replies, send } = gatewayWith({ handle: handled });
    await gateway.start();
    send({ type: 'request', id: 3, token, headers: [], body: '{}' });
    send({ type: 'cancel', id: 3 });
    release();
    await new Promise((r) => setTimeout(r, 50));
    expect(replies).toEqual([]);
    expect(handled).not.toHaveBeenCalled();
  });

  it('answers what the endpoint flagged, and ignores malformed events', async () => {
    const { token } = await issue();
    let flag: keyof Pick<Ingress, 'unauthorized' | 'failed'> = 'unauthorized';
    const { gateway, replies, send } = gatewayWith({
      handle: async (_request, ingress) => {
        ingress[flag] = true;
        return new Response('{"result":"hidden"}');
      },
    });
    await gateway.start();
    send({ type: 'request', id: 1, token, headers: [], body: '{}' });
    await until(() => replies.length === 1);
    flag = 'failed';
    send({ type: 'request', id: 2, token, headers: [], body: '{}' });
    send({ type: 'request', id: 'x', token, headers: [], body: '{}' });
    send('request');
    await until(() => replies.length === 2);
    await new Promise((r) => setTimeout(r, 20));
    expect(replies.map((r) => [r.id, r.status, r.body])).toEqual([
      [1, 401, '{"error":"unauthorized"}'],
      [2, 500, '{"error":"internal"}'],
    ]);
    expect(replies[0].headers).toContainEqual(['www-authenticate', 'Bearer realm="quorl-mcp"']);
  });

  it('an expiring authorisation leaves the digest set about 50 ms after it expires', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
    await issue(60_000);
    const { gateway, tokenSets } = gatewayWith({});
    await gateway.start();
    expect(tokenSets.at(-1)).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(60_000 + 40);
    expect(tokenSets.at(-1)).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(20);
    expect(tokenSets.at(-1)).toEqual([]);
  });

  it.each([
    ['a port held elsewhere', 'port_in_use', { state: 'error', port: null, code: 'port_in_use' }],
    ['any other start failure', 'bind_failed', { state: 'error', port: null, code: 'start_failed' }],
  ])('%s', async (_name, reason, status) => {
    const { gateway } = gatewayWith({}, { start: async () => Promise.reject(new RelayError(reason)) });
    expect(await gateway.start()).toEqual(status);
  });

  it('a failing digest sync stops the relay with relay_failed', async () => {
    const stop = vi.fn(async () => {});
    let fail = false;
    const { gateway } = gatewayWith({}, { stop, setTokens: async () => (fail ? Promise.reject(new RelayError('internal')) : undefined) });
    expect(await gateway.start()).toEqual({ state: 'on', port: 47821, code: null });
    fail = true;
    await issue();
    await until(() => gateway.status().state !== 'on');
    expect(gateway.status()).toEqual({ state: 'error', port: null, code: 'relay_failed' });
    expect(stop).toHaveBeenCalled();
  });
});
