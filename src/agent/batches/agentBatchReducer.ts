// The project reducer's case for an approved batch. The batch was previewed on a base: the eight
// fields of the state that an application depends on. Only when the state still holds those very
// objects is it applied, so the edit is exactly the preview; otherwise the state stays as it is.

import type { ProjectState } from '../../project/records';
import type { AnyAction } from '../../project/neighbours';
import { isRecordObject, own } from '../read/valueRules';
import { isBatchError } from './batchError';
import { applyAgentBatch } from './apply/applyAgentBatch';

export const AGENT_BATCH_BASE_FIELDS = [
  'devices',
  'connections',
  'rackAccessories',
  'cableCodeTemplate',
  'cableNumberingMode',
  'localCableTagEnabled',
  'codeFormat',
  'tricicloBlockSize',
] as const;

export type AgentBatchBase = Pick<ProjectState, (typeof AGENT_BATCH_BASE_FIELDS)[number]>;

export const APPLIED_EVENT_TYPE = 'agent_proposal_applied';

export function captureAgentBatchBase(state: ProjectState): AgentBatchBase {
  return Object.fromEntries(AGENT_BATCH_BASE_FIELDS.map((field) => [field, state[field]])) as AgentBatchBase;
}

/** The very same objects and values, never equal copies: a copy may hide a change. */
export function agentBatchBaseUnchanged(state: ProjectState, base: unknown): boolean {
  if (!isRecordObject(base)) return false;
  return AGENT_BATCH_BASE_FIELDS.every((field) => Object.is(state[field], own(base, field)));
}

export function reduceApplyAgentBatch(state: ProjectState, action: AnyAction): ProjectState {
  if (!agentBatchBaseUnchanged(state, action.base)) return state;
  if (!Array.isArray(own(action.batch, 'ops'))) return state;
  const applied = applyAgentBatch(state, action.catalogue, action.batch, action.ids, { allowCreation: false });
  if (isBatchError(applied)) return state;
  return { ...state, devices: applied.devices, connections: applied.connections };
}

/** Whether the state's audit log records this proposal as applied. */
export function hasAppliedMarker(state: Pick<ProjectState, 'auditEvents'> | null | undefined, proposalId: string): boolean {
  const events = own(state, 'auditEvents');
  if (!Array.isArray(events)) return false;
  return events.some((event) => isRecordObject(event) && own(event, 'type') === APPLIED_EVENT_TYPE && own(own(event, 'meta'), 'proposalId') === proposalId);
}
