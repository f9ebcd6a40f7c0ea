import { describe, expect, it } from 'vitest';
import { collapseStraightReversal, dedupePoints, dropRepeatedPoints, removeBacktracking, removeCollinearPoints } from './cleanup';
import { crossingHops } from './crossings';
import { nudgeParallelRuns } from './finishing';
import { labelBoxWidth, placeLabels } from './labels';
import { boxesAlongByBuckets, boxesAlongByScan } from './nudge';
import { cablePathD } from './pathText';
import { cableRuns } from '../project/cables/segments';
import { installStatusStroke, renderSegmentsOf } from './segmentRuns';
import { routeSegments } from './cleanup';
import { cableLabelBounds } from './labelMetrics';
import { layoutCables } from './layoutJob';
import type { Point, Rect, RoutedEntry, RoutingCable, RoutingDevice } from './types';

const P = (...xy: number[]): Point[] => Array.from({ length: xy.length / 2 }, (_, i) => ({ x: xy[2 * i], y: xy[2 * i + 1] }));
const cable = (id: string, extra: Partial<RoutingCable> = {}): RoutingCable => ({
  id,
  fromDeviceId: 'a',
  fromPortId: 'p',
  toDeviceId: 'b',
  toPortId: 'q',
  ...extra,
});
const entry = (id: string, points: Point[], fixed = false): RoutedEntry => ({
  connection: cable(id),
  points,
  fixed,
  fromMissingPortId: null,
  toMissingPortId: null,
});

describe('clean-ups', () => {
  it.each([
    ['dedupe drops points within 0.01', dedupePoints, P(0, 0, 0.005, 0.01, 5, 0), P(0, 0, 5, 0)],
    ['repeats go, near repeats stay', dropRepeatedPoints, P(0, 0, 0, 0, 0.001, 0), P(0, 0, 0.001, 0)],
    ['straight runs lose inner points', removeCollinearPoints, P(0, 0, 5, 0, 10, 0, 10, 5), P(0, 0, 10, 0, 10, 5)],
    ['reversals are kept', removeCollinearPoints, P(0, 0, 10, 0, 5, 0), P(0, 0, 10, 0, 5, 0)],
    ['a straight route that reverses becomes its two ends', collapseStraightReversal, P(0, 0, 10, 0, 5, 0), P(0, 0, 5, 0)],
    ['an L shape is no straight reversal', collapseStraightReversal, P(0, 0, 10, 0, 10, 5), P(0, 0, 10, 0, 10, 5)],
    ['runs that double back are folded', removeBacktracking, P(0, 0, 10, 0, 4, 0, 4, 9), P(0, 0, 4, 0, 4, 9)],
  ])('%s', (_name, clean, input, output) => {
    expect(clean(input)).toEqual(output);
  });
});

