import { describe, expect, it } from 'vitest';
import { seededRandom } from '../../utils/seededRandom';
import { insetRect, rectHeight, rectWidth, sheetGeometry } from '../sheet/geometry';
import { continuationMarkers, type CableRoute } from './continuationMarkers';
import { keyPlanTileAt, planPrintSheets } from './planPrintSheets';
import { plainOptimiseTileCuts } from './reference/plainTileCuts';
import { ladderDenominatorAbove, ladderDenominatorAtLeast, ladderDenominatorAtMost, tileName } from './scaleLadder';
import { optimiseTileCuts, type Interval } from './tileCuts';
import type { Box, PlanOptions, PrintRegion, PrintSheet } from './types';

// The usable area of an A3 landscape sheet without a legend strip, in mm.
const usable = insetRect(sheetGeometry({ paper: 'A3', orientation: 'landscape' }).drawingArea, 3);
const physical = (denominator: number): PlanOptions => ({ orientation: 'landscape', scaleModel: { kind: 'physical', mmPerUnit: 1 }, minScale: 1 / denominator });
/** Drawing units one tile spans at 1:denominator (no gutter, no overlap). */
const cell = (denominator: number) => ({ w: rectWidth(usable) * denominator, h: rectHeight(usable) * denominator });
const box = (minX: number, minY: number, maxX: number, maxY: number): Box => ({ minX, minY, maxX, maxY });
const region = (key: string, bounds: Box | null, extra: Partial<PrintRegion> = {}): PrintRegion => ({ key, title: key.toUpperCase(), kind: 'zone', bounds, ...extra });
const dot = (x: number, y: number) => box(x, y, x + 1, y + 1);
const details = (sheets: PrintSheet[]) => sheets.filter((s) => s.kind === 'detail');

describe('the scale ladder and tile names', () => {
  it.each([
    [137, 150, 125, 150],
    [125, 125, 125, 150],
    [0.5, 1, 0.5, 1],
    [12000, 12000, 10000, 24000],
  ])('around %d: at least %d, at most %d, above %d', (n, atLeast, atMost, above) => {
    expect([ladderDenominatorAtLeast(n), ladderDenominatorAtMost(n), ladderDenominatorAbove(n)]).toEqual([atLeast, atMost, above]);
  });

  it.each([
    [0, 0, 'A1'],
    [1, 2, 'B3'],
    [25, 0, 'Z1'],
    [26, 4, 'AA5'],
    [53, 0, 'BB1'],
  ])('column %d, row %d is %s', (col, row, name) => expect(tileName(col, row)).toBe(name));
});

