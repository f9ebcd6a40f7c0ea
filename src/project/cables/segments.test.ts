import { describe, expect, it } from 'vitest';
import { seededRandom } from '../../utils/seededRandom';
import { applySegmentFieldsFrom, compactSegments, effectiveRuns, installStatusSummary, normalizeSegments, restoreSegmentFieldsFrom, validateSegments } from './segments';

const seg = (id: string, startFraction: number, endFraction: number, overrides = {}) => ({ id, startFraction, endFraction, overrides });

describe('segment lists', () => {
  it('snaps fractions near 0 and 1 and reports bad ranges', () => {
    expect(normalizeSegments([seg('a', 1e-12, 1 - 1e-12)]).segments[0]).toMatchObject({ startFraction: 0, endFraction: 1 });
    expect(validateSegments([seg('a', 0.3, 0.3)]).issues[0].type).toBe('invalid-range');
    expect(validateSegments([seg('a', 0.1, 0.5), seg('b', 0.4, 0.6)]).issues[0]).toMatchObject({ type: 'overlap', segmentIds: ['a', 'b'] });
    expect(validateSegments([seg('a', -0.1, 0.5)]).issues[0].type).toBe('out-of-bounds');
    expect(validateSegments([seg('a', 0.1, 0.5, { installStatus: 'foo' })]).issues[0].type).toBe('invalid-install-status');
  });

  it('fills gaps with base runs and summarises a mixed status', () => {
    const runs = effectiveRuns({ installStatus: 'da_posare' }, [seg('s', 0.2, 0.5, { installStatus: 'posato' })]);
    expect(runs.map((r) => [r.source, r.startFraction, r.endFraction, r.installStatus])).toEqual([
      ['base', 0, 0.2, 'da_posare'],
      ['segment', 0.2, 0.5, 'posato'],
      ['base', 0.5, 1, 'da_posare'],
    ]);
    const summary = installStatusSummary({ installStatus: 'da_posare' }, [seg('s', 0.2, 0.5, { installStatus: 'posato' })]);
    expect(summary).toMatchObject({ effectiveStatus: 'mixed', statuses: ['da_posare', 'posato'] });
  });

  it('merges touching segments with equal overrides under the first id', () => {
    expect(compactSegments([seg('a', 0.2, 0.5, { installStatus: 'posato' }), seg('b', 0.5, 0.8, { installStatus: 'posato' })])).toEqual([seg('a', 0.2, 0.8, { installStatus: 'posato' })]);
  });
});

describe('apply and restore from a point', () => {
  const base = { installStatus: 'da_posare' };
  it('fails at the very end and does nothing with only empty values', () => {
    expect(applySegmentFieldsFrom(base, [], 1, { installStatus: 'posato' }).issues[0].type).toBe('zero-length-window');
    expect(applySegmentFieldsFrom(base, [], 0.5, { installStatus: '' })).toMatchObject({ ok: true, segments: [] });
  });

  it('keeps an override equal to the base until restored', () => {
    const once = applySegmentFieldsFrom(base, [], 0.5, { installStatus: 'posato' });
    const twice = applySegmentFieldsFrom(base, once.segments, 0.5, { installStatus: 'da_posare' });
    expect(twice.segments).toHaveLength(1);
    expect(installStatusSummary(base, twice.segments)).toMatchObject({ effectiveStatus: 'da_posare', hasOverrides: true });
    expect(restoreSegmentFieldsFrom(base, twice.segments, 0.5, ['installStatus']).segments).toEqual([]);
  });
});

describe('overlapping segments', () => {
  const base = { installStatus: 'da_posare' };
  const runsOf = (segments: unknown) => effectiveRuns(base, segments).map((r) => [r.startFraction, r.endFraction, r.segmentId ?? 'base']);
  it.each([
    ['one inside another gives no run of its own', [seg('a', 0.2, 0.8, { installStatus: 'posato' }), seg('b', 0.3, 0.5, { installStatus: '' })], [[0, 0.2, 'base'], [0.2, 0.8, 'a'], [0.8, 1, 'base']]],
    ['a crossing one starts where the earlier ends', [seg('a', 0.1, 0.5, { installStatus: 'posato' }), seg('b', 0.4, 0.6, { installStatus: '' })], [[0, 0.1, 'base'], [0.1, 0.5, 'a'], [0.5, 0.6, 'b'], [0.6, 1, 'base']]],
    ['of two with one start, the first listed keeps it', [seg('a', 0.2, 0.5, { installStatus: 'posato' }), seg('b', 0.2, 0.8, { installStatus: '' })], [[0, 0.2, 'base'], [0.2, 0.5, 'a'], [0.5, 0.8, 'b'], [0.8, 1, 'base']]],
    ['a longer one listed first hides a shorter one with its start', [seg('b', 0.2, 0.8), seg('a', 0.2, 0.5)], [[0, 0.2, 'base'], [0.2, 0.8, 'b'], [0.8, 1, 'base']]],
    ['a repeated id is still one stretch', [seg('a', 0, 0.6), seg('a', 0.3, 1)], [[0, 0.6, 'a'], [0.6, 1, 'a']]],
  ])('%s', (_name, segments, runs) => {
    expect(validateSegments(segments).valid).toBe(false);
    expect(runsOf(segments)).toEqual(runs);
  });

  it('still counts every stretch once in the summary', () => {
    const summary = installStatusSummary(base, [seg('a', 0.1, 0.9, { installStatus: 'posato' }), seg('b', 0.2, 0.3, { installStatus: 'da_posare' })]);
    expect(summary).toMatchObject({ effectiveStatus: 'mixed', statuses: ['da_posare', 'posato'] });
    expect(summary.ranges.reduce((sum, r) => sum + (r.endFraction - r.startFraction), 0)).toBeCloseTo(1, 12);
  });
});

