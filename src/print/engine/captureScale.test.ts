import { describe, expect, it } from 'vitest';
import { CANVAS_MAX_PIXELS, CANVAS_MAX_SIDE, captureScale, CSS_PX_PER_MM } from './captureSheet';

const px = (mm: number) => mm * CSS_PX_PER_MM;

describe('capture scale', () => {
  it.each([
    ['A3 at the full scale', px(420), px(297), 3, 3],
    ['A3 with vector layers', px(420), px(297), 2, 2],
    ['A0 lowered to the pixel budget', px(1189), px(841), 3, Math.sqrt(CANVAS_MAX_PIXELS / (px(1189) * px(841)))],
    ['a long strip lowered to the longest side', 12_000, 100, 3, CANVAS_MAX_SIDE / 12_000],
  ])('%s', (_name, width, height, wanted, expected) => {
    const scale = captureScale(width, height, wanted);
    expect(scale).toBeCloseTo(expected, 9);
    expect(width * scale * height * scale).toBeLessThanOrEqual(CANVAS_MAX_PIXELS + 1e-6);
    expect(Math.max(width, height) * scale).toBeLessThanOrEqual(CANVAS_MAX_SIDE + 1e-9);
  });
});
