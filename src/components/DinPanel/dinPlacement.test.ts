import { describe, expect, it } from 'vitest';
import type { DinPanel } from '../../project/catalogue/stores';
import type { DinAccessory } from '../../project/records';
import { device } from '../../project/testFixtures';
import { stepDinZoom } from './dinDrawing';
import { dinCandidates, dinDropEffect } from './dinDrop';
import { dinPanelGeometry } from './dinGeometry';
import { dinItemsOffRails, dinPanelItems, dinSchematicRow, dinSchematicWidth } from './dinItems';
import { dinRowAt, dinRowOccupancy, firstFreeDinSlot } from './dinSlots';

const panel = (fields: Partial<DinPanel> = {}): DinPanel => ({ id: 'p1', name: 'QE', mounting: 'surface', rows: 3, modulesPerRow: 12, zone: '', ...fields });
const accessory = (id: string, row: number, moduleStart: number, moduleWidth: number, fields: Partial<DinAccessory> = {}): DinAccessory => ({ id, typeId: 'mcb', dinPanelId: 'p1', row, moduleStart, moduleWidth, label: id, ...fields });

describe('first fit on a DIN row', () => {
  it.each([
    ['a 3-module item goes into the gap after module 2', [{ start: 0, width: 2 }, { start: 5, width: 2 }], 12, 3, 2],
    ['a 6-module item is refused: only 5 remain after module 7', [{ start: 0, width: 2 }, { start: 5, width: 2 }], 12, 6, null],
    ['the order the row lists its items in does not matter', [{ start: 5, width: 2 }, { start: 0, width: 2 }], 12, 3, 2],
    ['an empty row takes an item as wide as the row at module 0', [], 12, 12, 0],
    ['a row full up to its end refuses a gap that only exists past it', [{ start: 0, width: 8 }, { start: 10, width: 2 }], 8, 2, null],
    ['an empty row refuses a wider one', [], 12, 13, null],
    ['a full row refuses even one module', [{ start: 0, width: 6 }, { start: 6, width: 6 }], 12, 1, null],
    ['overlapping items never move the cursor back', [{ start: 0, width: 6 }, { start: 2, width: 2 }], 12, 4, 6],
  ])('%s', (_name, intervals, modules, width, expected) => {
    expect(firstFreeDinSlot(intervals, modules, width)).toBe(expected);
  });

  it('counts a device without a width as 2 modules and leaves other rows and panels out', () => {
    const devices = [
      device('d1', 'test-box-1u', { dinPanelId: 'p1', dinPanelRow: 0, dinPanelModuleStart: 0 }),
      device('d2', 'test-box-1u', { dinPanelId: 'p1', dinPanelRow: 0, dinPanelModuleStart: 4, dinModuleWidth: 3 }),
      device('d3', 'test-box-1u', { dinPanelId: 'p1', dinPanelRow: 1, dinPanelModuleStart: 0 }),
      device('d4', 'test-box-1u', { dinPanelId: 'p2', dinPanelRow: 0, dinPanelModuleStart: 2 }),
    ];
    const row = dinRowOccupancy(devices, [accessory('a1', 0, 9, 1), accessory('a2', 2, 0, 1)], 'p1', 0);
    expect(row).toEqual([{ start: 0, width: 2 }, { start: 4, width: 3 }, { start: 9, width: 1 }]);
    expect(firstFreeDinSlot(row, 12, 2)).toBe(2);
  });
});

describe('a drop on a panel row', () => {
  const devices = [
    device('din', 'test-box-1u', { dinMountable: true, dinModuleWidth: 4 }),
    device('plain', 'test-box-1u'),
    device('placed', 'test-box-1u', { dinMountable: true, dinPanelId: 'p1', dinPanelRow: 1, dinPanelModuleStart: 0 }),
  ];
  it('puts a DIN-mountable device in the first slot of its width and ignores the rest', () => {
    expect(dinDropEffect(panel(), 1, { kind: 'device', id: 'din' }, devices, [])).toEqual({ kind: 'deviceSlot', deviceId: 'din', panelId: 'p1', row: 1, moduleStart: 2 });
    expect(dinDropEffect(panel(), 1, { kind: 'device', id: 'plain' }, devices, [])).toBeNull();
    expect(dinDropEffect(panel(), 3, { kind: 'device', id: 'din' }, devices, [])).toBeNull();
  });
  it('lets a placed device move within its own row without counting itself', () => {
    expect(dinDropEffect(panel(), 1, { kind: 'device', id: 'placed' }, devices, [])).toMatchObject({ row: 1, moduleStart: 0 });
  });
  it('creates a module with its type width and name, and refuses it on a full row or for an unknown type', () => {
    expect(dinDropEffect(panel(), 0, { kind: 'module', typeId: 'meter' }, devices, [])).toEqual({
      kind: 'newAccessory', typeId: 'meter', panelId: 'p1', row: 0, moduleStart: 0, moduleWidth: 4, label: 'Contatore / analizzatore di energia',
    });
    expect(dinDropEffect(panel(), 0, { kind: 'module', typeId: 'meter' }, devices, [accessory('a', 0, 0, 10)])).toBeNull();
    expect(dinDropEffect(panel(), 0, { kind: 'module', typeId: 'no-such-type' }, devices, [])).toBeNull();
  });
  it('offers DIN-mountable devices drawn on no panel: a deleted panel or a row it no longer has is none', () => {
    const list = [
      ...devices,
      device('orphan', 'test-box-1u', { dinMountable: true, dinPanelId: 'gone', dinPanelRow: 0, dinPanelModuleStart: 0 }),
      device('lowRow', 'test-box-1u', { dinMountable: true, dinPanelId: 'p1', dinPanelRow: 3, dinPanelModuleStart: 0 }),
    ];
    expect(dinCandidates(list, [panel()]).map((d) => d.id)).toEqual(['din', 'orphan', 'lowRow']);
  });
});

