import { describe, expect, it } from 'vitest';
import { entityIndexSetFromRanges, entityRangesFromIndexSet } from '../../../project/catalogue/stores';
import { createDeletionHistory } from './deletionHistory';
import { deleteEntities, restoreEntities } from './entityDeletion';

describe('entity deletions', () => {
  it('deleting 4, 5, 6 and 9 stores the runs [4, 6] and [9]; undo restores all four, redo deletes them again', () => {
    const history = createDeletionHistory();
    history.setTarget('geo-1');
    const deleted = deleteEntities(new Set([1]), [9, 4, 6, 5], history);
    expect(entityRangesFromIndexSet(deleted)).toEqual([[1], [4, 6], [9]]);
    expect(history.canUndo()).toBe(true);
    const restored = restoreEntities(deleted, history.undo()!);
    expect(entityRangesFromIndexSet(restored)).toEqual([[1]]);
    expect(history.canRedo()).toBe(true);
    const again = deleteEntities(restored, history.redo()!, null);
    expect(entityIndexSetFromRanges(entityRangesFromIndexSet(again))).toEqual(new Set([1, 4, 5, 6, 9]));
  });

  it.each([
    ['another geometry file empties both lists', 'geo-2', false],
    ['the same file keeps them', 'geo-1', true],
  ])('%s', (_name, next, kept) => {
    const history = createDeletionHistory();
    history.setTarget('geo-1');
    history.push([1]);
    history.push([2]);
    history.undo();
    history.setTarget(next);
    expect([history.canUndo(), history.canRedo()]).toEqual([kept, kept]);
  });

  it('a new deletion empties the redo list', () => {
    const history = createDeletionHistory();
    history.push([1]);
    history.undo();
    history.push([2]);
    expect([history.canUndo(), history.canRedo(), history.redo()]).toEqual([true, false, null]);
  });
});
