// @vitest-environment node
// Agents reach the real endpoint the way they do in the app: an MCP client over HTTP, the relay's
// checks (a stand-in over node:http), the gateway, the endpoint, the executor, runs over the local
// project store and the sandbox in a worker thread.
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { getLiveDeviceType } from '../library/deviceTypes';
import { createProject, getLocalDataOwner, getProjectMeta, listProjects, loadProjectBundle, setLocalDataOwner, subscribeLocalDataOwner } from '../storage';
import { freshStorageEnvironment } from '../storage/testing/storageTestEnv';
import { CloudAccessError } from './cloud/cloudAccessError';
import type { CloudProjectReader } from './cloud/cloudReader';
import { getConsentIdb, resetConsentIdbForTests } from './consents/consentBackend';
import { createConsentStore, type ConsentStore } from './consents/consentStore';
import { createAgentAccessHost, type AgentAccessHost } from './host/agentAccessHost';
import { createRelayStandIn, type RelayStandIn } from './relay/testing/relayStandIn';
import { createLocalAdapter } from './runs/localAdapter';
import { createNodeSandboxSpawner } from './sandbox/testing/nodeSpawner';

const offline: CloudProjectReader = {
  identity: async () => {
    throw new CloudAccessError('network');
  },
  checkMany: async () => {
    throw new CloudAccessError('network');
  },
  listIds: async () => {
    throw new CloudAccessError('network');
  },
  readBundle: async () => {
    throw new CloudAccessError('network');
  },
};

let relay: RelayStandIn;
let host: AgentAccessHost;
let consents: ConsentStore;
let url: string;
let projectId: string;

beforeAll(async () => {
  freshStorageEnvironment();
  resetConsentIdbForTests();
  setLocalDataOwner('user-a');
  projectId = await createProject('Sala riunioni', {
    devices: [
      { id: 'd1', typeId: 'not-in-library', label: 'Rack 1 switch' },
      { id: 'd2', typeId: 'not-in-library', label: 'Proiettore' },
    ],
    connections: [{ id: 'c1', code: 'AB-01', fromDeviceId: 'd1', toDeviceId: 'd2' }],
  });
  consents = createConsentStore(getConsentIdb()!);
  relay = createRelayStandIn();
  host = createAgentAccessHost({
    consents,
    getOwner: getLocalDataOwner,
    subscribeOwner: subscribeLocalDataOwner,
    local: createLocalAdapter({ getProjectMeta, loadProjectBundle, listProjects }),
    cloud: offline,
    openAdapter: () => ({ openProjectId: () => null, readOpen: () => ({ status: 'closed' }) }),
    liveLookup: getLiveDeviceType,
    proposalSources: null,
    spawn: await createNodeSandboxSpawner(),
    relay,
    // Far beyond what any script here needs, so that a loaded machine cannot end one early.
    limits: { deadlineMs: 60_000, workerReadyMs: 60_000 },
    version: '9.8.7',
  });
  const status = await host.start(0);
  url = `http://127.0.0.1:${status.port}/mcp`;
}, 60_000);

afterAll(async () => {
  await host?.stop();
});

async function authorise(extra: Record<string, unknown> = {}): Promise<{ token: string; consentId: string }> {
  const { token, consent } = await consents.create({
    accountId: 'user-a',
    clientLabel: 'test agent',
    projects: [{ localId: projectId, cloudId: null }],
    ttlMs: 3_600_000,
    ...extra,
  });
  // The relay accepts a new token only after the digest sync that follows its creation.
  const digest = Buffer.from(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(token))).toString('hex');
  for (let i = 0; i < 100 && !relay.digests().includes(digest); i += 1) await new Promise((r) => setTimeout(r, 10));
  return { token, consentId: consent.consentId };
}

async function connect(token: string): Promise<Client> {
  const client = new Client({ name: 'test-agent', version: '1.0.0' });
  await client.connect(new StreamableHTTPClientTransport(new URL(url), { requestInit: { headers: { Authorization: `Bearer ${token}` } } }));
  return client;
}

const post = (token: string, body: unknown) =>
  fetch(url, {
    method: 'POST',
    headers: { authorization: `Bearer ${token}`, 'content-type': 'application/json', accept: 'application/json, text/event-stream' },
    body: JSON.stringify(body),
  });

const callExecute = (client: Client, code: string) => client.callTool({ name: 'execute', arguments: { code } }) as Promise<{ content: Array<{ text: string }>; isError?: boolean }>;
const textOf = (result: { content: Array<{ text: string }> }) => JSON.parse(result.content[0].text);

