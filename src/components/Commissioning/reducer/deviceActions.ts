// The device actions: step changes that raise the status, commissioning, and field data.

import { isObject, isText } from '../../../project/reducer/util';
import type { Device, ProjectState } from '../../../project/records';
import { deviceCommissionBlockers } from '../blockers';
import { ISSUE_STATUS, PASSED_STATUS, raiseStatus, statusOf } from '../deviceState';
import { STEP_NAMES, STEP_STATUS_OPTIONS, type StepName } from '../options';
import { indexOfId, replaceAt, stampTime, stampUser, type Action } from './stamps';

const FIELD_DATA_KEYS = ['serialNumber', 'firmwareVersion', 'notes'];

const isStepValue = (step: StepName, value: unknown): boolean => STEP_STATUS_OPTIONS[step].some((o) => o.value === value);

/** The status after one step change; "fail" of the functional check sets "issue" from anywhere. */
function statusAfterStep(status: string, step: StepName, value: string): string {
  if (step === 'install' && value === 'done') return raiseStatus(status, 'installed');
  if (step === 'config' && value === 'done') return raiseStatus(status, 'configured');
  if (step === 'verify' && value === 'pass') return raiseStatus(status, 'tested');
  if (step === 'verify' && value === 'fail') return ISSUE_STATUS;
  return status;
}

function withDevice(state: ProjectState, index: number, device: Device): ProjectState {
  return { ...state, devices: replaceAt(state.devices, index, device) };
}

const commissioningRecordOf = (device: Device): Record<string, unknown> => (isObject(device.commissioning) ? device.commissioning : {});

function setDeviceCommissioning(state: ProjectState, action: Action): ProjectState {
  if (!isObject(action.patch)) return state;
  const kept = Object.entries(action.patch).filter(
    (entry): entry is [StepName, string] => (STEP_NAMES as ReadonlyArray<string>).includes(entry[0]) && isStepValue(entry[0] as StepName, entry[1]),
  );
  if (kept.length === 0) return state;
  const index = indexOfId(state.devices, action.id);
  if (index < 0) return state;
  const device = state.devices[index];
  let status = statusOf(device);
  for (const [step, value] of kept) status = statusAfterStep(status, step, value);
  // Rewritten even when the steps already held these values: the stamp moves.
  const commissioning = { ...commissioningRecordOf(device), ...Object.fromEntries(kept), updatedAt: stampTime(action), updatedBy: stampUser(action) };
  return withDevice(state, index, { ...device, commissioning, commissioningStatus: status });
}

function commissionDevice(state: ProjectState, action: Action): ProjectState {
  if (!isText(action.id) || deviceCommissionBlockers(state, action.id).length > 0) return state;
  const index = indexOfId(state.devices, action.id);
  const device = state.devices[index];
  const old = commissioningRecordOf(device);
  const completed = (step: StepName) => (old[step] === 'na' ? 'na' : 'done');
  const commissioning = {
    ...old,
    install: completed('install'),
    power: completed('power'),
    config: completed('config'),
    verify: 'pass',
    updatedAt: stampTime(action),
    updatedBy: stampUser(action),
  };
  return withDevice(state, index, { ...device, commissioning, commissioningStatus: PASSED_STATUS });
}

function setDeviceFieldData(state: ProjectState, action: Action): ProjectState {
  if (!isObject(action.patch)) return state;
  const patch = action.patch;
  const kept = FIELD_DATA_KEYS.filter((key) => Object.prototype.hasOwnProperty.call(patch, key)).map((key) => [key, isText(patch[key]) ? patch[key] : '']);
  if (kept.length === 0) return state;
  const index = indexOfId(state.devices, action.id);
  if (index < 0) return state;
  const device = state.devices[index];
  const old = isObject(device.fieldData) ? device.fieldData : {};
  const fieldData = { ...old, ...Object.fromEntries(kept), updatedAt: stampTime(action), updatedBy: stampUser(action) };
  return withDevice(state, index, { ...device, fieldData });
}

export const DEVICE_ACTIONS: Readonly<Record<string, (state: ProjectState, action: Action) => ProjectState>> = {
  SET_DEVICE_COMMISSIONING: setDeviceCommissioning,
  COMMISSION_DEVICE: commissionDevice,
  SET_DEVICE_FIELD_DATA: setDeviceFieldData,
};
