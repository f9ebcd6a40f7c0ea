import { beforeEach, describe, expect, it } from 'vitest';
import { layoutFloorAtPoint, setDeviceLayoutFloors, setRacks } from '../../../project/catalogue/stores';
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

  it('placing a rack with three mounted devices places them at its centre, where the plan draws only the rack; removing it unplaces them', () => {
    const mounted = ['m1', 'm2', 'm3'].map((id) => device(id, 'test-box-1u', { rackId: 'r1' }));
    const core = new ProjectStoreCore({ devices: [...mounted, device('free', 'test-box-1u')] }, { now: () => 1 });
    const ops = buildOperations(core);
    setRacks([{ id: 'r1', name: 'Rack 1', totalU: 42, zone: '' }]);
    const rackOps = { ...ops, placeRackOnLayout: (id: string, drawingId: string | null, x: number | null, y: number | null) => setRacks([{ id, name: 'Rack 1', totalU: 42, zone: '', layoutDrawingId: drawingId, layoutX: x, layoutY: y }]) };
    placeRackAt(rackOps, 'r1', 'dw', { x: 500, y: 400 }, core.getState().devices);
    const placed = core.getState().devices.filter((d) => d.layoutDrawingId === 'dw');
    expect(placed.map((d) => [d.id, d.layoutX, d.layoutY])).toEqual([
      ['m1', 500, 400],
      ['m2', 500, 400],
      ['m3', 500, 400],
    ]);
    const rack = { id: 'r1', name: 'Rack 1', totalU: 42, zone: '', layoutDrawingId: 'dw', layoutX: 500, layoutY: 400 };
    const items = cadItemsForDrawing(drawing, { devices: core.getState().devices, racks: [rack], zones: [], floors: [], routes: [], junctions: [], dimensions: [] }, typeOf);
    expect(items.map((i) => i.key)).toEqual(['rack:r1']);
    removeRackFromPlan(rackOps, 'r1', core.getState().devices);
    expect(core.getState().devices.filter((d) => d.layoutDrawingId)).toEqual([]);
  });
});
