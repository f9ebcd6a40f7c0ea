// Search calls of an MCP client through the relay stand-in into the agent endpoint (gateway,
// authority, endpoint), beside the same client against a bare MCP server behind the same stand-in:
// a new server and transport per request, the same answer text, no gateway and no authority.
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { Server } from '@modelcontextprotocol/sdk/server/index.js';
import { WebStandardStreamableHTTPServerTransport } from '@modelcontextprotocol/sdk/server/webStandardStreamableHttp.js';
import { CallToolRequestSchema, ListToolsRequestSchema } from '@modelcontextprotocol/sdk/types.js';
import { CfWorkerJsonSchemaValidator } from '@modelcontextprotocol/sdk/validation/cfworker';
import { CloudAccessError } from '../../src/agent/cloud/cloudAccessError';
import { createMemoryConsentBackend } from '../../src/agent/consents/consentBackend';
import { createConsentStore } from '../../src/agent/consents/consentStore';
import { renderDocs, searchDocs } from '../../src/agent/docs/searchDocs';
import { createAgentAccessHost } from '../../src/agent/host/agentAccessHost';
import { agentAccessLimits } from '../../src/agent/limits';
import { toolDefinitions } from '../../src/agent/mcp/endpoint';
import { createRelayStandIn } from '../../src/agent/relay/testing/relayStandIn';
import { createNodeSandboxSpawner } from '../../src/agent/sandbox/testing/nodeSpawner';

const CLIENTS = 4;
const CALLS_PER_CLIENT = 300;
const ROUNDS = 3;
const QUERY = 'devices list';
const offline = () => Promise.reject(new CloudAccessError('network'));

async function startAgentEndpoint(workerFile: string) {
  const consents = createConsentStore(createMemoryConsentBackend());
  const relay = createRelayStandIn();
  const owner = 'bench-user';
  const host = createAgentAccessHost({
    consents,
    getOwner: () => owner,
    subscribeOwner: () => () => {},
    local: { listAll: async () => [], getMeta: async () => null, loadBundle: async () => null },
    cloud: { identity: offline, checkMany: offline, listIds: offline, readBundle: offline },
    openAdapter: () => ({ openProjectId: () => null, readOpen: () => ({ status: 'closed' }) }),
    liveLookup: null,
    proposalSources: null,
    spawn: await createNodeSandboxSpawner(workerFile),
    relay,
    version: 'bench',
  });
  const { port } = await host.start(0);
  const { token } = await consents.create({ accountId: owner, clientLabel: 'bench', scope: 'all', ttlMs: 3_600_000 });
  const digest = Buffer.from(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(token))).toString('hex');
  while (!relay.digests().includes(digest)) await new Promise((r) => setTimeout(r, 5));
  return { url: `http://127.0.0.1:${port}/mcp`, token, stop: () => host.stop() };
}

/** The bare server: every relayed request straight into a new SDK server, the answer straight back. */
async function startBareServer() {
  const relay = createRelayStandIn();
  const token = `qrl_${'b'.repeat(64)}`;
  const handle = async (event: { id: number; headers: Array<[string, string]>; body: string }, port: number) => {
    const server = new Server({ name: 'quorl', version: 'bench' }, { capabilities: { tools: {} }, jsonSchemaValidator: new CfWorkerJsonSchemaValidator() });
    server.setRequestHandler(ListToolsRequestSchema, async () => ({ tools: toolDefinitions(agentAccessLimits) }));
    server.setRequestHandler(CallToolRequestSchema, async (request) => ({
      content: [{ type: 'text' as const, text: renderDocs(searchDocs(String(request.params.arguments?.query ?? '').slice(0, 500))) }],
    }));
    const transport = new WebStandardStreamableHTTPServerTransport({ sessionIdGenerator: undefined, enableJsonResponse: true });
    await server.connect(transport);
    const response = await transport.handleRequest(new Request(`http://127.0.0.1:${port}/mcp`, { method: 'POST', headers: event.headers, body: event.body }));
    const headers: Array<[string, string]> = [];
    response.headers.forEach((value, name) => headers.push([name, value]));
    await relay.respond({ id: event.id, status: response.status, headers, body: await response.text() });
    await server.close();
  };
  let port = 0;
  port = await relay.start(0, agentAccessLimits, (event) => {
    const e = event as { type: string; id: number; headers: Array<[string, string]>; body: string };
    if (e.type === 'request') void handle(e, port);
  });
  await relay.setTokens([Buffer.from(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(token))).toString('hex')]);
  return { url: `http://127.0.0.1:${port}/mcp`, token, stop: () => relay.stop() };
}

