// The deleted entity set of a plan: deletions add to it, undoing one takes its indexes out.
// The set counts only while it was recorded for the plan's present geometry file.

import { entityIndexSetFromRanges } from '../../../project/catalogue/stores';
import type { Drawing } from '../drawing/model';
import type { DeletionHistory } from './deletionHistory';

export function deletedEntitySet(drawing: Pick<Drawing, 'cadEdits' | 'geometryFileId'> | null): Set<number> {
  const edits = drawing?.cadEdits;
  if (!drawing?.geometryFileId || !edits || edits.geometryFileId !== drawing.geometryFileId || !Array.isArray(edits.deletedEntityRanges)) return new Set();
  return entityIndexSetFromRanges(edits.deletedEntityRanges);
}

/** The deleted set with the indexes added; they are pushed on the history when one is given. */
export function deleteEntities(current: ReadonlySet<number>, indexes: Iterable<number>, history: DeletionHistory | null): Set<number> {
  const added = [...indexes].filter((i) => Number.isInteger(i) && i >= 0 && !current.has(i)).sort((a, b) => a - b);
  history?.push(added);
  return new Set([...current, ...added]);
}

export function restoreEntities(current: ReadonlySet<number>, indexes: Iterable<number>): Set<number> {
  const out = new Set(current);
  for (const i of indexes) out.delete(i);
  return out;
}
