import { describe, expect, it } from 'vitest';
import { planDeviceLayoutSheets, type DeviceLayoutPlanInput, type LayoutPlanDrawing } from './planDeviceLayoutSheets';

const rect = (x: number, y: number, w: number, h: number) => [
  { x, y },
  { x: x + w, y },
  { x: x + w, y: y + h },
  { x, y: y + h },
];

// 60 m × 40 m drawn in millimetres: at 1:100 it needs 600 × 400 mm of paper.
const large: LayoutPlanDrawing = { id: 'big', name: 'Capannone', bounds: { minX: 0, minY: 0, maxX: 60000, maxY: 40000 }, mmPerUnit: 1 };
// 20 m × 10 m: 200 × 100 mm at 1:100, one A3 sheet.
const small: LayoutPlanDrawing = { id: 'small', name: 'Ufficio', bounds: { minX: 0, minY: 0, maxX: 20000, maxY: 10000 }, mmPerUnit: 1 };
const uncalibrated: LayoutPlanDrawing = { id: 'raw', name: 'Schizzo', bounds: { minX: 0, minY: 0, maxX: 5000, maxY: 3000 }, mmPerUnit: null };

const input = (drawings: LayoutPlanDrawing[], extra: Partial<DeviceLayoutPlanInput> = {}): DeviceLayoutPlanInput => ({ drawings, floors: [], zones: [], ...extra });

describe('multi-sheet plan of the floor plans', () => {
  it('warns that an uncalibrated drawing has no real scale and fits it to one sheet', () => {
    const plan = planDeviceLayoutSheets(input([uncalibrated]));
    expect(plan.warnings).toEqual([{ code: 'uncalibrated', regionKey: 'drawing:raw', message: '"Schizzo" non è calibrata: nessuna scala reale, stampata adattata al foglio.' }]);
    expect(plan.sheets).toHaveLength(1);
    expect(plan.sheets[0].kind).toBe('single');
    expect(plan.sheets[0].denominator).toBeNull();
  });

  it('gives no calibration warning on one page', () => {
    expect(planDeviceLayoutSheets(input([uncalibrated]), { mode: 'onePage' }).warnings).toEqual([]);
  });

  it('tiles a large calibrated drawing in grid mode at no less than the minimum scale', () => {
    const plan = planDeviceLayoutSheets(input([large]), { mode: 'grid', maxDenominator: 100, paper: 'A3', orientation: 'landscape' });
    const details = plan.sheets.filter((s) => s.kind === 'detail');
    expect(details.length).toBeGreaterThanOrEqual(4);
    expect(plan.sheets[0].kind).toBe('overview');
    for (const sheet of details) {
      expect(sheet.denominator).not.toBeNull();
      expect(sheet.denominator!).toBeLessThanOrEqual(100);
      expect(sheet.regionKey).toBe('drawing:big');
    }
    // A coarser minimum scale needs fewer tiles.
    const coarse = planDeviceLayoutSheets(input([large]), { mode: 'grid', maxDenominator: 500, orientation: 'landscape' });
    expect(coarse.sheets.length).toBeLessThan(plan.sheets.length);
    // One page fits it whatever its size.
    expect(planDeviceLayoutSheets(input([large]), { mode: 'onePage' }).sheets).toHaveLength(1);
  });

  const floors = [
    { id: 'f1', drawingId: 'big', name: 'Nord', points: rect(0, 0, 30000, 20000) },
    { id: 'f2', drawingId: 'big', name: '', points: rect(30000, 0, 30000, 20000) },
    { id: 'f3', drawingId: 'small', name: 'Unico', points: rect(0, 0, 20000, 10000) },
  ];
  const zones = [{ id: 'z1', drawingId: 'big', name: 'Magazzino', points: rect(0, 0, 5000, 5000), floorId: 'f1' }];

  it.each([
    { mode: 'floors' as const, regions: ['floor:f1', 'floor:f2', 'floor:f3'] },
    { mode: 'zones' as const, regions: ['zone:z1'] },
    { mode: 'drawing' as const, regions: ['drawing:big', 'drawing:small'] },
    { mode: 'grid' as const, regions: ['drawing:big', 'drawing:small'] },
    // The large drawing would need several sheets, so its floors print; the small one fits whole.
    { mode: 'automatic' as const, regions: ['floor:f1', 'floor:f2', 'drawing:small'] },
  ])('mode $mode prints the regions $regions', ({ mode, regions }) => {
    const plan = planDeviceLayoutSheets(input([large, small], { floors, zones }), { mode });
    expect([...new Set(plan.sheets.map((s) => s.regionKey))]).toEqual(regions);
  });

  it('titles floor and zone regions and falls back to the drawing without floors', () => {
    const plan = planDeviceLayoutSheets(input([large, small], { floors, zones }), { mode: 'floors' });
    expect(plan.regions.get('floor:f1')?.title).toBe('Capannone — Nord');
    expect(plan.regions.get('floor:f2')?.title).toBe('Capannone — Piano');
    const zonePlan = planDeviceLayoutSheets(input([large], { floors, zones }), { mode: 'zones' });
    expect(zonePlan.regions.get('zone:z1')).toMatchObject({ title: 'Magazzino', kind: 'zone', floorId: 'f1', drawingId: 'big' });
    expect(zonePlan.sheets[0].zoneLabel).toBe('Nord');
    const bare = planDeviceLayoutSheets(input([small]), { mode: 'floors' });
    expect(bare.sheets.map((s) => s.regionKey)).toEqual(['drawing:small']);
  });
});
