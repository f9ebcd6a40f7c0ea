import { describe, expect, it } from 'vitest';
import type { LayoutRoute } from '../../../project/catalogue/stores';
import type { CadDrawing } from '../cad/cadItems';
import { crossFloorLengthMeters, estimateLayoutCableLength, findMatchingRoute, formatLengthMeters, type EstimateDevice, type EstimateSources } from './layoutLength';

const device = (id: string, x: number, y: number, extra: Partial<EstimateDevice> = {}): EstimateDevice => ({
  id,
  layoutDrawingId: 'plan',
  layoutX: x,
  layoutY: y,
  layoutRotation: 0,
  layoutPorts: undefined,
  layoutWidthMm: null,
  layoutHeightMm: null,
  layoutFloorId: null,
  ...extra,
});

const tenMmPerUnit: CadDrawing = { id: 'plan', units: 'mm', scale: 10 };
const sources = (drawings: CadDrawing[], extra: Partial<EstimateSources> = {}): EstimateSources => ({
  drawingsById: new Map(drawings.map((d) => [d.id, d])),
  floorsById: new Map(),
  junctions: [],
  typeOf: () => ({ width: 40, height: 20 }),
  ...extra,
});

describe('cable length on one floor', () => {
  const a = device('a', 0, 0);
  const b = device('b', 400, 300);
  const shared = { points: [{ x: 400, y: 100 }, { x: 0, y: 100 }] };
  it.each([
    ['no route: the straight line between the pins', null, null, 5],
    ['a right-angled three-point route: the sum of the two legs', [{ x: 9, y: 9 }, { x: 400, y: 0 }, { x: 1, y: 1 }], null, 7],
    ['a two-point route is no route', [{ x: 0, y: 0 }, { x: 0, y: 300 }], null, 5],
    ['a two-point route with a shared route: along the shared route from its nearer end', [{ x: 0, y: 0 }, { x: 0, y: 300 }], shared, (100 + 400 + 200) / 100],
    ['an own route wins over the shared route', [{ x: 0, y: 0 }, { x: 400, y: 0 }, { x: 400, y: 300 }], shared, 7],
  ])('%s', (_name, route, sharedRoute, metres) => {
    expect(estimateLayoutCableLength(a, b, route, sharedRoute, 'lan', sources([tenMmPerUnit]))).toBeCloseTo(metres, 9);
  });

  it('reads 5.0 m for two devices 5 m apart', () => {
    expect(formatLengthMeters(estimateLayoutCableLength(a, b, null, null, 'lan', sources([tenMmPerUnit]))!)).toBe('5.0 m');
  });

  it.each([
    ['an uncalibrated plan', [{ id: 'plan', units: 'mm', scale: null }], a, b],
    ['a device on a drawing that no longer exists', [tenMmPerUnit], a, device('b', 1, 1, { layoutDrawingId: 'gone' })],
    ['an unplaced device', [tenMmPerUnit], a, device('b', 1, 1, { layoutX: null })],
  ] as Array<[string, CadDrawing[], EstimateDevice, EstimateDevice]>)('has no estimate on %s', (_name, drawings, from, to) => {
    expect(estimateLayoutCableLength(from, to, null, null, 'lan', sources(drawings))).toBeNull();
  });
});

describe('cable length between floors', () => {
  const upper: CadDrawing = { id: 'upper', units: 'm', scale: 1 };
  const lower: CadDrawing = { id: 'lower', units: 'm', scale: 1 };
  const from = device('a', 0, 0, { layoutDrawingId: 'lower', layoutFloorId: 'f0' });
  const to = device('b', 0, 0, { layoutDrawingId: 'upper', layoutFloorId: 'f1' });
  const riser = { points: [{ floorId: 'f0', x: 4, y: 0 }, { floorId: 'f1', x: 0, y: 6 }] };
  const withFloors = (e0: number | null, e1: number | null, junctions = [riser]) =>
    sources([upper, lower], {
      floorsById: new Map([
        ['f0', { id: 'f0', elevationM: e0 }],
        ['f1', { id: 'f1', elevationM: e1 }],
      ]),
      junctions,
    });

  it.each([
    ['runs of 4 m and 6 m through a riser between 0 m and 3.5 m', withFloors(0, 3.5), 13.5],
    ['a floor without elevation', withFloors(0, null), null],
    ['no junction on both floors', withFloors(0, 3.5, [{ points: [{ floorId: 'f0', x: 1, y: 1 }] }]), null],
  ] as Array<[string, EstimateSources, number | null]>)('%s', (_name, s, metres) => {
    const value = estimateLayoutCableLength(from, to, [{ x: 0, y: 0 }, { x: 100, y: 100 }, { x: 0, y: 0 }], null, 'lan', s);
    if (metres === null) expect(value).toBeNull();
    else expect(value).toBeCloseTo(metres, 9);
  });

  it('two floors traced on one plan go through the junction too', () => {
    const plan: CadDrawing = { id: 'plan', units: 'm', scale: 1 };
    const s = sources([plan], { floorsById: new Map([['f0', { id: 'f0', elevationM: 0 }], ['f1', { id: 'f1', elevationM: 3 }]]), junctions: [riser] });
    const a = device('a', 0, 0, { layoutFloorId: 'f0' });
    const b = device('b', 0, 0, { layoutFloorId: 'f1' });
    expect(estimateLayoutCableLength(a, b, null, null, 'lan', s)).toBeCloseTo(4 + 3 + 6, 9);
    expect(crossFloorLengthMeters(a, b, { ...plan, scale: null }, plan, 'lan', s)).toBeNull();
  });
});

describe('the shared route a cable follows', () => {
  const route = (id: string, fromZone: string, toZone: string, signalTypes: string[], drawingId = 'plan'): LayoutRoute => ({ id, drawingId, name: id, points: [], fromZone, toZone, signalTypes });
  const routes = [route('other-plan', 'A', 'B', ['lan'], 'elsewhere'), route('default', 'A', 'B', []), route('video-only', 'B', 'A', ['video']), route('lan', 'A', 'B', ['lan'])];
  it.each([
    ['the second route of the pair when it lists the signal type', 'A', 'B', 'video', 'video-only'],
    ['the zones in either order', 'B', 'A', 'lan', 'lan'],
    ['the first of the pair when none lists the signal type', 'A', 'B', 'audio', 'default'],
    ['none for another pair of zones', 'A', 'C', 'lan', null],
  ])('%s', (_name, zoneA, zoneB, signal, expected) => {
    expect(findMatchingRoute(routes, 'plan', zoneA, zoneB, signal)?.id ?? null).toBe(expected);
  });
});