describe('separating parallel runs', () => {
  const boxSources = [
    ['scan', boxesAlongByScan],
    ['buckets', (b: Rect[]) => boxesAlongByBuckets(b)],
  ] as const;

  describe.each(boxSources)('with device boxes by %s', (_, boxes) => {
    it('moves the later run 24 towards larger y, keeping 12 units at each port', () => {
      const routes = nudgeParallelRuns([entry('1', P(0, 0, 200, 0)), entry('2', P(50, 0, 250, 0))], boxes([]));
      expect(routes[1]).toEqual(P(50, 0, 62, 0, 62, 24, 238, 24, 238, 0, 250, 0));
      expect(routes[0]).toEqual(P(0, 0, 200, 0));
    });

    it('moves to the side with more room from the nearest device', () => {
      const routes = nudgeParallelRuns([entry('1', P(0, 0, 200, 0)), entry('2', P(50, 0, 250, 0))], boxes([{ x1: 0, y1: 40, x2: 300, y2: 80 }]));
      expect(routes[1][2]).toEqual({ x: 62, y: -24 });
    });

    it.each([
      ['a run 6 below an earlier one moves further down', P(90, -50, 90, 6, 300, 6, 300, 50), 30],
      ['a run overlapping by only 3 units stays', P(97, -50, 97, 0, 300, 0, 300, 50), 0],
    ])('%s', (_name, points, y) => {
      const routes = nudgeParallelRuns([entry('1', P(0, 0, 100, 0)), entry('2', points)], boxes([]));
      expect(routes[1][1].y).toBe(y);
    });

    it('stays when every lane would cross a device box', () => {
      const walls = [{ x1: 100, y1: -400, x2: 120, y2: -1 }, { x1: 100, y1: 1, x2: 120, y2: 400 }];
      const routes = nudgeParallelRuns([entry('1', P(0, 0, 300, 0)), entry('2', P(-50, 0, 350, 0))], boxes(walls));
      expect(routes[1]).toEqual(P(-50, 0, 350, 0));
    });

    // The earlier run lies 3 above, so the later one is pushed down first; the device sits
    // below the later run's corner, where moving down would stretch the run into it.
    it.each([
      ['a move that would stretch a joined run through a device goes the other way', [{ x1: 90, y1: 5, x2: 110, y2: 20 }], -24],
      ['with both ways stretching through devices the run stays', [{ x1: 90, y1: 5, x2: 110, y2: 20 }, { x1: 390, y1: -30, x2: 410, y2: -10 }], 0],
      ['a device the run would stretch past, beside it, is no obstacle', [{ x1: 111, y1: 5, x2: 130, y2: 20 }], 24],
    ])('%s', (_name, devices, y) => {
      const earlier = entry('1', P(0, -3, 500, -3));
      const later = entry('2', P(100, -100, 100, 0, 400, 0, 400, 100));
      const routes = nudgeParallelRuns([earlier, later], boxes(devices));
      expect(routes[1]).toEqual(P(100, -100, 100, y, 400, y, 400, 100));
    });

    it('never moves a manual route, and moves automatic ones away from it', () => {
      const routes = nudgeParallelRuns([entry('auto', P(50, 0, 250, 0)), entry('manual', P(0, 0, 200, 0), true)], boxes([]));
      expect(routes[1]).toEqual(P(0, 0, 200, 0));
      expect(routes[0]).toEqual(P(50, 0, 62, 0, 62, 24, 238, 24, 238, 0, 250, 0));
    });
  });
});

describe('crossing hops and path text', () => {
  it('only the later of two crossing cables draws the hop', () => {
    expect(crossingHops([P(0, 50, 100, 50), P(50, 0, 50, 100)])).toEqual([[], [{ x: 50, y: 50 }]]);
  });

  it('a hop 5 units from a corner leaves the corner square', () => {
    expect(cablePathD(P(0, 0, 100, 0, 100, 100), P(95, 0))).toBe('M 0 0 L 91 0 Q 95 6.4 99 0 L 100 0 L 100 100');
  });

  it('rounds corners with a radius of at most 8', () => {
    expect(cablePathD(P(0, 0, 100, 0, 100, 100), [])).toBe('M 0 0 L 92 0 Q 100 0 100 8 L 100 100');
  });

  it('narrows hops 6 apart so that the path never moves backwards', () => {
    const lift = 1.6 * 3;
    expect(cablePathD(P(0, 0, 100, 0), P(50, 0, 56, 0))).toBe(`M 0 0 L 47 0 Q 50 ${lift} 53 0 L 53 0 Q 56 ${lift} 59 0 L 100 0`);
  });

  it('a route of fewer than two points has no path', () => {
    expect(cablePathD(P(5, 5), [])).toBe('');
  });
});

