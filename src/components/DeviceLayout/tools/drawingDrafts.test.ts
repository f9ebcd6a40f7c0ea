import { describe, expect, it } from 'vitest';
import { calibrationToSave, clickPair, cropRectangle, EMPTY_PAIR, formatMeasure, rescaleFactors, type PointPair } from './drawingDrafts';

const A = { x: 0, y: 0 };
const B = { x: 30, y: 40 };

describe('drafts of the drawing tools', () => {
  it('picks A, then B, and a third click starts again at A', () => {
    const one = clickPair(EMPTY_PAIR, A);
    const two = clickPair(one, B);
    const three = clickPair(two, { x: 5, y: 5 });
    expect([one, two, three]).toEqual([
      { a: A, b: null },
      { a: A, b: B },
      { a: { x: 5, y: 5 }, b: null },
    ]);
  });

  it.each<[string, PointPair, string, boolean]>([
    ['a positive distance', { a: A, b: B }, '4.2', true],
    ['a decimal comma', { a: A, b: B }, '4,2', true],
    ['distance 0', { a: A, b: B }, '0', false],
    ['a negative distance', { a: A, b: B }, '-3', false],
    ['no distance', { a: A, b: B }, '', false],
    ['text that is no number', { a: A, b: B }, 'quattro', false],
    ['only point A', { a: A, b: null }, '4.2', false],
    ['two clicks on the same point', { a: A, b: A }, '4.2', false],
  ])('a calibration with %s can be saved: %s', (_case, pair, distance, saved) => {
    expect(calibrationToSave(pair, distance, 'm') !== null).toBe(saved);
  });

  it('saves the typed distance and unit with both points', () => {
    expect(calibrationToSave({ a: A, b: B }, '4,2', 'cm')).toEqual({ pointA: A, pointB: B, realDistance: 4.2, unit: 'cm' });
  });

  it('draws the crop from either corner, kept on the drawing, and none without area', () => {
    expect(cropRectangle({ x: 80, y: 70 }, { x: 20, y: 10 }, 100, 100)).toEqual({ minX: 20, minY: 10, maxX: 80, maxY: 70 });
    expect(cropRectangle({ x: -50, y: 50 }, { x: 150, y: 120 }, 100, 100)).toEqual({ minX: 0, minY: 50, maxX: 100, maxY: 100 });
    expect(cropRectangle({ x: 10, y: 10 }, { x: 10, y: 60 }, 100, 100)).toBeNull();
  });

  it('reads a measure in the drawing units with at most two decimals', () => {
    expect(formatMeasure(50, 0.1, 'm')).toBe('5 m');
    expect(formatMeasure(50, 0.012345, 'm')).toMatch(/^0[.,]62 m$/);
  });

  it('rescales from the previous size to the current one once both are positive', () => {
    expect(rescaleFactors({ width: 2000, height: 1000 }, '1000', '500')).toEqual({ fx: 2, fy: 2, width: 1000, height: 500 });
    expect(rescaleFactors({ width: 2000, height: 1000 }, '1000', '0')).toBeNull();
  });
});