describe('planning sheets', () => {
  const { w, h } = cell(100);

  it('prints a region that is readable on one page as one single sheet, whatever the overview setting', () => {
    const plan = planPrintSheets([region('a', box(0, 0, w / 2, h / 2))], { ...physical(100), overview: 'always' });
    expect(plan.sheets.map((s) => [s.kind, s.id, s.scaleLabel])).toEqual([['single', 'S-001', '1:50']]);
    expect(plan.warnings).toEqual([]);
  });

  it.each([
    ['six kept tiles get an overview first', [dot(10, 10), dot(w * 1.2, 10), dot(w * 2.2, 10), dot(10, h * 1.2), dot(w * 1.2, h * 1.2), dot(w * 2.2, h * 1.2)], 7, 'overview'],
    ['two kept tiles get none', [dot(10, 10), dot(w * 2.2, h * 1.2)], 2, 'detail'],
  ])('%s', (_, occupancy, count, firstKind) => {
    const plan = planPrintSheets([region('a', box(0, 0, w * 2.5, h * 1.5), { occupancy })], physical(100));
    expect(plan.sheets).toHaveLength(count);
    expect(plan.sheets[0].kind).toBe(firstKind);
    expect(plan.sheets.every((s) => s.total === count)).toBe(true);
  });

  it('tiles a plan at the largest ladder scale not finer than the minimum, and steps down while over the sheet cap', () => {
    const small = planPrintSheets([region('a', box(0, 0, w * 1.5, h * 0.5))], physical(137));
    expect(small.sheets.map((s) => s.scaleLabel)).toEqual(['1:125', '1:125']);
    expect(small.warnings).toEqual([]);

    const at250 = cell(250);
    const huge = planPrintSheets([region('a', box(0, 0, at250.w * 11.9, at250.h * 11.9))], { ...physical(137), overview: 'never' });
    expect(huge.sheets).toHaveLength(144);
    expect(huge.sheets[0].denominator).toBe(250);
    expect(huge.warnings.map((x) => [x.code, x.message])).toEqual([['tile-cap', '"A": limitato a 144 fogli — la scala è inferiore al minimo di leggibilità.']]);
  });

  it('counts a device that no cut can avoid', () => {
    const bounds = box(0, 0, w * 1.6, h * 0.5);
    const avoid = [box(-10, 100, w * 1.6 + 10, 300), box(10, 10, 20, 20)];
    const plan = planPrintSheets([region('a', bounds, { avoid })], physical(100));
    expect(details(plan.sheets)).toHaveLength(2);
    expect(plan.warnings).toEqual([{ code: 'device-cut', regionKey: 'a', count: 1, message: '"A": 1 dispositivo attraversato da un taglio tra riquadri (nessuno spazio libero per evitarlo).' }]);
  });

  it('warns when a single page falls below the minimum, with the reference text height when there is one', () => {
    const bounds = box(0, 0, 4000, 1000);
    const options: PlanOptions = { orientation: 'landscape', fit: 'one-page', minScale: 2 / 8.5, scaleModel: { kind: 'logical', refTextUnits: 8.5 } };
    const [warning] = planPrintSheets([region('a', bounds)], options).warnings;
    const textMm = (8.5 * rectWidth(usable)) / 4000;
    expect(warning.message).toBe(`"A" su un solo foglio: testo di riferimento alto circa ${textMm.toFixed(1)} mm, sotto il minimo leggibile.`);
    expect(planPrintSheets([region('b', null)], options).warnings[0].message).toBe('"B" non contiene nulla da stampare.');
  });

  it('walks past a dropped tile row to the next kept neighbour', () => {
    const occupancy = [dot(10, 10), dot(10, h * 2.2)];
    const plan = planPrintSheets([region('a', box(0, 0, w * 0.5, h * 2.5), { occupancy })], { ...physical(100), overview: 'never' });
    const [a1, a3] = plan.sheets;
    expect([a1.tile!.name, a3.tile!.name]).toEqual(['A1', 'A3']);
    expect(a1.neighbors).toEqual({ left: null, right: null, up: null, down: a3.id });
    expect(a3.neighbors!.up).toBe(a1.id);
    expect(keyPlanTileAt(plan.sheets, 10, h * 1.5)).toBeNull();
    expect(keyPlanTileAt(plan.sheets, 10, h * 2.4)?.id).toBe(a3.id);
  });

  it('numbers sheets across regions and shares a key plan within a region', () => {
    const two = box(0, 0, w * 1.5, h * 0.5);
    const plan = planPrintSheets([region('a', two, { scaling: { overview: 'always' } }), region('b', two)], physical(100));
    expect(plan.sheets.map((s) => `${s.id} ${s.regionKey} ${s.kind}`)).toEqual(['S-001 a overview', 'S-002 a detail', 'S-003 a detail', 'S-004 b detail', 'S-005 b detail']);
    expect(plan.sheets[0].keyPlan!.tiles.map((t) => t.id)).toEqual(['S-002', 'S-003']);
    expect(plan.sheets[1].neighbors!.right).toBe('S-003');
  });
});

describe('continuation markers', () => {
  const { w, h } = cell(100);
  it('joins A1 to A3 across a dropped tile, out where it left A1 and in where it entered A3', () => {
    const plan = planPrintSheets([region('a', box(0, 0, w * 0.5, h * 2.5), { occupancy: [dot(10, 10), dot(10, h * 2.2)] })], { ...physical(100), overview: 'never' });
    const [a1, a3] = plan.sheets;
    const { ys } = a1.keyPlan!.cuts;
    const route: CableRoute = { connectionId: 'c1', code: 'PA-01', branchId: null, fromDeviceId: 'd1', toDeviceId: 'd2', points: [{ x: 100, y: 50 }, { x: 100, y: h * 2.3 }] };
    const markers = continuationMarkers(plan.sheets, [route, route]);
    expect(markers.get(a1.id)).toEqual([{ direction: 'out', point: { x: 100, y: ys[1] }, otherSheetId: a3.id, farDeviceId: 'd2', connectionId: 'c1', code: 'PA-01', branchId: null }]);
    expect(markers.get(a3.id)).toEqual([{ direction: 'in', point: { x: 100, y: ys[2] }, otherSheetId: a1.id, farDeviceId: 'd1', connectionId: 'c1', code: 'PA-01', branchId: null }]);
  });

  it('keeps both markers of a cable that enters a tile and leaves it again', () => {
    const plan = planPrintSheets([region('a', box(0, 0, w * 0.5, h * 2.5))], { ...physical(100), overview: 'never' });
    const [a1, a2, a3] = plan.sheets;
    const route: CableRoute = { connectionId: 'c1', code: 'PA-01', branchId: null, fromDeviceId: 'd1', toDeviceId: 'd2', points: [{ x: 100, y: 50 }, { x: 100, y: h * 2.3 }] };
    const markers = continuationMarkers(plan.sheets, [route]);
    expect(markers.get(a2.id)!.map((m) => `${m.direction} ${m.otherSheetId}`)).toEqual([`in ${a1.id}`, `out ${a3.id}`]);
  });
});

