// The commissioning state of one device: its steps, how steps raise its status, and the counts of
// statuses over a list of devices.

import { isObject, isText } from '../../project/reducer/util';
import type { Device } from '../../project/records';
import { COMMISSIONING_STATUS_LADDER, STEP_NAMES, type CommissioningState, type StepName } from './options';

export const ISSUE_STATUS = 'issue';
export const PASSED_STATUS = 'passed';

const ladderRank = (status: unknown): number => (isText(status) ? COMMISSIONING_STATUS_LADDER.indexOf(status) : -1);

/**
 * The higher of the current status and the target. "issue" sticks; a status outside the ladder
 * counts as lower than every ladder value. Nothing here ever lowers a status.
 */
export function raiseStatus(current: unknown, target: string): string {
  if (current === ISSUE_STATUS) return ISSUE_STATUS;
  return ladderRank(target) > ladderRank(current) ? target : isText(current) ? current : '';
}

export const statusOf = (device: Device): string => (isText(device.commissioningStatus) ? device.commissioningStatus : '');

/** The step values of a device, empty where a step was never set. */
export function deviceSteps(device: Device): Record<StepName, string> {
  const record = isObject(device.commissioning) ? device.commissioning : {};
  const value = (step: StepName) => (isText(record[step]) ? (record[step] as string) : '');
  return { install: value('install'), power: value('power'), config: value('config'), verify: value('verify') };
}

export interface DeviceCommissioningState {
  stages: Record<StepName, string>;
  overall: string;
  missing: StepName[];
  state: CommissioningState;
  installed: boolean;
}

export function deviceCommissioningState(device: Device): DeviceCommissioningState {
  const stages = deviceSteps(device);
  const overall = statusOf(device);
  const missing = STEP_NAMES.filter((step) => (step === 'verify' ? stages.verify !== 'pass' : stages[step] === ''));
  let state: CommissioningState = 'not_started';
  if (stages.verify === 'fail' || overall === ISSUE_STATUS) state = 'failed';
  else if (overall === PASSED_STATUS) state = 'complete';
  else if (
    (overall !== '' && overall !== 'planned') ||
    stages.install === 'done' ||
    stages.power === 'done' ||
    stages.config === 'done' ||
    stages.verify === 'pass'
  ) {
    state = 'in_progress';
  }
  const installed = stages.install === 'done' || ladderRank(overall) >= ladderRank('installed');
  return { stages, overall, missing, state, installed };
}

export interface CommissioningStatusCounts {
  total: number;
  byStatus: Map<string, number>;
  passed: number;
  issue: number;
}

export function commissioningStatusCounts(devices: ReadonlyArray<Device>): CommissioningStatusCounts {
  const byStatus = new Map<string, number>();
  for (const device of devices) {
    const status = statusOf(device);
    byStatus.set(status, (byStatus.get(status) ?? 0) + 1);
  }
  return { total: devices.length, byStatus, passed: byStatus.get(PASSED_STATUS) ?? 0, issue: byStatus.get(ISSUE_STATUS) ?? 0 };
}
