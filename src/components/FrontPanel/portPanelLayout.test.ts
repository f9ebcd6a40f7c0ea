import { describe, expect, it } from 'vitest';
import { getDeviceType } from '../../library/deviceTypes';
import type { Port } from '../../library/types';
import { frontPanelPortGroups, portPanelLayout } from './portPanelLayout';

const port = (id: string, side: string, type = 'lan'): Port => ({ id, label: id, type, side, offset: 0.5 });

describe('front panel grouping and geometry', () => {
  it('puts 48 ports and 4 SFP in two rows: 24 columns of two, the SFP appended to the last bank', () => {
    const groups = frontPanelPortGroups(getDeviceType('switch-48p'));
    expect(groups.rows).toBe(2);
    expect(groups.banks.map((bank) => bank.length)).toEqual([26]);
    expect(groups.banks[0][0].map((p) => p.label)).toEqual(['1', '2']);
    expect(groups.banks[0].slice(-2).flat().map((p) => p.id)).toEqual(['sfp-1', 'sfp-2', 'sfp-3', 'sfp-4']);
    const ninetySix = frontPanelPortGroups({ ports: Array.from({ length: 96 }, (_, i) => port(String(i + 1), 'top')) });
    expect(ninetySix.banks.map((bank) => bank.length)).toEqual([24, 24]);
    expect(groups.sides).toEqual([]);
  });

  it.each([
    ['24 ports in one row, labels above', [...Array.from({ length: 24 }, (_, i) => port(String(i + 1), 'top'))], undefined, { rows: 1, cells: 24 }],
    ['the type sets its own rows', [...Array.from({ length: 8 }, (_, i) => port(String(i + 1), 'top'))], 2, { rows: 2, cells: 8 }],
    ['power ports are not drawn', [port('1', 'top'), port('pwr', 'bottom', 'power')], undefined, { rows: 1, cells: 1 }],
  ])('%s', (_name, ports, portRows, expected) => {
    const groups = frontPanelPortGroups({ ports, portRows });
    const layout = portPanelLayout({ ports, portRows });
    expect({ rows: groups.rows, cells: layout.cells.length }).toEqual(expected);
  });

  it('sizes cells from the fonts: width, label rows above and below, compact rows between', () => {
    const ports = Array.from({ length: 9 }, (_, i) => port(String(i + 1), 'top'));
    const layout = portPanelLayout({ ports, portRows: 3 }, { label: 8, number: 8.5 });
    expect([layout.portWidth, layout.labelLength, layout.labelThickness]).toEqual([24, 92, 16]);
    // One bank of three columns: 3 × 24 + 2 × 8 wide; cells 150.75, 56.75, 150.75 high with 8 between.
    expect(layout.widthPx).toBe(3 * 24 + 2 * 8 + 26);
    expect(layout.heightPx).toBeCloseTo(150.75 + 56.75 + 150.75 + 16 + 28, 6);
    expect(layout.cells.slice(0, 3).map((c) => c.labelPosition)).toEqual(['above', 'compact', 'below']);
    const larger = portPanelLayout({ ports, portRows: 3 }, { label: 12, number: 17 });
    expect([larger.portWidth, larger.labelLength, larger.labelThickness]).toEqual([48, 138, 20]);
  });

  it('draws the other sides in a strip below, each side as wide as its name or its ports', () => {
    const ports = [port('1', 'top'), port('2', 'top'), port('3', 'top'), port('b1', 'bottom'), port('l1', 'left')];
    const layout = portPanelLayout({ ports });
    expect(layout.sideHeaders.map((h) => h.side)).toEqual(['bottom', 'left']);
    // "bottom" is 48 px, one port 24 px: the left side starts 48 + 24 further on.
    expect(layout.sideHeaders[1].x - layout.sideHeaders[0].x).toBe(72);
    const bankHeight = 44 + 12.75 + 92 + 2;
    expect(layout.heightPx).toBeCloseTo(bankHeight + 24 + 40 + 56.75 + 28, 6);
  });

  it('draws a type without ports, or with junk ports, without throwing', () => {
    expect(portPanelLayout({ ports: [] }).cells).toEqual([]);
    expect(() => portPanelLayout({ ports: [{ id: 'x' } as Port, port('', '')] })).not.toThrow();
    expect(() => portPanelLayout({ ports: null, portRows: 0 })).not.toThrow();
  });
});