async function connect(url: string, token: string) {
  const client = new Client({ name: 'bench-agent', version: '1.0.0' });
  await client.connect(new StreamableHTTPClientTransport(new URL(url), { requestInit: { headers: { Authorization: `Bearer ${token}` } } }));
  return client;
}

async function searchLoad(target: { url: string; token: string }) {
  const clients = await Promise.all(Array.from({ length: CLIENTS }, () => connect(target.url, target.token)));
  const latencies: number[] = [];
  const started = performance.now();
  await Promise.all(
    clients.map(async (client) => {
      for (let i = 0; i < CALLS_PER_CLIENT; i += 1) {
        const t = performance.now();
        const result = await client.callTool({ name: 'search', arguments: { query: QUERY } });
        latencies.push(performance.now() - t);
        if (!(result.content as Array<{ text: string }>)[0].text.startsWith('## devices.list')) throw new Error('unexpected answer');
      }
    }),
  );
  const seconds = (performance.now() - started) / 1000;
  await Promise.all(clients.map((c) => c.close()));
  latencies.sort((a, b) => a - b);
  return { rps: latencies.length / seconds, p99: latencies[Math.floor(latencies.length * 0.99)] };
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

export async function main(workerFile: string) {
  const agent = await startAgentEndpoint(workerFile);
  const bare = await startBareServer();
  try {
    // Warm both paths, then alternate rounds so that both see the same machine.
    await searchLoad(agent);
    await searchLoad(bare);
    const agentRounds = [];
    const bareRounds = [];
    for (let round = 0; round < ROUNDS; round += 1) {
      agentRounds.push(await searchLoad(agent));
      bareRounds.push(await searchLoad(bare));
    }
    const agentRps = median(agentRounds.map((r) => r.rps));
    const bareRps = median(bareRounds.map((r) => r.rps));
    const agentP99 = median(agentRounds.map((r) => r.p99));
    const bareP99 = median(bareRounds.map((r) => r.p99));

    const client = await connect(agent.url, agent.token);
    for (let i = 0; i < 5; i += 1) await client.callTool({ name: 'execute', arguments: { code: 'return 1' } });
    const executes: number[] = [];
    for (let i = 0; i < 50; i += 1) {
      const t = performance.now();
      const result = await client.callTool({ name: 'execute', arguments: { code: 'return 1' } });
      executes.push(performance.now() - t);
      if (JSON.parse((result.content as Array<{ text: string }>)[0].text).result !== 1) throw new Error('unexpected execute answer');
    }
    await client.close();
    const executeP50 = median(executes);

    console.log(`${CLIENTS} clients x ${CALLS_PER_CLIENT} search calls per round, median of ${ROUNDS} alternating rounds`);
    console.log(`agent endpoint (relay stand-in, gateway, authority, endpoint): ${agentRps.toFixed(0)} req/s, p99 ${agentP99.toFixed(1)} ms`);
    console.log(`bare MCP server behind the same stand-in: ${bareRps.toFixed(0)} req/s, p99 ${bareP99.toFixed(1)} ms`);
    console.log(`throughput ratio ${(agentRps / bareRps).toFixed(2)} (goal at least 0.70)`);
    console.log(`warm execute of "return 1": p50 ${executeP50.toFixed(1)} ms (goal under 20 ms)`);
    console.log(
      `agent-endpoint: rps=${agentRps.toFixed(0)} bare_rps=${bareRps.toFixed(0)} ratio=${(agentRps / bareRps).toFixed(2)} p99_ms=${agentP99.toFixed(1)} bare_p99_ms=${bareP99.toFixed(1)} execute_p50_ms=${executeP50.toFixed(1)}`,
    );
  } finally {
    await agent.stop();
    await bare.stop();
  }
  process.exit(0);
}
