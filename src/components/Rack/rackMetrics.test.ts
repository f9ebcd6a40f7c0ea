import { describe, expect, it } from 'vitest';
import { CAP_PX, PANEL_PX, UNIT_PX, columnSpanMm, occupantTopPx, rackDrawingMetrics } from './rackMetrics';

describe('rack drawing metrics', () => {
  it('draws a 42U rack 1946.9 mm high, 876.105 px at the drawing scale', () => {
    const m = rackDrawingMetrics(42);
    expect(m.heightMm).toBeCloseTo(1946.9, 6);
    expect(m.heightPx).toBeCloseTo(876.105, 6);
    expect([UNIT_PX, CAP_PX, PANEL_PX].map((v) => Number(v.toFixed(4)))).toEqual([20.0025, 18, 217.17]);
  });

  it('adds room for casters below the base only for the rack with casters', () => {
    expect(rackDrawingMetrics(10, 'ruote').heightPx - rackDrawingMetrics(10).heightPx).toBeCloseTo(18.4, 6);
    expect(rackDrawingMetrics(10, 'sportelli').heightPx).toBe(rackDrawingMetrics(10).heightPx);
  });

  it('draws a device at U10 nine units below the cap', () => {
    expect(occupantTopPx(10)).toBeCloseTo(CAP_PX + 9 * UNIT_PX, 9);
  });

  it.each([
    ['full', 16.3, 450],
    ['left', 16.3, 225],
    ['right', 241.3, 225],
  ] as const)('the %s column', (column, x, width) => {
    const span = columnSpanMm(column);
    expect(span.x).toBeCloseTo(x, 6);
    expect(span.width).toBe(width);
  });

  it('treats junk heights as an empty rack', () => {
    expect(rackDrawingMetrics(Number.NaN).units).toBe(0);
    expect(rackDrawingMetrics('x').heightMm).toBe(80);
  });
});
