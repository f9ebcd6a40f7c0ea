import { describe, expect, it } from 'vitest';
import { steppedTextScale } from './drawingTextScale';

describe('the drawing text scale', () => {
  it.each([
    [1, 0.1, 1.1],
    [1.93, 0.1, 2],
    [0.55, -0.1, 0.5],
    [1.12, 0.1, 1.2],
    [undefined, -0.1, 0.9],
    [Number.NaN, 0.1, 1.1],
  ])('steps %s by %s to %s', (current, delta, expected) => {
    expect(steppedTextScale(current, delta)).toBe(expected);
  });
});
