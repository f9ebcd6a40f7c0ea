import { describe, expect, it } from 'vitest';
import type { Port } from '../../library/types';
import { ioPrintArea, ioPrintScale, legendHeightPx, referenceSwitchType } from './ioPrint';
import { DEFAULT_PANEL_FONTS } from './portPanelLayout';

const switchOf = (count: number) => ({ ports: Array.from({ length: count }, (_, i): Port => ({ id: `p${i + 1}`, label: String(i + 1), type: 'lan', side: 'top', offset: 0.5 })) });

describe('the I/O Mapping print scale', () => {
  const area = ioPrintArea('compact', ['Libera', 'Occupata', 'PoE attivo', 'Link a cascata']);

  it('takes the legend band and 8 mm off the drawing area', () => {
    // Compact A3 area 380 × 247 mm; one legend row of 15 px plus 16 px.
    expect(area.width).toBe(372);
    expect(area.height).toBeCloseTo(247 - 8 - 31 / (96 / 25.4), 6);
    expect(ioPrintArea('compact', []).height).toBe(239);
    expect(legendHeightPx(['x'.repeat(40), 'y'.repeat(40)], 300)).toBe(15 + 4 + 15);
  });

  it.each([
    ['a 24-port switch prints at the reference scale', 24, false],
    ['the reference itself prints at its own scale', 0, false],
    ['a 96-port switch that does not fit is scaled down alone', 96, true],
  ])('%s', (_name, ports, outlier) => {
    const type = ports === 0 ? referenceSwitchType() : switchOf(ports);
    const result = ioPrintScale(type, DEFAULT_PANEL_FONTS, area);
    expect(result.outlier).toBe(outlier);
    if (outlier) {
      expect(result.scale).toBeLessThan(result.canonicalScale);
      expect(result.natural.height * result.scale).toBeCloseTo(area.height, 6);
    } else {
      expect(result.scale).toBe(result.canonicalScale);
    }
  });
});
