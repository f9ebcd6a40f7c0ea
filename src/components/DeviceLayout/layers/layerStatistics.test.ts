import { describe, expect, it } from 'vitest';
import type { DrawingLayer, VectorEntity } from '../drawing/model';
import { buildEntityGrid } from '../drawing/grid';
import { layerStatistics } from './layerStatistics';

const line = (layer: string, x1: number, y1: number, x2: number, y2: number): VectorEntity => ({ kind: 'line', layer, x1, y1, x2, y2 }) as VectorEntity;
const layer = (name: string): DrawingLayer => ({ name, visible: true, color: '#38bdf8' });

describe('layer statistics', () => {
  // A 20 m plan in millimetres, and two lines a kilometre away.
  const entities = [line('MURI', 0, 0, 20000, 0), line('MURI', 20000, 0, 20000, 15000), line('MURI', 0, 15000, 20000, 15000), line('LONTANO', 1_000_000, 0, 1_000_100, 0), line('LONTANO', 1_000_000, 10, 1_000_100, 10), line('NOTE', 100, 100, 200, 200)];

  it('flags a layer far off the plan as an outlier and an empty one as empty; layers used but not listed come last', () => {
    const stats = layerStatistics([layer('MURI'), layer('LONTANO'), layer('VUOTO'), layer('NOTE')], [...entities, line('EXTRA', 0, 0, 1, 1)]);
    expect(stats.layers.map((l) => [l.name, l.entityCount, l.isEmpty, l.isOutlier])).toEqual([
      ['MURI', 3, false, false],
      ['LONTANO', 2, false, true],
      ['VUOTO', 0, true, false],
      ['NOTE', 1, false, false],
      ['EXTRA', 1, false, false],
    ]);
  });

  it('deleted entities do not count: with the far lines deleted the layer is empty and no outlier', () => {
    const stats = layerStatistics([layer('MURI'), layer('LONTANO')], entities, new Set([3, 4]));
    expect(stats.layers[1]).toMatchObject({ entityCount: 0, isEmpty: true, isOutlier: false });
    expect(stats.bounds).toEqual({ minX: 0, minY: 0, maxX: 20000, maxY: 15000 });
  });

  it('with no reference of any size no layer is an outlier', () => {
    expect(layerStatistics([], [line('A', 5, 5, 5, 5), line('B', 9e6, 0, 9e6, 0)]).layers.every((l) => !l.isOutlier)).toBe(true);
  });
});

describe('layer statistics from the entity grid', () => {
  it("gives the same counts and bounds with the grid's boxes, and leaves those boxes as they were", () => {
    const entities: VectorEntity[] = [
      { kind: 'line', layer: 'MURI', x1: 0, y1: 0, x2: 100, y2: 0 },
      { kind: 'circle', layer: 'MURI', cx: 50, cy: 50, r: 10 },
      { kind: 'text', layer: 'TESTI', x: 5, y: 5, value: 'Sala', height: 2, rotation: 0 },
      { kind: 'line', layer: 'TESTI', x1: 200, y1: 200, x2: 300, y2: 250 },
      { kind: 'polyline', layer: 'MURI', closed: true, points: [{ x: -20, y: 10 }, { x: 10, y: 90 }, { x: 0, y: 0 }] },
    ];
    const layers = [{ name: 'MURI', visible: true, color: '#ffffff' }, { name: 'TESTI', visible: true, color: '#ffffff' }];
    const grid = buildEntityGrid(entities, 400, 400);
    const boxes = structuredClone(grid.bounds);
    const deleted = new Set([3]);
    expect(layerStatistics(layers, entities, deleted, grid.bounds)).toEqual(layerStatistics(layers, entities, deleted));
    expect(grid.bounds).toEqual(boxes);
  });
});
