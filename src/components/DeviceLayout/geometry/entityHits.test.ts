import { describe, expect, it } from 'vitest';
import { buildEntityGrid } from '../drawing/grid';
import type { TextEntity, VectorEntity } from '../drawing/model';
import { nearestEntity, selectEntitiesInArea, selectTextsInArea, textAt, textIndexesOf, type AreaMode, type HitSource, type TextSource } from './entityHits';

const HALF_PI = Math.PI / 2;
const entities: VectorEntity[] = [
  { kind: 'line', layer: 'walls', x1: 0, y1: 0, x2: 100, y2: 0 },
  { kind: 'circle', layer: 'walls', cx: 300, cy: 300, r: 100 },
  // A quarter arc from east to south (y grows downwards).
  { kind: 'arc', layer: 'walls', cx: 600, cy: 100, r: 50, startAngle: 0, endAngle: HALF_PI },
  { kind: 'polyline', layer: 'walls', points: [{ x: 700, y: 700 }, { x: 800, y: 700 }, { x: 800, y: 800 }], closed: true },
  { kind: 'line', layer: 'hidden', x1: 0, y1: 10, x2: 100, y2: 10 },
  { kind: 'line', layer: 'walls', x1: 0, y1: 14, x2: 100, y2: 14 },
];
const source = (deleted: number[] = []): HitSource => ({
  entities,
  grid: buildEntityGrid(entities, 1000, 1000),
  deleted: new Set(deleted),
  visibleLayers: { walls: true, hidden: false },
});

describe('picking an entity', () => {
  // At a view scale of 2, the 7 pixel tolerance is 3.5 drawing units.
  const tolerance = 7 / 2;
  it.each([
    ['6 pixels from a line picks it', 50, 3, 0],
    ['8 pixels from a line picks nothing', 50, -4, null],
    ['on the circle picks it', 400, 300, 1],
    ['inside the circle, far from its edge, picks nothing', 300, 300, null],
    ['on the arc inside its sweep picks it', 600, 151, 2],
    ['on the arc\u2019s circle outside its sweep picks nothing', 600, 49, null],
    ['near the arc\u2019s end point picks it', 652, 101, 2],
    ['on the closing segment of a closed polyline picks it', 750, 751, 3],
    ['a line on a hidden layer is passed over for the farther visible one', 50, 11, 5],
  ])('%s', (_name, x, y, expected) => {
    expect(nearestEntity(source(), x, y, tolerance)?.entityIndex ?? null).toBe(expected);
  });

  it('never picks a deleted entity, and takes the first of equally near ones', () => {
    expect(nearestEntity(source([0]), 50, 3, tolerance)).toBeNull();
    const twins: VectorEntity[] = [entities[0], { ...entities[0] }];
    expect(nearestEntity({ entities: twins, grid: null, deleted: null, visibleLayers: {} }, 50, 1, 2)?.entityIndex).toBe(0);
  });
});

describe('selecting entities in a box', () => {
  const box = (minX: number, minY: number, maxX: number, maxY: number) => ({ minX, minY, maxX, maxY });
  it.each<[string, ReturnType<typeof box>, AreaMode, number[]]>([
    ['a window around a line takes it', box(-1, -1, 101, 1), 'window', [0]],
    ['a window over half a line does not', box(-1, -1, 50, 1), 'window', []],
    ['a crossing over half a line takes it', box(-1, -1, 50, 1), 'crossing', [0]],
    ['a crossing whose edge a line runs through, no end inside', box(40, -5, 60, 5), 'crossing', [0]],
    ['a crossing inside a large circle, touching nothing, takes nothing', box(250, 250, 350, 350), 'crossing', []],
    ['a crossing over the circle\u2019s edge takes it', box(390, 290, 410, 310), 'crossing', [1]],
    ['a crossing over the arc\u2019s circle outside its sweep does not take it', box(590, 40, 610, 60), 'crossing', []],
    ['a crossing over the arc inside its sweep takes it', box(590, 140, 610, 160), 'crossing', [2]],
    ['a window around the arc\u2019s own bounds takes it', box(599, 99, 651, 151), 'window', [2]],
    ['a crossing over the closing segment of the polyline takes it', box(745, 745, 755, 755), 'crossing', [3]],
    ['a hidden layer counts for nothing', box(-1, 5, 101, 12), 'window', []],
  ])('%s', (_name, area, mode, expected) => {
    expect(selectEntitiesInArea(source(), area, mode)).toEqual(expected);
  });
});

describe('texts', () => {
  // Every text measures half its height per character, with no font metrics.
  const measure = (value: string, size: number) => ({ width: value.length * size * 0.5, ascent: 0, descent: 0 });
  const texts: VectorEntity[] = [
    { kind: 'text', layer: 'notes', x: 0, y: 100, value: 'ABCD', height: 10, rotation: 0 },
    { kind: 'text', layer: 'notes', x: 200, y: 100, value: 'ABCD', height: 10, rotation: 90 },
    { kind: 'line', layer: 'notes', x1: 0, y1: 0, x2: 1, y2: 1 },
  ];
  const textSource = (deleted: number[] = []): TextSource => ({ entities: texts, textIndexes: textIndexesOf(texts), deleted: new Set(deleted), visibleLayers: {}, measure });

  it('picks a text inside its box, above the baseline by the ascent, also turned', () => {
    // 20 wide, 8 above and 2 below the baseline.
    expect([textAt(textSource(), 19, 93), textAt(textSource(), 19, 101), textAt(textSource(), 21, 95), textAt(textSource(), 5, 91)]).toEqual([0, 0, null, null]);
    // Turned a quarter: it runs down from (200, 100), its top towards +x.
    expect([textAt(textSource(), 205, 115), textAt(textSource(), 195, 115)]).toEqual([1, null]);
    expect(textAt(textSource([0]), 19, 93)).toBeNull();
  });

  it.each<[string, { minX: number; minY: number; maxX: number; maxY: number }, AreaMode, number[]]>([
    ['a window around the whole box takes it', { minX: -1, minY: 91, maxX: 21, maxY: 103 }, 'window', [0]],
    ['a window missing its descent does not', { minX: -1, minY: 91, maxX: 21, maxY: 101 }, 'window', []],
    ['a crossing over its end takes it', { minX: 15, minY: 95, maxX: 30, maxY: 96 }, 'crossing', [0]],
    ['a crossing beside the turned text does not', { minX: 180, minY: 105, maxX: 197, maxY: 110 }, 'crossing', []],
    ['a crossing over the turned text takes it', { minX: 190, minY: 105, maxX: 203, maxY: 110 }, 'crossing', [1]],
  ])('%s', (_name, area, mode, expected) => {
    expect(selectTextsInArea(textSource(), area, mode)).toEqual(expected);
  });
});
