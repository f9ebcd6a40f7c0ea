// The commissioning state of one cable, derived from its recorded tests and work statuses: the
// runs it can be tested on, the summary of its tests, and its five work stages.

import { translate } from '../../i18n';
import { branchKey, installStatusSummary, MIXED_STATUS } from '../../project/cables/segments';
import { VERIFIED_STATUS } from '../../project/cables/statuses';
import { isObject, isText } from '../../project/reducer/util';
import type { Connection } from '../../project/records';
import { CABLE_WORK_STAGES, type CableWorkStage, type CommissioningState } from './options';

type LooseRecord = Readonly<Record<string, unknown>>;

export const PRIMARY_TARGET = 'primary';

export interface TestTarget {
  id: string;
  label: string;
}

/** The main run, then one target per branch end in list order. */
export function cableTestTargets(connection: Connection): TestTarget[] {
  const targets: TestTarget[] = [{ id: PRIMARY_TARGET, label: translate('Principale') }];
  const branches = Array.isArray(connection.toEndpoints) ? connection.toEndpoints : [];
  branches.forEach((branch, index) => {
    if (isObject(branch)) targets.push({ id: branchKey(branch), label: translate('Diramazione {0}', [index + 1]) });
  });
  return targets;
}

/** The recorded tests of a cable; a field that is not a list holds none. */
export const testRecordsOf = (connection: Connection): LooseRecord[] =>
  Array.isArray(connection.testRecords) ? (connection.testRecords as unknown[]).filter(isObject) : [];

export type SummaryResult = 'pass' | 'fail' | 'partial' | 'not_tested' | 'none';

export interface TargetSummary extends TestTarget {
  latest: LooseRecord | null;
  result: unknown;
}

export interface CableTestSummary {
  result: SummaryResult;
  latest: LooseRecord | null;
  /** Newest first; of two records with the same time, the one recorded later first. */
  history: LooseRecord[];
  targets: TargetSummary[];
}

const testedAtText = (record: LooseRecord): string => (isText(record.testedAt) ? record.testedAt : '');

/** Whether record a (recorded at position i) is newer than b (at j): later time, or recorded later. */
const isNewer = (a: LooseRecord, i: number, b: LooseRecord, j: number): boolean => {
  const x = testedAtText(a);
  const y = testedAtText(b);
  return x > y || (x === y && i > j);
};

/** Fail when any target failed, pass when all passed, partial when some passed. */
function combinedResult(results: ReadonlyArray<unknown>): SummaryResult {
  if (results.some((r) => r === 'fail')) return 'fail';
  if (results.every((r) => r === 'pass')) return 'pass';
  return results.some((r) => r === 'pass') ? 'partial' : 'not_tested';
}

export function cableTestSummary(connection: Connection, records: LooseRecord[] = testRecordsOf(connection)): CableTestSummary {
  const order = records.map((record, index) => ({ record, index, at: testedAtText(record) }));
  // ISO times sort as text; a missing time is the empty text and so sorts last.
  order.sort((a, b) => (a.at < b.at ? 1 : a.at > b.at ? -1 : b.index - a.index));
  const history = order.map((o) => o.record);
  const targets = cableTestTargets(connection).map((target): TargetSummary => {
    const latest = history.find((r) => r.target === null || r.target === undefined || r.target === target.id) ?? null;
    return { ...target, latest, result: latest ? latest.result : 'not_tested' };
  });
  if (history.length === 0) return { result: 'none', latest: null, history, targets };
  return { result: combinedResult(targets.map((t) => t.result)), latest: history[0], history, targets };
}

/**
 * The summary's result in one pass over the records, without ordering them: the newest record of
 * a target is the newer of the newest whole-cable record and the newest record of that target.
 * The derived states of every cable of a project are built on this.
 */
