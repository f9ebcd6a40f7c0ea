import { describe, expect, it, vi } from 'vitest';
import { CloudError } from './cloudError';
import {
  copyProjectLibrary,
  membersLosingAccess,
  moveCloudProject,
  moveDestinations,
  analyzeProjectMove,
  type MoveService,
} from './projectMove';
import { emptyCarryOverPlan, type CarryOverPlan, type CarryOverResult } from '../../library/transfer/carryOver';

const person = (userId: string) => ({ userId, email: `${userId}@x.test` });
const EMPTY: CarryOverPlan = emptyCarryOverPlan();
const custom = (id: string, name: string) => ({ id, name, data: { id, name } });
const conflict = (id: string, name: string) => ({ id, name, missingPortIds: ['p9'] });
/** A plan copying `customs` custom types and inserting `fixes` overrides, with the given conflicts. */
const planOf = (customs: number, fixes: number, conflicts: CarryOverPlan['conflicts'] = []): CarryOverPlan => ({
  ...EMPTY,
  customsToCopy: Array.from({ length: customs }, (_, i) => custom(`t${i}`, `T${i}`)),
  overridesToInsert: Array.from({ length: fixes }, (_, i) => ({ id: `switch-${i}`, data: { color: '#123456' } })),
  conflicts,
});
/** What writing a plan gave: `failed` entries failed, `images` photos stayed behind. */
const resultOf = (plan: CarryOverPlan, failed = 0, images = 0): CarryOverResult => ({
  presentTypeIds: plan.customsToCopy.map((c) => c.id),
  insertedFixes: plan.overridesToInsert.length - failed,
  mergedFixes: plan.overridesToMerge.length,
  failed: Array.from({ length: failed }, (_, i) => ({ id: `x${i}`, message: 'rete' })),
  imagesNotCarried: Array.from({ length: images }, (_, i) => ({ id: `t${i}`, slot: 'front' as const })),
});
const signal = (label: string, color = '#00ff00') => ({ label, data: { label, color } });

/** A move service that records every call; each operation can be replaced. */
function recordingService(overrides: Partial<MoveService> = {}) {
  const calls: string[] = [];
  const record = <A extends unknown[], R>(name: string, fn: (...args: A) => R) => (...args: A): R => {
    calls.push(name);
    return fn(...args);
  };
  const base: MoveService = {
    listProjectMembers: async () => [person('owner'), person('e'), person('v')],
    listOrganizationMembers: async () => [person('v')],
    moveProjectAtomic: async () => ({ removedMembers: ['e', 'w'] }),
    isOrganizationMember: async () => true,
    loadProjectBundles: async () => [{ devices: [{ id: 'd1', typeId: 'cam-x' }], connections: [{ type: 'lan' }, { type: 'my-signal' }] }],
    flushLibrary: async () => undefined,
    planCarryOver: async () => EMPTY,
    applyCarryOver: async (_scope, plan) => resultOf(plan),
    fetchScopeSignalTypes: async () => new Map([['my-signal', signal('Segnale mio')]]),
    isCustomSignalType: (id) => id !== 'lan',
  };
  const merged = { ...base, ...overrides };
  const service = Object.fromEntries(
    Object.entries(merged).map(([name, fn]) => [name, name === 'isCustomSignalType' ? fn : record(name, fn as (...args: unknown[]) => unknown)]),
  ) as unknown as MoveService;
  return { service, calls };
}

const request = { cloudProjectId: 'p', ownerId: 'owner', sourceOrganizationId: 'org-a', destinationOrganizationId: 'org-b', clientId: 'k', projectName: 'P', destinationName: 'B' };
const relink = vi.fn(async () => 1);

describe('move destinations and people', () => {
  const orgs = [
    { id: 'a', name: 'A', role: 'owner' },
    { id: 'b', name: 'B', role: 'admin' },
    { id: 'c', name: 'C', role: 'member' },
  ];
  it.each([
    ['a personal project', null, ['A', 'B']],
    ['a project of A', 'a', ['Progetto personale', 'B']],
    ['a project of C', 'c', ['Progetto personale', 'A', 'B']],
  ])('%s can go to %j', (_case, current, names) => {
    expect(moveDestinations(orgs, current).map((d) => d.name)).toEqual(names);
  });

  it.each([
    ['a member of the destination stays', [person('e'), person('v')], [person('v')], ['e']],
    ['the owner is never listed', [person('owner'), person('e')], [], ['e']],
    ['everyone leaves for the personal space', [person('e'), person('v')], null, ['e', 'v']],
  ])('%s', (_case, members, destination, losing) => {
    expect(membersLosingAccess(members, destination, 'owner').map((p) => p.userId)).toEqual(losing);
  });
});

