import { describe, expect, it } from 'vitest';
import type { LayoutFloor, LayoutZone } from '../../../project/catalogue/stores';
import { devicesOfZone, wizardFrame, zonesToTrace } from './wizardModel';

const outline = [
  { x: 0, y: 0 },
  { x: 100, y: 0 },
  { x: 100, y: 100 },
  { x: 0, y: 100 },
];
const floor = (id: string, floorRefId: string | null, points = outline): LayoutFloor => ({ id, drawingId: 'd1', name: id, points, color: '#fff', floorRefId, elevationM: null });
const zone = (id: string, linked: string, floorId: string | null, points = [{ x: 10, y: 10 }, { x: 20, y: 10 }, { x: 20, y: 20 }]): LayoutZone => ({ id, drawingId: 'd1', name: id, points, color: '#fff', zone: linked, floorId });
const catalogue = [
  { id: 'z1', name: 'Sala', floor: 'Terra' },
  { id: 'z2', name: 'Bar', floor: 'Primo' },
  { id: 'z3', name: 'Atrio', floor: '' },
];
const catalogueFloors = [
  { id: 'f-terra', name: 'Terra' },
  { id: 'f-primo', name: 'Primo' },
];

describe('the zones still to trace on the working floor', () => {
  it.each([
    ['an unlinked floor offers every zone not traced on it', floor('L', null), [], ['Sala', 'Bar', 'Atrio']],
    ['a linked floor offers its zones and those of no floor', floor('L', 'f-terra'), [], ['Sala', 'Atrio']],
    ['a zone traced on the floor is no longer offered', floor('L', null), [zone('a', 'Bar', 'L')], ['Sala', 'Atrio']],
    ['a zone traced on another floor still is', floor('L', null), [zone('a', 'Bar', 'other')], ['Sala', 'Bar', 'Atrio']],
  ])('%s', (_name, working, zones, expected) => {
    expect(zonesToTrace(catalogue, working, zones, [working], catalogueFloors).map((z) => z.name)).toEqual(expected);
  });
});

describe('what the guided setup frames', () => {
  const drawing = { width: 400, height: 200, crop: null };
  it('frames the plan, then the working floor, then the chosen zone, each falling back to the one before', () => {
    const f = floor('L', null);
    const z = zone('a', 'Sala', 'L');
    expect(wizardFrame(1, drawing, f, z)).toEqual({ minX: 0, minY: 0, maxX: 400, maxY: 200 });
    expect(wizardFrame(2, drawing, f, z)).toEqual({ minX: 0, minY: 0, maxX: 100, maxY: 100 });
    expect(wizardFrame(3, drawing, f, z)).toEqual({ minX: 10, minY: 10, maxX: 20, maxY: 20 });
    expect(wizardFrame(3, drawing, f, null)).toEqual({ minX: 0, minY: 0, maxX: 100, maxY: 100 });
    expect(wizardFrame(2, { ...drawing, crop: { minX: 5, minY: 5, maxX: 50, maxY: 50 } }, floor('L', null, outline.slice(0, 2)), null)).toEqual({ minX: 5, minY: 5, maxX: 50, maxY: 50 });
  });
});

it('takes the devices of a zone by their main or an extra zone', () => {
  const devices = [
    { id: 'a', zone: 'Sala', extraZones: [] },
    { id: 'b', zone: 'Bar', extraZones: ['Sala'] },
    { id: 'c', zone: 'Bar', extraZones: [] },
  ];
  expect(devicesOfZone(devices, 'Sala').map((d) => d.id)).toEqual(['a', 'b']);
});
