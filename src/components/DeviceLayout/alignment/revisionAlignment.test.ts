import { describe, expect, it } from 'vitest';
import type { LayoutFloor, LayoutJunction, LayoutRoute, LayoutZone } from '../../../project/catalogue/stores';
import { seededRandom } from '../../../utils/seededRandom';
import type { Point } from '../drawing/model';
import { ALIGNMENT_CATEGORIES, alignmentContent, planRevisionAlignment, type AlignableConnection, type AlignableDevice, type AlignmentCategory, type AlignmentSources, type RevisionAlignmentPlan } from './revisionAlignment';
import { applySimilarityTransform, solveSimilarityTransform, type SimilarityTransform } from './similarity';

const square = (x: number, y: number, size: number): Point[] => [
  { x, y },
  { x: x + size, y },
  { x: x + size, y: y + size },
  { x, y: y + size },
];
const zone = (id: string, drawingId: string, points: Point[]): LayoutZone => ({ id, drawingId, name: id, points, color: '#000', zone: '', floorId: null });
const floor = (id: string, drawingId: string, points: Point[]): LayoutFloor => ({ id, drawingId, name: id, points, color: '#000', floorRefId: null, elevationM: null });
const route = (id: string, drawingId: string, points: Point[]): LayoutRoute => ({ id, drawingId, name: id, points, fromZone: '', toZone: '', signalTypes: [] });

/** An old plan with two devices, a routed cable, a zone, a floor, a shared route and a junction that also stands on another plan. */
function sources(): AlignmentSources {
  return {
    devices: [
      { id: 'd1', layoutDrawingId: 'old', layoutX: 10, layoutY: 20, layoutRotation: 90, layoutFloorId: 'f-old' },
      { id: 'd2', layoutDrawingId: 'old', layoutX: 300, layoutY: 40, layoutRotation: 0, layoutFloorId: null },
      { id: 'd-elsewhere', layoutDrawingId: 'other', layoutX: 5, layoutY: 5 },
      { id: 'd-unplaced', layoutDrawingId: 'old', layoutX: null, layoutY: null },
    ],
    connections: [
      { id: 'c-routed', fromDeviceId: 'd1', toDeviceId: 'd2', layoutRoute: [{ x: 10, y: 20 }, { x: 100, y: 20 }, { x: 300, y: 40 }] },
      { id: 'c-straight', fromDeviceId: 'd1', toDeviceId: 'd2', layoutRoute: [{ x: 10, y: 20 }, { x: 300, y: 40 }] },
      { id: 'c-out', fromDeviceId: 'd1', toDeviceId: 'd-elsewhere', layoutRoute: [{ x: 0, y: 0 }, { x: 1, y: 1 }, { x: 2, y: 2 }] },
    ],
    zones: [zone('z-old', 'old', square(0, 0, 200)), zone('z-new', 'new', square(0, 0, 50))],
    floors: [floor('f-old', 'old', square(0, 0, 400)), floor('f-new', 'new', square(-1000, -1000, 5000))],
    routes: [route('r-old', 'old', [{ x: 0, y: 0 }, { x: 50, y: 50 }])],
    junctions: [{ id: 'j1', name: 'J', color: '#f00', points: [{ floorId: 'f-old', x: 20, y: 20 }, { floorId: 'f-other', x: 7, y: 7 }] }] as LayoutJunction[],
  };
}

const ALL = new Set<AlignmentCategory>(ALIGNMENT_CATEGORIES);

