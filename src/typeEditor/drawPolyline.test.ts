import { describe, expect, it } from 'vitest';
import { addDraftPoint, closesDraft, finishedPolyline } from './drawPolyline';

// A 200 × 100 canvas face shown at 2 canvas units per screen pixel: 0.1 of the width is 10 px.
const W = 200;
const H = 100;
const M = 2;
const triangle = [{ x: 0.1, y: 0.1 }, { x: 0.5, y: 0.1 }, { x: 0.3, y: 0.6 }];

describe('drawing a polyline', () => {
  it.each([
    ['a point on the face is appended', [], { x: 0.2, y: 0.3 }, 1],
    ['a point off the face is ignored', [{ x: 0.2, y: 0.3 }], { x: 1.2, y: 0.3 }, 1],
    ['a non-finite point is ignored', [{ x: 0.2, y: 0.3 }], { x: Number.NaN, y: 0.3 }, 1],
    ['the second click of a double click adds nothing', [{ x: 0.2, y: 0.3 }], { x: 0.2 + 2 / W, y: 0.3 }, 1],
    ['a click 4 px away is a new point', [{ x: 0.2, y: 0.3 }], { x: 0.2 + 8 / W, y: 0.3 }, 2],
  ])('%s', (_name, points, pointer, count) => {
    expect(addDraftPoint(points, pointer, W, H, M)).toHaveLength(count);
  });

  it.each([
    ['within 10 px of the first point with three points', triangle, { x: 0.1 + 19 / W, y: 0.1 }, true],
    ['just beyond 10 px', triangle, { x: 0.1 + 21 / W, y: 0.1 }, false],
    ['on the first point with only two points', triangle.slice(0, 2), { x: 0.1, y: 0.1 }, false],
  ])('closes %s: %s', (_name, points, pointer, closes) => {
    expect(closesDraft(points, pointer, W, H, M)).toBe(closes);
  });

  it('finishes into an open or closed polyline, and fewer than two points into nothing', () => {
    expect(finishedPolyline([{ x: 0.1, y: 0.1 }], false)).toBeNull();
    expect(finishedPolyline(triangle.slice(0, 2), true)).toMatchObject({ kind: 'polyline', closed: false });
    const closed = finishedPolyline(triangle, true)!;
    expect(closed).toMatchObject({ kind: 'polyline', closed: true, points: triangle });
    expect(closed.points).not.toBe(triangle);
  });
});
