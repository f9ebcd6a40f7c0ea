import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../../library/libraryEntries';
import type { LayoutRoute } from '../../../project/catalogue/stores';
import { device, installSyntheticTypes } from '../../../project/testFixtures';
import { estimateLabel, layoutEstimator, type LayoutEstimateLists } from './cableEstimates';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

const placed = (id: string, x: number, y: number, zone = 'Sala') => device(id, 'test-box-1u', { zone, zoneId: null, layoutDrawingId: 'plan', layoutX: x, layoutY: y, layoutFloorId: null });
const lists = (routes: LayoutRoute[] = []): LayoutEstimateLists => ({ drawings: [{ id: 'plan', units: 'mm', scale: 10 }], routes, floors: [], junctions: [] });

describe('estimates for the schedule', () => {
  it('keeps one estimator per state of the plan lists', () => {
    const same = lists();
    expect(layoutEstimator(same)).toBe(layoutEstimator(same));
    expect(layoutEstimator(lists())).not.toBe(layoutEstimator(same));
  });

  it('answers again when a device moves or the route changes, and from the kept answer otherwise', () => {
    const estimator = layoutEstimator(lists());
    const a = placed('a', 0, 0);
    const b = placed('b', 400, 300);
    const run = {};
    const first = estimator.estimate(run, a, b, null, 'lan');
    expect(first?.metres).toBeCloseTo(5, 9);
    expect(estimator.estimate(run, a, b, null, 'lan')).toBe(first);
    expect(estimator.estimate(run, a, { ...b, layoutX: 0 }, null, 'lan')?.metres).toBeCloseTo(3, 9);
    expect(estimator.estimate(run, a, b, [{ x: 0, y: 0 }, { x: 400, y: 0 }, { x: 0, y: 0 }], 'lan')?.metres).toBeCloseTo(7, 9);
  });

  it('labels an estimate along a shared route with its name, and none with a dash', () => {
    const trunk: LayoutRoute = { id: 'r', drawingId: 'plan', name: 'Dorsale', points: [{ x: 0, y: 100 }, { x: 400, y: 100 }], fromZone: 'Sala', toZone: 'Regia', signalTypes: [] };
    const estimate = layoutEstimator(lists([trunk])).estimate({}, placed('a', 0, 0), placed('b', 400, 300, 'Regia'), null, 'lan');
    expect(estimateLabel(estimate, (name) => `(via ${name})`)).toBe('7.0 m (via Dorsale)');
    expect(estimateLabel(null, (name) => name)).toBe('—');
  });
});
