import { describe, expect, it } from 'vitest';
import type { Connection, Device } from '../../../project/records';
import { drawnCables, shownSharedRoutes, type CableSwitches } from './layoutCables';
import { insertVertex, removeVertex } from './routeEditing';

describe('editing a route by double clicks', () => {
  const path = [{ x: 0, y: 0 }, { x: 100, y: 0 }, { x: 100, y: 100 }];
  it.each([
    ['after the nearest segment', { x: 100, y: 60 }, [{ x: 0, y: 0 }, { x: 100, y: 0 }, { x: 100, y: 60 }, { x: 100, y: 100 }]],
    ['after the first of two equally near segments', { x: 90, y: 10 }, [{ x: 0, y: 0 }, { x: 90, y: 10 }, { x: 100, y: 0 }, { x: 100, y: 100 }]],
  ])('inserts the point %s', (_name, point, expected) => {
    expect(insertVertex(path, point)).toEqual(expected);
  });
  it('removes a vertex only while more than two points remain', () => {
    expect(removeVertex(path, 1)).toEqual([{ x: 0, y: 0 }, { x: 100, y: 100 }]);
    expect(removeVertex([{ x: 0, y: 0 }, { x: 1, y: 1 }], 1)).toHaveLength(2);
  });
});

describe('cables and shared routes a plan shows', () => {
  const device = (id: string, zone: string, extra: Partial<Device> = {}) =>
    ({ id, zone, zoneId: null, layoutDrawingId: 'plan', layoutX: 10, layoutY: 20, layoutRotation: 0, layoutFloorId: null, ...extra }) as Device;
  const devices = [device('a', 'Sala'), device('b', 'Sala', { layoutX: 200 }), device('c', 'Regia'), device('up', 'Sala', { layoutFloorId: 'f1' }), device('down', 'Sala', { layoutFloorId: 'f0' }), device('away', 'Sala', { layoutDrawingId: 'other' })];
  const cable = (id: string, from: string, to: string, layoutRoute: Connection['layoutRoute'] = null) => ({ id, fromDeviceId: from, toDeviceId: to, type: 'lan', layoutRoute }) as Connection;
  const cables = [cable('local', 'a', 'b', [{ x: 0, y: 0 }, { x: 50, y: 50 }, { x: 0, y: 0 }]), cable('between', 'a', 'c'), cable('floors', 'up', 'down'), cable('floor-and-none', 'up', 'a'), cable('away', 'a', 'away')];
  const shown = (switches: CableSwitches) => drawnCables(cables, new Map(devices.map((d) => [d.id, d])), { id: 'plan', units: 'mm', scale: null }, switches, () => ({ width: 10, height: 10 })).map((c) => c.cable.id);
  it.each([
    [{ local: true, betweenZones: true }, ['local', 'between', 'floor-and-none']],
    [{ local: true, betweenZones: false }, ['local', 'floor-and-none']],
    [{ local: false, betweenZones: true }, ['between']],
    [{ local: false, betweenZones: false }, []],
  ])('with the switches %o', (switches, expected) => {
    expect(shown(switches)).toEqual(expected);
  });
  it('draws a cable from pin through its bends to pin', () => {
    const [local] = drawnCables(cables, new Map(devices.map((d) => [d.id, d])), { id: 'plan', units: 'mm', scale: null }, { local: true, betweenZones: false }, () => ({ width: 10, height: 10 }));
    expect(local.path).toEqual([{ x: 10, y: 20 }, { x: 50, y: 50 }, { x: 200, y: 20 }]);
  });
  it('shows shared routes by their two zone names', () => {
    const routes = [{ id: 'l', drawingId: 'plan', fromZone: 'Sala', toZone: 'Sala' }, { id: 'x', drawingId: 'plan', fromZone: 'Sala', toZone: 'Regia' }, { id: 'e', drawingId: 'plan', fromZone: '', toZone: '' }, { id: 'o', drawingId: 'other', fromZone: 'A', toZone: 'B' }];
    expect(shownSharedRoutes(routes, 'plan', { local: true, betweenZones: false }).map((r) => r.id)).toEqual(['l']);
    expect(shownSharedRoutes(routes, 'plan', { local: false, betweenZones: true }).map((r) => r.id)).toEqual(['x', 'e']);
  });
});
