import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { setZones } from '../catalogue/stores';
import { cable, device, installSyntheticTypes, project } from '../testFixtures';
import { reduceProjectStep as step } from './index';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  setZones([]);
});

describe('moving and pinning', () => {
  const pinned = device('d1', 'test-box-1u', { zone: 'Sala', zoneId: 'zone-a', extraZones: ['zone-b'], x: 1, y: 1 });
  it.each([
    ['its own zone id', 'zone-a', { x: 9, y: 9 }, {}],
    ['its zone name', 'Sala', { x: 9, y: 9 }, {}],
    ['no zone', undefined, { x: 9, y: 9 }, {}],
    ['a pinned zone', 'zone-b', { x: 1, y: 1 }, { 'zone-b': { x: 9, y: 9 } }],
  ])('a move in %s', (_name, zone, position, extraPositions) => {
    const next = step(project({ devices: [pinned] }), { type: 'MOVE_DEVICE', id: 'd1', x: 9, y: 9, zone });
    expect(next.devices[0]).toMatchObject({ ...position, extraPositions });
  });

  it('moving into a pinned zone removes that pin with its rotation and position', () => {
    const d = device('d1', 'test-box-1u', { extraZones: ['zone-b'], extraRotations: { 'zone-b': 90 }, extraPositions: { 'zone-b': { x: 3, y: 4 } } });
    const next = step(project({ devices: [d] }), { type: 'SET_DEVICE_ZONE', id: 'd1', zone: 'Ufficio', zoneId: 'zone-b' });
    expect(next.devices[0]).toMatchObject({ zone: 'Ufficio', zoneId: 'zone-b', extraZones: [], extraRotations: {}, extraPositions: {} });
  });

  it('rotates in a guest view from the home rotation', () => {
    const d = device('d1', 'test-box-1u', { rotation: 180, extraZones: ['zone-b'] });
    const next = step(project({ devices: [d] }), { type: 'ROTATE_DEVICE', id: 'd1', zone: 'zone-b' });
    expect(next.devices[0]).toMatchObject({ rotation: 180, extraRotations: { 'zone-b': 270 } });
  });
});

describe('removing devices', () => {
  it('removes a cable ending on the device but keeps a cable whose branch end alone is on it', () => {
    const s = project({
      devices: [device('a'), device('b'), device('c')],
      connections: [cable('c1', ['a', 'p1'], ['b', 'p1']), cable('c2', ['a', 'p2'], ['c', 'p1'], { toEndpoints: [{ deviceId: 'b', portId: 'p2' }] })],
      selection: { kind: 'device', id: 'b' },
      selectedDeviceIds: ['a', 'b'],
    });
    const next = step(s, { type: 'REMOVE_DEVICE', id: 'b' });
    expect(next.connections.map((c) => c.id)).toEqual(['c2']);
    expect(next.connections[0].toEndpoints).toEqual([]);
    expect(next.selection).toBeNull();
    expect(next.selectedDeviceIds).toEqual(['a']);
  });

  it('keeps spare cables', () => {
    const spare = { ...cable('s1', ['', ''], ['', '']), fromDeviceId: null, fromPortId: null, toDeviceId: null, toPortId: null, spare: true };
    const next = step(project({ devices: [device('a')], connections: [spare] }), { type: 'REMOVE_DEVICES_BULK', deviceIds: ['a'] });
    expect(next.connections).toEqual([spare]);
  });
});

