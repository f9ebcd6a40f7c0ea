// Agents' change batches: their grammar and validation, the ids of what they create, and their
// application to an open project or as a new one.

export { agentBatchLimits, AGENT_ID_PATTERN, AGENT_REF_PATTERN, isAgentId, isAgentRef } from './batchLimits';
export { BATCH_ERROR_CODES, batchError, isBatchError, type BatchError, type BatchErrorBody, type BatchErrorCode } from './batchError';
export * from './agentOps';
export { validateAgentOp } from './validateAgentOp';
export { validateAgentBatch, type ValidatedBatch } from './validateAgentBatch';
export { mintAgentBatchIds, type AgentIdMaker } from './mintAgentBatchIds';
export { applyAgentBatch, comparable, type AgentBatchState, type AppliedBatch } from './apply/applyAgentBatch';
export type { ApplyCatalogue, CapturedType, CapturedPort, RackRecord } from './apply/applyCatalogue';
export type { BatchStep, Effects, RackSlotView, CableEndView } from './apply/effects';
export { buildAgentProject, type BuiltAgentProject } from './buildAgentProject';
export {
  AGENT_BATCH_BASE_FIELDS,
  APPLIED_EVENT_TYPE,
  agentBatchBaseUnchanged,
  captureAgentBatchBase,
  hasAppliedMarker,
  reduceApplyAgentBatch,
  type AgentBatchBase,
} from './agentBatchReducer';