export function cableTestResult(connection: Connection, records: LooseRecord[] = testRecordsOf(connection)): SummaryResult {
  if (records.length === 0) return 'none';
  let whole = -1;
  const newestOf = new Map<unknown, number>();
  records.forEach((record, i) => {
    if (record.target === null || record.target === undefined) {
      if (whole < 0 || isNewer(record, i, records[whole], whole)) whole = i;
      return;
    }
    const best = newestOf.get(record.target);
    if (best === undefined || isNewer(record, i, records[best], best)) newestOf.set(record.target, i);
  });
  const resultOf = (targetId: string): unknown => {
    const own = newestOf.get(targetId) ?? -1;
    const latest = own < 0 ? whole : whole < 0 || isNewer(records[own], own, records[whole], whole) ? own : whole;
    return latest < 0 ? 'not_tested' : records[latest].result;
  };
  const results = [resultOf(PRIMARY_TARGET)];
  const branches = Array.isArray(connection.toEndpoints) ? connection.toEndpoints : [];
  for (const branch of branches) if (isObject(branch)) results.push(resultOf(branchKey(branch)));
  return combinedResult(results);
}

const HAND_SET_RESULTS: Readonly<Record<string, SummaryResult>> = { pass: 'pass', fail: 'fail', da_testare: 'not_tested' };

/** The tests' summary when there are any; otherwise the test status set by hand. */
export function effectiveCableTestResult(connection: Connection): SummaryResult {
  const records = testRecordsOf(connection);
  if (records.length > 0) return cableTestResult(connection, records);
  const status = connection.testStatus;
  return isText(status) && Object.prototype.hasOwnProperty.call(HAND_SET_RESULTS, status) ? HAND_SET_RESULTS[status] : 'none';
}

/** The test status a cable's recorded tests give it. */
export const testStatusOfSummary = (result: SummaryResult): string => (result === 'pass' || result === 'fail' ? result : 'da_testare');

/** The install status of the main run and of every branch when they agree, else "mixed". */
const hasNoSegments = (segments: unknown): boolean => segments === undefined || segments === null || (Array.isArray(segments) && segments.length === 0);

export function cableInstallState(connection: Connection): string {
  const branches = Array.isArray(connection.toEndpoints) ? connection.toEndpoints : [];
  // Without segments every run carries the cable's own status.
  if (hasNoSegments(connection.segments) && branches.every((b) => !isObject(b) || hasNoSegments(b.segments))) {
    return isText(connection.installStatus) ? connection.installStatus : '';
  }
  const base = { installStatus: connection.installStatus, physicalCableTypeId: connection.physicalCableTypeId };
  const state = installStatusSummary(base, connection.segments).effectiveStatus;
  for (const branch of branches) {
    if (!isObject(branch)) continue;
    if (installStatusSummary(base, branch.segments).effectiveStatus !== state) return MIXED_STATUS;
  }
  return state;
}

export interface CableCommissioningState {
  stages: Record<CableWorkStage, boolean>;
  missing: CableWorkStage[];
  state: CommissioningState;
  install: string;
  test: SummaryResult;
}

export function cableCommissioningState(connection: Connection): CableCommissioningState {
  const install = cableInstallState(connection);
  const test = effectiveCableTestResult(connection);
  const stages: Record<CableWorkStage, boolean> = {
    installed: install === 'posato',
    terminated: connection.terminationStatus === 'terminato',
    labelled: connection.labelStatus === 'etichettato',
    tested: test === 'pass',
    verified: connection.verifyStatus === VERIFIED_STATUS,
  };
  const missing = CABLE_WORK_STAGES.map((s) => s.key).filter((key) => !stages[key]);
  let state: CommissioningState = 'not_started';
  if (test === 'fail') state = 'failed';
  else if (missing.length === 0) state = 'complete';
  else if (missing.length < CABLE_WORK_STAGES.length || install === MIXED_STATUS || test === 'partial') state = 'in_progress';
  return { stages, missing, state, install, test };
}
