import { describe, expect, it } from 'vitest';
import type { Connection } from '../../project/records';
import { cable } from '../../project/testFixtures';
import { seededRandom } from '../../utils/seededRandom';
import { cableCommissioningState, cableInstallState, cableTestResult, cableTestSummary, effectiveCableTestResult } from './cableState';
import { testRecord } from './testFixtures';

const T1 = '2024-05-01T08:00:00.000Z';
const T2 = '2024-05-01T09:00:00.000Z';
const branched = (fields: Partial<Connection> = {}) =>
  cable('c1', ['d1', 'p1'], ['d2', 'p1'], { toEndpoints: [{ id: 'br-1', deviceId: 'd3', portId: 'p1' }, { deviceId: 'd4', portId: 'p2' }], ...fields });

describe('the summary of a cable\'s tests', () => {
  // Records are listed in the order they were recorded.
  const cases: Array<[string, Connection, string]> = [
    ['no records', branched(), 'none'],
    ['a main-run pass on a cable with two branches', branched({ testRecords: [testRecord('t1', 'pass', { target: 'primary' })] }), 'partial'],
    ['then a whole-cable pass', branched({ testRecords: [testRecord('t1', 'pass', { target: 'primary' }), testRecord('t2', 'pass', { testedAt: T2 })] }), 'pass'],
    ['a fail on one branch end', branched({ testRecords: [testRecord('t1', 'pass'), testRecord('t2', 'fail', { target: 'legacy:d4:p2', testedAt: '2099-01-01' })] }), 'fail'],
    ['a newer not-tested overrides an older pass', branched({ testRecords: [testRecord('t1', 'pass', { testedAt: T1 }), testRecord('t2', 'not_tested', { testedAt: T2 })] }), 'not_tested'],
    ['an older record recorded later does not win', branched({ testRecords: [testRecord('t2', 'fail', { testedAt: T2 }), testRecord('t1', 'pass', { testedAt: T1 })] }), 'fail'],
    ['equal times: the one recorded later wins', branched({ testRecords: [testRecord('t1', 'fail', { testedAt: T1 }), testRecord('t2', 'pass', { testedAt: T1 })] }), 'pass'],
    ['a record without a time is the oldest', branched({ testRecords: [testRecord('t2', 'pass', { testedAt: T1 }), testRecord('t1', 'fail', { testedAt: undefined })] }), 'pass'],
    ['a record of a branch that is gone counts for nothing', branched({ testRecords: [testRecord('t1', 'fail', { target: 'br-gone' })] }), 'not_tested'],
  ];
  it.each(cases)('%s', (_, connection, result) => {
    expect(cableTestSummary(connection).result).toBe(result);
  });

  it('lists the history newest first and gives each target its latest record', () => {
    const summary = cableTestSummary(branched({ testRecords: [testRecord('t1', 'pass', { testedAt: T1 }), testRecord('t2', 'fail', { target: 'br-1', testedAt: T2 }), testRecord('t3', 'pass', { target: 'gone', testedAt: T1 })] }));
    expect(summary.history.map((r) => r.id)).toEqual(['t2', 't3', 't1']);
    expect(summary.latest?.id).toBe('t2');
    expect(summary.targets.map((t) => [t.id, t.label, t.latest?.id, t.result])).toEqual([
      ['primary', 'Principale', 't1', 'pass'],
      ['br-1', 'Diramazione 1', 't2', 'fail'],
      ['legacy:d4:p2', 'Diramazione 2', 't1', 'pass'],
    ]);
  });

  it('gives the same result in one pass as the ordered summary, over random records', () => {
    const rand = seededRandom(7);
    const pick = <T,>(list: readonly T[]) => list[Math.floor(rand() * list.length)];
    for (let n = 0; n < 500; n += 1) {
      const connection = branched({ toEndpoints: pick([[], [{ id: 'br-1', deviceId: 'd3', portId: 'p1' }], branched().toEndpoints]) });
      const testRecords = Array.from({ length: Math.floor(rand() * 6) }, (_, i) =>
        testRecord(`t${i}`, pick(['pass', 'fail', 'not_tested', 'odd']), { target: pick([null, undefined, 'primary', 'br-1', 'legacy:d4:p2', 'gone', 4]), testedAt: pick([T1, T2, undefined, '']) }),
      );
      expect(cableTestResult(connection, testRecords), JSON.stringify(testRecords)).toBe(cableTestSummary({ ...connection, testRecords }).result);
    }
  });

  it.each([
    ['pass', 'pass'],
    ['fail', 'fail'],
    ['da_testare', 'not_tested'],
    ['', 'none'],
    [undefined, 'none'],
  ])('without records, the hand-set status %s reads as %s', (testStatus, result) => {
    expect(effectiveCableTestResult(branched({ testStatus }))).toBe(result);
  });
});

describe('the commissioning state of a cable', () => {
  const done = { installStatus: 'posato', terminationStatus: 'terminato', labelStatus: 'etichettato', testStatus: 'pass', verifyStatus: 'verificato' };
  const segment = (installStatus: string) => [{ id: 's1', startFraction: 0, endFraction: 0.5, overrides: { installStatus } }];
  const cases: Array<[string, Partial<Connection>, string, string[]]> = [
    ['nothing done', {}, 'not_started', ['installed', 'terminated', 'labelled', 'tested', 'verified']],
    ['every stage reached', done, 'complete', []],
    ['a failed test wins over everything', { ...done, testStatus: 'fail' }, 'failed', ['tested']],
    ['only labelled', { labelStatus: 'etichettato' }, 'in_progress', ['installed', 'terminated', 'tested', 'verified']],
    ['a partly laid main run', { segments: segment('posato') }, 'in_progress', ['installed', 'terminated', 'labelled', 'tested', 'verified']],
    ['a partial test', { testRecords: [testRecord('t1', 'pass', { target: 'primary' })] }, 'in_progress', ['installed', 'terminated', 'labelled', 'tested', 'verified']],
  ];
  it.each(cases)('%s', (_, fields, state, missing) => {
    expect(cableCommissioningState(branched(fields))).toMatchObject({ state, missing });
  });

  it('is laid only when the main run and every branch are laid', () => {
    const laid = branched({ installStatus: 'posato' });
    expect(cableInstallState(laid)).toBe('posato');
    const branchBehind = branched({ installStatus: 'posato', toEndpoints: [{ id: 'br-1', deviceId: 'd3', portId: 'p1', segments: [{ id: 's', startFraction: 0.5, endFraction: 1, overrides: { installStatus: 'da_posare' } }] }] });
    expect(cableInstallState(branchBehind)).toBe('mixed');
    expect(cableCommissioningState(branchBehind).stages.installed).toBe(false);
  });
});