describe('panel geometry', () => {
  it.each([
    ['a 3 × 12 wall panel', panel(), { outerWidth: 352, outerHeight: 530, outerDepth: 105, recessWidth: null, totalModules: 36 }],
    ['the same panel flush', panel({ mounting: 'flush' }), { outerWidth: 352, outerHeight: 530, outerDepth: 45, recessWidth: 318, recessHeight: 496, recessDepth: 100 }],
    ['a flush 2 × 8 panel', panel({ mounting: 'flush', rows: 2, modulesPerRow: 8 }), { recessWidth: 246, recessHeight: 346 }],
    ['overrides replace the standard measures', panel({ modulePitch: 17.5, sideFrame: 50, outerDepth: 120 }), { moduleAreaWidth: 210, outerWidth: 310, outerDepth: 120 }],
    ['junk rows and modules read as the defaults', panel({ rows: 0, modulesPerRow: Number.NaN, mounting: 'sideways', modulePitch: -3 }), { rows: 3, modulesPerRow: 12, mounting: 'surface', modulePitch: 18 }],
  ])('%s', (_name, p, expected) => {
    expect(dinPanelGeometry(p)).toMatchObject(expected);
  });

  it.each([
    [0, 0],
    [(40 + 149) * 0.45 * 2, 0],
    [(40 + 150) * 0.45 * 2, 1],
    [10_000, 2],
    [-50, 0],
  ])('a pointer %s px down a 3-row front at zoom 2 is on row %s', (offset, row) => {
    expect(dinRowAt(offset, 2, dinPanelGeometry(panel()))).toBe(row);
  });
});

describe('the zoom', () => {
  it('steps by 0.3 from 1.8, rounded to a tenth, between 0.6 and 4', () => {
    expect(stepDinZoom(1.8, -1)).toBe(1.5);
    let zoom = 1.8;
    for (let i = 0; i < 10; i += 1) zoom = stepDinZoom(zoom, -1);
    expect(zoom).toBe(0.6);
    for (let i = 0; i < 20; i += 1) zoom = stepDinZoom(zoom, 1);
    expect(zoom).toBe(4);
  });
});

describe('the schematic', () => {
  const devices = [device('d1', 'test-box-1u', { label: 'Router fibra', dinPanelId: 'p1', dinPanelRow: 0, dinPanelModuleStart: 3, dinModuleWidth: 3 })];
  const accessories = [accessory('a1', 0, 0, 1, { label: 'Generale' }), accessory('junk', 7, 0, 1), accessory('ghost', 0, 10, 1, { typeId: 'unknown', label: '' })];
  it('keeps the gaps of a row in module order, and leaves out items on rows the panel has not', () => {
    const items = dinPanelItems('p1', 3, devices, accessories);
    expect(items.map((i) => i.id)).toEqual(['a1', 'd1', 'ghost']);
    expect(items[2]).toMatchObject({ label: 'unknown', color: '#334155' });
    expect(dinSchematicRow(items, 0, 12).map((b) => [b.item?.id ?? '-', b.percent])).toEqual([
      ['a1', (1 / 12) * 100],
      ['-', (2 / 12) * 100],
      ['d1', 25],
      ['-', (4 / 12) * 100],
      ['ghost', (1 / 12) * 100],
      ['-', (1 / 12) * 100],
    ]);
  });
  it('leaves what lies on a lost row or past the last module off the drawings, and lists it apart', () => {
    const placed = [
      ...devices,
      device('lost', 'test-box-1u', { label: 'Relè', dinPanelId: 'p1', dinPanelRow: 2, dinPanelModuleStart: 0 }),
      device('unslotted', 'test-box-1u', { dinPanelId: 'p1', dinPanelRow: null, dinPanelModuleStart: null }),
    ];
    const stored = [...accessories, accessory('past', 1, 8, 1)];
    expect(dinPanelItems('p1', 2, placed, stored, 8).map((i) => i.id)).toEqual(['a1', 'd1']);
    expect(dinItemsOffRails('p1', 2, 8, placed, stored).map((i) => [i.id, i.row])).toEqual([
      ['lost', 2],
      ['unslotted', null],
      ['junk', 7],
      ['ghost', 0],
      ['past', 1],
    ]);
  });

  it('is 220 px wide empty and grows with the longest word over the narrowest item', () => {
    expect(dinSchematicWidth(12, [])).toBe(220);
    expect(dinSchematicWidth(12, [{ label: 'QF', moduleWidth: 12 }])).toBe(220);
    // "Generale" is 8 characters: (8 × 6.2 + 14) × 12 / 1.
    expect(dinSchematicWidth(12, [{ label: 'Luci Generale', moduleWidth: 1 }, { label: 'Router', moduleWidth: 3 }])).toBe(Math.ceil((8 * 6.2 + 14) * 12));
    expect(dinSchematicWidth(12, [{ label: 'Luci Generale', moduleWidth: 1 }], 2)).toBe(Math.ceil((8 * 6.2 * 2 + 14) * 12));
  });
});
