// The host keeps the proposal inbox settled against the authorisations: when it starts, when the
// next authorisation expires, and when it stops; and it publishes its approval only while it runs.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { emptyProjectBundle } from '../../storage/emptyProjectBundle';
import { createMemoryConsentBackend } from '../consents/consentBackend';
import { createConsentStore, type ConsentStore } from '../consents/consentStore';
import type { CloudProjectReader } from '../cloud/cloudReader';
import { getActiveApproval, type ProposalSources } from '../proposals/approval';
import { createInbox, type Inbox, type Proposal, type ProposalState } from '../proposals/inbox';
import { createMemoryInboxBackend, type InboxBackend } from '../proposals/inboxBackends';
import { testTypeCatalogue } from '../proposals/testing/proposalFixtures';
import { createRelayStandIn } from '../relay/testing/relayStandIn';
import { createAgentAccessHost, type AgentAccessHost } from './agentAccessHost';

const never = async () => {
  throw new Error('not reached');
};

let consents: ConsentStore;
let inbox: Inbox;
let backend: InboxBackend;
let host: AgentAccessHost | null = null;
const stored = new Map<string, { agentProposalId?: string }>();

function record(id: string, consentId: string, state: ProposalState, fields: Partial<Proposal> = {}): Proposal {
  return {
    v: 1,
    id,
    accountId: 'acc',
    consentId,
    clientLabel: 'agent',
    kind: 'new',
    scopeKey: JSON.stringify(['acc', consentId, 'new', id]),
    idempotencyKey: id,
    payloadHash: 'a'.repeat(64),
    catalogueHash: 'b'.repeat(64),
    target: { name: 'Nuovo' },
    batch: { ops: [], refs: {} },
    ids: {},
    note: null,
    effects: { devicesAdded: 0, connectionsAdded: 0, devicesChanged: 0, connectionsChanged: 0, zonesAdded: 0, racksAdded: 0, floorsAdded: 0 },
    state,
    createdAt: Date.now(),
    updatedAt: Date.now(),
    bytes: 10,
    ...fields,
  };
}

function startHost(): AgentAccessHost {
  const sources: ProposalSources = {
    inbox,
    catalogue: testTypeCatalogue(),
    emptyBundle: emptyProjectBundle,
    store: { createProject: never, mintId: () => 'proj-x', getMeta: async (id) => stored.get(id) ?? null, loadBundle: async () => null },
    editor: {
      current: () => null,
      hydration: () => ({ projectId: null, providerId: null, generation: 0 }),
      persistBlockReason: () => null,
      currentPair: () => null,
      cloudLink: async () => undefined,
      verifyCloudAccess: async () => ({ status: 'unavailable' }),
      stores: () => ({ zones: [], floors: [], racks: [] }),
      buildBundle: (state) => state,
      liveLookup: null,
    },
  };
  host = createAgentAccessHost({
    consents,
    getOwner: () => 'acc',
    subscribeOwner: () => () => undefined,
    local: { list: async () => [], meta: never, bundle: never } as never,
    cloud: {} as CloudProjectReader,
    openAdapter: () => ({ openProjectId: () => null, readOpen: () => ({ status: 'closed' }) }),
    liveLookup: null,
    proposalSources: sources,
    spawn: never as never,
    relay: createRelayStandIn(),
    version: '0',
  });
  return host;
}

const states = async () => Object.fromEntries((await inbox.list('acc')).map((r) => [r.id, r.state]));
const settled = async () => {
  for (let i = 0; i < 20; i += 1) await vi.advanceTimersByTimeAsync(0);
};

beforeEach(() => {
  vi.useFakeTimers({ now: Date.UTC(2026, 4, 1) });
  consents = createConsentStore(createMemoryConsentBackend());
  backend = createMemoryInboxBackend();
  inbox = createInbox({ backend });
  stored.clear();
});

afterEach(async () => {
  await host?.stop();
  host = null;
  vi.useRealTimers();
});

describe('the agent access host and the proposal inbox', () => {
  const grant = (ttlMs = 3_600_000) =>
    consents.create({ accountId: 'acc', clientLabel: 'agent', projects: [], capabilities: { proposeExisting: false, proposeNewProject: true }, ttlMs }).then((made) => made.consent.consentId);

  it('settles at start what an earlier session left, publishes its approval while it runs, and suspends the rest when it stops', async () => {
    const consentId = await grant();
    stored.set('proj-done', { agentProposalId: 'pr_done' });
    for (const entry of [
      record('pr_kept', consentId, 'pending'),
      record('pr_orphan', 'gone', 'pending'),
      record('pr_done', consentId, 'applying', { plannedLocalId: 'proj-done' }),
      record('pr_lost', consentId, 'applying', { plannedLocalId: 'proj-lost' }),
      record('pr_old', consentId, 'applied'),
    ])
      await backend.put(entry);
    expect(getActiveApproval()).toBeNull();
    const running = startHost();
    expect(running.approval).not.toBeNull();
    expect(getActiveApproval()).toBe(running.approval);
    await settled();
    expect(await states()).toEqual({ pr_kept: 'pending', pr_orphan: 'revoked', pr_done: 'applied', pr_lost: 'pending', pr_old: 'applied' });

    await running.stop();
    expect(getActiveApproval()).toBeNull();
    expect(await states()).toEqual({ pr_kept: 'revoked', pr_orphan: 'revoked', pr_done: 'applied', pr_lost: 'revoked', pr_old: 'applied' });
  });

  it('suspends the proposals of an authorisation when it expires, and when it is revoked', async () => {
    const shortLived = await grant(60_000);
    const revokedLater = await grant();
    await backend.put(record('pr_short', shortLived, 'pending'));
    await backend.put(record('pr_long', revokedLater, 'conflict'));
    startHost();
    await settled();
    await vi.advanceTimersByTimeAsync(59_000);
    await settled();
    expect(await states()).toEqual({ pr_short: 'pending', pr_long: 'conflict' });
    await vi.advanceTimersByTimeAsync(1_100);
    await settled();
    expect(await states()).toEqual({ pr_short: 'revoked', pr_long: 'conflict' });
    await consents.revoke('acc', revokedLater);
    await settled();
    expect(await states()).toEqual({ pr_short: 'revoked', pr_long: 'revoked' });
  });
});
