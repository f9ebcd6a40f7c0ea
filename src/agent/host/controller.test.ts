import { beforeEach, describe, expect, it, vi } from 'vitest';
import { freshStorageEnvironment } from '../../storage/testing/storageTestEnv';
import { getLocalDataOwner, setLocalDataOwner, subscribeLocalDataOwner } from '../../storage/localDataOwner';
import { createMemoryConsentBackend } from '../consents/consentBackend';
import { createConsentStore, type ConsentStore } from '../consents/consentStore';
import type { GatewayStatus } from '../relay/gateway';
import type { AgentAccessHost } from './agentAccessHost';
import type { AgentAccessSwitch } from './agentAccessSwitch';
import { createAgentAccessController, type ControllerDeps } from './controller';
import { buildConnectionDetails, buildProjectChoices } from './projectChoices';

function fakeHost(consents: ConsentStore, status: GatewayStatus): AgentAccessHost {
  return {
    consents,
    approval: null,
    authority: null as never,
    gateway: { start: async () => status, stop: async () => {}, status: () => status, subscribe: () => () => {} },
    start: async () => status,
    stop: async () => {},
  };
}

function setUp(status: GatewayStatus = { state: 'on', port: 47821, code: null }, switchOn = false) {
  const consents = createConsentStore(createMemoryConsentBackend());
  let stored = switchOn;
  const switchStore: AgentAccessSwitch = {
    isSwitchedOn: async () => stored,
    setSwitchedOn: async (on) => void (stored = on),
    clear: () => consents.clearAll(),
    settle: () => consents.settle(),
  };
  const deps: ControllerDeps = {
    start: vi.fn(async () => fakeHost(consents, status)),
    stop: vi.fn(async () => {}),
    getOwner: getLocalDataOwner,
    subscribeOwner: subscribeLocalDataOwner,
    switch: switchStore,
    listChoices: async () => ({ items: buildProjectChoices([{ id: 'p1', name: 'Uno' }, { id: 'p2', name: 'Due', cloudProjectId: 'c2' }], []), cloudAvailable: false }),
  };
  return { controller: createAgentAccessController(deps), deps, consents, stored: () => stored };
}

beforeEach(() => {
  freshStorageEnvironment();
  setLocalDataOwner('user-a');
});

