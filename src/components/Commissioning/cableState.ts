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
  let result: SummaryResult = 'not_tested';
  if (targets.some((t) => t.result === 'fail')) result = 'fail';
  else if (targets.every((t) => t.result === 'pass')) result = 'pass';
  else if (targets.some((t) => t.result === 'pass')) result = 'partial';
  return { result, latest: history[0], history, targets };
}

const HAND_SET_RESULTS: Readonly<Record<string, SummaryResult>> = { pass: 'pass', fail: 'fail', da_testare: 'not_tested' };

/** The tests' summary when there are any; otherwise the test status set by hand. */
export function effectiveCableTestResult(connection: Connection): SummaryResult {
  const records = testRecordsOf(connection);
  if (records.length > 0) return cableTestSummary(connection, records).result;
  const status = connection.testStatus;
  return isText(status) && Object.prototype.hasOwnProperty.call(HAND_SET_RESULTS, status) ? HAND_SET_RESULTS[status] : 'none';
}

/** The test status a cable's recorded tests give it. */
export const testStatusOfSummary = (result: SummaryResult): string => (result === 'pass' || result === 'fail' ? result : 'da_testare');

/** The install status of the main run and of every branch when they agree, else "mixed". */
export function cableInstallState(connection: Connection): string {
  const base = { installStatus: connection.installStatus, physicalCableTypeId: connection.physicalCableTypeId };
  const state = installStatusSummary(base, connection.segments).effectiveStatus;
  const branches = Array.isArray(connection.toEndpoints) ? connection.toEndpoints : [];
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
