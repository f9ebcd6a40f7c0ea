import { describe, expect, it } from 'vitest';
import { boxFromDrag, isDrawnBoxLargeEnough } from './drawRectangle';

describe('a rectangle drawn by dragging', () => {
  it.each([
    ['from top left to bottom right', { x: 0.1, y: 0.2 }, { x: 0.4, y: 0.6 }, false, { x: 0.1, y: 0.2, w: 0.3, h: 0.4 }],
    ['backwards, the same box', { x: 0.4, y: 0.6 }, { x: 0.1, y: 0.2 }, false, { x: 0.1, y: 0.2, w: 0.3, h: 0.4 }],
    ['past the face edge, stopped at it', { x: 0.5, y: 0.5 }, { x: 3, y: -2 }, false, { x: 0.5, y: 0, w: 0.5, h: 0.5 }],
    // A 400 × 100 mm face: 0.1 of the width is 40 mm, 0.4 of the height is 40 mm.
    ['Shift: square in millimetres', { x: 0.1, y: 0.1 }, { x: 0.2, y: 0.2 }, true, { x: 0.1, y: 0.1, w: 0.1, h: 0.4 }],
    ['Shift near an edge: as large as fits', { x: 0.1, y: 0.8 }, { x: 0.9, y: 0.9 }, true, { x: 0.1, y: 0.8, w: 0.05, h: 0.2 }],
  ])('%s', (_name, start, end, square, expected) => {
    const box = boxFromDrag(start, end, 400, 100, square);
    for (const [field, value] of Object.entries(expected)) expect(box[field as keyof typeof box]).toBeCloseTo(value, 9);
  });

  it('ignores a box under one canvas unit on a side', () => {
    expect(isDrawnBoxLargeEnough({ x: 0, y: 0, w: 0.5 / 640, h: 0.5 }, 640, 100)).toBe(false);
    expect(isDrawnBoxLargeEnough({ x: 0, y: 0, w: 2 / 640, h: 0.5 }, 640, 100)).toBe(true);
  });
});
