import { describe, expect, it } from 'vitest';
import { appendDraftPoint, canCloseOutline, insertVertex, removeVertex } from './outlineEdits';

const square = [
  { x: 0, y: 0 },
  { x: 10, y: 0 },
  { x: 10, y: 10 },
  { x: 0, y: 10 },
];

describe('drafting an outline', () => {
  it('ignores a click on the last point again, as a double click makes', () => {
    const once = appendDraftPoint([{ x: 1, y: 1 }], { x: 5, y: 5 });
    expect(appendDraftPoint(once, { x: 5, y: 5 })).toEqual([{ x: 1, y: 1 }, { x: 5, y: 5 }]);
    // The same place again later is a new corner.
    expect(appendDraftPoint([...once, { x: 9, y: 1 }], { x: 1, y: 1 })).toHaveLength(4);
  });

  it.each([
    ['two points', [{ x: 0, y: 0 }, { x: 5, y: 0 }], false],
    ['three collinear points', [{ x: 0, y: 0 }, { x: 5, y: 5 }, { x: 10, y: 10 }], false],
    ['a repeated point', [{ x: 0, y: 0 }, { x: 5, y: 0 }, { x: 0, y: 0 }], false],
    ['a triangle', [{ x: 0, y: 0 }, { x: 5, y: 0 }, { x: 0, y: 5 }], true],
    ['a square with a collinear midpoint', [...square.slice(0, 1), { x: 5, y: 0 }, ...square.slice(1)], true],
  ])('closes %s: %s', (_name, points, closes) => {
    expect(canCloseOutline(points)).toBe(closes);
  });
});

describe('reshaping an outline', () => {
  it('removes a vertex only while more than three remain', () => {
    expect(removeVertex(square, 1)).toEqual([square[0], square[2], square[3]]);
    expect(removeVertex(square.slice(0, 3), 0)).toEqual(square.slice(0, 3));
  });

  it.each([
    ['near the top edge', { x: 5, y: 1 }, 1],
    ['near the right edge', { x: 9, y: 5 }, 2],
    ['near the closing edge', { x: 1, y: 5 }, 4],
    // The centre is as far from every edge: the first edge takes it.
    ['at equal distances', { x: 5, y: 5 }, 1],
  ])('inserts a point %s after that edge', (_name, point, at) => {
    const next = insertVertex(square, point);
    expect(next).toHaveLength(5);
    expect(next[at]).toEqual(point);
    expect(next.filter((p) => p !== next[at])).toEqual(square);
  });
});
