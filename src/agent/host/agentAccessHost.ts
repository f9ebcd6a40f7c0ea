// Wires agent access together for one run of the host: authority, runs, sandbox, tools, endpoint
// and relay gateway. Proposal sources plug in here once agents may propose changes; without them
// every run is read-only.
import { createAuthority, type ConsentAuthority } from '../consents/authority';
import type { ConsentStore } from '../consents/consentStore';
import type { CloudProjectReader } from '../cloud/cloudReader';
import { withLimits, type AgentAccessLimits } from '../limits';
import { createExecutor } from '../mcp/executor';
import { createMcpEndpoint } from '../mcp/endpoint';
import { createTools } from '../mcp/tools';
import { createHostApi, type Proposer, type TypeCatalogue } from '../read/hostApi';
import type { LiveTypeLookup } from '../read/typeResolver';
import { createRelayGateway, type GatewayStatus, type RelayGateway } from '../relay/gateway';
import type { RelayClient } from '../relay/shellRelay';
import { createBudget } from '../runs/budget';
import type { LocalAdapter } from '../runs/localAdapter';
import type { OpenRead } from '../runs/openAdapter';
import { createRunFactory } from '../runs/runFactory';
import type { SandboxSpawn } from '../sandbox/protocol';
import { SandboxPool } from '../sandbox/sandboxPool';

/** What agents may propose with, once proposals exist. */
export interface ProposalSources {
  proposer: Proposer;
  catalogue: TypeCatalogue;
}

export interface AgentAccessHostOptions {
  consents: ConsentStore;
  getOwner: () => string | null;
  subscribeOwner: (listener: (owner: string | null) => void) => () => void;
  local: LocalAdapter;
  cloud: CloudProjectReader;
  openAdapter: (epoch: string) => { openProjectId(): string | null; readOpen(projectId: string): OpenRead };
  liveLookup: LiveTypeLookup | null;
  proposalSources: ProposalSources | null;
  spawn: SandboxSpawn;
  relay: RelayClient;
  limits?: Partial<AgentAccessLimits>;
  version: string;
}

export interface AgentAccessHost {
  consents: ConsentStore;
  approval: null;
  gateway: RelayGateway;
  authority: ConsentAuthority;
  start(port?: number): Promise<GatewayStatus>;
  stop(): Promise<void>;
}

export function createAgentAccessHost(options: AgentAccessHostOptions): AgentAccessHost {
  const limits = withLimits(options.limits);
  const { consents, getOwner, subscribeOwner } = options;
  const authority = createAuthority({ consents, getOwner, subscribeOwner });
  const open = options.openAdapter(authority.epoch);
  const createRun = createRunFactory({
    authority,
    budget: createBudget(limits),
    local: options.local,
    cloud: options.cloud,
    openProjectId: open.openProjectId,
    readOpen: open.readOpen,
    limits,
    liveLookup: options.liveLookup,
    writeEnabled: options.proposalSources !== null,
  });
  const hostApi = createHostApi({ limits, proposals: options.proposalSources?.proposer ?? null, catalogue: options.proposalSources?.catalogue ?? null });
  const pool = new SandboxPool(options.spawn, hostApi, limits);
  const tools = createTools(pool, limits);
  const executor = createExecutor({ authority, tools, createRun, limits });
  const endpoint = createMcpEndpoint({ tools, host: executor, limits, version: options.version });
  const gateway = createRelayGateway({ authority, consents, getOwner, subscribeOwner, endpoint, relay: options.relay, limits });

  // An account that signs out, or is replaced by another, takes its authorisations with it.
  let owner = getOwner();
  const unsubscribeOwner = subscribeOwner((next) => {
    const previous = owner;
    owner = next;
    if (previous !== null && previous !== next) void consents.clearAccount(previous).catch(() => undefined);
  });

  let stopped = false;
  let stopping: Promise<void> | null = null;
  return {
    consents,
    approval: null,
    gateway,
    authority,
    async start(port) {
      if (stopped) throw new Error('stopped');
      return gateway.start(port ?? limits.relayPort);
    },
    stop() {
      stopping ??= (async () => {
        stopped = true;
        unsubscribeOwner();
        authority.shutdown();
        await gateway.stop();
        authority.dispose();
        pool.close();
      })();
      return stopping;
    },
  };
}
