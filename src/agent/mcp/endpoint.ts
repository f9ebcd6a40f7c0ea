// The Model Context Protocol endpoint behind the relay: stateless streamable HTTP with JSON
// answers, a new server and transport for every request, and exactly two tools.
import { Server } from '@modelcontextprotocol/sdk/server/index.js';
import { WebStandardStreamableHTTPServerTransport } from '@modelcontextprotocol/sdk/server/webStandardStreamableHttp.js';
import { CallToolRequestSchema, ListToolsRequestSchema } from '@modelcontextprotocol/sdk/types.js';
import { CfWorkerJsonSchemaValidator } from '@modelcontextprotocol/sdk/validation/cfworker';
import type { AgentAccessLimits } from '../limits';
import type { Executor } from './executor';
import { EXECUTE_DESCRIPTION, INTERNAL_ERROR_RESULT, SEARCH_DESCRIPTION, failureText, type ToolResult, type Tools } from './tools';

/** One relayed request's link to the gateway: the token, the relay's cancel, and two verdict flags. */
export interface Ingress {
  token: string;
  signal: AbortSignal;
  unauthorized: boolean;
  failed: boolean;
}

export interface McpEndpoint {
  handle(request: Request, ingress: Ingress): Promise<Response>;
  close(): Promise<void>;
}

export function toolDefinitions(limits: AgentAccessLimits) {
  return [
    {
      name: 'search',
      description: SEARCH_DESCRIPTION,
      inputSchema: {
        type: 'object' as const,
        properties: { query: { type: 'string', maxLength: limits.searchQueryMax * 5 } },
        required: ['query'],
      },
      annotations: { readOnlyHint: true, openWorldHint: false },
    },
    {
      name: 'execute',
      description: EXECUTE_DESCRIPTION,
      inputSchema: {
        type: 'object' as const,
        properties: { code: { type: 'string', maxLength: limits.maxCodeBytes } },
        required: ['code'],
      },
      annotations: { readOnlyHint: false, destructiveHint: false, openWorldHint: false },
    },
  ];
}

const asCallResult = (result: ToolResult) => ({
  content: [{ type: 'text' as const, text: result.text }],
  ...(result.isError ? { isError: true } : {}),
});

export function createMcpEndpoint({ tools, host, limits, version }: { tools: Tools; host: Executor; limits: AgentAccessLimits; version: string }): McpEndpoint {
  const live = new Set<{ server: Server; transport: WebStandardStreamableHTTPServerTransport }>();
  const definitions = toolDefinitions(limits);

  function newServer(): Server {
    // The page forbids code generation, so the schema validator must be one that needs none.
    const server = new Server({ name: 'quorl', version }, { capabilities: { tools: {} }, jsonSchemaValidator: new CfWorkerJsonSchemaValidator() });
    server.setRequestHandler(ListToolsRequestSchema, async () => ({ tools: definitions }));
    server.setRequestHandler(CallToolRequestSchema, async (request, extra) => {
      const args = (request.params.arguments ?? {}) as Record<string, unknown>;
      if (request.params.name === 'search') return asCallResult(tools.search(args.query));
      if (request.params.name !== 'execute') return asCallResult({ isError: true, text: failureText('bad_request') });
      const ingress = (extra.authInfo?.extra as { ingress?: Ingress } | undefined)?.ingress;
      if (!ingress) return asCallResult(INTERNAL_ERROR_RESULT);
      try {
        const outcome = await host.execute(ingress.token, args.code, ingress.signal);
        if (outcome.status === 'unauthorized') {
          ingress.unauthorized = true;
          return asCallResult(INTERNAL_ERROR_RESULT);
        }
        return asCallResult(outcome);
      } catch {
        ingress.failed = true;
        return asCallResult(INTERNAL_ERROR_RESULT);
      }
    });
    return server;
  }

  return {
    async handle(request, ingress) {
      const transport = new WebStandardStreamableHTTPServerTransport({
        sessionIdGenerator: undefined,
        enableJsonResponse: true,
        maxRequestBodySize: limits.relayMaxBodyBytes,
      });
      const server = newServer();
      const entry = { server, transport };
      live.add(entry);
      try {
        await server.connect(transport);
        return await transport.handleRequest(request, { authInfo: { token: 'local', clientId: 'local', scopes: [], extra: { ingress } } });
      } finally {
        live.delete(entry);
        await server.close().catch(() => undefined);
      }
    },
    async close() {
      const entries = [...live];
      live.clear();
      await Promise.all(entries.map(({ server }) => server.close().catch(() => undefined)));
    },
  };
}