describe('the agent access controller', () => {
  it('enabling afresh clears old authorisations, stores the switch on and lists the owner\'s', async () => {
    const { controller, consents, stored } = setUp();
    await consents.create({ accountId: 'user-a', clientLabel: 'old', projects: [{ localId: 'p1', cloudId: null }], ttlMs: 3_600_000 });
    await controller.enable();
    expect(controller.getState()).toMatchObject({ enabled: true, busy: false, host: { state: 'on', port: 47821 }, owner: 'user-a', consents: [], error: null });
    expect(stored()).toBe(true);
  });

  it('a port held elsewhere still counts as enabled, with the host in error and the switch on', async () => {
    const { controller, stored } = setUp({ state: 'error', port: null, code: 'port_in_use' });
    await controller.enable();
    expect(controller.getState()).toMatchObject({ enabled: true, host: { state: 'error', code: 'port_in_use' } });
    expect(stored()).toBe(true);
  });

  it('a host that cannot start leaves access off with start_failed', async () => {
    const { controller, deps } = setUp();
    deps.start = async () => Promise.reject(new Error('The MCP host runs in the desktop app only'));
    await controller.enable();
    expect(controller.getState()).toMatchObject({ enabled: false, busy: false, host: { state: 'off' }, error: 'start_failed' });
  });

  it.each([
    [false, false],
    [true, true],
  ])('restoring with the switch stored %s leaves access enabled %s, keeping authorisations', async (switchOn, enabled) => {
    const { controller, consents, deps } = setUp(undefined, switchOn);
    await consents.create({ accountId: 'user-a', clientLabel: 'kept', projects: [{ localId: 'p1', cloudId: null }], ttlMs: 3_600_000 });
    await controller.restore();
    expect(controller.getState().enabled).toBe(enabled);
    expect(deps.start).toHaveBeenCalledTimes(enabled ? 1 : 0);
    if (enabled) expect(controller.getState().consents.map((c) => c.clientLabel)).toEqual(['kept']);
  });

  it('disabling revokes everything and stores the switch off', async () => {
    const { controller, consents, stored, deps } = setUp();
    await controller.enable();
    await controller.createConsent({ label: 'a', choiceKeys: [], ttl: 'day', scope: 'all', capabilities: { proposeExisting: false, proposeNewProject: false } });
    await controller.disable();
    expect(controller.getState()).toMatchObject({ enabled: false, consents: [], choices: null, error: null });
    expect(stored()).toBe(false);
    expect(deps.stop).toHaveBeenCalled();
    expect(await consents.list('user-a')).toEqual([]);
  });

  it.each<[string, () => void, Record<string, unknown>, string]>([
    ['an unknown lifetime', () => {}, { ttl: 'year' }, 'bad_ttl'],
    ['no project chosen', () => {}, { scope: 'selected', choiceKeys: [] }, 'bad_projects'],
    ['a blank name', () => {}, { label: '  ' }, 'bad_label'],
    ['nobody signed in', () => setLocalDataOwner(null), {}, 'not_ready'],
  ])('creating with %s answers %s', async (_name, before, request, code) => {
    const { controller } = setUp();
    await controller.enable();
    await controller.loadChoices();
    before();
    const result = await controller.createConsent({ label: 'agent', choiceKeys: ['l:p1'], ttl: 'day', scope: 'selected', capabilities: { proposeExisting: false, proposeNewProject: false }, ...request } as never);
    expect(result).toEqual({ ok: false, code });
  });

  it('creates an authorisation for the chosen projects with the connection details', async () => {
    const { controller } = setUp();
    await controller.enable();
    await controller.loadChoices();
    const result = await controller.createConsent({ label: 'agent', choiceKeys: ['l:p2', 'l:p1'], ttl: 'week', scope: 'selected', capabilities: { proposeExisting: false, proposeNewProject: false } });
    if (!result.ok) throw new Error(result.code);
    // Choices are ordered by name: "Due" before "Uno".
    expect(result.consent.projects).toEqual([{ localId: 'p2', cloudId: 'c2' }, { localId: 'p1', cloudId: null }]);
    expect(result.consent.expiresAt - result.consent.createdAt).toBe(604_800_000);
    expect(result).toMatchObject(buildConnectionDetails(47821, result.token));
    await new Promise((r) => setTimeout(r, 0));
    expect(controller.getState().consents).toHaveLength(1);
  });

  it('a change of account drops the loaded choices and shows the new account\'s list', async () => {
    const { controller } = setUp();
    await controller.enable();
    await controller.loadChoices();
    expect(controller.getState().choices?.items).toHaveLength(2);
    setLocalDataOwner('user-b');
    await new Promise((r) => setTimeout(r, 0));
    expect(controller.getState()).toMatchObject({ owner: 'user-b', choices: null, consents: [] });
  });
});

describe('connection details and project choices', () => {
  it('builds the address, the command line and the JSON block', () => {
    const details = buildConnectionDetails(47821, 'qrl_abc');
    expect(details.url).toBe('http://127.0.0.1:47821/mcp');
    expect(details.cli).toBe('claude mcp add --transport http quorl http://127.0.0.1:47821/mcp --header "Authorization: Bearer qrl_abc"');
    expect(details.json).toBe(
      '{\n  "mcpServers": {\n    "quorl": {\n      "type": "http",\n      "url": "http://127.0.0.1:47821/mcp",\n      "headers": {\n        "Authorization": "Bearer qrl_abc"\n      }\n    }\n  }\n}',
    );
  });

  it('offers local, linked and unlinked cloud projects, skipping ids an authorisation cannot hold', () => {
    const choices = buildProjectChoices(
      [
        { id: 'p1', name: '', cloudProjectId: 'c1' },
        { id: 'p2', name: 'Beta', cloudProjectId: 'bad id' },
        { id: 'bad id', name: 'Skipped' },
      ],
      [
        { id: 'c1', name: 'Alpha in cloud' },
        { id: 'c3', name: 'Gamma' },
      ],
    );
    expect(choices).toEqual([
      { key: 'l:p1', name: 'Alpha in cloud', localId: 'p1', cloudId: 'c1', kind: 'linked' },
      { key: 'l:p2', name: 'Beta', localId: 'p2', cloudId: null, kind: 'local' },
      { key: 'c:c3', name: 'Gamma', localId: null, cloudId: 'c3', kind: 'cloud' },
    ]);
  });
});
