import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { device, installSyntheticTypes, project } from '../testFixtures';
import { reduceProjectStep as step } from './index';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

describe('floor-plan placement', () => {
  const placed = (id: string, drawingId: string) => device(id, 'test-box-1u', { layoutDrawingId: drawingId, layoutX: 1, layoutY: 1, layoutRotation: 90, layoutFloorId: 'f', x: 10, y: 10, rackId: 'r' });

  it('applies updates only to devices on the transaction plan and copies sources as they were', () => {
    const s = project({ devices: [placed('a', 'dw1'), placed('b', 'dw2')] });
    const next = step(s, {
      type: 'APPLY_CAD_TRANSACTION',
      drawingId: 'dw1',
      deviceUpdates: [
        { id: 'a', layoutX: 5 },
        { id: 'b', layoutX: 5 },
      ],
      deviceCopies: [{ sourceId: 'a', newId: 'a2', layoutX: 7, layoutY: 8, layoutMirrorX: 1 }],
    });
    expect(next.devices.map((d) => d.layoutX)).toEqual([5, 1, 7]);
    expect(next.devices[2]).toMatchObject({ id: 'a2', x: 70, y: 70, rackId: null, layoutDrawingId: 'dw1', layoutRotation: 0, layoutMirrorX: true, layoutMirrorY: false, layoutFloorId: null, layoutZ: null });
  });

  it('a removed drawing takes its devices off the plan', () => {
    const next = step(project({ devices: [placed('a', 'dw1'), placed('b', 'dw2')] }), { type: 'UNASSIGN_DRAWING', drawingId: 'dw1' });
    expect(next.devices[0]).toMatchObject({ layoutDrawingId: null, layoutX: null, layoutFloorId: null, layoutRotation: 0 });
    expect(next.devices[1].layoutDrawingId).toBe('dw2');
  });

  it.each([
    ['a placement without a floor keeps the floor', { type: 'SET_DEVICE_LAYOUT_PLACEMENT', id: 'a', drawingId: 'dw2', x: 2, y: 3 }, ['dw2', 2, 3, 'f']],
    ['a placement naming a floor sets it', { type: 'SET_DEVICE_LAYOUT_PLACEMENT', id: 'a', drawingId: 'dw2', x: 2, y: 3, layoutFloorId: 'g' }, ['dw2', 2, 3, 'g']],
    ['a placement naming no floor clears it', { type: 'SET_DEVICE_LAYOUT_PLACEMENT', id: 'a', drawingId: 'dw2', x: 2, y: 3, layoutFloorId: null }, ['dw2', 2, 3, null]],
    ['a plan edit places a device from another plan when told to', { type: 'APPLY_CAD_TRANSACTION', drawingId: 'dw2', deviceUpdates: [{ id: 'a', place: true, layoutX: 4, layoutY: 5, layoutFloorId: 'g' }] }, ['dw2', 4, 5, 'g']],
    ['a plan edit moves no device of another plan otherwise', { type: 'APPLY_CAD_TRANSACTION', drawingId: 'dw2', deviceUpdates: [{ id: 'a', layoutX: 4, layoutY: 5 }] }, ['dw1', 1, 1, 'f']],
  ])('%s', (_name, action, expected) => {
    const d = step(project({ devices: [placed('a', 'dw1')] }), action).devices[0];
    expect([d.layoutDrawingId, d.layoutX, d.layoutY, d.layoutFloorId]).toEqual(expected);
    expect(d.layoutRotation).toBe(90);
  });

  it('a layout move sets the floor only when the payload names it', () => {
    const s = project({ devices: [placed('a', 'dw1')] });
    expect(step(s, { type: 'MOVE_DEVICE_LAYOUT', id: 'a', x: 2, y: 3 }).devices[0].layoutFloorId).toBe('f');
    expect(step(s, { type: 'MOVE_DEVICE_LAYOUT', id: 'a', x: 2, y: 3, layoutFloorId: null }).devices[0].layoutFloorId).toBeNull();
  });
});

describe('capture windows', () => {
  it('keeps the same state for an identical device list and cleans a patch', () => {
    let s = step(project(), { type: 'ADD_CAPTURE_WINDOW', name: 'W', x: 0, y: 0, width: 100, height: 100 });
    const id = s.captureWindows[0].id;
    s = step(s, { type: 'UPDATE_CAPTURE_WINDOW', id, patch: { deviceIds: ['a', 'b', 'a'], width: 10, paper: 'B5' } });
    expect(s.captureWindows[0]).toMatchObject({ deviceIds: ['a', 'b'], width: 40, paper: null });
    expect(step(s, { type: 'UPDATE_CAPTURE_WINDOW', id, patch: { deviceIds: ['a', 'b'] } })).toBe(s);
  });
});