describe('the move', () => {
  it('analyses in order and stops before the flush when the user left the source organization', async () => {
    const { service, calls } = recordingService();
    const analysis = await analyzeProjectMove(request, service);
    expect(analysis).toMatchObject({ losing: [person('e')], signalTypesMissing: [], sourceNotMember: false });
    expect(calls[0]).toBe('isOrganizationMember');
    expect(calls[1]).toBe('flushLibrary');

    const outside = recordingService({ isOrganizationMember: async () => false });
    expect((await analyzeProjectMove(request, outside.service)).sourceNotMember).toBe(true);
    expect(outside.calls).toEqual(['isOrganizationMember']);
  });

  it('reads the libraries only once a slow flush has finished', async () => {
    let finishFlush = () => {};
    const events: string[] = [];
    const { service } = recordingService({
      flushLibrary: () => new Promise<void>((resolve) => (finishFlush = () => (events.push('flushed'), resolve()))),
      planCarryOver: async () => (events.push('planned'), EMPTY),
      fetchScopeSignalTypes: async () => (events.push('signals read'), new Map()),
    });
    const analysis = analyzeProjectMove(request, service);
    await new Promise((resolve) => setTimeout(resolve, 5));
    expect(events).toEqual([]);
    finishFlush();
    await analysis;
    expect(events[0]).toBe('flushed');
    expect([...events].sort()).toEqual(['flushed', 'planned', 'signals read', 'signals read']);
  });

  it.each([
    ['not a member of the source', { isOrganizationMember: async () => false }, "Non fai più parte dell'organizzazione", ['applyCarryOver', 'moveProjectAtomic']],
    ['a custom signal type missing in the destination', { fetchScopeSignalTypes: async (scope: string) => new Map(scope === 'org:org-a' ? [['my-signal', signal('Segnale mio')]] : []) }, 'libreria di destinazione non ha: Segnale mio.', ['planCarryOver', 'applyCarryOver', 'moveProjectAtomic']],
    ['a partial carry-over', { planCarryOver: async () => planOf(1, 2), applyCarryOver: async (_scope: string, plan: CarryOverPlan) => resultOf(plan, 2) }, '(2 voci). Il progetto non è stato spostato.', ['moveProjectAtomic']],
    ['a carry-over that cannot read the libraries', { planCarryOver: async () => Promise.reject(new CloudError('Rete assente.', 'network')) }, 'Rete assente.', ['applyCarryOver', 'moveProjectAtomic']],
  ])('refuses %s before anything is moved', async (_case, overrides, text, neverCalled) => {
    const { service, calls } = recordingService(overrides as Partial<MoveService>);
    const outcome = await moveCloudProject(request, service, relink);
    expect(outcome.ok).toBe(false);
    expect(outcome.message).toContain(text);
    for (const name of neverCalled) expect(calls).not.toContain(name);
  });

  it('ignores a failed library flush, counts the grants the server removed and relinks the copies', async () => {
    const moved = vi.fn(async () => ({ removedMembers: ['e', 'w'] }));
    const { service } = recordingService({ flushLibrary: async () => Promise.reject(new Error('offline')), moveProjectAtomic: moved });
    const outcome = await moveCloudProject(request, service, relink);
    expect(outcome).toEqual({ ok: true, message: '"P" spostato in B. 2 accessi condivisi rimossi.' });
    expect(moved).toHaveBeenCalledWith('p', 'org-b', 'k');
    expect(relink).toHaveBeenCalledWith('p', { organizationId: 'org-b', clientId: 'k' });
  });

  it.each([
    ['one grant, images left behind, port conflicts', { removedMembers: ['e'] }, [1, 2, 3], true, '"P" spostato in Progetto personale. Copiati nella libreria di destinazione: un tipo dispositivo personalizzato e 2 modifiche ai dispositivi. 3 immagini prodotto non sono state copiate: ricaricale dall’editor del prodotto. Per T la libreria di destinazione ha già una definizione con meno porte di quelle usate dai cavi del progetto. Quelle porte non vengono copiate: i cavi restano e dal Project Health potrai ripristinarle nella libreria. Un accesso condiviso rimosso. La copia locale non è stata aggiornata: riapri la lista dei progetti.'],
  ])('words %s', async (_case, answer, carried, relinkFails, message) => {
    const [customs, fixes, images] = carried;
    const plan = planOf(customs, fixes, [conflict('t', 'T')]);
    const { service } = recordingService({ planCarryOver: async () => plan, applyCarryOver: async () => resultOf(plan, 0, images), moveProjectAtomic: async () => answer });
    const failingRelink = async () => (relinkFails ? Promise.reject(new Error('x')) : 1);
    const outcome = await moveCloudProject({ ...request, destinationOrganizationId: null, destinationName: 'Progetto personale' }, service, failingRelink);
    expect(outcome.message).toBe(message);
  });

  it('never sends a client to the personal space, and words an error that is not a cloud error', async () => {
    const moved = vi.fn(async () => ({ removedMembers: [] }));
    await moveCloudProject({ ...request, destinationOrganizationId: null }, recordingService({ moveProjectAtomic: moved }).service, relink);
    expect(moved).toHaveBeenCalledWith('p', null, null);
    const broken = recordingService({ loadProjectBundles: async () => Promise.reject(new TypeError('boom')) });
    expect(await moveCloudProject(request, broken.service, relink)).toEqual({ ok: false, message: 'Spostamento non riuscito.' });
    const refused = recordingService({ moveProjectAtomic: async () => Promise.reject(new CloudError('Vietato.', 'forbidden')) });
    expect(await moveCloudProject(request, refused.service, relink)).toEqual({ ok: false, message: 'Vietato.' });
  });
});

