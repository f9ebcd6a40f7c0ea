// The cable actions: recording a test (which rewrites the test status) and the final verification.

import { VERIFIED_STATUS } from '../../../project/cables/statuses';
import { isObject, isText } from '../../../project/reducer/util';
import type { Connection, ProjectState } from '../../../project/records';
import { cableVerifyBlockers } from '../blockers';
import { cableTestResult, cableTestTargets, testRecordsOf, testStatusOfSummary } from '../cableState';
import { CABLE_TEST_METHODS, CABLE_TEST_RESULTS, valuesOf } from '../options';
import type { CableTestRecord, CableTestResult, Measurement } from '../types';
import { indexOfId, listOf, replaceAt, stampTime, stampUser, type Action } from './stamps';

const RESULTS = valuesOf(CABLE_TEST_RESULTS);
const METHODS = valuesOf(CABLE_TEST_METHODS);

const trimmedText = (value: unknown): string => (isText(value) ? value.trim() : '');

/** Entries with neither label nor value are dropped; every part is kept as trimmed text. */
function measurementsOf(value: unknown): Measurement[] {
  return listOf(value)
    .filter(isObject)
    .map((m) => ({ label: trimmedText(m.label), value: trimmedText(m.value), unit: trimmedText(m.unit) }))
    .filter((m) => m.label !== '' || m.value !== '');
}

function withConnection(state: ProjectState, index: number, connection: Connection): ProjectState {
  return { ...state, connections: replaceAt(state.connections, index, connection) };
}

function addCableTest(state: ProjectState, action: Action): ProjectState {
  const input = action.record;
  if (!isObject(input) || !isText(input.id) || !RESULTS.has(input.result)) return state;
  const index = indexOfId(state.connections, action.id);
  if (index < 0) return state;
  const connection = state.connections[index];
  const target = input.target === undefined || input.target === null ? null : input.target;
  if (target !== null && !cableTestTargets(connection).some((t) => t.id === target)) return state;
  const record: CableTestRecord = {
    id: input.id,
    target: target as string | null,
    result: input.result as CableTestResult,
    method: METHODS.has(input.method) ? (input.method as string) : 'other',
    methodLabel: isText(input.methodLabel) ? input.methodLabel : '',
    measurements: measurementsOf(input.measurements),
    note: isText(input.note) ? input.note : '',
    testedAt: stampTime(action),
    testedBy: stampUser(action),
  };
  // Whatever an older file kept in the list stays there; the summary reads the records only.
  const testRecords = [...listOf(connection.testRecords), record];
  const testStatus = testStatusOfSummary(cableTestResult(connection, [...testRecordsOf(connection), record]));
  return withConnection(state, index, { ...connection, testRecords, testStatus });
}

function verifyCable(state: ProjectState, action: Action): ProjectState {
  if (!isText(action.id) || cableVerifyBlockers(state, action.id).length > 0) return state;
  const index = indexOfId(state.connections, action.id);
  const connection = state.connections[index];
  return withConnection(state, index, { ...connection, verifyStatus: VERIFIED_STATUS, verifiedAt: stampTime(action), verifiedBy: stampUser(action) });
}

export const CABLE_ACTIONS: Readonly<Record<string, (state: ProjectState, action: Action) => ProjectState>> = {
  ADD_CABLE_TEST: addCableTest,
  VERIFY_CABLE: verifyCable,
};
