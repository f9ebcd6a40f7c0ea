// Turns a batch's refs into the ids the new objects will carry. The caller chooses how ids look;
// an id that could not name an object, or that repeats, stops everything before anything exists.

import { isAgentId } from './batchLimits';
import type { AgentBatch, AgentBatchIds, RefKind } from './agentOps';

export type AgentIdMaker = (kind: RefKind, ref: string) => unknown;

export function mintAgentBatchIds(batch: AgentBatch, makeId: AgentIdMaker): AgentBatchIds {
  const ids = new Map<string, string>();
  const given = new Set<string>();
  for (const [ref, kind] of Object.entries(batch.refs)) {
    const id = makeId(kind, ref);
    if (!isAgentId(id) || given.has(id)) throw new Error('mint produced an unusable id');
    given.add(id);
    ids.set(ref, id);
  }
  return Object.freeze(Object.fromEntries(ids));
}
