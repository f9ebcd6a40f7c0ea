// @vitest-environment node
// An agent's proposal the way it travels in the app: a script in the sandbox worker calls the host
// methods, the proposal lands in the inbox on IndexedDB, and the approval the host publishes
// creates the project in the local project store. Revoking the authorisation suspends the rest.
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DEVICE_LIBRARY, getLiveDeviceType } from '../../library/deviceTypes';
import { arePortTypesCompatible, BUILTIN_PORT_TYPES } from '../../library/portTypes';
import { createProject, getLocalDataOwner, getProjectMeta, listProjects, loadProjectBundle, mintProjectId, setLocalDataOwner, subscribeLocalDataOwner } from '../../storage';
import { emptyProjectBundle } from '../../storage/emptyProjectBundle';
import { freshStorageEnvironment } from '../../storage/testing/storageTestEnv';
import { CloudAccessError } from '../cloud/cloudAccessError';
import type { CloudProjectReader } from '../cloud/cloudReader';
import { getConsentIdb, resetConsentIdbForTests } from '../consents/consentBackend';
import { createConsentStore, type ConsentStore } from '../consents/consentStore';
import { createAgentAccessHost, type AgentAccessHost } from '../host/agentAccessHost';
import { agentAccessLimits } from '../limits';
import { createRelayStandIn, type RelayStandIn } from '../relay/testing/relayStandIn';
import { createLocalAdapter } from '../runs/localAdapter';
import { createNodeSandboxSpawner } from '../sandbox/testing/nodeSpawner';
import { getActiveApproval, type ProposalSources } from './approval';
import { createInbox, type Inbox } from './inbox';
import { createIdbInboxBackend } from './inboxBackends';
import { createTypeCatalogue } from './typeCatalogue';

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

let host: AgentAccessHost;
let consents: ConsentStore;
let inbox: Inbox;
let projectId: string;
let relay: RelayStandIn;
let url: string;

beforeAll(async () => {
  freshStorageEnvironment();
  resetConsentIdbForTests();
  setLocalDataOwner('user-a');
  projectId = await createProject('Sala riunioni', { ...emptyProjectBundle(), devices: [{ id: 'd1', typeId: 'not-in-library', label: 'Proiettore', x: 0, y: 0 }], connections: [] });
  consents = createConsentStore(getConsentIdb()!);
  inbox = createInbox({ backend: createIdbInboxBackend(), limits: agentAccessLimits });
  const sources: ProposalSources = {
    inbox,
    catalogue: createTypeCatalogue({
      permittedIds: () => DEVICE_LIBRARY.map((type) => type.id),
      lookup: getLiveDeviceType,
      portTypeIds: () => BUILTIN_PORT_TYPES.map((type) => type.id),
      compatible: arePortTypesCompatible,
      limits: agentAccessLimits,
    }),
    emptyBundle: emptyProjectBundle,
    store: { createProject, mintId: mintProjectId, getMeta: getProjectMeta, loadBundle: loadProjectBundle },
    // No project is open in this host: changes to existing projects wait until one is.
    editor: {
      current: () => null,
      hydration: () => ({ projectId: null, providerId: null, generation: 0 }),
      persistBlockReason: () => null,
      currentPair: () => null,
      cloudLink: async (id) => ((await getProjectMeta(id)) ? null : undefined),
      verifyCloudAccess: async () => ({ status: 'unavailable' }),
      stores: () => ({ zones: [], floors: [], racks: [] }),
      buildBundle: (state) => state,
      liveLookup: getLiveDeviceType,
    },
  };
  relay = createRelayStandIn();
  host = createAgentAccessHost({
    consents,
    getOwner: getLocalDataOwner,
    subscribeOwner: subscribeLocalDataOwner,
    local: createLocalAdapter({ getProjectMeta, loadProjectBundle, listProjects }),
    cloud: offline,
    openAdapter: () => ({ openProjectId: () => null, readOpen: () => ({ status: 'closed' }) }),
    liveLookup: getLiveDeviceType,
    proposalSources: sources,
    spawn: await createNodeSandboxSpawner(),
    relay,
    // Far beyond what any script here needs, so that a loaded machine cannot end one early.
    limits: { deadlineMs: 60_000, workerReadyMs: 60_000 },
    version: '1.0.0',
  });
  url = `http://127.0.0.1:${(await host.start(0)).port}/mcp`;
}, 60_000);

afterAll(async () => {
  await host?.stop();
  expect(getActiveApproval()).toBeNull();
});

/** Runs one execute as an agent does: an MCP client through the relay to the sandbox. */
async function execute(token: string, code: string): Promise<{ result?: unknown; error?: unknown }> {
  const client = new Client({ name: 'test-agent', version: '1.0.0' });
  await client.connect(new StreamableHTTPClientTransport(new URL(url), { requestInit: { headers: { Authorization: `Bearer ${token}` } } }));
  try {
    const answer = (await client.callTool({ name: 'execute', arguments: { code } })) as { content: Array<{ text: string }> };
    return JSON.parse(answer.content[0].text);
  } finally {
    await client.close();
  }
}

async function authorise(): Promise<{ token: string; consentId: string }> {
  const { token, consent } = await consents.create({
    accountId: 'user-a',
    clientLabel: 'Assistente di prova',
    projects: [{ localId: projectId, cloudId: null }],
    capabilities: { proposeExisting: true, proposeNewProject: true },
    ttlMs: 3_600_000,
  });
  // The relay accepts a new token only after the digest sync that follows its creation.
  const digest = Buffer.from(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(token))).toString('hex');
  for (let i = 0; i < 200 && !relay.digests().includes(digest); i += 1) await new Promise((r) => setTimeout(r, 10));
  return { token, consentId: consent.consentId };
}

