import { describe, expect, it } from 'vitest';
import { borderWidthFraction, borderWidthMm, isPresetPressed, withAddedPoint, withoutPoint } from './elementFields';

describe('a border width shown in millimetres', () => {
  // A 1 RU face is 44.45 mm high.
  it.each([
    ['the default width', 0.01, 0.45],
    ['rounded to 0.05 mm', 0.0123, 0.55],
    ['nothing stored reads as the default', undefined, 0.45],
    ['a negative width reads as none', -0.2, 0],
  ])('%s', (_name, fraction, mm) => {
    expect(borderWidthMm(fraction, 44.45)).toBeCloseTo(mm, 9);
  });

  it('turns typed millimetres back into a fraction within 0..10 mm', () => {
    expect(borderWidthFraction(0.5, 50)).toBeCloseTo(0.01, 12);
    expect(borderWidthFraction(25, 50)).toBeCloseTo(0.2, 12);
    expect(borderWidthFraction(-1, 50)).toBe(0);
    expect(borderWidthFraction(1, 0)).toBe(0);
  });

  it('shows a preset pressed within 0.03 mm', () => {
    expect(isPresetPressed(0.27, 0.25)).toBe(true);
    expect(isPresetPressed(0.3, 0.25)).toBe(false);
  });
});

describe('the points of a polyline', () => {
  it('appends a point halfway between the last two, 0.05 lower', () => {
    const added = withAddedPoint([{ x: 0.1, y: 0.1 }, { x: 0.2, y: 0.2 }, { x: 0.6, y: 0.4 }]);
    expect(added).toHaveLength(4);
    expect(added[3].x).toBeCloseTo(0.4, 12);
    expect(added[3].y).toBeCloseTo(0.35, 12);
  });

  it('keeps at least two points', () => {
    const two = [{ x: 0.1, y: 0.1 }, { x: 0.2, y: 0.2 }];
    expect(withoutPoint(two, 0)).toEqual(two);
    expect(withoutPoint([...two, { x: 0.3, y: 0.3 }], 1)).toEqual([{ x: 0.1, y: 0.1 }, { x: 0.3, y: 0.3 }]);
    expect(withoutPoint([...two, { x: 0.3, y: 0.3 }], 7)).toHaveLength(3);
  });
});