describe('ports and styles', () => {
  it('stores own ports without image anchors', () => {
    const next = step(project({ devices: [device('d1')] }), { type: 'SET_DEVICE_PORTS', id: 'd1', ports: [{ id: 'x', label: 'X', type: 'lan', side: 'left', offset: 0.5, imageAnchor: { x: 0, y: 0, aspect: 1 } }] });
    expect(next.devices[0].customPorts).toEqual([{ id: 'x', label: 'X', type: 'lan', side: 'left', offset: 0.5 }]);
  });

  it('moves every from, to and branch end at the old port of the listed devices', () => {
    const s = project({
      devices: [device('a'), device('b')],
      connections: [cable('c1', ['a', 'p1'], ['b', 'p2'], { toEndpoints: [{ deviceId: 'b', portId: 'p3' }] })],
    });
    const next = step(s, { type: 'REMAP_PORT_ENDPOINTS', deviceIds: ['b'], oldPortId: 'p3', newPortId: 'p4' });
    expect(next.connections[0].toEndpoints).toEqual([{ deviceId: 'b', portId: 'p4' }]);
    expect(next.connections[0].fromPortId).toBe('p1');
  });

  it.each([
    ['a device whose rack units become 0 leaves the rack', 'test-box-1u', { rackId: null, rackColumn: 'full' }],
    ['a device of an unresolved type keeps its place', 'unknown-type', { rackId: 'rack-1', rackColumn: 'left' }],
  ])('%s', (_name, typeId, expected) => {
    const d = device('d1', typeId, { rackId: 'rack-1', rackPosition: 3, rackColumn: 'left' });
    const next = step(project({ devices: [d] }), { type: 'SET_DEVICE_STYLE', id: 'd1', patch: { customRu: typeId === 'unknown-type' ? undefined : 0, label: 'x' } });
    expect(next.devices[0]).toMatchObject(expected);
  });

  it('keeps text fields text: a style patch with a number for the zone leaves it, and cable codes still regenerate', () => {
    const devices = [device('d1', 'test-box-1u', { zone: 'Sala' }), device('d2', 'test-box-1u', { zone: 'Sala' })];
    const styled = step(project({ devices, connections: [cable('c1', ['d1', 'p1'], ['d2', 'p1'])] }), {
      type: 'SET_DEVICES_STYLE',
      ids: ['d1', 'd2'],
      patch: { zone: 2, zoneId: {}, label: 'Cam', customColor: '#ff0000' },
    });
    expect(styled.devices.map((d) => [d.zone, d.zoneId ?? null, d.label, d.customColor])).toEqual([
      ['Sala', null, 'Cam', '#ff0000'],
      ['Sala', null, 'Cam', '#ff0000'],
    ]);
    const regenerated = step(styled, { type: 'SET_CODE_FORMAT', codeFormat: [{ source: 'zone', style: 'firstLetter' }], regenerateExisting: true });
    expect(regenerated.connections[0].code).toMatch(/^S/);
  });
});

describe('loading', () => {
  it('gives a device the catalogue zone id only when exactly one zone has its name', () => {
    setZones([{ id: 'z1', name: 'Sala' }, { id: 'z2', name: 'Sala' }, { id: 'z3', name: 'Ufficio' }]);
    const next = step(project(), { type: 'LOAD_PROJECT', data: { devices: [device('a', 'test-box-1u', { zone: 'Sala' }), device('b', 'test-box-1u', { zone: 'Ufficio' })] } });
    expect(next.devices.map((d) => d.zoneId)).toEqual([null, 'z3']);
  });

  it('fills missing fields, keeps foreign keys and derives the lifecycle', () => {
    const next = step(project({ selection: { kind: 'device', id: 'x' } }), {
      type: 'LOAD_PROJECT',
      data: { devices: [device('a')], titleBlock: { projectName: 'P' }, somethingElse: 1, lifecycle: { state: 'bogus' } },
    });
    expect(next.selection).toBeNull();
    expect(next.connections).toEqual([]);
    expect(next.titleBlock).toEqual({ projectName: 'P' });
    expect(next.somethingElse).toBe(1);
    expect(next.lifecycle).toMatchObject({ state: 'engineering', migrated: true });
    expect(next.cableCodeTemplate).toBeNull();
    expect(next.networkInterfaces).toEqual([]);
  });

  it('takes a racked device of a known 0-unit type out of its rack, using the saved fallbacks', () => {
    const data = {
      devices: [device('a', 'gone', { rackId: 'r', rackPosition: 1 }), device('b', 'also-gone', { rackId: 'r', rackPosition: 4 })],
      deviceTypeFallbacks: [{ id: 'gone', ru: 0 }],
    };
    const next = step(project(), { type: 'LOAD_PROJECT', data });
    expect(next.devices.map((d) => d.rackId)).toEqual([null, 'r']);
  });
});
