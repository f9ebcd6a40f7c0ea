import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../library/libraryEntries';
import { cable, device, installSyntheticTypes, project } from '../project/testFixtures';
import { layoutCables } from './layoutJob';
import { installProjectTypeResolver, projectDeviceType } from './projectTypes';
import { setCableLayoutTypeResolver } from './typeResolver';

beforeEach(() => installSyntheticTypes());
afterEach(() => {
  setCableLayoutTypeResolver(null);
  resetLibraryEntries();
});

describe('project device types for the router', () => {
  it('lays out a project: custom size and ports of a record, rotation, and the type ports of another', () => {
    // "a" is the 1U box grown to 200 wide with one port of its own on the right; "b" is turned a
    // quarter, so its left port p1 faces up.
    const state = project({
      devices: [
        device('a', 'test-box-1u', { x: 0, y: 0, customWidth: 200, customPorts: [{ id: 'out', label: 'OUT', type: 'lan', side: 'right', offset: 0.25 }] }),
        device('b', 'test-box-1u', { x: 400, y: 200, rotation: 90 }),
      ],
      connections: [cable('c1', ['a', 'out'], ['b', 'p1'])],
    });
    installProjectTypeResolver();
    const [render] = layoutCables(state.devices, state.connections);
    // b is 120 × 60 turned about its centre (460, 230): p1 at local (0, 30) lands at (460, 170).
    expect(render.points[0]).toEqual({ x: 200, y: 15 });
    expect(render.points[render.points.length - 1]).toEqual({ x: 460, y: 170 });
    expect([render.fromMissingPortId, render.toMissingPortId]).toEqual([null, null]);
  });

  it('answers the effective size and ports, and nothing for a position without a type id', () => {
    const record = device('a', 'test-box-2u', { customHeight: 90 });
    expect(projectDeviceType(record)).toMatchObject({ width: 160, height: 90, ports: [{ id: 'p1', side: 'top' }, { id: 'p2', side: 'top' }] });
    expect(projectDeviceType({ id: 'a', x: 0, y: 0 })).toBeNull();
    installProjectTypeResolver();
    expect(() => layoutCables([{ id: 'a', x: 0, y: 0 }], [])).toThrow('no device type for device a');
  });

  it('carries the captions drawn beside grouped ports, turned with the device', () => {
    // The 2U box has its two network ports on top: one caption, centred above it, or below once turned.
    const upright = projectDeviceType(device('a', 'test-box-2u'))!.captions!;
    expect(upright).toHaveLength(1);
    expect((upright[0].x1 + upright[0].x2) / 2).toBeCloseTo(80);
    expect(upright[0].y2).toBeLessThan(0);
    const [turned] = projectDeviceType(device('a', 'test-box-2u', { rotation: 180 }))!.captions!;
    expect(turned.y1).toBeGreaterThan(80);
  });
});
