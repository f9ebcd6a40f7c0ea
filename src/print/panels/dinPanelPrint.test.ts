import { describe, expect, it } from 'vitest';
import type { DinPanel } from '../../project/catalogue/stores';
import { dinPanelGeometry } from '../../components/DinPanel/dinGeometry';
import { dinPanelPdfFileName } from './dinPanelFileNames';
import { dinPanelIndexLabel, dinPanelsOfScope, fitDinSheet } from './dinPanelPrint';
import { dinPanelPrintDescriptors } from './useDinPanelPrintPages';

const panel = (id: string, zone = '', fields: Partial<DinPanel> = {}): DinPanel => ({ id, name: `QE ${id}`, mounting: 'surface', rows: 3, modulesPerRow: 12, zone, ...fields });
const panels = [panel('a', 'Cucina'), panel('b'), panel('c', 'Cucina')];

describe('the panels of a print scope', () => {
  it.each([
    ['every panel', null, ['a', 'b', 'c']],
    ['every panel, asked by name', 'all', ['a', 'b', 'c']],
    ['one zone', { kind: 'zone', zone: 'Cucina' }, ['a', 'c']],
    ['one panel', { kind: 'panel', id: 'b' }, ['b']],
    ['a panel that is gone', { kind: 'panel', id: 'x' }, []],
  ])('%s', (_name, scope, ids) => {
    expect(dinPanelsOfScope(panels, scope).map((p) => p.id)).toEqual(ids);
  });

  it('puts a cover and an index before several panels, and prints one panel alone', () => {
    const base = { devices: [], accessories: [], titleBlock: null, logoSrc: null, zoneLabelOf: (p: DinPanel) => p.name };
    expect(dinPanelPrintDescriptors({ ...base, panels }, [], null).map((d) => d.id)).toEqual(['dinPanel-cover', 'dinPanel-index-1', 'dinPanel-a', 'dinPanel-b', 'dinPanel-c']);
    expect(dinPanelPrintDescriptors({ ...base, panels: [panels[1]] }, [], null).map((d) => [d.id, d.kind, d.paper, d.orientation])).toEqual([['dinPanel-b', 'dinPanel', 'A3', 'landscape']]);
  });

  it('lists a panel in the index with its floor and zone when it has them', () => {
    const zones = [{ id: 'z', name: 'Cucina', floor: 'PT' }] as never;
    expect([dinPanelIndexLabel(panels[0], zones), dinPanelIndexLabel(panels[1], zones), dinPanelIndexLabel(panel('d', 'Bagno'), zones)]).toEqual(['QE a — PT - Cucina', 'QE b', 'QE d — Bagno']);
  });
});

describe('a panel sheet', () => {
  it('scales schematic and front together to fill the drawing area less 8 mm each side, centred', () => {
    const area = { x1: 0, y1: 0, x2: 400, y2: 216 };
    const g = dinPanelGeometry(panel('a'));
    const fit = fitDinSheet(area, 220, g);
    const height = g.outerHeight * 0.45 * fit.mmPerPx;
    // 530 mm tall against 352 + 220 px wide: the height is what limits it here.
    expect(height).toBeCloseTo(200, 9);
    expect(fit.front.x - (fit.schematic.x + fit.schematic.w)).toBeCloseTo(16 * fit.mmPerPx, 9);
    expect(fit.schematic.x - 8).toBeCloseTo(400 - 8 - (fit.front.x + fit.front.w), 9);
    expect(fit.front.w / fit.front.h).toBeCloseTo(352 / 530, 9);
  });
});

describe('panel PDF file names', () => {
  it.each([
    ['Villa Rossi', { kind: 'all' }, 'Villa Rossi_tutti-i-quadri.pdf'],
    ['', { kind: 'all' }, 'quadro_tutti-i-quadri.pdf'],
    ['Villa', { kind: 'zone', zone: 'Piano terra' }, 'Villa_zona-Piano-terra.pdf'],
    ['Villa', { kind: 'panel', name: ' QE  Piano 1 ' }, 'Villa_QE-Piano-1.pdf'],
  ] as const)('%s, %o → %s', (project, target, name) => {
    expect(dinPanelPdfFileName(project, target)).toBe(name);
  });
});
