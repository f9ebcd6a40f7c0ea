import { beforeEach, describe, expect, it } from 'vitest';
import { getRacks, layoutFloorAtPoint, setDeviceLayoutFloors, setRacks } from '../../../project/catalogue/stores';
import { ProjectStoreCore } from '../../../project/storeCore';
import { buildOperations } from '../../../project/storeOperations';
import { device, installSyntheticTypes } from '../../../project/testFixtures';
import { recordGeometries } from '../cad/cadGeometryToPatch';
import { cadItemsForDrawing, type CadDrawing } from '../cad/cadItems';
import { commitCadTransaction, createCadTransaction } from '../cad/transaction';
import { placeRackAt, removeRackFromPlan } from './placeDevice';

const drawing: CadDrawing = { id: 'dw', units: 'mm', scale: null };
const typeOf = () => ({ width: 40, height: 20 });
const floor = { id: 'f1', drawingId: 'dw', name: 'Upper', points: [{ x: 0, y: 0 }, { x: 100, y: 0 }, { x: 100, y: 100 }, { x: 0, y: 100 }], color: '#facc15', floorRefId: null, elevationM: null };

beforeEach(() => {
  installSyntheticTypes();
  setDeviceLayoutFloors([floor]);
  setRacks([]);
});

describe('moving placed devices across floors', () => {
  it('a drag into a floor and out again leaves no floor, and the whole drag is one undo step', () => {
    const core = new ProjectStoreCore({ devices: [device('a', 'test-box-1u', { layoutDrawingId: 'dw', layoutX: 200, layoutY: 200 })] }, { now: () => 1 });
    const ops = buildOperations(core);
    const empty = { racks: [], zones: [], floors: [floor], routes: [], junctions: [], dimensions: [] };
    const [pressed] = cadItemsForDrawing(drawing, { devices: core.getState().devices, ...empty }, typeOf);
    const dragTo = (x: number, y: number) => {
      const t = createCadTransaction();
      const geometry = { ...(pressed.geometry as object), x, y } as typeof pressed.geometry;
      recordGeometries(t, [{ item: pressed, geometry }], { drawing, devices: core.getState().devices, floorAt: (p) => layoutFloorAtPoint(p, 'dw')?.id ?? null });
      commitCadTransaction(t, ops.applyCadTransaction as never, 'dw', 'drag-1');
    };
    const at = () => {
      const d = core.getState().devices[0];
      return [d.layoutX, d.layoutY, d.layoutFloorId];
    };
    dragTo(10, 10);
    expect(at()).toEqual([10, 10, 'f1']);
    dragTo(300, 300);
    expect(at()).toEqual([300, 300, null]);
    dragTo(50, 50);
    expect(at()).toEqual([50, 50, 'f1']);
    ops.undo();
    expect(at()).toEqual([200, 200, null]);
  });

  it('placing, moving and removing a rack with its mounted devices are one undo step each, the rack record included', () => {
    // m1 stands on another plan, m2 on this one outside the floor, m3 is not placed yet.
    const mounted = [
      device('m1', 'test-box-1u', { rackId: 'r1', layoutDrawingId: 'other', layoutX: 5, layoutY: 5, layoutFloorId: 'f9' }),
      device('m2', 'test-box-1u', { rackId: 'r1', layoutDrawingId: 'dw', layoutX: 300, layoutY: 300 }),
      device('m3', 'test-box-1u', { rackId: 'r1' }),
    ];
    const core = new ProjectStoreCore({ devices: [...mounted, device('free', 'test-box-1u')] }, { now: () => 1 });
    const ops = buildOperations(core);
    const apply = ops.applyCadTransaction as never;
    const rack = { id: 'r1', name: 'Rack 1', totalU: 42, zone: '' };
    setRacks([rack]);
    const floorAt = (p: { x: number; y: number }) => layoutFloorAtPoint(p, 'dw')?.id ?? null;
    const where = () => [
      getRacks().map((r) => [r.layoutDrawingId ?? null, r.layoutX ?? null, r.layoutY ?? null]),
      core.getState().devices.map((d) => [d.id, d.layoutDrawingId, d.layoutX, d.layoutY, d.layoutFloorId]),
    ];
    const unplaced = where();

    placeRackAt(apply, getRacks()[0], 'dw', { x: 50, y: 40 }, core.getState().devices, floorAt);
    const placed = where();
    expect(placed).toEqual([
      [['dw', 50, 40]],
      [
        ['m1', 'dw', 50, 40, 'f1'],
        ['m2', 'dw', 50, 40, 'f1'],
        ['m3', 'dw', 50, 40, 'f1'],
        ['free', null, null, null, null],
      ],
    ]);
    // The plan draws the rack only: its devices go with it.
    const items = () => cadItemsForDrawing(drawing, { devices: core.getState().devices, racks: getRacks(), zones: [], floors: [floor], routes: [], junctions: [], dimensions: [] }, typeOf);
    expect(items().map((i) => i.key)).toEqual(['rack:r1', 'floor:f1']);

    // Dragged out of the floor with the CAD controller, in a gesture of several steps.
    const [rackItem] = items();
    for (const dx of [100, 200, 400]) {
      const t = createCadTransaction();
      const g = rackItem.geometry as Extract<typeof rackItem.geometry, { kind: 'box' }>;
      recordGeometries(t, [{ item: rackItem, geometry: { ...g, x: g.x + dx } }], { drawing, devices: core.getState().devices, floorAt });
      commitCadTransaction(t, apply, 'dw', 'drag-rack');
    }
    const moved = where();
    expect(moved[0]).toEqual([['dw', 450, 40]]);
    expect(moved[1].slice(0, 3)).toEqual([
      ['m1', 'dw', 450, 40, null],
      ['m2', 'dw', 450, 40, null],
      ['m3', 'dw', 450, 40, null],
    ]);

    removeRackFromPlan(apply, getRacks()[0], core.getState().devices);
    const off = [null, null, null, null];
    expect(where()).toEqual([[[null, null, null]], ['m1', 'm2', 'm3', 'free'].map((id) => [id, ...off])]);

    for (const expected of [moved, placed, unplaced]) {
      ops.undo();
      expect(where()).toEqual(expected);
    }
    ops.redo();
    expect(where()).toEqual(placed);
  });
});
