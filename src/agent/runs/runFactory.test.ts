import { beforeEach, describe, expect, it } from 'vitest';
import { getLocalDataOwner, setLocalDataOwner, subscribeLocalDataOwner } from '../../storage/localDataOwner';
import { createAuthority } from '../consents/authority';
import { createMemoryConsentBackend } from '../consents/consentBackend';
import type { ConsentRequest } from '../consents/consentRecord';
import { createConsentStore } from '../consents/consentStore';
import { CloudAccessError } from '../cloud/cloudAccessError';
import type { CloudProjectReader } from '../cloud/cloudReader';
import { HostError } from '../hostError';
import { agentAccessLimits } from '../limits';
import { createBudget } from './budget';
import type { LocalAdapter } from './localAdapter';
import { createOpenReader, type OpenRead } from './openAdapter';
import { createRunFactory } from './runFactory';

interface LocalProject {
  name: string;
  cloudProjectId: string | null;
  bundle: unknown;
}

function world() {
  const projects = new Map<string, LocalProject>();
  const cloudRows = new Map<string, { name: string; revision: number; schema: number; bundle: unknown }>();
  const cloudState = { user: 'user-a', offline: false, listings: 0, stall: false };
  const local: LocalAdapter = {
    listAll: async () => [...projects].map(([id, p]) => ({ id, cloudProjectId: p.cloudProjectId })),
    getMeta: async (id) => (projects.has(id) ? { name: projects.get(id)!.name, cloudProjectId: projects.get(id)!.cloudProjectId } : null),
    loadBundle: async (id) => (projects.has(id) ? { bundle: projects.get(id)!.bundle, updatedAt: 5 } : null),
  };
  const online = () => {
    if (cloudState.offline) throw new CloudAccessError('network');
  };
  const cloud: CloudProjectReader = {
    identity: async () => (online(), cloudState.user),
    listIds: async () => (online(), (cloudState.listings += 1), { complete: true, ids: [...cloudRows.keys()].sort() }),
    checkMany: async (ids) => {
      online();
      const found = new Map();
      for (const id of ids as string[]) {
        const row = cloudRows.get(id);
        if (row) found.set(id, { name: row.name, cloudRevision: row.revision, schemaSupported: row.schema <= 2 });
      }
      return found;
    },
    readBundle: async (id, options) => {
      online();
      if (cloudState.stall) await new Promise((_resolve, reject) => options?.signal?.addEventListener('abort', () => reject(new CloudAccessError('aborted'))));
      const row = cloudRows.get(id as string);
      if (!row) throw new CloudAccessError('not_found');
      return { bundle: row.bundle, cloudRevision: row.revision };
    },
  };
  let clock = 1_000_000;
  const consents = createConsentStore(createMemoryConsentBackend(), { now: () => clock });
  const authority = createAuthority({ consents, getOwner: getLocalDataOwner, subscribeOwner: subscribeLocalDataOwner, now: () => clock });
  let open: (id: string) => OpenRead = () => ({ status: 'closed' });
  const makeRun = createRunFactory({
    authority,
    budget: createBudget(agentAccessLimits, () => clock),
    local,
    cloud,
    openProjectId: () => null,
    readOpen: (id) => open(id),
    limits: agentAccessLimits,
    liveLookup: null,
    now: () => clock,
  });
  return {
    projects,
    cloudRows,
    cloudState,
    authority,
    setOpen: (reader: (id: string) => OpenRead) => (open = reader),
    advance: (ms: number) => (clock += ms),
    async runFor(request: Partial<ConsentRequest>) {
      const { token } = await consents.create({ accountId: 'user-a', clientLabel: 'agent', ttlMs: 86_400_000, ...request });
      return async () => makeRun((await authority.begin(token))!);
    },
  };
}

const code = (promise: Promise<unknown>) => promise.then(() => 'ok', (e: HostError) => e.code);

beforeEach(() => setLocalDataOwner('user-a'));