describe('solving the similarity from two pairs of points', () => {
  it.each([
    { name: 'scale 2, quarter turn, shift', a: { x: 0, y: 0 }, b: { x: 100, y: 0 }, a2: { x: 10, y: 10 }, b2: { x: 10, y: 210 }, scale: 2, rotation: Math.PI / 2, tx: 10, ty: 10 },
    { name: 'identity', a: { x: 3, y: 4 }, b: { x: 30, y: 40 }, a2: { x: 3, y: 4 }, b2: { x: 30, y: 40 }, scale: 1, rotation: 0, tx: 0, ty: 0 },
    { name: 'half turn, half size', a: { x: 0, y: 0 }, b: { x: 0, y: 100 }, a2: { x: 500, y: 500 }, b2: { x: 500, y: 450 }, scale: 0.5, rotation: Math.PI, tx: 500, ty: 500 },
  ])('$name', ({ a, b, a2, b2, scale, rotation, tx, ty }) => {
    const solved = solveSimilarityTransform(a, b, a2, b2);
    if (!solved.ok) throw new Error(solved.reason);
    expect(solved.transform.scale).toBeCloseTo(scale, 12);
    expect(Math.abs(solved.transform.rotationRad)).toBeCloseTo(rotation, 12);
    expect(solved.transform.translationX).toBeCloseTo(tx, 9);
    expect(solved.transform.translationY).toBeCloseTo(ty, 9);
    const bMoved = applySimilarityTransform(b, solved.transform);
    expect(bMoved.x).toBeCloseTo(b2.x, 9);
    expect(bMoved.y).toBeCloseTo(b2.y, 9);
  });

  it('maps the old point (50, 0) to (10, 110) with scale 2, 90° and shift (10, 10)', () => {
    const solved = solveSimilarityTransform({ x: 0, y: 0 }, { x: 100, y: 0 }, { x: 10, y: 10 }, { x: 10, y: 210 });
    if (!solved.ok) throw new Error(solved.reason);
    const p = applySimilarityTransform({ x: 50, y: 0 }, solved.transform);
    expect(p.x).toBeCloseTo(10, 9);
    expect(p.y).toBeCloseTo(110, 9);
  });

  it.each([
    { name: 'old points 1e-7 apart', a: { x: 5, y: 5 }, b: { x: 5 + 1e-7, y: 5 }, a2: { x: 0, y: 0 }, b2: { x: 100, y: 0 }, reason: 'old-points-too-close' },
    { name: 'new points 1e-7 apart', a: { x: 0, y: 0 }, b: { x: 100, y: 0 }, a2: { x: 5, y: 5 }, b2: { x: 5, y: 5 + 1e-7 }, reason: 'new-points-too-close' },
    { name: 'both pairs on one spot names the old first', a: { x: 1, y: 1 }, b: { x: 1, y: 1 }, a2: { x: 2, y: 2 }, b2: { x: 2, y: 2 }, reason: 'old-points-too-close' },
  ])('refuses $name', ({ a, b, a2, b2, reason }) => {
    expect(solveSimilarityTransform(a, b, a2, b2)).toEqual({ ok: false, reason });
  });
});

describe('the content of a drawing for alignment', () => {
  it('takes placed devices, routed cables between them, its shapes and the junctions on its floors', () => {
    const content = alignmentContent('old', sources());
    expect(content.devices.map((d) => d.id)).toEqual(['d1', 'd2']);
    expect(content.connections.map((c) => c.id)).toEqual(['c-routed']);
    expect(content.counts).toEqual({ devices: 2, zones: 1, routes: 2, junctions: 1, floors: 1 });
  });
});

const QUARTER_TURN: SimilarityTransform = { scale: 2, rotationRad: Math.PI / 2, translationX: 10, translationY: 10 };
const plan = (categories: Iterable<AlignmentCategory>, transform = QUARTER_TURN, input = sources(), sizeOn?: (d: AlignableDevice, drawingId: string) => { width: number; height: number }) =>
  planRevisionAlignment({ ...input, sourceDrawingId: 'old', targetDrawingId: 'new', transform, categories: new Set(categories), sizeOn });

describe('planning the move onto the new revision', () => {
  it.each([
    { rotation: 90, turn: 30, expected: 120 },
    { rotation: 350, turn: 30, expected: 20 },
    { rotation: 0, turn: -90, expected: 270 },
  ])('a device at $rotation° aligned with $turn° ends at $expected°', ({ rotation, turn, expected }) => {
    const input = { ...sources(), devices: [{ id: 'd', layoutDrawingId: 'old', layoutX: 0, layoutY: 0, layoutRotation: rotation }] };
    const [update] = plan(['devices'], { scale: 1, rotationRad: (turn * Math.PI) / 180, translationX: 0, translationY: 0 }, input).deviceUpdates;
    expect(update.layoutRotation).toBeCloseTo(expected, 9);
  });

  it('aligning only devices leaves the shapes on the old drawing and puts the devices on the target’s own floors', () => {
    const result = plan(['devices']);
    expect(result.deviceUpdates.map((u) => [u.id, u.layoutDrawingId, u.layoutFloorId])).toEqual([
      ['d1', 'new', 'f-new'],
      ['d2', 'new', 'f-new'],
    ]);
    expect([result.zoneUpdates, result.floorUpdates, result.routeUpdates, result.junctionUpdates, result.connectionUpdates]).toEqual([[], [], [], [], []]);
    expect(result.counts).toEqual({ devices: 2, zones: 0, routes: 0, junctions: 0, floors: 0 });
  });

  it('prefers a moved floor to the target’s own, and leaves a device outside every floor without one', () => {
    const input = sources();
    input.floors = [floor('f-old', 'old', square(0, 0, 100)), floor('f-new', 'new', square(-1000, -1000, 5000)), floor('f-tiny', 'new', square(9000, 9000, 1))];
    input.devices = [
      { id: 'in-moved', layoutDrawingId: 'old', layoutX: 50, layoutY: 50 },
      { id: 'far', layoutDrawingId: 'old', layoutX: 10_000, layoutY: 10_000 },
    ];
    const floors = plan(ALL, { scale: 1, rotationRad: 0, translationX: 0, translationY: 0 }, input).deviceUpdates.map((u) => u.layoutFloorId);
    expect(floors).toEqual(['f-old', null]);
  });

  it('moves every shape point, keeps a junction’s point on another plan, and gives shapes the target drawing', () => {
    const result = plan(ALL);
    expect(result.zoneUpdates[0]).toEqual({ id: 'z-old', drawingId: 'new', points: square(0, 0, 200).map((p) => applySimilarityTransform(p, QUARTER_TURN)) });
    expect(result.routeUpdates[0].drawingId).toBe('new');
    expect(result.connectionUpdates.map((c) => c.id)).toEqual(['c-routed']);
    const [moved, kept] = result.junctionUpdates[0].points;
    expect(moved).toEqual({ floorId: 'f-old', ...applySimilarityTransform({ x: 20, y: 20 }, QUARTER_TURN) });
    expect(kept).toEqual({ floorId: 'f-other', x: 7, y: 7 });
  });

  it('moves a device by its centre, so a box of another size on the target stays centred', () => {
    const input = { ...sources(), devices: [{ id: 'd', layoutDrawingId: 'old', layoutX: 0, layoutY: 0, layoutRotation: 0 }] };
    const sizes: Record<string, { width: number; height: number }> = { old: { width: 20, height: 10 }, new: { width: 8, height: 4 } };
    const [u] = plan(['devices'], QUARTER_TURN, input, (_d, drawingId) => sizes[drawingId]).deviceUpdates;
    const centre = applySimilarityTransform({ x: 10, y: 5 }, QUARTER_TURN);
    expect(u.layoutX).toBeCloseTo(centre.x - 4, 9);
    expect(u.layoutY).toBeCloseTo(centre.y - 2, 9);
  });
});