describe('an agent through the relay', () => {
  it('initialises, lists exactly two tools, searches and runs a script', async () => {
    const { token } = await authorise();
    const client = await connect(token);
    expect(client.getServerVersion()).toMatchObject({ name: 'quorl', version: '9.8.7' });
    const { tools } = await client.listTools();
    expect(tools.map((t) => [t.name, t.inputSchema, t.annotations])).toEqual([
      ['search', { type: 'object', properties: { query: { type: 'string', maxLength: 500 } }, required: ['query'] }, { readOnlyHint: true, openWorldHint: false }],
      ['execute', { type: 'object', properties: { code: { type: 'string', maxLength: 65536 } }, required: ['code'] }, { readOnlyHint: false, destructiveHint: false, openWorldHint: false }],
    ]);
    const found = (await client.callTool({ name: 'search', arguments: { query: `${'x'.repeat(499)} devices` } })) as { content: Array<{ text: string }> };
    expect(found.content[0].text).toBe('No match. Try: devices, cables, summary, search, errors, limits.');
    const docs = (await client.callTool({ name: 'search', arguments: { query: 'devices list' } })) as { content: Array<{ text: string }> };
    expect(docs.content[0].text).toMatch(/^## devices.list\n```ts\n/);

    expect(textOf(await callExecute(client, 'return 1 + 1'))).toEqual({ result: 2, logs: [], stats: { ms: expect.any(Number), hostCalls: 0 } });
    const read = await callExecute(client, "console.log('reading'); const p = await projects.list(); const s = await search({ query: 'rack 1' }); return { projects: p.items.map(x => [x.name, x.source]), found: s.items.map(m => m.item.id), cables: (await cables.list()).total }");
    expect(textOf(read)).toMatchObject({ result: { projects: [['Sala riunioni', 'local']], found: ['d1'], cables: 1 }, logs: ['reading'] });
    const failed = await callExecute(client, "throw new Error('x')");
    expect(failed.isError).toBe(true);
    expect(textOf(failed)).toEqual({ error: { code: 'bad_request', message: 'The request is not valid.', kind: 'guest_error', detail: 'Error: x' }, logs: [] });
    await client.close();
  });

  it('refuses a wrong token, and a revoked one', async () => {
    const wrong = await post(`qrl_${'0'.repeat(64)}`, { jsonrpc: '2.0', id: 1, method: 'tools/list' });
    expect(wrong.status).toBe(401);
    const { token, consentId } = await authorise();
    expect((await post(token, { jsonrpc: '2.0', id: 1, method: 'tools/list', params: {} })).status).toBe(200);
    await consents.revoke('user-a', consentId);
    const revoked = await post(token, { jsonrpc: '2.0', id: 1, method: 'tools/list', params: {} });
    expect(revoked.status).toBe(401);
    expect(await revoked.text()).toBe('{"error":"unauthorized"}');
  });

  it('answers 501 to subscriptions/listen, alone and in a batch, without the endpoint', async () => {
    const { token } = await authorise();
    const listen = { jsonrpc: '2.0', id: 1, method: 'subscriptions/listen', params: {} };
    for (const body of [listen, [{ jsonrpc: '2.0', id: 2, method: 'tools/list' }, listen]]) {
      const answer = await post(token, body);
      expect(answer.status).toBe(501);
      expect(await answer.text()).toBe('{"error":"not supported"}');
    }
  });

  it('withholds the result of an execute whose authorisation is revoked meanwhile', async () => {
    const { token, consentId } = await authorise();
    // The script runs far longer than the wait before the revocation, even on a loaded machine.
    const code = 'await projects.list(); const t = Date.now(); while (Date.now() - t < 5000) {} return 1';
    const running = post(token, { jsonrpc: '2.0', id: 1, method: 'tools/call', params: { name: 'execute', arguments: { code } } });
    await new Promise((r) => setTimeout(r, 250));
    await consents.revoke('user-a', consentId);
    const answer = await running;
    expect([answer.status, await answer.text()]).toEqual([401, '{"error":"unauthorized"}']);
  });

  it('a third execute at once with the same token is limit_exceeded while the first two go on', async () => {
    const { token } = await authorise();
    const client = await connect(token);
    // Each runs far longer than the wait before the third, even on a loaded machine.
    const slow = 'const t = Date.now(); while (Date.now() - t < 3000) {} return 7';
    const first = callExecute(client, slow);
    const second = callExecute(client, slow);
    await new Promise((r) => setTimeout(r, 300));
    const third = await callExecute(client, 'return 1');
    expect(textOf(third)).toEqual({ error: { code: 'limit_exceeded', message: 'A usage limit was exceeded.' }, logs: [] });
    expect((await Promise.all([first, second])).map((r) => textOf(r).result)).toEqual([7, 7]);
    await client.close();
  });

  it('signing out empties the relay\'s digest set and clears the account\'s authorisations', async () => {
    await authorise();
    expect(relay.digests().length).toBeGreaterThan(0);
    setLocalDataOwner(null);
    for (let i = 0; i < 100 && relay.digests().length > 0; i += 1) await new Promise((r) => setTimeout(r, 10));
    expect(relay.digests()).toEqual([]);
    setLocalDataOwner('user-a');
    await new Promise((r) => setTimeout(r, 50));
    expect(await consents.list('user-a')).toEqual([]);
  });
});
