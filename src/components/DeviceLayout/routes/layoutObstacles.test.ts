import { describe, expect, it } from 'vitest';
import type { Device } from '../../../project/records';
import { buildEntityGrid } from '../drawing/grid';
import type { VectorEntity } from '../drawing/model';
import { deviceObstacleRect, entityWallRects, layoutObstacles, wallThickness, type WallSource } from './layoutObstacles';
import { routeLayoutCable } from './routeLayoutCable';

const walls = (entities: VectorEntity[], deleted: ReadonlySet<number> | null = null, obstacle = ['walls']): WallSource => ({
  entities,
  grid: buildEntityGrid(entities, 2000, 2000),
  layers: [{ name: 'walls', obstacle: obstacle.includes('walls') }, { name: 'furniture', obstacle: obstacle.includes('furniture') }],
  deleted,
});
const uncalibrated = { id: 'plan', units: 'mm', scale: null };
const noDevices: Device[] = [];
const typeOf = () => ({ width: 100, height: 40 });

describe('walls from the obstacle layers', () => {
  it.each([
    ['a horizontal line: its x range and y ± t/2', { kind: 'line', layer: 'walls', x1: 10, y1: 50, x2: 0, y2: 50 }, [{ x1: 0, y1: 47, x2: 10, y2: 53 }]],
    ['a vertical line: its y range and x ± t/2', { kind: 'line', layer: 'walls', x1: 5, y1: 0, x2: 5, y2: 30 }, [{ x1: 2, y1: 0, x2: 8, y2: 30 }]],
    ['a diagonal line: its whole box grown by t/2', { kind: 'line', layer: 'walls', x1: 0, y1: 0, x2: 100, y2: 50 }, [{ x1: -3, y1: -3, x2: 103, y2: 53 }]],
    [
      'a closed polyline: every side with the closing one',
      { kind: 'polyline', layer: 'walls', closed: true, points: [{ x: 0, y: 0 }, { x: 10, y: 0 }, { x: 10, y: 10 }] },
      [{ x1: 0, y1: -3, x2: 10, y2: 3 }, { x1: 7, y1: 0, x2: 13, y2: 10 }, { x1: -3, y1: -3, x2: 13, y2: 13 }],
    ],
    ['a circle is no wall', { kind: 'circle', layer: 'walls', cx: 0, cy: 0, r: 10 }, []],
    ['a text is no wall', { kind: 'text', layer: 'walls', x: 0, y: 0, value: 'x', height: 2, rotation: 0 }, []],
  ] as Array<[string, VectorEntity, unknown]>)('%s', (_name, entity, rects) => {
    expect(entityWallRects(entity, 6)).toEqual(rects);
  });

  it('an arc gives twelve segments along its sweep', () => {
    expect(entityWallRects({ kind: 'arc', layer: 'walls', cx: 0, cy: 0, r: 100, startAngle: 0, endAngle: Math.PI / 2 }, 6)).toHaveLength(12);
  });

  it('a wall is 5 cm thick on a calibrated plan', () => {
    expect(wallThickness({ units: 'mm', scale: 10 })).toBeCloseTo(5, 9);
    expect(wallThickness({ units: 'm', scale: 0.01 })).toBeCloseTo(5, 9);
    expect(wallThickness({ units: 'mm', scale: null })).toBe(6);
  });

  it('keeps only obstacle layers, leaves deleted entities out when asked, and looks only in the window', () => {
    const entities: VectorEntity[] = [
      { kind: 'line', layer: 'walls', x1: 0, y1: 100, x2: 200, y2: 100 },
      { kind: 'line', layer: 'furniture', x1: 0, y1: 120, x2: 200, y2: 120 },
      { kind: 'line', layer: 'walls', x1: 0, y1: 140, x2: 200, y2: 140 },
      { kind: 'line', layer: 'walls', x1: 1500, y1: 1500, x2: 1800, y2: 1500 },
    ];
    const window = { minX: 0, minY: 0, maxX: 600, maxY: 600 };
    const ys = (source: WallSource) => layoutObstacles(uncalibrated, noDevices, new Set(), source, typeOf, window).wallRects.map((r) => (r.y1 + r.y2) / 2);
    expect(ys(walls(entities))).toEqual([100, 140]);
    expect(ys(walls(entities, new Set([2])))).toEqual([100]);
    expect(ys(walls(entities, null, ['walls', 'furniture']))).toEqual([100, 120, 140]);
    expect(layoutObstacles(uncalibrated, noDevices, new Set(), walls(entities), typeOf, null).wallRects).toHaveLength(3);
  });
});

describe('devices as obstacles', () => {
  const placed = (id: string, rotation = 0) => ({ id, layoutDrawingId: 'plan', layoutX: 100, layoutY: 100, layoutRotation: rotation, layoutWidthMm: null, layoutHeightMm: null });
  it('a device gives its box turned about its centre, grown by 20', () => {
    expect(deviceObstacleRect(placed('a'), { width: 100, height: 40 }, uncalibrated)).toEqual({ x1: 80, y1: 80, x2: 220, y2: 160 });
    const turned = deviceObstacleRect(placed('a', 90), { width: 100, height: 40 }, uncalibrated);
    for (const [key, value] of Object.entries({ x1: 110, y1: 50, x2: 190, y2: 190 })) expect(turned[key as 'x1']).toBeCloseTo(value, 9);
  });
  it('devices left out, unplaced or on another plan give none', () => {
    const devices = [placed('a'), placed('b'), { ...placed('c'), layoutDrawingId: 'other' }, { ...placed('d'), layoutX: null }];
    expect(layoutObstacles(uncalibrated, devices, new Set(['a']), walls([]), typeOf).deviceRects).toHaveLength(1);
  });
});

describe('automatic routes around walls', () => {
  // An arc of 60° crossing the 0° direction: from 330° through 0° to 30°.
  const arc: VectorEntity = { kind: 'arc', layer: 'walls', cx: 1000, cy: 1000, r: 100, startAngle: (11 * Math.PI) / 6, endAngle: Math.PI / 6 };
  const route = (a: { x: number; y: number }, b: { x: number; y: number }) => routeLayoutCable(a, b, layoutObstacles(uncalibrated, noDevices, new Set(), walls([arc]), typeOf, null));

  it('an arc across 0° blocks the route along the arc itself', () => {
    expect(route({ x: 1050, y: 1000 }, { x: 1150, y: 1000 }).length).toBeGreaterThan(2);
  });
  it('an arc across 0° leaves the rest of its circle open', () => {
    expect(route({ x: 950, y: 1000 }, { x: 850, y: 1000 })).toEqual([{ x: 950, y: 1000 }, { x: 850, y: 1000 }]);
  });
  it('a diagonal wall blocks its whole grown box', () => {
    const diagonal: VectorEntity = { kind: 'line', layer: 'walls', x1: 500, y1: 500, x2: 700, y2: 600 };
    const obstacles = layoutObstacles(uncalibrated, noDevices, new Set(), walls([diagonal]), typeOf, null);
    // A straight run at y = 510 would pass above the line itself but inside its box.
    const path = routeLayoutCable({ x: 450, y: 510 }, { x: 750, y: 510 }, obstacles);
    const crossesBox = path.some((p, i) => i > 0 && p.y === path[i - 1].y && p.y > 497 && p.y < 603 && Math.min(p.x, path[i - 1].x) < 697 && Math.max(p.x, path[i - 1].x) > 503);
    expect(path.length).toBeGreaterThan(2);
    expect(crossesBox).toBe(false);
  });
});