/** The sources as they stand once a plan is written. */
function applied(input: AlignmentSources, result: RevisionAlignmentPlan): AlignmentSources {
  const byId = <T extends { id: string }>(updates: T[]) => new Map(updates.map((u) => [u.id, u]));
  const devices = byId(result.deviceUpdates);
  const cables = byId(result.connectionUpdates);
  const shape = <T extends { id: string }>(list: readonly T[], updates: Array<{ id: string }>) => list.map((r) => ({ ...r, ...(byId(updates).get(r.id) ?? {}) }));
  return {
    devices: input.devices.map((d) => ({ ...d, ...(devices.get(d.id) ?? {}) })),
    connections: input.connections.map((c): AlignableConnection => ({ ...c, ...(cables.get(c.id) ?? {}) })),
    zones: shape(input.zones, result.zoneUpdates),
    floors: shape(input.floors, result.floorUpdates),
    routes: shape(input.routes, result.routeUpdates),
    junctions: shape(input.junctions, result.junctionUpdates),
  };
}

const inverse = (t: SimilarityTransform): SimilarityTransform => {
  const back = applySimilarityTransform({ x: -t.translationX, y: -t.translationY }, { scale: 1 / t.scale, rotationRad: -t.rotationRad, translationX: 0, translationY: 0 });
  return { scale: 1 / t.scale, rotationRad: -t.rotationRad, translationX: back.x, translationY: back.y };
};

const allPoints = (s: AlignmentSources): number[] => [
  ...s.devices.flatMap((d) => [d.layoutX ?? NaN, d.layoutY ?? NaN]),
  ...s.connections.flatMap((c) => (c.layoutRoute ?? []).flatMap((p) => [p.x, p.y])),
  ...[...s.zones, ...s.floors, ...s.routes, ...s.junctions].flatMap((r) => r.points.flatMap((p) => [p.x, p.y])),
];

describe('aligning there and back', () => {
  it('returns every point within 1e-9 for random similarities', () => {
    const random = seededRandom(20261217);
    for (let run = 0; run < 200; run++) {
      const t: SimilarityTransform = {
        scale: 0.1 + random() * 10,
        rotationRad: (random() * 2 - 1) * Math.PI,
        translationX: (random() * 2 - 1) * 1000,
        translationY: (random() * 2 - 1) * 1000,
      };
      // The new drawing starts empty, so that the way back moves only what came over.
      const all = sources();
      const start = { ...all, zones: all.zones.filter((z) => z.drawingId === 'old'), floors: all.floors.filter((f) => f.drawingId === 'old') };
      const sizes = (d: AlignableDevice, drawingId: string) => ({ width: drawingId === 'old' ? 30 : 12, height: d.id.length });
      const there = applied(start, plan(ALL, t, start, sizes));
      const back = applied(there, planRevisionAlignment({ ...there, sourceDrawingId: 'new', targetDrawingId: 'old', transform: inverse(t), categories: ALL, sizeOn: sizes }));
      const expected = allPoints(start);
      const actual = allPoints(back);
      expect(actual.length).toBe(expected.length);
      actual.forEach((v, i) => {
        if (Number.isNaN(expected[i])) return;
        expect(Math.abs(v - expected[i])).toBeLessThan(1e-9);
      });
      expect(back.devices.map((d) => d.layoutDrawingId)).toEqual(start.devices.map((d) => d.layoutDrawingId));
    }
  });
});
