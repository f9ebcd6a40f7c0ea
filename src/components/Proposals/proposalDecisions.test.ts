import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { setRacks } from '../../project/catalogue/stores';
import { ProjectStoreCore } from '../../project/storeCore';
import { buildOperations } from '../../project/storeOperations';
import { cable, device, installSyntheticTypes } from '../../project/testFixtures';
import type { ChangeProposal } from '../../storage/cloud/changeProposals';
import { approveAllProposals, approveProposal, proposalText, readProposedChange } from './proposalDecisions';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  setRacks([{ id: 'r1', name: 'Rack A', totalU: 42, zone: '' }]);
});

const proposal = (id: string, category: string, targetId: string, changes: unknown): ChangeProposal => ({
  id,
  proposedBy: 'u-teo',
  status: 'pending',
  category,
  targetId,
  summary: 'stored text nobody shows',
  changes,
  note: null,
  createdAt: '2026-03-01T10:00:00Z',
  resolvedAt: null,
  resolvedBy: null,
  resolutionNote: null,
});

const status = (id: string, target: string, to: unknown) => proposal(id, 'commissioning', target, { installStatus: { from: 'da_posare', to } });
const repatch = (id: string, target: string, deviceTo: string, portTo: string) =>
  proposal(id, 'connections', target, { end: 'to', deviceId: { from: 'b', to: deviceTo }, portId: { from: 'p1', to: portTo }, signalType: 'lan' });
const rackSlot = (id: string, target: string, rackTo: string | null, unit: number | null) =>
  proposal(id, 'racks', target, { rackId: { from: null, to: rackTo }, rackPosition: { from: null, to: unit }, rackColumn: { from: null, to: 'full' } });

const makeStore = (canEdit = true) => {
  const core = new ProjectStoreCore(
    {
      devices: [device('a', 'test-box-1u', { label: 'Switch core' }), device('b', 'test-box-1u', { label: 'Camera palco' }), device('c', 'test-box-1u', { label: 'Camera atrio' })],
      connections: [cable('k1', ['a', 'p1'], ['b', 'p1'], { code: 'PA-01', installStatus: 'da_posare' }), cable('k2', ['a', 'p2'], ['c', 'p2'], { code: 'PA-02' })],
    },
    { canEdit },
  );
  return { core, ops: buildOperations(core) };
};

describe('what a proposal row says', () => {
  const view = () => {
    const { core } = makeStore();
    const state = core.getState();
    return { devices: state.devices, connections: state.connections, racks: [{ id: 'r1', name: 'Rack A' }] };
  };
  it.each([
    ['a status', status('s', 'k1', 'posato'), 'Cavo PA-01: stato posa "Da posare" → "Posato"'],
    ['a new destination', repatch('d', 'k1', 'c', 'p3'), 'Cavo PA-01: destinazione "Camera palco / P1" → "Camera atrio / P3"'],
    ['a rack slot', rackSlot('r', 'a', 'r1', 12), 'Switch core: da "Non in rack" a "Rack A · U12"'],
    ['a rack that is gone', rackSlot('r', 'a', 'r9', 3), 'Switch core: da "Non in rack" a "? · U3"'],
    ['an unknown category', proposal('x', 'devices', 'a', { label: 'x' }), null],
    ['changes that are not an object', proposal('x', 'commissioning', 'k1', ['posato']), null],
    ['a status nobody knows', status('x', 'k1', 'demolito'), null],
    ['a repatch without a port', proposal('x', 'connections', 'k1', { end: 'to', deviceId: { from: 'b', to: 'c' }, portId: { from: 'p1' } }), null],
    ['a repatch of the source end', proposal('x', 'connections', 'k1', { end: 'from', deviceId: { from: 'a', to: 'c' }, portId: { from: 'p1', to: 'p3' } }), null],
    ['a rack unit that is not a whole number', rackSlot('x', 'a', 'r1', 2.5), null],
  ])('%s', (_what, given, text) => {
    expect(proposalText(given, view())).toBe(text);
  });
});

describe('approving', () => {
  const marks: string[] = [];
  const resolve = async (id: string) => {
    marks.push(id);
  };
  beforeEach(() => {
    marks.length = 0;
  });

  it('applies the change as one undoable step, then marks it; approving again marks without a second change', async () => {
    const { core, ops } = makeStore();
    expect(await approveProposal(status('s1', 'k1', 'posato'), ops, resolve)).toEqual({ ok: true });
    expect(core.getState().connections.find((c) => c.id === 'k1')?.installStatus).toBe('posato');
    expect(core.getHistory().past).toHaveLength(1);
    expect(await approveProposal(status('s1', 'k1', 'posato'), ops, resolve)).toEqual({ ok: true });
    expect(core.getHistory().past).toHaveLength(1);
    expect(marks).toEqual(['s1', 's1']);
  });

  it.each([
    ['a port another cable took', repatch('d', 'k1', 'c', 'p2')],
    ['a deleted rack', rackSlot('r', 'a', 'r9', 3)],
    ['an unknown category', proposal('x', 'devices', 'a', {})],
    ['malformed changes', status('x', 'k1', 42)],
    ['a cable that is gone', status('x', 'gone', 'posato')],
  ])('%s is outdated: nothing changes and nothing is marked', async (_what, given) => {
    const { core, ops } = makeStore();
    const before = core.getState();
    expect(await approveProposal(given, ops, resolve)).toEqual({ ok: false, message: expect.stringMatching(/^Proposta obsoleta/) });
    expect(core.getState()).toBe(before);
    expect(marks).toEqual([]);
  });

  it('a read-only project says the approval failed', async () => {
    const { ops } = makeStore(false);
    expect(await approveProposal(status('s1', 'k1', 'posato'), ops, resolve)).toEqual({ ok: false, message: 'Approvazione non riuscita.' });
  });

  it('"approve all" with the second outdated approves the first and third', async () => {
    const { core, ops } = makeStore();
    const list = [status('p1', 'k1', 'posato'), repatch('p2', 'k1', 'c', 'p2'), rackSlot('p3', 'a', 'r1', 5)];
    expect(await approveAllProposals(list, ops, resolve)).toEqual({ approved: ['p1', 'p3'], outdated: ['p2'] });
    expect(marks).toEqual(['p1', 'p3']);
    expect(core.getState().devices.find((d) => d.id === 'a')).toMatchObject({ rackId: 'r1', rackPosition: 5 });
  });

  it('a failed mark ends the round and leaves the applied change in place', async () => {
    const { core, ops } = makeStore();
    const failing = async () => {
      throw new Error('offline');
    };
    await expect(approveAllProposals([status('p1', 'k1', 'posato'), rackSlot('p3', 'a', 'r1', 5)], ops, failing)).rejects.toThrow('offline');
    expect(core.getState().connections.find((c) => c.id === 'k1')?.installStatus).toBe('posato');
    expect(core.getState().devices.find((d) => d.id === 'a')?.rackId ?? null).toBeNull();
  });
});

describe('reading the change', () => {
  it('keeps missing rack values as null', () => {
    expect(readProposedChange(proposal('r', 'racks', 'a', { rackId: { from: null, to: null } }))).toEqual({ category: 'racks', fromRackId: null, toRackId: null, fromPosition: null, toPosition: null, toColumn: null });
  });
});
