import { describe, expect, it } from 'vitest';
import { rescaleDrawingContent, type RescaleInput } from './rescale';

describe('rescaling what is placed on a replaced drawing', () => {
  const input: RescaleInput = {
    drawings: [
      { id: 'd1', crop: { minX: 10, minY: 10, maxX: 20, maxY: 20 }, calibration: { pointA: { x: 0, y: 0 }, pointB: { x: 10, y: 0 }, realDistance: 5, unit: 'm' } },
      { id: 'd2', crop: { minX: 1, minY: 1, maxX: 2, maxY: 2 } },
    ],
    deviceLayoutZones: [
      { id: 'z1', drawingId: 'd1', name: 'A', points: [{ x: 10, y: 10 }], color: '#000', zone: '', floorId: null },
      { id: 'z2', drawingId: 'd2', name: 'B', points: [{ x: 10, y: 10 }], color: '#000', zone: '', floorId: null },
    ],
    deviceLayoutFloors: [{ id: 'f1', drawingId: 'd1', name: 'PT', points: [{ x: 4, y: 4 }], color: '#000', floorRefId: null, elevationM: null }],
    deviceLayoutJunctions: [{ id: 'j1', name: 'C1', color: '#000', points: [{ floorId: 'f1', x: 2, y: 2 }, { floorId: 'other', x: 2, y: 2 }] }],
    deviceLayoutRoutes: [{ id: 'r1', drawingId: 'd1', name: 'R', points: [{ x: 1, y: 1 }], fromZone: '', toZone: '', signalTypes: [] }],
    devices: [
      { id: 'a', layoutDrawingId: 'd1', layoutX: 10, layoutY: 20, layoutRotation: 90, layoutFloorId: 'f1' },
      { id: 'b', layoutDrawingId: 'd1', layoutX: 1, layoutY: 1 },
      { id: 'c', layoutDrawingId: 'd2', layoutX: 1, layoutY: 1 },
    ],
    connections: [
      { id: 'ab', fromDeviceId: 'a', toDeviceId: 'b', layoutRoute: [{ x: 5, y: 5 }] },
      { id: 'ac', fromDeviceId: 'a', toDeviceId: 'c', layoutRoute: [{ x: 5, y: 5 }] },
    ],
  };
  const plan = rescaleDrawingContent(input, 'd1', 2, 0.5);

  it('stretches the drawing’s crop, calibration points, zones, floors, routes and junction points on its floors', () => {
    expect(plan.stores.drawings[0]).toMatchObject({
      crop: { minX: 20, minY: 5, maxX: 40, maxY: 10 },
      calibration: { pointA: { x: 0, y: 0 }, pointB: { x: 20, y: 0 }, realDistance: 5, unit: 'm' },
    });
    expect(plan.stores.drawings[1]).toBe(input.drawings[1]);
    expect(plan.stores.deviceLayoutZones.map((z) => z.points[0])).toEqual([{ x: 20, y: 5 }, { x: 10, y: 10 }]);
    expect(plan.stores.deviceLayoutFloors[0].points[0]).toEqual({ x: 8, y: 2 });
    expect(plan.stores.deviceLayoutJunctions[0].points).toEqual([{ floorId: 'f1', x: 4, y: 1 }, { floorId: 'other', x: 2, y: 2 }]);
    expect(plan.stores.deviceLayoutRoutes[0].points[0]).toEqual({ x: 2, y: 0.5 });
  });

  it('moves devices placed on it and the routes of cables with both ends on it', () => {
    expect(plan.deviceUpdates).toEqual([
      { id: 'a', layoutDrawingId: 'd1', layoutX: 20, layoutY: 10, layoutRotation: 90, layoutFloorId: 'f1' },
      { id: 'b', layoutDrawingId: 'd1', layoutX: 2, layoutY: 0.5, layoutRotation: 0, layoutFloorId: null },
    ]);
    expect(plan.connectionUpdates).toEqual([{ id: 'ab', layoutRoute: [{ x: 10, y: 2.5 }] }]);
  });
});
