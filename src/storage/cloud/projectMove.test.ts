import { describe, expect, it, vi } from 'vitest';
import { CloudError } from './cloudError';
import {
  copyProjectLibrary,
  membersLosingAccess,
  moveCloudProject,
  moveDestinations,
  analyzeProjectMove,
  type CarryOverPlan,
  type MoveService,
} from './projectMove';

const person = (userId: string) => ({ userId, email: `${userId}@x.test` });
const EMPTY: CarryOverPlan = { customTypes: [], fixes: 0, unresolvedToday: [], conflicts: [], entries: [] };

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
    loadProjectBundles: async () => [{ connections: [{ type: 'lan' }, { type: 'my-signal' }] }],
    flushLibrary: async () => undefined,
    planCarryOver: async () => EMPTY,
    applyCarryOver: async () => ({ failed: 0, types: 0, fixes: 0, imagesNotCarried: 0 }),
    fetchScopeSignalTypes: async () => new Map([['my-signal', { id: 'my-signal', label: 'Segnale mio' }]]),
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

  it.each([
    ['not a member of the source', { isOrganizationMember: async () => false }, "Non fai più parte dell'organizzazione", ['applyCarryOver', 'moveProjectAtomic']],
    ['a custom signal type missing in the destination', { fetchScopeSignalTypes: async (scope: string) => new Map(scope === 'org:org-a' ? [['my-signal', { id: 'my-signal', label: 'Segnale mio' }]] : []) }, 'libreria di destinazione non ha: Segnale mio.', ['applyCarryOver', 'moveProjectAtomic']],
    ['a partial carry-over', { planCarryOver: async () => ({ ...EMPTY, customTypes: [{ id: 't', name: 'T' }] }), applyCarryOver: async () => ({ failed: 2, types: 0, fixes: 0, imagesNotCarried: 0 }) }, '(2 voci). Il progetto non è stato spostato.', ['moveProjectAtomic']],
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
    ['one grant, images left behind, port conflicts', { removedMembers: ['e'] }, { types: 1, fixes: 2, imagesNotCarried: 3 }, true, '"P" spostato in Progetto personale. Copiati nella libreria di destinazione: un tipo dispositivo personalizzato e 2 modifiche ai dispositivi. 3 immagini prodotto non sono state copiate: ricaricale dall’editor del prodotto. Per T la libreria di destinazione ha già una definizione con meno porte di quelle usate dai cavi del progetto. Quelle porte non vengono copiate: i cavi restano e dal Project Health potrai ripristinarle nella libreria. Un accesso condiviso rimosso. La copia locale non è stata aggiornata: riapri la lista dei progetti.'],
  ])('words %s', async (_case, answer, carried, relinkFails, message) => {
    const plan = { ...EMPTY, customTypes: [{ id: 't', name: 'T' }], conflicts: [{ id: 't', name: 'T' }] };
    const { service } = recordingService({ planCarryOver: async () => plan, applyCarryOver: async () => ({ failed: 0, ...carried }), moveProjectAtomic: async () => answer });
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
  const conflict = { id: 't', name: 'Telecamera' };
  it.each([
    ['an empty plan', EMPTY, null, true, 'La libreria di destinazione ha già tutto quello che il progetto usa.'],
    ['an empty plan with port conflicts', { ...EMPTY, conflicts: [conflict] }, null, true, 'Per Telecamera la libreria di destinazione ha già una definizione'],
    ['one entry not written', { ...EMPTY, fixes: 1 }, 1, false, 'Copia non completa: 1 voce non scritta. Riprova.'],
    ['two entries not written', { ...EMPTY, fixes: 2 }, 2, false, 'Copia non completa: 2 voci non scritte. Riprova.'],
    ['a full copy', { ...EMPTY, customTypes: [conflict] }, 0, true, 'Copiati nella libreria di destinazione: un tipo dispositivo personalizzato.'],
  ])('words %s', async (_case, plan, failed, ok, text) => {
    const apply = vi.fn(async () => ({ failed: failed ?? 0, types: 1, fixes: 0, imagesNotCarried: 0 }));
    const { service } = recordingService({ planCarryOver: async () => plan as CarryOverPlan, applyCarryOver: apply });
    const outcome = await copyProjectLibrary(req, service);
    expect(outcome.ok).toBe(ok);
    expect(outcome.message.startsWith(text)).toBe(true);
    expect(apply).toHaveBeenCalledTimes(failed === null ? 0 : 1);
  });
});
