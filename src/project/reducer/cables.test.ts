import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { setFloors, setZones } from '../catalogue/stores';
import { planDetachedCableReattach } from '../detachedCables';
import { cable, device, installSyntheticTypes, project } from '../testFixtures';
import { reduceProjectStep as step } from './index';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  setZones([]);
  setFloors([]);
});

const base = () => project({ devices: [device('a'), device('b'), device('c')] });
const connect = (from: [string, string], to: [string, string], extra = {}) => ({
  type: 'ADD_CONNECTION',
  fromDeviceId: from[0],
  fromPortId: from[1],
  toDeviceId: to[0],
  toPortId: to[1],
  signalType: 'lan',
  ...extra,
});

describe('one cable end per port', () => {
  it.each([
    ['the same port at both ends', connect(['a', 'p1'], ['a', 'p1'])],
    ['a port that is a branch end of another cable', connect(['a', 'p2'], ['c', 'p1'])],
    ['a port that is the end of another cable', connect(['b', 'p1'], ['c', 'p2'])],
    ['a missing device', connect(['a', 'p2'], ['zz', 'p1'])],
  ])('refuses %s', (_name, action) => {
    const s = step(base(), connect(['a', 'p1'], ['b', 'p1']));
    const withBranch = step(s, { type: 'ADD_CONNECTION_ENDPOINT', connectionId: s.connections[0].id, deviceId: 'c', portId: 'p1' });
    expect(withBranch.connections[0].toEndpoints).toEqual([{ deviceId: 'c', portId: 'p1' }]);
    expect(step(withBranch, action)).toBe(withBranch);
  });

  it('adds a cable with a classic code and selects it', () => {
    const next = step(base(), connect(['a', 'p1'], ['b', 'p1']));
    expect(next.connections[0]).toMatchObject({ code: 'ND-01', type: 'lan', locked: false, manualPoints: null, physicalCableTypeId: null });
    expect(next.selection).toEqual({ kind: 'connection', id: next.connections[0].id });
  });
});

describe('zone wiring copy', () => {
  const entry = (from: [string, string], to: [string, string]) => ({ fromDeviceId: from[0], fromPortId: from[1], toDeviceId: to[0], toPortId: to[1], type: 'lan', fromZone: 'Sala', toZone: 'Sala' });
  it('adds all cables in order with growing codes', () => {
    const next = step(base(), { type: 'APPLY_ZONE_WIRING_COPY', connections: [entry(['a', 'p1'], ['b', 'p1']), entry(['a', 'p2'], ['b', 'p2'])] });
    expect(next.connections.map((c) => c.code)).toEqual(['SA-S-01', 'SA-S-02']);
  });
  it('adds none when the third cable uses a port taken by the first', () => {
    const s = base();
    const copy = [entry(['a', 'p1'], ['b', 'p1']), entry(['a', 'p2'], ['b', 'p2']), entry(['c', 'p1'], ['a', 'p1'])];
    expect(step(s, { type: 'APPLY_ZONE_WIRING_COPY', connections: copy })).toBe(s);
  });
});

describe('spare cables', () => {
  it.each([
    [0, 1],
    ['abc', 1],
    [-3, 1],
    [750, 500],
    [2.9, 2],
  ])('quantity %s adds %i', (quantity, count) => {
    const next = step(project(), { type: 'ADD_SPARE_CONNECTION', fromZone: 'A', toZone: 'B', signalType: 'lan', quantity });
    expect(next.connections).toHaveLength(count);
    expect(next.connections.every((c) => c.spare && c.fromDeviceId === null)).toBe(true);
    expect(next.selection?.id).toBe(next.connections[count - 1].id);
  });
  it('numbers a batch consecutively', () => {
    const next = step(project(), { type: 'ADD_SPARE_CONNECTION', fromZone: 'Sala Regia', toZone: 'Sala Regia', signalType: 'lan', quantity: 3 });
    expect(next.connections.map((c) => c.code)).toEqual(['SR-S-01', 'SR-S-02', 'SR-S-03']);
  });
});

