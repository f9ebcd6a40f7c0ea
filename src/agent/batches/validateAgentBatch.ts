// Checks a whole candidate batch: its shape and size, then every operation in order with one
// shared ref map. Nothing of the project is looked at here; that happens when the batch is applied.

import { isRecordObject, own } from '../read/valueRules';
import { agentBatchLimits } from './batchLimits';
import { batchError, isBatchError, type BatchError } from './batchError';
import type { AgentBatch, AgentOp } from './agentOps';
import { validateAgentOp, type RefMap } from './validateAgentOp';

export interface ValidatedBatch {
  readonly ok: true;
  readonly batch: AgentBatch;
}

function jsonLength(input: unknown): number | null {
  try {
    const text = JSON.stringify(input);
    return typeof text === 'string' ? text.length : null;
  } catch {
    return null;
  }
}

export function validateAgentBatch(input: unknown, options: { allowCreation?: boolean } = {}): ValidatedBatch | BatchError {
  if (!isRecordObject(input) || Object.keys(input).some((key) => key !== 'ops')) return batchError('bad_batch', null, '');
  const ops = own(input, 'ops');
  if (!Array.isArray(ops) || ops.length === 0) return batchError('bad_batch', null, 'ops');
  if (ops.length > agentBatchLimits.opsMax) return batchError('too_many_ops', null, 'ops', agentBatchLimits.opsMax);
  const length = jsonLength(input);
  if (length === null) return batchError('bad_batch', null, '');
  if (length > agentBatchLimits.batchBytesMax) return batchError('batch_too_large', null, '', agentBatchLimits.batchBytesMax);

  const refs: RefMap = new Map();
  const normal: AgentOp[] = [];
  for (let index = 0; index < ops.length; index += 1) {
    const op = validateAgentOp(own(ops, String(index)), index, refs, options.allowCreation === true);
    if (isBatchError(op)) return op;
    normal.push(op);
  }
  return { ok: true, batch: { ops: normal, refs: Object.fromEntries(refs) } };
}
