import { describe, expect, it } from 'vitest';
import { bitmapSize, chooseRenderRegion } from './renderRegion';
import { fitView, formatZoomPercent, minViewScale, pinchView, VIEW_MAX_SCALE, zoomViewAt } from './view';

describe('the render region', () => {
  const view = { x: 0, y: 0, scale: 1 };
  const first = chooseRenderRegion(null, view, 400, 200)!;

  it('covers the visible rectangle with a quarter of its size on every side', () => {
    expect(first).toEqual({ minX: -100, minY: -50, maxX: 500, maxY: 250, scale: 1 });
  });

  it.each([
    ['a zoom by 1.25 inside the region keeps it', 1.25, true],
    ['a zoom by 1.3 redraws', 1.3, false],
  ])('%s', (_name, factor, kept) => {
    const zoomed = chooseRenderRegion(first, { x: 0, y: 0, scale: factor }, 400, 200);
    expect(zoomed === first).toBe(kept);
  });

  it('redraws when the view leaves the region, and waits while the element has no size', () => {
    expect(chooseRenderRegion(first, { x: -200, y: 0, scale: 1 }, 400, 200)).not.toBe(first);
    expect(chooseRenderRegion(first, { x: -50, y: 0, scale: 1 }, 400, 200)).toBe(first);
    expect(chooseRenderRegion(null, view, 1, 200)).toBeNull();
  });

  it('caps the bitmap at 8192 pixels on its longer side, at a device pixel factor of at most 2', () => {
    expect(bitmapSize({ minX: 0, minY: 0, maxX: 20000, maxY: 10000, scale: 1 }, 2)).toEqual({ width: 8192, height: 4096 });
    expect(bitmapSize({ minX: 0, minY: 0, maxX: 300, maxY: 100, scale: 2 }, 3)).toEqual({ width: 1200, height: 400 });
  });
});

describe('the drawing view', () => {
  it('fits bounds with a 32 pixel margin on each side, never beyond the largest zoom', () => {
    expect(fitView({ minX: 0, minY: 0, maxX: 1000, maxY: 500 }, 1064, 1064)).toEqual({ x: 32, y: 282, scale: 1 });
    expect(fitView({ minX: 0, minY: 0, maxX: 1, maxY: 1 }, 1064, 1064).scale).toBe(VIEW_MAX_SCALE);
  });

  it('zooms about a point within its limits', () => {
    const min = minViewScale(100000, 100000, 800, 600);
    expect(min).toBeCloseTo(0.9 * (536 / 100000), 12);
    expect(zoomViewAt({ x: 0, y: 0, scale: 1 }, 100, 100, 1e-9, min).scale).toBe(min);
    expect(zoomViewAt({ x: 0, y: 0, scale: 1 }, 100, 100, 2, min)).toEqual({ x: -100, y: -100, scale: 2 });
  });

  it('pinches about where the fingers began, pans with their midpoint, and ignores fingers that started together', () => {
    const start = { view: { x: 10, y: 20, scale: 1 }, midX: 110, midY: 120, distance: 100 };
    // The drawing point under the fingers' start (100, 100) stays under them at twice the zoom.
    expect(pinchView(start, 110, 120, 200, 0.01)).toEqual({ x: -90, y: -80, scale: 2 });
    // Moved 30 px right together, the view follows them.
    expect(pinchView(start, 140, 120, 200, 0.01)).toEqual({ x: -60, y: -80, scale: 2 });
    expect(pinchView({ ...start, distance: 0 }, 300, 300, 50, 0.01)).toBe(start.view);
    expect(pinchView(start, 110, 120, 1e6, 0.01).scale).toBe(VIEW_MAX_SCALE);
  });

  it.each([
    [0, '0%'],
    [Number.NaN, '0%'],
    [1.5, '150%'],
    [0.01, '1%'],
    [0.0012, '0.12%'],
    [0.00012345, '0.012%'],
  ])('shows a scale of %s as %s', (scale, text) => {
    expect(formatZoomPercent(scale)).toBe(text);
  });
});
