// A new project made from a batch alone: an empty bundle, the batch's floors, zones and racks, its
// devices and cables, and the project's name in the title block.

import { isRecordObject } from '../read/valueRules';
import { agentBatchLimits } from './batchLimits';
import { batchError, isBatchError, type BatchError } from './batchError';
import { applyAgentBatch } from './apply/applyAgentBatch';
import type { Effects } from './apply/effects';
import { checkedText } from './textRules';

export interface BuiltAgentProject {
  readonly ok: true;
  readonly bundle: Record<string, unknown>;
  readonly effects: Effects;
}

export function buildAgentProject(emptyBundle: Record<string, unknown>, name: unknown, catalogue: unknown, batch: unknown, ids: unknown): BuiltAgentProject | BatchError {
  const projectName = checkedText(name, { max: agentBatchLimits.labelMax });
  if (projectName === null) return batchError('bad_field', null, 'name');
  const start = { ...emptyBundle, devices: [], connections: [], rackAccessories: [] };
  // A new project has no catalogue of its own: only what the batch creates.
  const ownCatalogue = { ...(isRecordObject(catalogue) ? catalogue : {}), zones: [], floors: [], racks: [] };
  const applied = applyAgentBatch(start, ownCatalogue, batch, ids, { allowCreation: true });
  if (isBatchError(applied)) return applied;
  const titleBlock = isRecordObject(emptyBundle.titleBlock) ? emptyBundle.titleBlock : {};
  return {
    ok: true,
    bundle: {
      ...start,
      devices: applied.devices,
      connections: applied.connections,
      zones: applied.zones,
      floors: applied.floors,
      racks: applied.racks,
      titleBlock: { ...titleBlock, projectName },
    },
    effects: applied.effects,
  };
}