describe('the project list of a run', () => {
  it.each([
    ['complete cloud listing', false, 10],
    ['failed cloud listing', true, null],
  ])('60 local projects under an all authorisation, %s', async (_name, offline, omitted) => {
    const w = world();
    for (let i = 0; i < 60; i += 1) w.projects.set(`proj-${String(i).padStart(2, '0')}`, { name: `P${i}`, cloudProjectId: null, bundle: {} });
    w.cloudState.offline = offline;
    const run = await (await w.runFor({ scope: 'all' }))();
    const list = await run.provider.list();
    expect(list).toHaveLength(50);
    expect(list[0]).toMatchObject({ name: 'P0', source: 'local', available: true });
    expect(run.ctx.listInfo).toEqual({ truncated: true, omitted });
  });

  it('orders local projects first and adds cloud-only ones the backend lists', async () => {
    const w = world();
    w.projects.set('b-local', { name: 'B', cloudProjectId: 'cloud-b', bundle: {} });
    w.projects.set('a-local', { name: 'A', cloudProjectId: null, bundle: {} });
    w.cloudRows.set('cloud-b', { name: 'B in cloud', revision: 3, schema: 2, bundle: {} });
    w.cloudRows.set('cloud-c', { name: 'C', revision: 1, schema: 3, bundle: {} });
    const run = await (await w.runFor({ scope: 'all' }))();
    expect((await run.provider.list()).map(({ name, source, available }) => ({ name, source, available }))).toEqual([
      { name: 'A', source: 'local', available: true },
      { name: 'B in cloud', source: 'cloud', available: true },
      { name: null, source: 'cloud', available: false },
    ]);
    expect(run.ctx.listInfo).toEqual({ truncated: false, omitted: 0 });
    expect(await code(run.provider.list())).toBe('limit_exceeded');
  });

  it('a project unlinked from the cloud after the authorisation named it is no longer listed', async () => {
    const w = world();
    w.projects.set('p1', { name: 'Linked', cloudProjectId: 'c1', bundle: {} });
    w.cloudRows.set('c1', { name: 'Linked', revision: 1, schema: 2, bundle: {} });
    const start = await w.runFor({ projects: [{ localId: 'p1', cloudId: 'c1' }] });
    expect(await (await start()).provider.list()).toHaveLength(1);
    w.projects.get('p1')!.cloudProjectId = null;
    expect(await (await start()).provider.list()).toEqual([]);
  });
});

