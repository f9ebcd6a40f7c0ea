import { afterEach, describe, expect, it } from 'vitest';
import { setTranslationRuntime } from '../../../i18n/translate';
import type { CadItem } from '../cad/cadItems';
import { CAD_SETTINGS_KEY, DEFAULT_CAD_SETTINGS, gridStepUnits, loadCadSettings, saveCadSettings } from './cadSettings';
import { formatDistance } from './formatDistance';
import { gridLines } from './gridLines';
import { gridSnapProvider, keyPointSnapProvider, objectSnapProvider } from './providers';
import { snapAngle, snapBounds, snapPoint } from './snap';

const memory = (text: string | null) => {
  const data = new Map<string, string>(text === null ? [] : [[CAD_SETTINGS_KEY, text]]);
  return { getItem: (k: string) => data.get(k) ?? null, setItem: (k: string, v: string) => void data.set(k, v), data };
};
const boxItem = (id: string, x: number, y: number, width: number, height: number): CadItem => ({
  key: `zone:${id}`,
  kind: 'zone',
  id,
  label: id,
  z: null,
  caps: new Set(['move']),
  geometry: { kind: 'points', points: [{ x, y }, { x: x + width, y }, { x: x + width, y: y + height }, { x, y: y + height }], closed: true },
  ref: null,
});

afterEach(() => setTranslationRuntime({ languageId: 'it', table: null, english: {} }));

describe('CAD settings', () => {
  it.each([
    ['out-of-range values take their defaults', JSON.stringify({ angleStep: 30, snapTolerancePx: 50, gridStepMm: 250 }), { angleStep: 45, snapTolerancePx: 8, gridStepMm: 250 }],
    ['an unreadable value gives all defaults', '{not json', DEFAULT_CAD_SETTINGS],
    ['wrong types are replaced', JSON.stringify({ gridVisible: 'yes', dimensionUnit: 'km', dimensionPrecision: 2 }), { gridVisible: true, dimensionUnit: 'mm', dimensionPrecision: 2 }],
  ])('%s', (_name, stored, expected) => {
    expect(loadCadSettings(memory(stored))).toMatchObject(expected);
  });

  it('writes only the normalised settings, and a refused write loses nothing else', () => {
    const storage = memory(null);
    saveCadSettings({ ...DEFAULT_CAD_SETTINGS, gridStepMm: 0 }, storage);
    expect(JSON.parse(storage.data.get(CAD_SETTINGS_KEY)!).gridStepMm).toBe(100);
    expect(saveCadSettings({ angleStep: 15 }, { setItem: () => { throw new Error('full'); } }).angleStep).toBe(15);
  });
});

describe('grid', () => {
  it('a plan at 10 mm per unit has a 10-unit step, drawn every 50 units over a 3000 × 1000 view, major every 100', () => {
    const step = gridStepUnits(DEFAULT_CAD_SETTINGS, 10);
    expect(step).toBe(10);
    const grid = gridLines({ minX: 0, minY: 0, maxX: 3000, maxY: 1000 }, step);
    expect(grid.step).toBe(50);
    expect(grid.xs).toHaveLength(61);
    expect(grid.xs.filter((l) => l.major).map((l) => l.value).slice(0, 3)).toEqual([0, 100, 200]);
    expect(grid.xs.find((l) => l.value === 150)?.major).toBe(false);
  });

  it.each([
    [{ minX: 0, minY: 0, maxX: 100, maxY: 100 }, 10, 10],
    [{ minX: 0, minY: 0, maxX: 10000, maxY: 100 }, 10, 100],
    [{ minX: 0, minY: 0, maxX: 100, maxY: 100 }, 0, 0],
  ])('over %o with step %d the drawn step is %d', (rect, step, drawn) => {
    expect(gridLines(rect, step).step).toBe(drawn);
  });
});

describe('snapping', () => {
  const other = boxItem('o', 0, 0, 100, 100);
  // View scale 1: the tolerance of 8 pixels is 8 units.
  it.each([
    ['5 pixels away snaps flush', 105, 0],
    ['9 pixels away does not', 109, 9],
  ])('a box whose left edge is %s', (_name, left, gap) => {
    const moved = snapBounds(0, 0, { minX: left, minY: 300, maxX: left + 50, maxY: 350 }, [objectSnapProvider([other])], 8);
    expect(moved.dx + left - 100).toBe(gap);
    expect(moved.guides.filter((g) => g.axis === 'x').length).toBe(gap === 0 ? 1 : 0);
  });

  it('the grid snaps whichever reference is nearest a multiple, axes independently', () => {
    const moved = snapBounds(3, 0, { minX: 0, minY: 44, maxX: 20, maxY: 60 }, [gridSnapProvider(50)], 8);
    // x: the left edge 3 → 0; y: the middle 52 → 50 is nearer than the top 44 → 50.
    expect([moved.dx, moved.dy]).toEqual([0, -2]);
  });

  it('a point takes the nearest key point, then an intersection, else the grid per axis', () => {
    const cross = [boxItem('a', 0, 0, 100, 10), boxItem('b', 50, -50, 10, 100)];
    const options = { keyPoints: true, intersections: true };
    expect(snapPoint({ x: 98, y: 2 }, cross, [], 8, options)).toMatchObject({ x: 100, y: 0 });
    expect(snapPoint({ x: 52, y: 3 }, cross, [], 4, { keyPoints: false, intersections: true })).toMatchObject({ x: 50, y: 0 });
    expect(snapPoint({ x: 203, y: 296 }, cross, [gridSnapProvider(100), keyPointSnapProvider(cross)], 8, options)).toMatchObject({ x: 200, y: 300, snapped: null });
  });

  it.each([
    [47, 45, 45, true],
    [51, 45, 51, false],
    [358, 90, 0, true],
    [47, 0, 47, false],
  ])('%d° with step %d gives %d°', (angle, step, expected, snapped) => {
    expect(snapAngle(angle, step)).toEqual({ angle: expected, snapped });
  });
});

describe('distances in the read-out', () => {
  it.each([
    ['it', 3000, 0, '3 m'],
    ['it', 1234.5, 0, '1,235 m'],
    ['en', 1234.5, 0, '1.235 m'],
    ['it', 999.4, 0, '999 mm'],
    ['it', null, 12.34, '12,3 u'],
  ])('%s: %s mm, %s units', (language, mm, units, text) => {
    setTranslationRuntime({ languageId: language, table: null, english: {} });
    expect(formatDistance(mm, units)).toBe(text);
  });
});