describe('segment lists of any shape', () => {
  const FIELD_VALUES = [{ installStatus: 'posato' }, { installStatus: '' }, { physicalCableTypeId: 'pct-b' }, { installStatus: 'da_posare', physicalCableTypeId: 'pct-a' }, { installStatus: 'foo' }, { note: 'x' }];
  const fraction = (rand: () => number) => {
    const r = rand();
    if (r < 0.1) return [0, 1, 1e-12, 1 - 1e-12, -0.1, 1.2][Math.floor(rand() * 6)];
    if (r < 0.15) return [NaN, Infinity, '0.3', null][Math.floor(rand() * 4)];
    return Math.round(rand() * 20) / 20;
  };
  const entry = (rand: () => number, i: number): unknown => {
    const r = rand();
    if (r < 0.04) return null;
    if (r < 0.07) return 'segment';
    if (r < 0.1) return [0.1, 0.2];
    const overrides = rand() < 0.1 ? [1, 2] : rand() < 0.1 ? null : FIELD_VALUES[Math.floor(rand() * FIELD_VALUES.length)];
    return { id: rand() < 0.05 ? ' ' : rand() < 0.1 ? 'dup' : `s${i}`, startFraction: fraction(rand), endFraction: fraction(rand), overrides };
  };
  const list = (rand: () => number): unknown => {
    const r = rand();
    if (r < 0.03) return { not: 'a list' };
    if (r < 0.05) return undefined;
    return Array.from({ length: Math.floor(rand() * 6) }, (_, i) => entry(rand, i));
  };

  it('never throw, give runs that cover 0..1 in order, and compact to a fixed point', () => {
    for (let seed = 1; seed <= 3000; seed += 1) {
      const rand = seededRandom(seed);
      const segments = list(rand);
      const base = { installStatus: rand() < 0.5 ? 'da_posare' : undefined, physicalCableTypeId: 'pct-a' };
      const runs = effectiveRuns(base, segments);
      expect(runs[0].startFraction, `seed ${seed}`).toBe(0);
      expect(runs[runs.length - 1].endFraction, `seed ${seed}`).toBeCloseTo(1, 8);
      for (let i = 0; i < runs.length; i += 1) {
        expect(runs[i].endFraction, `seed ${seed}`).toBeGreaterThan(runs[i].startFraction);
        if (i > 0) expect(Math.abs(runs[i].startFraction - runs[i - 1].endFraction), `seed ${seed}`).toBeLessThanOrEqual(1e-9);
      }
      if (validateSegments(segments).valid) {
        // A valid list gives each segment exactly its own stretch.
        const own = normalizeSegments(segments).segments.map((s) => [s.id, s.startFraction, s.endFraction]);
        expect(runs.filter((r) => r.source === 'segment').map((r) => [r.segmentId, r.startFraction, r.endFraction])).toEqual(own);
      }
      const once = compactSegments(segments);
      expect(compactSegments(once), `seed ${seed}`).toEqual(once);
      const f = fraction(rand);
      const values = FIELD_VALUES[Math.floor(rand() * FIELD_VALUES.length)];
      expect(() => applySegmentFieldsFrom(base, segments, f as number, values)).not.toThrow();
      expect(() => restoreSegmentFieldsFrom(base, segments, f as number, Object.keys(values))).not.toThrow();
    }
  });

  it('restoring at a point the fields just applied there on a plain cable leaves no segment', () => {
    for (let seed = 1; seed <= 1000; seed += 1) {
      const rand = seededRandom(seed);
      const base = { installStatus: ['', 'da_posare', 'posato'][Math.floor(rand() * 3)], physicalCableTypeId: rand() < 0.5 ? 'pct-a' : '' };
      const values = FIELD_VALUES[Math.floor(rand() * FIELD_VALUES.length)];
      const f = fraction(rand) as number;
      const applied = applySegmentFieldsFrom(base, [], f, values);
      expect(restoreSegmentFieldsFrom(base, applied.segments, f, Object.keys(values)).segments, `seed ${seed}`).toEqual([]);
    }
  });
});
