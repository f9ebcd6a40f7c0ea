// Opening a writable cloud project moves inline geometry and rasters into the file service. Every
// session that opens the project before the first move arrives makes the same move with a file of
// its own, so the two sides hold equal content under different file ids: that is no edit of
// anyone's, and a merge must not ask the user to choose between them. The moves this session made
// are remembered, and a record whose only local change is such a move takes the other side's form.
import { deepEqualValues } from '../../../project/typeFallbacks';
import { entityKey, type ChangeSet, type EntityPatch } from '../patches';
import { finalOperations } from './mergeChecks';

/** Entity key → the fields the move wrote, with the values it wrote. */
export type AssetMoves = ReadonlyMap<string, Readonly<Record<string, unknown>>>;

let moves = new Map<string, Readonly<Record<string, unknown>>>();

export function noteAssetMove(entityType: string, entityId: string, fields: Readonly<Record<string, unknown>>): void {
  moves.set(entityKey(entityType, entityId), { ...fields });
}

export const currentAssetMoves = (): AssetMoves => moves;

export function forgetAssetMoves(): void {
  moves = new Map();
}

/**
 * The local patch with each record whose only difference from the remote one lies in fields a
 * move of this session wrote, and still holds, replaced by the remote record: replaying it then
 * changes nothing there. A record edited after the move, or edited elsewhere in other fields, is
 * left as it was and collides as before.
 */
export function settleAssetMoves(localPatch: ReadonlyArray<EntityPatch>, remoteChangeSets: ReadonlyArray<ChangeSet>, made: AssetMoves): EntityPatch[] {
  if (made.size === 0 || remoteChangeSets.length === 0) return [...localPatch];
  const remoteFinal = finalOperations(remoteChangeSets.flatMap((set) => set.operations));
  return localPatch.map((operation) => {
    if (operation.op !== 'upsert') return operation;
    const key = entityKey(operation.entityType, operation.entityId);
    const move = made.get(key);
    const theirs = remoteFinal.get(key);
    if (!move || !theirs || theirs.op !== 'upsert') return operation;
    const fields = Object.keys(move);
    if (!fields.every((field) => deepEqualValues(operation.value[field], move[field]))) return operation;
    const mine: Record<string, unknown> = { ...operation.value };
    for (const field of fields) mine[field] = theirs.value[field];
    return deepEqualValues(mine, theirs.value) ? { ...operation, value: theirs.value } : operation;
  });
}