describe('reading a project', () => {
  it('reads the open project from the editor, and refuses it while saving it is blocked', async () => {
    const w = world();
    w.projects.set('p1', { name: 'Open', cloudProjectId: null, bundle: { devices: [{ id: 'stored' }] } });
    const hydration = { projectId: 'p1', generation: 3, providerId: 'prov', reinitialized: false };
    let block: string | null = null;
    w.setOpen(
      createOpenReader({
        currentHydration: () => hydration,
        persistBlockReason: () => block,
        committed: { read: () => ({ projectId: 'p1', generation: 3, providerId: 'prov', state: { devices: [{ id: 'live' }] } }) },
        buildBundle: (state) => state,
        readFlags: () => ({ unsavedChanges: true, cloudDirty: null, lastSyncError: null, baseCloudRevision: null }),
        epoch: w.authority.epoch,
      }),
    );
    const start = await w.runFor({ projects: [{ localId: 'p1', cloudId: null }] });
    const run = await start();
    const [entry] = await run.provider.list();
    const snapshot = await run.provider.snapshot(entry.ref);
    expect(snapshot.source).toBe('open');
    expect(snapshot.lists.devices.items.map((d) => d.id)).toEqual(['live']);
    expect(snapshot.summary.state).toMatchObject({ unsavedChanges: true, observedCloudRevision: null });
    block = 'stores-not-hydrated:zones';
    const blocked = await start();
    const [again] = await blocked.provider.list();
    expect(await code(blocked.provider.snapshot(again.ref))).toBe('not_available');
  });

  it('a cloud-linked project is unavailable offline, and read from the cloud when online', async () => {
    const w = world();
    w.projects.set('p1', { name: 'Linked', cloudProjectId: 'c1', bundle: { devices: [{ id: 'local-copy' }] } });
    w.cloudRows.set('c1', { name: 'Linked', revision: 9, schema: 2, bundle: { devices: [{ id: 'cloud-copy' }] } });
    const start = await w.runFor({ projects: [{ localId: 'p1', cloudId: 'c1' }] });
    w.cloudState.offline = true;
    expect((await (await start()).provider.list())[0].available).toBe(false);
    w.cloudState.offline = false;
    const run = await start();
    const snapshot = await run.provider.snapshot((await run.provider.list())[0].ref);
    expect(snapshot).toMatchObject({ source: 'cloud', summary: { cloudRevision: 9 } });
    expect(snapshot.lists.devices.items.map((d) => d.id)).toEqual(['cloud-copy']);
    await expect(run.finalize()).resolves.toBeUndefined();
    w.cloudRows.delete('c1');
    await expect(run.finalize()).rejects.toMatchObject({ code: 'unauthorized' });
  });

  it('a cloud read still running when its execute ends does not hold up the next execute', async () => {
    const w = world();
    w.projects.set('p1', { name: 'Linked', cloudProjectId: 'c1', bundle: {} });
    w.cloudRows.set('c1', { name: 'Linked', revision: 2, schema: 2, bundle: { devices: [{ id: 'd1' }] } });
    const start = await w.runFor({ projects: [{ localId: 'p1', cloudId: 'c1' }] });
    const slow = await start();
    w.cloudState.stall = true;
    const stalled = code(slow.provider.snapshot((await slow.provider.list())[0].ref));
    await new Promise((r) => setTimeout(r, 20));
    slow.dispose();
    w.cloudState.stall = false;
    const next = await start();
    const snapshot = await next.provider.snapshot((await next.provider.list())[0].ref);
    expect(snapshot.lists.devices.items.map((d) => d.id)).toEqual(['d1']);
    expect(await stalled).toBe('not_available');
  });

  it('a change of the backend user fails the call and invalidates every handle', async () => {
    const w = world();
    w.projects.set('p1', { name: 'Linked', cloudProjectId: 'c1', bundle: {} });
    w.cloudRows.set('c1', { name: 'Linked', revision: 1, schema: 2, bundle: {} });
    const start = await w.runFor({ projects: [{ localId: 'p1', cloudId: 'c1' }] });
    const other = await start();
    const run = await start();
    w.cloudState.user = 'user-b';
    expect(await code(run.provider.list())).toBe('unauthorized');
    expect(other.ctx.isCurrent()).toBe(false);
  });

  it('the 201st load of one authorisation within ten minutes is refused, in whichever execute', async () => {
    const w = world();
    w.projects.set('p1', { name: 'P', cloudProjectId: null, bundle: {} });
    const start = await w.runFor({ projects: [{ localId: 'p1', cloudId: null }] });
    const load = async () => {
      const run = await start();
      const [entry] = await run.provider.list();
      const outcome = await code(run.provider.snapshot(entry.ref));
      run.dispose();
      return outcome;
    };
    for (let execute = 0; execute < 200; execute += 1) expect(await load()).toBe('ok');
    expect(await load()).toBe('limit_exceeded');
    w.advance(600_000);
    expect(await load()).toBe('ok');
  });

  it('sixteen loads per execute at most, and nothing works after dispose', async () => {
    const w = world();
    w.projects.set('p1', { name: 'P', cloudProjectId: null, bundle: { devices: [{ id: 'd' }] } });
    const run = await (await w.runFor({ projects: [{ localId: 'p1', cloudId: null }] }))();
    const [entry] = await run.provider.list();
    for (let i = 0; i < 16; i += 1) await run.provider.snapshot(entry.ref);
    expect(await code(run.provider.snapshot(entry.ref))).toBe('limit_exceeded');
    run.dispose();
    expect(run.ctx.isCurrent()).toBe(false);
    expect(run.ctx.provider).toBeNull();
    expect(await code(run.provider.snapshot(entry.ref))).toBe('unauthorized');
  });
});