describe('styled parts', () => {
  it('a cable to be laid over its whole length is drawn whole, dashed', () => {
    const c = cable('c', { installStatus: 'da_posare' });
    expect(renderSegmentsOf(P(0, 0, 100, 0), [], cableRuns(c), '')).toBeNull();
    expect(installStatusStroke('da_posare')).toEqual({ key: 'da_posare', dashArray: '2 2' });
  });

  it('one laid stretch on a cable to be laid gives two parts', () => {
    const c = cable('c', { installStatus: 'da_posare', segments: [{ id: 's', startFraction: 0, endFraction: 0.25, overrides: { installStatus: 'posato' } }] });
    const parts = renderSegmentsOf(P(0, 0, 100, 0), [], cableRuns(c), '')!;
    expect(parts.map((p) => [p.style.key, p.points])).toEqual([
      ['normal', P(0, 0, 25, 0)],
      ['da_posare', P(25, 0, 100, 0)],
    ]);
  });
});

describe('code labels', () => {
  const label = (code: string | null, route: Point[]) => ({ code, route, segments: routeSegments(route) });

  it('are sized by the typeface they are drawn in', () => {
    expect(labelBoxWidth(null)).toBe(22);
    expect(labelBoxWidth('WWWW')).toBeGreaterThan(labelBoxWidth('iiii') + 20);
  });

  it('sit in the middle of the longest run when nothing is in the way', () => {
    expect(placeLabels([label('C1', P(0, 0, 0, 40, 200, 40))], [], [])).toEqual([{ x: 100, y: 40, vertical: false }]);
  });

  it('a cable without a code still keeps its label room free for later labels', () => {
    const [first, second] = placeLabels([label(null, P(0, 0, 200, 0)), label('C2', P(0, 10, 200, 10))], [], []);
    expect(first).toEqual({ x: 100, y: 0, vertical: false });
    expect(second!.x).not.toBe(100);
  });

  it('keep away from other cables and crossings', () => {
    const crossing = { x: 100, y: 0 };
    const [placed] = placeLabels([label('C1', P(0, 0, 200, 0)), label('C2', P(100, -50, 100, 50))], [], [crossing]);
    expect(Math.abs(placed!.x - 100)).toBeGreaterThan(30);
  });

  it('keep off port captions beside the devices as they keep off devices', () => {
    // Two devices 300 apart joined by a straight cable; the far device's "FIBRA" caption sits
    // over the middle of the run, where the code would go with nothing in the way.
    const devices: RoutingDevice[] = [{ id: 'a', x: 0, y: 0 }, { id: 'b', x: 400, y: 0 }];
    const port = (side: string) => [{ id: 'p', side, offset: 0.5 }];
    const withCaption = (captions: Rect[]) => (d: RoutingDevice) =>
      d.id === 'a' ? { width: 100, height: 60, ports: port('right') } : { width: 100, height: 60, ports: port('left'), captions };
    const cables = [{ ...cable('c1'), code: 'FIBRA-S-F', fromPortId: 'p', toPortId: 'p' }];
    const [plain] = layoutCables(devices, cables, withCaption([]));
    expect(plain.labelPos).toEqual({ x: 250, y: 30, vertical: false });
    const caption = { x1: -175, y1: 24, x2: -125, y2: 35 };
    const [render] = layoutCables(devices, cables, withCaption([caption]));
    const drawn = cableLabelBounds('FIBRA-S-F', render.labelPos!);
    expect(drawn.x2 <= 400 + caption.x1 || drawn.x1 >= 400 + caption.x2).toBe(true);
  });

  it('cover a device only when no spot along the route is free, and then look along it finely', () => {
    // Devices cover the usual spots at 0.5, 0.32, 0.68, 0.18 and 0.82 of the run; between them a gap is left.
    const blocks = [0.18, 0.32, 0.5, 0.68, 0.82].map((f) => ({ x1: 400 * f - 14, y1: -20, x2: 400 * f + 14, y2: 20 }));
    const [placed] = placeLabels([label('C1', P(0, 0, 400, 0))], blocks, []);
    const box = { x1: placed!.x - labelBoxWidth('C1') / 2, x2: placed!.x + labelBoxWidth('C1') / 2 };
    expect(blocks.some((b) => b.x1 < box.x2 && box.x1 < b.x2)).toBe(false);
  });

  it('a route of fewer than two points has no label', () => {
    expect(placeLabels([label('C1', P(3, 3))], [], [])).toEqual([null]);
  });
});