describe('an agent proposal from the sandbox to the project store', () => {
  it('lands in the inbox, is approved into a new project, and is suspended when access is withdrawn', async () => {
    const { token, consentId } = await authorise();
    const code = `
      const types = await library.listTypes({ limit: 100 });
      const type = types.items.find((t) => typeof t.ru === 'number' && t.ru > 0);
      const made = await proposals.propose({
        idempotencyKey: 'agent-plan-0001',
        target: { newProject: { name: 'Impianto proposto' } },
        ops: [
          { op: 'createZone', ref: 'sala', name: 'Sala', code: 'SA' },
          { op: 'addDevice', ref: 'one', typeId: type.id, x: 0, y: 0, label: 'Primo', zoneId: { ref: 'sala' } },
        ],
        note: 'Una sala con un apparecchio',
      });
      const again = await proposals.propose({
        idempotencyKey: 'agent-plan-0001',
        target: { newProject: { name: 'Impianto proposto' } },
        ops: [
          { op: 'createZone', ref: 'sala', name: 'Sala', code: 'SA' },
          { op: 'addDevice', ref: 'one', typeId: type.id, x: 0, y: 0, label: 'Primo', zoneId: { ref: 'sala' } },
        ],
        note: 'Una sala con un apparecchio',
      });
      const bad = await proposals.propose({ idempotencyKey: 'agent-plan-0002', target: { newProject: { name: 'Altro' } }, ops: [{ op: 'explode' }] });
      const refs = (await projects.list()).items.map((p) => p.ref);
      const edit = await proposals.propose({
        idempotencyKey: 'agent-edit-0001',
        target: { project: refs[0] },
        ops: [{ op: 'renameDevice', device: { id: 'd1' }, label: 'Proiettore sala', expect: { label: 'Proiettore' } }],
      });
      return { made, again, bad, edit };
    `;
    const answer = (await execute(token, code)) as { result: Record<string, { ok: boolean; proposalId?: string; duplicate?: boolean; error?: { code: string } }> };
    const { made, again, bad, edit } = answer.result;
    expect(made).toMatchObject({ ok: true, state: 'pending', duplicate: false, effects: { zonesAdded: 1, devicesAdded: 1 } });
    expect(again).toEqual({ ...made, duplicate: true });
    expect(bad).toMatchObject({ ok: false, error: { code: 'unknown_op', opIndex: 0 } });
    expect(edit).toMatchObject({ ok: true, state: 'pending' });

    const stored = await inbox.list('user-a');
    expect(stored.map((record) => [record.kind, record.state, record.consentId, record.clientLabel])).toEqual([
      ['existing', 'pending', consentId, 'Assistente di prova'],
      ['new', 'pending', consentId, 'Assistente di prova'],
    ]);

    const approval = getActiveApproval();
    expect(approval).toBe(host.approval);
    const preview = await approval!.preview('user-a', made.proposalId!);
    expect(preview).toMatchObject({ status: 'ready', preview: { kind: 'new', name: 'Impianto proposto', counts: { zonesAdded: 1, devicesAdded: 1 } } });
    const applied = await approval!.approve('user-a', made.proposalId!, (preview as { preview: { hash: string } }).preview.hash);
    expect(applied).toMatchObject({ status: 'applied', record: { state: 'applied', appliedLevel: 'local' } });
    const createdId = (applied as { record: { createdLocalId: string } }).record.createdLocalId;
    expect(await getProjectMeta(createdId)).toMatchObject({ name: 'Impianto proposto', agentProposalId: made.proposalId });
    expect(await loadProjectBundle(createdId)).toMatchObject({ zones: [{ name: 'Sala' }], devices: [{ label: 'Primo' }] });

    // The change to the existing project waits until that project is open in the editor.
    expect(await approval!.preview('user-a', edit.proposalId!)).toEqual({ status: 'pending', reason: 'not_open' });

    await consents.revoke('user-a', consentId);
    for (let i = 0; i < 200 && (await inbox.get('user-a', edit.proposalId!))?.state !== 'revoked'; i += 1) await new Promise((r) => setTimeout(r, 10));
    expect((await inbox.list('user-a')).map((record) => record.state)).toEqual(['revoked', 'applied']);
    expect(await approval!.reject('user-a', edit.proposalId!)).toEqual({ status: 'rejected' });
  }, 120_000);

  it('signing out suspends what the account has pending, and signing in again leaves it suspended', async () => {
    const { token } = await authorise();
    const code = `
      const ref = (await projects.list()).items[0].ref;
      return await proposals.propose({ idempotencyKey: 'agent-edit-0002', target: { project: ref }, ops: [{ op: 'renameDevice', device: { id: 'd1' }, label: 'Videoproiettore', expect: { label: 'Proiettore' } }] });
    `;
    const made = (await execute(token, code)).result as { ok: boolean; proposalId: string };
    expect(made).toMatchObject({ ok: true });
    expect((await inbox.get('user-a', made.proposalId))?.state).toBe('pending');
    setLocalDataOwner('user-b');
    for (let i = 0; i < 200 && (await inbox.get('user-a', made.proposalId))?.state !== 'revoked'; i += 1) await new Promise((r) => setTimeout(r, 10));
    expect((await inbox.get('user-a', made.proposalId))?.state).toBe('revoked');
    setLocalDataOwner('user-a');
    expect(await getActiveApproval()!.preview('user-a', made.proposalId)).toEqual({ status: 'stale', state: 'revoked' });
  }, 120_000);
});
