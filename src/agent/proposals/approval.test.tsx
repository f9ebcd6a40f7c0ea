// Approval over a real project store: the open editor handle the store publishes, the project
// reducer with its activity log, and Undo.
import { act, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { withDerivedAuditEvents } from '../../components/History/governanceReducer';
import { installProjectNeighbours, installProjectSyncHooks } from '../../project/neighbours';
import { openEditorSlot } from '../../project/outsideHandles';
import { initialProjectState, type ProjectState } from '../../project/records';
import { ProjectProvider, useProject } from '../../project/store';
import { emptyProjectBundle } from '../../storage/emptyProjectBundle';
import { hasAppliedMarker, reduceApplyAgentBatch } from '../batches/agentBatchReducer';
import type { PublicConsent } from '../consents/consentRecord';
import { withLimits } from '../limits';
import { buildProjectSnapshot } from '../read/snapshot';
import { createApprovalController, isApprovalBusy, type ApprovalAnswer, type ProposalEditor, type ProposalProjectStore } from './approval';
import { createInbox } from './inbox';
import { createProposer } from './submission';
import { testLibrary, testProjectBundle, testTypeCatalogue, testWrite } from './testing/proposalFixtures';

const limits = withLimits({});
const START = Date.UTC(2026, 2, 1);
const named = (name: string) => Object.assign(new Error(name), { name });

let restore: Array<() => void> = [];
beforeEach(() => {
  restore = [installProjectNeighbours({ reduceApplyAgentBatch, withDerivedAuditEvents }), installProjectSyncHooks({ isDesktopShell: () => true })];
});
afterEach(() => restore.forEach((undo) => undo()));

function consent(fields: Partial<PublicConsent> = {}): PublicConsent {
  return {
    consentId: 'c1',
    accountId: 'acc',
    clientLabel: 'Assistente',
    scope: 'selected',
    projects: [{ localId: 'p1', cloudId: null }],
    capabilities: { proposeExisting: true, proposeNewProject: true },
    createdAt: START,
    expiresAt: START + 3_600_000,
    ...fields,
  };
}

function harness() {
  const library = testLibrary();
  const places = { zones: [{ id: 'z1', name: 'Sala' }], floors: [] as unknown[], racks: [{ id: 'r42', name: 'Rack A', totalU: 42 }] };
  const bundle = testProjectBundle();
  const project = { ...initialProjectState, devices: bundle.devices, connections: bundle.connections } as ProjectState;
  const wrapper = ({ children }: { children: ReactNode }) => <ProjectProvider initialProject={project}>{children}</ProjectProvider>;
  const store = renderHook(() => useProject(), { wrapper }).result;
  const handle = () => openEditorSlot.read()!;
  const env = {
    clock: START,
    owner: 'acc' as string | null,
    consents: [consent()],
    hydration: { projectId: 'p1' as string | null, providerId: handle().providerId as string | null, generation: 1 },
    generation: 0,
    cloudId: null as string | null,
    access: { status: 'ok', userId: 'acc', canEdit: true } as { status: string; userId?: string; canEdit?: boolean } | 'offline',
    whileAsked: () => {},
  };
  const editor: ProposalEditor = {
    current: () => openEditorSlot.read(),
    hydration: () => env.hydration,
    persistBlockReason: () => null,
    currentPair: () => (env.hydration.projectId ? { localId: env.hydration.projectId, cloudId: env.cloudId } : null),
    cloudLink: async () => env.cloudId,
    verifyCloudAccess: async () => {
      env.whileAsked();
      if (env.access === 'offline') throw new Error('offline');
      return env.access;
    },
    stores: () => places,
    buildBundle: (state) => ({ ...state, ...places }),
    liveLookup: (id) => library.get(id) ?? null,
  };
  const projects = new Map<string, { name: string; bundle: unknown; meta: { agentProposalId?: string } }>();
  const projectStore: ProposalProjectStore & { stall: boolean } = {
    stall: false,
    async createProject(name, data, { id, guard, agentProposalId }) {
      if (projects.has(id)) throw named('ProjectIdTakenError');
      if (!guard()) throw named('ProjectWriteAborted');
      projects.set(id, { name, bundle: data, meta: { agentProposalId } });
      // The page closing right after the write: the answer never comes.
      if (projectStore.stall) return new Promise<string>(() => {});
      return id;
    },
    mintId: () => `proj-${projects.size + 1}`,
    getMeta: async (id) => projects.get(id)?.meta ?? null,
    loadBundle: async (id) => projects.get(id)?.bundle ?? null,
  };
  const inbox = createInbox({ now: () => env.clock });
  const catalogue = testTypeCatalogue(library);
  const proposer = createProposer({ inbox, catalogue, emptyBundle: emptyProjectBundle, limits });
  const makeController = () =>
    createApprovalController({
      inbox,
      catalogue,
      emptyBundle: emptyProjectBundle,
      limits,
      getOwner: () => env.owner,
      consents: { list: async () => env.consents },
      authority: {
        get generation() {
          return env.generation;
        },
      },
      now: () => env.clock,
      store: projectStore,
      editor,
    });
  const controller = makeController();

  /** What the agent reads now; proposals made from one read share it. */
  const read = () => {
    const snapshot = buildProjectSnapshot({ bundle: editor.buildBundle(handle().readState()), source: 'open' }, { limits, liveLookup: editor.liveLookup });
    return async () => snapshot;
  };
  const propose = async (key: string, ops: unknown[], loadSnapshot = read()) => {
    const answer = await proposer.propose({
      write: testWrite(),
      isCurrent: () => true,
      idempotencyKey: key,
      target: { kind: 'existing', pair: { localId: 'p1', cloudId: env.cloudId }, name: 'Progetto', loadSnapshot },
      ops,
      note: null,
    });
    return (answer as { proposalId: string }).proposalId;
  };
  const proposeNew = async (key: string, ops: unknown[]) =>
    ((await proposer.propose({ write: testWrite(), isCurrent: () => true, idempotencyKey: key, target: { kind: 'new', name: 'Nuovo impianto' }, ops, note: null })) as { proposalId: string }).proposalId;
  const previewAndApprove = async (id: string): Promise<ApprovalAnswer> => {
    const preview = await controller.preview('acc', id);
    if (preview.status !== 'ready') return preview;
    return controller.approve('acc', id, preview.preview.hash);
  };
  const stateOf = async (id: string) => (await inbox.get('acc', id))?.state;
  return { env, store, handle, library, places, inbox, controller, makeController, projects, projectStore, propose, proposeNew, read, previewAndApprove, stateOf };
}

const rename = (id: string, label: string, from: string) => ({ op: 'renameDevice', device: { id }, label, expect: { label: from } });
const newDevices = [{ op: 'createZone', ref: 'z', name: 'Sala', floorName: '', code: 'SA' }, { op: 'addDevice', ref: 'a', typeId: 'box-1u', x: 0, y: 0, zoneId: { ref: 'z' } }];

describe('approving a change to the open project', () => {
  it('applies exactly the preview as one edit that Undo takes back, once, and the record stays applied', async () => {
    const h = harness();
    const id = await h.propose('key-00001', [rename('d1', 'Switch sala', 'SW1')]);
    const preview = await h.controller.preview('acc', id);
    expect(preview).toMatchObject({ status: 'ready', preview: { kind: 'existing', name: 'Progetto', counts: { devicesChanged: 1 }, steps: [{ op: 'renameDevice', id: 'd1', from: 'SW1', to: 'Switch sala' }], hash: expect.stringMatching(/^[0-9a-f]{64}$/) } });
    const answer = await h.controller.approve('acc', id, (preview as { preview: { hash: string } }).preview.hash);
    expect(answer).toMatchObject({ status: 'applied', record: { id, state: 'applied', appliedLevel: 'memory', appliedAt: START, startedAt: START } });
    expect(answer).not.toHaveProperty('warning');
    expect(h.store.current.devices[0].label).toBe('Switch sala');
    const logged = h.store.current.auditEvents.filter((event) => event.type === 'agent_proposal_applied');
    expect(logged).toMatchObject([{ summary: 'Modifiche proposte da un agente e approvate: Assistente', meta: { proposalId: id, client: 'Assistente' } }]);

    expect(await h.controller.approve('acc', id, (preview as { preview: { hash: string } }).preview.hash)).toEqual({ status: 'stale', state: 'applied' });
    act(() => h.store.current.undo());
    expect(h.store.current.devices[0].label).toBe('SW1');
    expect(await h.stateOf(id)).toBe('applied');
    expect(await h.controller.reject('acc', id)).toEqual({ status: 'stale', state: 'applied' });
  });

  it('leaves the second of two proposals from one read in conflict once the first is applied', async () => {
    const h = harness();
    const sameRead = h.read();
    const first = await h.propose('key-00001', [rename('d1', 'Uno', 'SW1')], sameRead);
    const second = await h.propose('key-00002', [rename('d2', 'Due', 'SW2')], sameRead);
    expect(await h.previewAndApprove(first)).toMatchObject({ status: 'applied' });
    expect(await h.previewAndApprove(second)).toEqual({ status: 'conflict', reason: 'changed' });
    expect(await h.inbox.get('acc', second)).toMatchObject({ state: 'conflict', reason: 'changed' });
    expect(h.store.current.devices[1].label).toBe('SW2');
  });

  it('answers changed with the fresh preview for a stale hash, and moves nothing', async () => {
    const h = harness();
    const id = await h.propose('key-00001', [{ op: 'addDevice', ref: 'n', typeId: 'plate-0u', x: 5, y: 5, zoneId: 'z1' }]);
    const seen = (await h.controller.preview('acc', id)) as { preview: { hash: string } };
    // The library renames the type the new device takes its label from; the project itself is as the agent read it.
    h.library.set('plate-0u', { ...h.library.get('plate-0u')!, name: 'Placca a muro' });
    const answer = await h.controller.approve('acc', id, seen.preview.hash);
    expect(answer).toMatchObject({ status: 'changed', preview: { steps: [{ op: 'addDevice', label: 'Placca a muro' }] } });
    expect((answer as { preview: { hash: string } }).preview.hash).not.toBe(seen.preview.hash);
    expect(await h.controller.approve('acc', id, 42)).toMatchObject({ status: 'changed' });
    expect(await h.stateOf(id)).toBe('pending');
    expect(h.store.current.devices).toHaveLength(3);
  });

  it.each([
    ['another project is open', 'pending', 'not_open', (h: ReturnType<typeof harness>) => void (h.env.hydration = { ...h.env.hydration, projectId: 'p2' }), 'pending'],
    ['the project is still loading', 'pending', 'not_hydrated', (h: ReturnType<typeof harness>) => void (h.env.hydration = { ...h.env.hydration, providerId: null }), 'pending'],
    ['the editor is read-only', 'pending', 'read_only', (h: ReturnType<typeof harness>) => act(() => h.store.current.setCanEdit(false)), 'pending'],
    ['the authorisation was revoked', 'revoked', 'consent', (h: ReturnType<typeof harness>) => void (h.env.consents = []), 'revoked'],
    ['the authorisation no longer grants changes', 'revoked', 'consent', (h: ReturnType<typeof harness>) => void (h.env.consents = [consent({ capabilities: { proposeExisting: false, proposeNewProject: true } })]), 'revoked'],
  ])('when %s, preview answers %s %s', async (_case, status, reason, change, state) => {
    const h = harness();
    const id = await h.propose('key-00001', [rename('d1', 'Uno', 'SW1')]);
    change(h);
    expect(await h.controller.preview('acc', id)).toEqual({ status, reason });
    expect(await h.stateOf(id)).toBe(state);
  });

  it.each([
    ['the cloud cannot be reached', 'pending', 'cloud_unavailable', (h: ReturnType<typeof harness>) => void (h.env.access = 'offline'), 'pending'],
    ['the cloud answers unavailable', 'pending', 'cloud_unavailable', (h: ReturnType<typeof harness>) => void (h.env.access = { status: 'unavailable' }), 'pending'],
    ['the cloud denies edits', 'revoked', 'cloud_denied', (h: ReturnType<typeof harness>) => void (h.env.access = { status: 'ok', userId: 'acc', canEdit: false }), 'revoked'],
    ['the cloud knows another user', 'revoked', 'cloud_denied', (h: ReturnType<typeof harness>) => void (h.env.access = { status: 'ok', userId: 'someone', canEdit: true }), 'revoked'],
    ['the open project is linked to another cloud project', 'revoked', 'mapping_changed', (h: ReturnType<typeof harness>) => void (h.env.cloudId = 'cloud-2'), 'revoked'],
    ['the authority changes while the cloud is asked', 'revoked', 'authority', (h: ReturnType<typeof harness>) => void (h.env.whileAsked = () => void (h.env.generation += 1)), 'revoked'],
  ])('approving a cloud project when %s answers %s %s and changes nothing', async (_case, status, reason, change, state) => {
    const h = harness();
    h.env.cloudId = 'cloud-1';
    h.env.consents = [consent({ projects: [{ localId: 'p1', cloudId: 'cloud-1' }] })];
    const id = await h.propose('key-00001', [rename('d1', 'Uno', 'SW1')]);
    const hash = ((await h.controller.preview('acc', id)) as { preview: { hash: string } }).preview.hash;
    change(h);
    expect(await h.controller.approve('acc', id, hash)).toEqual({ status, reason });
    expect(await h.inbox.get('acc', id)).toMatchObject({ state, reason });
    expect(h.store.current.devices[0].label).toBe('SW1');
  });

  it('refuses another account at once, and a second approval or a rejection while one runs', async () => {
    const h = harness();
    const id = await h.propose('key-00001', [rename('d1', 'Uno', 'SW1')]);
    expect(await h.controller.preview('other', id)).toEqual({ status: 'unavailable', reason: 'account' });
    const hash = ((await h.controller.preview('acc', id)) as { preview: { hash: string } }).preview.hash;
    const running = h.controller.approve('acc', id, hash);
    expect(isApprovalBusy({ accountId: 'acc', id })).toBe(true);
    expect(await h.controller.approve('acc', id, hash)).toEqual({ status: 'busy' });
    expect(await h.controller.reject('acc', id)).toEqual({ status: 'busy' });
    expect(await running).toMatchObject({ status: 'applied' });
    expect(isApprovalBusy({ accountId: 'acc', id })).toBe(false);
  });

  it('revokes an approval whose authorisation expired between preview and approve', async () => {
    const h = harness();
    const id = await h.propose('key-00001', [rename('d1', 'Uno', 'SW1')]);
    const hash = ((await h.controller.preview('acc', id)) as { preview: { hash: string } }).preview.hash;
    h.env.clock = START + 3_600_000;
    expect(await h.controller.approve('acc', id, hash)).toEqual({ status: 'revoked', reason: 'consent' });
    expect(await h.inbox.get('acc', id)).toMatchObject({ state: 'revoked', reason: 'consent' });
    expect(h.store.current.devices[0].label).toBe('SW1');
    expect(await h.controller.reject('acc', id)).toEqual({ status: 'rejected' });
  });

  it('tells whether an interrupted change reached the open project', async () => {
    const h = harness();
    const id = await h.propose('key-00001', [rename('d1', 'Uno', 'SW1')]);
    const record = (await h.inbox.get('acc', id))!;
    expect(await h.controller.wasApplied(record)).toBe(false);
    await h.previewAndApprove(id);
    expect(await h.controller.wasApplied(record)).toBe(true);
    expect(await h.controller.wasApplied({ ...record, accountId: 'other' })).toBeNull();
  });
});

describe('approving a new project', () => {
  it('creates the project under a planned id carrying the proposal, once', async () => {
    const h = harness();
    const id = await h.proposeNew('key-00001', newDevices);
    const answer = await h.previewAndApprove(id);
    expect(answer).toMatchObject({ status: 'applied', record: { state: 'applied', plannedLocalId: 'proj-1', createdLocalId: 'proj-1', appliedLevel: 'local' } });
    expect(h.projects.get('proj-1')).toMatchObject({ name: 'Nuovo impianto', meta: { agentProposalId: id }, bundle: { zones: [{ name: 'Sala' }], devices: [{ typeId: 'box-1u' }] } });
    expect(await h.previewAndApprove(id)).toEqual({ status: 'stale', state: 'applied' });
    expect(h.projects.size).toBe(1);
  });

  it('refuses a proposal whose device types changed in the library since it was made', async () => {
    const h = harness();
    const id = await h.proposeNew('key-00001', newDevices);
    h.library.set('box-1u', { ...h.library.get('box-1u')!, ru: 2 });
    expect(await h.controller.preview('acc', id)).toEqual({ status: 'conflict', reason: 'catalogue_changed' });
    expect(h.projects.size).toBe(0);
  });

  it('settles an approval cut off after the write as applied on the next reconcile', async () => {
    const h = harness();
    const id = await h.proposeNew('key-00001', newDevices);
    h.projectStore.stall = true;
    void h.previewAndApprove(id);
    for (let i = 0; i < 100 && h.projects.size === 0; i += 1) await new Promise((resolve) => setTimeout(resolve, 0));
    const record = (await h.inbox.get('acc', id))!;
    expect(record).toMatchObject({ state: 'applying', plannedLocalId: 'proj-1' });
    // After a restart: a new controller, the same stores.
    const restarted = h.makeController();
    await h.inbox.reconcile('acc', { isAuthorised: () => true, wasApplied: (r) => restarted.wasApplied(r) });
    expect(await h.stateOf(id)).toBe('applied');
  });

  it.each([
    ['the planned id is taken by another project', 'conflict', 'id_taken', (h: ReturnType<typeof harness>) => void h.projects.set('proj-1', { name: 'x', bundle: {}, meta: {} })],
    ['the account changes while it is written', 'revoked', 'authority', (h: ReturnType<typeof harness>) => void (h.env.generation += 1)],
  ])('when %s it answers %s %s', async (_case, status, reason, change) => {
    const h = harness();
    const id = await h.proposeNew('key-00001', newDevices);
    const hash = ((await h.controller.preview('acc', id)) as { preview: { hash: string } }).preview.hash;
    const original = h.projectStore.createProject;
    h.projectStore.createProject = async (...args) => {
      change(h);
      return original.apply(h.projectStore, args);
    };
    expect(await h.controller.approve('acc', id, hash)).toEqual({ status, reason });
    expect(await h.inbox.get('acc', id)).toMatchObject({ state: status, reason });
  });
});

describe('an approval never applies beyond its preview', () => {
  // Seeded: each case applies or not from its seed alone, so a failure can be replayed.
  function random(seed: number) {
    let s = seed >>> 0;
    return () => ((s = (Math.imul(s, 1_664_525) + 1_013_904_223) >>> 0) / 2 ** 32);
  }

  it.each(Array.from({ length: 12 }, (_, i) => i + 1))('seed %i: applied touches exactly the previewed records, or the proposal waits with a reason', async (seed) => {
    const next = random(seed);
    const h = harness();
    const labels = ['SW1', 'SW2', 'AMP'];
    const ops = [0, 1, 2].filter(() => next() < 0.6).map((i) => rename(`d${i + 1}`, `N${seed}-${i}`, labels[i]));
    if (ops.length === 0) ops.push(rename('d1', `N${seed}`, 'SW1'));
    const id = await h.propose('key-00001', ops);
    const preview = (await h.controller.preview('acc', id)) as unknown as { preview: { hash: string; steps: Array<{ id: string; to: string }> } };
    // Something may happen between the preview and the approval: nothing, a read-only editor, or another project opened.
    const interference = Math.floor(next() * 3);
    if (interference === 1) act(() => h.store.current.setCanEdit(false));
    if (interference === 2) h.env.hydration = { ...h.env.hydration, projectId: 'p2' };
    const before = h.store.current.devices;
    const answer = await h.controller.approve('acc', id, preview.preview.hash);
    const after = h.store.current.devices;
    if (answer.status === 'applied') {
      const changed = after.filter((device, i) => device !== before[i]).map((device) => [device.id, device.label]);
      expect(changed).toEqual(preview.preview.steps.map((step) => [step.id, step.to]));
      expect(hasAppliedMarker(h.store.current, id)).toBe(true);
    } else {
      expect(answer).toMatchObject({ status: 'pending', reason: expect.any(String) });
      expect(after).toBe(before);
      expect(await h.stateOf(id)).toBe('pending');
    }
    const again = await h.controller.approve('acc', id, preview.preview.hash);
    if (answer.status === 'applied') {
      expect(again).toEqual({ status: 'stale', state: 'applied' });
      expect(h.store.current.devices).toBe(after);
    }
  });
});

describe('an approval of mixed operations never applies beyond its preview', () => {
  // Neighbouring seeds are spread first, so their first draws differ too.
  function random(seed: number) {
    let s = Math.imul(seed, 0x9e3779b1) >>> 0;
    return () => ((s = (Math.imul(s, 1_664_525) + 1_013_904_223) >>> 0) / 2 ** 32);
  }
  // Every kind of change an existing project takes, each on records of the harness project.
  const pool = (seed: number) => [
    rename('d1', `Uno ${seed}`, 'SW1'),
    rename('d3', `Ampli ${seed}`, 'AMP'),
    { op: 'setDeviceZone', device: { id: 'd3' }, zoneId: 'z1', expect: { zoneId: null } },
    { op: 'setRackSlot', device: { id: 'd3' }, rackId: 'r42', rackPosition: 10 + (seed % 5), rackColumn: 'full', expect: { rackId: null, rackPosition: null } },
    { op: 'setConnectionFields', connection: { id: 'c1' }, fields: { route: `Canalina ${seed}` }, expect: { route: 'Canalina A' } },
    { op: 'addDevice', ref: 'n', typeId: 'plate-0u', x: 5, y: 5, zoneId: 'z1' },
    { op: 'addConnection', ref: 'k', from: { device: { id: 'd1' }, port: 'p2' }, to: { device: { id: 'd2' }, port: 'p2' } },
  ];
  // What may happen between the preview and the approval. The agent never reads positions, so a
  // device moved by the user leaves its proposal applicable; every other change is a reason not to apply.
  const interferences: Array<[string, (h: ReturnType<typeof harness>) => void]> = [
    ['nothing', () => {}],
    ['the editor turns read-only', (h) => act(() => h.store.current.setCanEdit(false))],
    ['another project opens', (h) => void (h.env.hydration = { ...h.env.hydration, projectId: 'p2' })],
    ['the project is loading again', (h) => void (h.env.hydration = { ...h.env.hydration, providerId: null })],
    ['the user moves a device', (h) => act(() => h.store.current.moveDevice('d2', 400, 40))],
    ['the user renames a device', (h) => act(() => h.store.current.renameDevice('d2', 'Rinominato'))],
    ['the library changes a type the batch uses', (h) => void h.library.set('plate-0u', { ...h.library.get('plate-0u')!, name: 'Placca' })],
    ['the authorisation is revoked', (h) => void (h.env.consents = [])],
  ];
  const deviceSteps = new Set(['addDevice', 'renameDevice', 'setDeviceZone', 'setRackSlot']);

  it.each(Array.from({ length: 16 }, (_, i) => i + 101))('seed %i: the approval changes exactly the previewed records, or nothing and says why', async (seed) => {
    const next = random(seed);
    const h = harness();
    const ops = pool(seed).filter(() => next() < 0.5);
    if (ops.length === 0) ops.push(rename('d2', `Due ${seed}`, 'SW2'));
    const id = await h.propose('key-00001', ops);
    const preview = await h.controller.preview('acc', id);
    if (preview.status !== 'ready') throw new Error(`seed ${seed}: the preview answered ${JSON.stringify(preview)}`);
    const [interference, interfere] = interferences[Math.floor(next() * interferences.length)];
    interfere(h);
    const before = { devices: h.store.current.devices, connections: h.store.current.connections };
    const answer = await h.controller.approve('acc', id, preview.preview.hash);
    const after = { devices: h.store.current.devices, connections: h.store.current.connections };

    if (answer.status === 'applied') {
      const harmless = ['nothing', 'the user moves a device', ...(ops.some((op) => op.op === 'addDevice') ? [] : ['the library changes a type the batch uses'])];
      expect(harmless).toContain(interference);
      const changed = (list: ReadonlyArray<{ id: string }>, old: ReadonlyArray<{ id: string }>) =>
        list.filter((record) => !old.includes(record)).map((record) => record.id).sort();
      const named = (devices: boolean) => [...new Set(preview.preview.steps.filter((step) => deviceSteps.has(step.op) === devices).map((step) => (step as { id: string }).id))].sort();
      expect(changed(after.devices, before.devices)).toEqual(named(true));
      expect(changed(after.connections, before.connections)).toEqual(named(false));
      expect(hasAppliedMarker(h.store.current, id)).toBe(true);
    } else {
      expect(['nothing', 'the user moves a device']).not.toContain(interference);
      expect(answer).toMatchObject({ status: expect.stringMatching(/^(pending|conflict|revoked|changed)$/) });
      if (answer.status !== 'changed') expect(answer).toMatchObject({ reason: expect.any(String) });
      expect(after).toEqual({ devices: before.devices, connections: before.connections });
      expect(after.devices).toBe(before.devices);
      expect(hasAppliedMarker(h.store.current, id)).toBe(false);
      expect(await h.stateOf(id)).toBe(answer.status === 'changed' ? 'pending' : answer.status);
    }
    // Asked again with the same preview, it never applies a second time.
    await h.controller.approve('acc', id, preview.preview.hash);
    expect(h.store.current.auditEvents.filter((event) => event.type === 'agent_proposal_applied' && (event.meta as { proposalId?: string } | undefined)?.proposalId === id)).toHaveLength(answer.status === 'applied' ? 1 : 0);
  });
});
