import { describe, expect, it } from 'vitest';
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