describe('detached cables, repatch and reattach', () => {
  it('brings a removed cable back with its id and code, the other end on the new port, and no routes', () => {
    let s = step(base(), connect(['a', 'p1'], ['b', 'p1']));
    const original = { ...s.connections[0] };
    s = step(s, { type: 'SET_MANUAL_POINTS', id: original.id, points: [{ x: 1, y: 1 }] });
    s = step(s, { type: 'REMOVE_CONNECTION', id: original.id, keep: { deviceId: 'a', portId: 'p1' } });
    expect(s.detachedCables).toHaveLength(1);
    const plan = planDetachedCableReattach(s.detachedCables, s.connections, { deviceId: 'a', portId: 'p1', type: 'lan' }, { deviceId: 'c', portId: 'p2', type: 'lan' });
    expect(plan && 'connection' in plan).toBe(true);
    const back = step(s, { type: 'REATTACH_CONNECTION', connection: (plan as { connection: unknown }).connection });
    expect(back.connections[0]).toMatchObject({ id: original.id, code: original.code, fromDeviceId: 'a', toDeviceId: 'c', toPortId: 'p2', manualPoints: null });
    expect(back.detachedCables).toEqual([]);
  });

  it('does not remember a cable with branch ends, and keeps the newest 30 records', () => {
    let s = project({ devices: [device('a'), device('b')] });
    const withBranch = cable('br', ['a', 'p1'], ['b', 'p1'], { toEndpoints: [{ deviceId: 'b', portId: 'p2' }] });
    s = step({ ...s, connections: [withBranch] }, { type: 'REMOVE_CONNECTION', id: 'br', keep: { deviceId: 'a', portId: 'p1' } });
    expect(s.detachedCables).toEqual([]);
    for (let i = 0; i < 31; i += 1) {
      s = step({ ...s, connections: [cable(`c${i}`, ['a', 'p1'], ['b', 'p1'])] }, { type: 'REMOVE_CONNECTION', id: `c${i}`, keep: { deviceId: 'a', portId: 'p1' } });
    }
    expect(s.detachedCables).toHaveLength(30);
    expect(s.detachedCables[0].connection.id).toBe('c30');
    expect(s.detachedCables.some((r) => r.connection.id === 'c0')).toBe(false);
  });

  it('does not reattach a cable whose code another cable now has', () => {
    const s = project({ devices: [device('a'), device('b')], connections: [cable('other', ['a', 'p3'], ['b', 'p3'], { code: 'X-01' })] });
    expect(step(s, { type: 'REATTACH_CONNECTION', connection: cable('back', ['a', 'p1'], ['b', 'p1'], { code: 'X-01' }) })).toBe(s);
  });

  it('repatching an end drops the routes; keeping the end only changes the type', () => {
    const s = project({ devices: [device('a'), device('b')], connections: [cable('c1', ['a', 'p1'], ['b', 'p1'], { manualPoints: [{ x: 0, y: 0 }], manualPointsByZone: { z: [] } })] });
    const moved = step(s, { type: 'REPATCH_CONNECTION', id: 'c1', end: 'to', deviceId: 'b', portId: 'p2', signalType: 'dante' });
    expect(moved.connections[0]).toMatchObject({ toPortId: 'p2', type: 'dante', manualPoints: null });
    expect('manualPointsByZone' in moved.connections[0]).toBe(false);
    const typed = step(s, { type: 'REPATCH_CONNECTION', id: 'c1', end: 'to', deviceId: 'b', portId: 'p1', signalType: 'dante' });
    expect(typed.connections[0]).toMatchObject({ toPortId: 'p1', type: 'dante', manualPoints: [{ x: 0, y: 0 }] });
    expect(step(s, { type: 'REPATCH_CONNECTION', id: 'c1', end: 'to', deviceId: 'a', portId: 'p1' })).toBe(s);
  });
});

describe('routes and physical types', () => {
  it('removes the per-zone map when its last entry is cleared', () => {
    const s = project({ connections: [cable('c1', ['a', 'p1'], ['b', 'p1'], { manualPointsByZone: { z1: [{ x: 1, y: 1 }] } })] });
    const next = step(s, { type: 'SET_MANUAL_POINTS', id: 'c1', points: null, zone: 'z1' });
    expect('manualPointsByZone' in next.connections[0]).toBe(false);
  });

  it('remaps a physical type in cables, their segments and branch segments, keeping unaffected objects', () => {
    const seg = { id: 's1', startFraction: 0, endFraction: 0.5, overrides: { physicalCableTypeId: 'old' } };
    const untouched = cable('c2', ['a', 'p2'], ['b', 'p2'], { physicalCableTypeId: 'other' });
    const s = project({ connections: [cable('c1', ['a', 'p1'], ['b', 'p1'], { physicalCableTypeId: 'old', toEndpoints: [{ deviceId: 'c', portId: 'p1', segments: [seg] }] }), untouched] });
    const next = step(s, { type: 'REMAP_PHYSICAL_CABLE_TYPE', oldId: 'old', newId: 'new' });
    expect(next.connections[0].physicalCableTypeId).toBe('new');
    expect(next.connections[0].toEndpoints![0].segments![0].overrides.physicalCableTypeId).toBe('new');
    expect(next.connections[1]).toBe(untouched);
  });

  it('gives a branch an id when its segments first change', () => {
    const s = project({ connections: [cable('c1', ['a', 'p1'], ['b', 'p1'], { installStatus: 'da_posare', toEndpoints: [{ deviceId: 'c', portId: 'p1' }] })] });
    const next = step(s, { type: 'APPLY_BRANCH_SEGMENT_FIELDS', connectionId: 'c1', branchId: 'legacy:c:p1', fraction: 0.5, fieldValues: { installStatus: 'posato' } });
    const branch = next.connections[0].toEndpoints![0];
    expect(branch.id).toMatch(/^branch-/);
    expect(branch.segments).toHaveLength(1);
  });
});

describe('editor modes and selection', () => {
  it('turning a mode on turns the others off; turning it off leaves them', () => {
    let s = step(project(), { type: 'SET_EDIT_MODE', value: true });
    s = step(s, { type: 'SET_PAN_MODE', value: true });
    expect([s.editMode, s.panMode]).toEqual([false, true]);
    s = step(s, { type: 'SET_PAN_MODE', value: false });
    expect([s.editMode, s.panMode]).toEqual([false, false]);
  });
  it('toggling the only selected device leaves no selection', () => {
    let s = step(project(), { type: 'SET_DEVICE_SELECTION', ids: ['a'] });
    expect(s.selection).toEqual({ kind: 'device', id: 'a' });
    s = step(s, { type: 'TOGGLE_DEVICE_SELECTION', id: 'a' });
    expect(s.selection).toBeNull();
  });
});
