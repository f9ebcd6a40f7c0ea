import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { setFloors, setZones } from '../catalogue/stores';
import { cable, device, installSyntheticTypes, project } from '../testFixtures';
import { reduceProjectStep as step } from './index';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  setZones([{ id: 'z1', name: 'Sala Regia', floor: 'Piano 1' }]);
  setFloors([{ id: 'f1', name: 'Piano 1', code: 'P1' }]);
});

const local = () =>
  project({
    devices: [device('a', 'test-box-1u', { zone: 'Sala Regia', zoneId: 'z1' }), device('b', 'test-box-1u', { zone: 'Sala Regia', zoneId: 'z1' })],
    connections: [cable('c1', ['a', 'p1'], ['b', 'p1'], { code: 'P1SR-S-03' }), cable('c2', ['a', 'p2'], ['b', 'p2'], { code: 'XYZ' })],
  });

describe('code settings', () => {
  it('turning the local tag off re-tags existing codes at once', () => {
    const next = step(local(), { type: 'SET_LOCAL_CABLE_TAG_ENABLED', enabled: false });
    expect(next.localCableTagEnabled).toBe(false);
    expect(next.connections.map((c) => c.code)).toEqual(['P1SR-03', 'XYZ']);
  });

  it.each([
    ['SET_CABLE_NUMBERING_MODE', { mode: 'triciclo' }],
    ['SET_CODE_FORMAT', { codeFormat: [{ source: 'zone', style: 'initials' }] }],
    ['SET_TRICICLO_BLOCK_SIZE', { size: 10 }],
  ])('%s renumbers existing cables only when asked', (type, payload) => {
    const s = local();
    expect(step(s, { type, ...payload }).connections).toBe(s.connections);
    const renumbered = step(s, { type, ...payload, regenerateExisting: true });
    expect(renumbered.connections[0].code).toMatch(/-S-01$/);
  });

  it('applies an ok renumbering plan and ignores one that is not ok', () => {
    const s = local();
    const plan = { ok: true, proposals: [{ connectionId: 'c2', oldCode: 'XYZ', newCode: 'NEW' }] };
    expect(step(s, { type: 'APPLY_CABLE_CODE_REGENERATION', plan }).connections[1].code).toBe('NEW');
    expect(step(s, { type: 'APPLY_CABLE_CODE_REGENERATION', plan: { ...plan, ok: false } })).toBe(s);
  });

  it('merges a title block patch', () => {
    const next = step(project(), { type: 'SET_TITLE_BLOCK', patch: { projectName: 'P', client: 'C' } });
    expect(next.titleBlock).toMatchObject({ projectName: 'P', client: 'C', cartiglioVariant: 'compact' });
  });
});

describe('segment actions', () => {
  it('leave the project unchanged when the operation fails', () => {
    const s = project({ connections: [cable('c1', ['a', 'p1'], ['b', 'p1'])] });
    expect(step(s, { type: 'ADD_CABLE_SEGMENT', id: 'c1', segment: { id: 's', startFraction: 0.2, endFraction: 0.4, overrides: { installStatus: 'foo' } } })).toBe(s);
    expect(step(s, { type: 'UPDATE_CABLE_SEGMENT', id: 'c1', segmentId: 'nope', patch: {} })).toBe(s);
    const added = step(s, { type: 'ADD_CABLE_SEGMENT', id: 'c1', segment: { id: 's', startFraction: 0.2, endFraction: 0.4, overrides: { installStatus: 'posato' } } });
    expect(added.connections[0].segments).toEqual([{ id: 's', startFraction: 0.2, endFraction: 0.4, overrides: { installStatus: 'posato' } }]);
  });
});
