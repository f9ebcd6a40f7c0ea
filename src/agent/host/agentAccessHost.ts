// Wires agent access together for one run of the host: authority, runs, sandbox, tools, endpoint
// and relay gateway. With proposal sources, agents may propose changes: the host submits them, keeps
// the inbox settled against the authorisations, and publishes the approval while it runs; without
// them every run is read-only.
import { createAuthority, type ConsentAuthority } from '../consents/authority';
import type { ConsentStore } from '../consents/consentStore';
import type { CloudProjectReader } from '../cloud/cloudReader';
import { withLimits, type AgentAccessLimits } from '../limits';
import { createExecutor } from '../mcp/executor';
import { createMcpEndpoint } from '../mcp/endpoint';
import { createTools } from '../mcp/tools';
import {
  consentAllowsProposal,
  createApprovalController,
  getActiveApproval,
  isApprovalBusy,
  setActiveApproval,
  type ApprovalController,
  type ProposalSources,
} from '../proposals/approval';
import type { Proposal } from '../proposals/inbox';
import { createProposer } from '../proposals/submission';
import { createHostApi } from '../read/hostApi';
import type { LiveTypeLookup } from '../read/typeResolver';
import { createRelayGateway, type GatewayStatus, type RelayGateway } from '../relay/gateway';
import type { RelayClient } from '../relay/shellRelay';
import { createBudget } from '../runs/budget';
import type { LocalAdapter } from '../runs/localAdapter';
import type { OpenRead } from '../runs/openAdapter';
import { createRunFactory } from '../runs/runFactory';
import type { SandboxSpawn } from '../sandbox/protocol';
import { SandboxPool } from '../sandbox/sandboxPool';

export type { ProposalSources };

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
  approval: ApprovalController | null;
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
  const sources = options.proposalSources;
  const proposer = sources ? createProposer({ inbox: sources.inbox, catalogue: sources.catalogue, emptyBundle: sources.emptyBundle, limits }) : null;
  const hostApi = createHostApi({ limits, proposals: proposer, catalogue: sources?.catalogue ?? null });
  const pool = new SandboxPool(options.spawn, hostApi, limits);
  const tools = createTools(pool, limits);
  const executor = createExecutor({ authority, tools, createRun, limits });
  const endpoint = createMcpEndpoint({ tools, host: executor, limits, version: options.version });
  const gateway = createRelayGateway({ authority, consents, getOwner, subscribeOwner, endpoint, relay: options.relay, limits });

  let stopped = false;
  let stopping: Promise<void> | null = null;

  // Settling chain: one reconcile after another, each failure ignored; approvals wait for it.
  let settling: Promise<unknown> = Promise.resolve();
  const whenReady = () => settling;
  const approval: ApprovalController | null =
    sources?.store && sources.editor
      ? createApprovalController({
          inbox: sources.inbox,
          catalogue: sources.catalogue,
          emptyBundle: sources.emptyBundle,
          limits,
          getOwner,
          consents,
          authority,
          whenReady,
          store: sources.store,
          editor: sources.editor,
        })
      : null;

  /** Settles an account's proposals; one that is going away keeps nothing pending and leaves applying ones alone. */
  const reconcile = (accountId: string | null, goingAway: boolean) => {
    if (!sources || accountId === null) return;
    const inbox = sources.inbox;
    settling = settling
      .then(async () => {
        const list = goingAway ? [] : await consents.list(accountId);
        const at = Date.now();
        await inbox.reconcile(accountId, {
          isAuthorised: (record: Proposal) => !goingAway && consentAllowsProposal(record, list.find((consent) => consent.consentId === record.consentId), at),
          wasApplied: approval ? (record: Proposal) => approval.wasApplied(record) : undefined,
          settleApplying: !goingAway && approval !== null,
          isLive: isApprovalBusy,
        });
      })
      .catch(() => undefined);
  };

  // The next expiry among the owner's authorisations settles its proposals when it comes.
  let expiryTimer: ReturnType<typeof setTimeout> | null = null;
  let arming = 0;
  const armExpiry = () => {
    if (!sources) return;
    arming += 1;
    const mine = arming;
    if (expiryTimer !== null) clearTimeout(expiryTimer);
    expiryTimer = null;
    const accountId = getOwner();
    if (accountId === null || stopped) return;
    void consents
      .tokenDigests(accountId)
      .then(({ nextExpiryAt }) => {
        if (mine !== arming || stopped || nextExpiryAt === null) return;
        const delay = Math.max(50, Math.min(nextExpiryAt - Date.now() + 50, 2 ** 31 - 1));
        expiryTimer = setTimeout(() => {
          expiryTimer = null;
          reconcile(getOwner(), false);
          armExpiry();
        }, delay);
      })
      .catch(() => undefined);
  };

  // An account that signs out, or is replaced by another, takes its authorisations with it.
  let owner = getOwner();
  const unsubscribeOwner = subscribeOwner((next) => {
    const previous = owner;
    owner = next;
    if (previous !== null && previous !== next) {
      reconcile(previous, true);
      void consents.clearAccount(previous).catch(() => undefined);
    }
    reconcile(next, false);
    armExpiry();
  });
  const unsubscribeConsents = sources
    ? consents.subscribe((event) => {
        if (event.type === 'revoked' || event.type === 'cleared') reconcile(event.accountId ?? getOwner(), false);
        armExpiry();
      })
    : () => undefined;

  if (approval) setActiveApproval(approval);
  reconcile(owner, false);
  armExpiry();
  return {
    consents,
    approval,
    gateway,
    authority,
    async start(port) {
      if (stopped) throw new Error('stopped');
      return gateway.start(port ?? limits.relayPort);
    },
    stop() {
      stopping ??= (async () => {
        stopped = true;
        if (approval && getActiveApproval() === approval) setActiveApproval(null);
        unsubscribeOwner();
        unsubscribeConsents();
        arming += 1;
        if (expiryTimer !== null) clearTimeout(expiryTimer);
        authority.shutdown();
        reconcile(getOwner(), true);
        await gateway.stop();
        authority.dispose();
        pool.close();
        await settling;
      })();
      return stopping;
    },
  };
}