function randomIntervals(rnd: () => number, a: number, b: number, count: number, width: number): Interval[] {
  return Array.from({ length: count }, () => {
    const s = a + rnd() * (b - a);
    return [s, s + rnd() * width] as const;
  });
}

describe('the shipped cut search against the plain one', () => {
  it('gives the same cuts on thousands of seeded inputs', () => {
    const rnd = seededRandom(20);
    for (let i = 0; i < 3000; i += 1) {
      const a = Math.round(rnd() * 100);
      const b = a + 200 + Math.round(rnd() * 5000);
      const n = 1 + Math.floor(rnd() * 8);
      const maxCell = ((b - a) / n) * (0.95 + rnd() * 0.4);
      const intervals = randomIntervals(rnd, a, b, Math.floor(rnd() * 60), 20 + rnd() * 200);
      expect(optimiseTileCuts(a, b, n, maxCell, intervals), `case ${i}`).toEqual(plainOptimiseTileCuts(a, b, n, maxCell, intervals));
    }
  });

  it('plans seeded regions sheet for sheet and warning for warning; cells cover the bounds, neighbours are mutual and every out marker has its in marker', () => {
    const rnd = seededRandom(7);
    for (let i = 0; i < 150; i += 1) {
      const width = 500 + rnd() * 9000;
      const height = 300 + rnd() * 6000;
      const avoid = Array.from({ length: Math.floor(rnd() * 80) }, () => {
        const x = rnd() * width;
        const y = rnd() * height;
        return box(x, y, x + 40 + rnd() * 160, y + 30 + rnd() * 90);
      });
      const occupancy = avoid.map((b) => dot((b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2));
      const regions = [region(`r${i}`, box(0, 0, width, height), { avoid, occupancy, tagGutterMm: 17 })];
      const options: PlanOptions = { minScale: (rnd() * 3 + 1.5) / 8.5, scaleModel: { kind: 'logical', refTextUnits: 8.5 }, overlap: rnd() * 100 };
      const shipped = planPrintSheets(regions, options);
      expect(shipped, `region ${i}`).toEqual(planPrintSheets(regions, options, plainOptimiseTileCuts));

      const tiles = details(shipped.sheets);
      if (tiles.length === 0) continue;
      const { xs, ys } = tiles[0].keyPlan!.cuts;
      expect([xs[0], xs[xs.length - 1], ys[0], ys[ys.length - 1]]).toEqual([0, width, 0, height]);
      for (const cuts of [xs, ys]) for (let k = 1; k < cuts.length; k += 1) expect(cuts[k]).toBeGreaterThan(cuts[k - 1]);
      const byId = new Map(tiles.map((s) => [s.id, s]));
      for (const s of tiles) {
        const n = s.neighbors!;
        if (n.right) expect(byId.get(n.right)!.neighbors!.left).toBe(s.id);
        if (n.down) expect(byId.get(n.down)!.neighbors!.up).toBe(s.id);
      }
      const routes: CableRoute[] = Array.from({ length: 20 }, (_, c) => ({
        connectionId: `c${c}`,
        code: `C${c}`,
        branchId: null,
        fromDeviceId: 'a',
        toDeviceId: 'b',
        points: Array.from({ length: 4 }, () => ({ x: rnd() * width, y: rnd() * height })),
      }));
      const markers = continuationMarkers(shipped.sheets, routes);
      // Every marker has its partner on the sheet it names, both ways.
      for (const [sheetId, list] of markers) {
        for (const m of list) {
          const partner = m.direction === 'out' ? 'in' : 'out';
          expect(markers.get(m.otherSheetId)?.some((x) => x.direction === partner && x.connectionId === m.connectionId && x.otherSheetId === sheetId)).toBe(true);
        }
      }
    }
  });
});