describe('copying the project library', () => {
  const req = { cloudProjectId: 'p', sourceScope: 'org:a', destScope: 'org:b' };
  const camera = conflict('t', 'Telecamera');
  it.each([
    ['an empty plan', EMPTY, null, true, 'La libreria di destinazione ha già tutto quello che il progetto usa.'],
    ['an empty plan with port conflicts', planOf(0, 0, [camera]), null, true, 'Per Telecamera la libreria di destinazione ha già una definizione'],
    ['one entry not written', planOf(0, 1), 1, false, 'Copia non completa: 1 voce non scritta. Riprova.'],
    ['two entries not written', planOf(0, 2), 2, false, 'Copia non completa: 2 voci non scritte. Riprova.'],
    ['a full copy', planOf(1, 0), 0, true, 'Copiati nella libreria di destinazione: un tipo dispositivo personalizzato.'],
    ['a full copy beside a conflict', planOf(0, 3, [camera]), 0, true, 'Copiati nella libreria di destinazione: 3 modifiche ai dispositivi. Per Telecamera'],
  ])('words %s', async (_case, plan, failed, ok, text) => {
    const apply = vi.fn(async (_scope: string, written: CarryOverPlan) => resultOf(written, failed ?? 0));
    const { service } = recordingService({ planCarryOver: async () => plan, applyCarryOver: apply });
    const outcome = await copyProjectLibrary(req, service);
    expect(outcome.ok).toBe(ok);
    expect(outcome.message.startsWith(text)).toBe(true);
    expect(apply).toHaveBeenCalledTimes(failed === null ? 0 : 1);
    if (failed !== null) expect(apply).toHaveBeenCalledWith('org:b', plan);
  });

  it('plans for the device and kit types of the cloud bundle and every linked copy', async () => {
    const plan = vi.fn(async () => EMPTY);
    const bundles = [{ devices: [{ typeId: 'cam-x' }, { typeId: 'switch-24p' }] }, { devices: [{ typeId: 'cam-x' }], kitInstances: [{ productTypeId: 'kit-y' }] }];
    const { service } = recordingService({ loadProjectBundles: async () => bundles, planCarryOver: plan });
    await copyProjectLibrary(req, service);
    expect(plan).toHaveBeenCalledWith({ typeIds: ['cam-x', 'switch-24p', 'kit-y'], sourceScope: 'org:a', destScope: 'org:b' });
  });
});

describe('the signal type check', () => {
  const bundles = [
    { connections: [{ type: 'lan' }, { type: 'sig-a' }], devices: [{ customPorts: [{ type: 'sig-b' }] }] },
    { deviceTypeFallbacks: [{ ports: [{ type: 'sig-c' }], retiredPorts: [{ type: 'sig-d' }] }] },
  ];
  it.each([
    ['defined alike in both', { 'sig-a': signal('A') }, { 'sig-a': signal('A') }, [], []],
    ['absent from the destination, named by label or id', { 'sig-a': signal('A'), 'sig-b': { label: null, data: {} } }, {}, ['A', 'sig-b'], []],
    ['a colour differing only in case is the same', { 'sig-c': signal('C', '#AA00FF') }, { 'sig-c': signal('C', '#aa00ff') }, [], []],
    ['differing colour, named by the destination', { 'sig-d': signal('Old', '#ff0000') }, { 'sig-d': signal('New', '#0000ff') }, [], [['New', ['label', 'color']]]],
    ['used but defined nowhere', {}, {}, [], []],
  ])('%s', async (_case, source, dest, missing, diverged) => {
    const asked: string[][] = [];
    const { service } = recordingService({
      loadProjectBundles: async () => bundles,
      fetchScopeSignalTypes: async (scope: string, ids: ReadonlyArray<string>) => {
        asked.push([...ids]);
        return new Map(Object.entries(scope === 'org:org-a' ? source : dest));
      },
    });
    const analysis = await analyzeProjectMove(request, service);
    expect(analysis.signalTypesMissing.map((t) => t.name)).toEqual(missing);
    expect(analysis.signalTypesDiverged.map((t) => [t.name, t.fields])).toEqual(diverged);
    // Only the custom types the project uses are read, built-in ones never.
    expect(asked).toEqual([['sig-a', 'sig-b', 'sig-c', 'sig-d'], ['sig-a', 'sig-b', 'sig-c', 'sig-d']]);
  });
});
