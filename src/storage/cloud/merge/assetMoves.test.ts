import { beforeEach, describe, expect, it } from 'vitest';
import type { ChangeSet, EntityPatch } from '../patches';
import { currentAssetMoves, forgetAssetMoves, noteAssetMove, settleAssetMoves } from './assetMoves';
import { applyLocalPatch, checkMergeOverlap } from './mergeChecks';

// Two sessions open a cloud project whose plan still carries its lines inline; each moves them
// into a geometry file of its own, and the later save has to merge onto the earlier one.

const LINES = [{ kind: 'line', layer: 'MURI', x1: 0, y1: 0, x2: 10, y2: 0 }];
const inline = { id: 'drw-1', name: 'Piano terra', sourceType: 'dxf', layers: [{ name: 'MURI', visible: true }], vectorEntities: LINES, geometryFileId: null };
const movedTo = (fileId: string, extra: Record<string, unknown> = {}) => ({ ...inline, vectorEntities: [], geometryFileId: fileId, ...extra });
const upsert = (value: Record<string, unknown> & { id: string }): EntityPatch => ({ op: 'upsert', entityType: 'drawing', entityId: value.id, value });
const remote = (...operations: EntityPatch[]): ChangeSet[] => [{ revision: 2, patchSchemaVersion: 1, operations }];
const ours = { vectorEntities: [], geometryFileId: 'file-ours' };

describe('asset moves made on opening, in a merge', () => {
  beforeEach(() => forgetAssetMoves());

  it.each([
    { name: 'both sides moved the same lines: no collision, their file is kept', noted: ours, local: movedTo('file-ours'), theirs: upsert(movedTo('file-theirs')), merges: 'file-theirs' },
    { name: 'a raster moved on both sides merges alike', noted: { rasterBackground: null, rasterFileId: 'r-ours' }, local: { ...inline, rasterBackground: null, rasterFileId: 'r-ours' }, theirs: upsert({ ...inline, rasterBackground: null, rasterFileId: 'r-theirs' }), merges: null },
    { name: 'the other side replaced the plan with new lines while ours only moved the old: theirs stands', noted: ours, local: movedTo('file-ours'), theirs: upsert({ ...inline, vectorEntities: [{ ...LINES[0], x2: 99 }], geometryFileId: null }), merges: null },
    { name: 'a layer edited here after the move still collides', noted: ours, local: movedTo('file-ours', { layers: [{ name: 'MURI', visible: false }] }), theirs: upsert(movedTo('file-theirs')), merges: 'collides' },
    { name: 'a rename there beside their move still collides', noted: ours, local: movedTo('file-ours'), theirs: upsert(movedTo('file-theirs', { name: 'Piano primo' })), merges: 'collides' },
    { name: 'a plan replaced here after the move still collides', noted: ours, local: movedTo('file-new-import'), theirs: upsert(movedTo('file-theirs')), merges: 'collides' },
    { name: 'without a move of this session nothing changes', noted: null, local: movedTo('file-ours'), theirs: upsert(movedTo('file-theirs')), merges: 'collides' },
    { name: 'a plan deleted there still collides', noted: ours, local: movedTo('file-ours'), theirs: { op: 'delete', entityType: 'drawing', entityId: 'drw-1' } as EntityPatch, merges: 'collides' },
  ])('$name', ({ noted, local, theirs, merges }) => {
    if (noted) noteAssetMove('drawing', 'drw-1', noted);
    const changeSets = remote(theirs);
    const patch = settleAssetMoves([upsert(local)], changeSets, currentAssetMoves());
    const verdict = checkMergeOverlap(patch, changeSets);
    if (merges === 'collides') {
      expect(verdict).toEqual({ safe: false, reason: 'entity_overlap', overlap: ['drawing:drw-1'] });
      expect(patch).toEqual([upsert(local)]);
      return;
    }
    expect(verdict).toEqual({ safe: true });
    const remoteValue = (theirs as Extract<EntityPatch, { op: 'upsert' }>).value;
    const candidate = applyLocalPatch({ drawings: [remoteValue] }, patch) as { drawings: Array<Record<string, unknown>> };
    expect(candidate.drawings).toEqual([remoteValue]);
    if (merges) expect(candidate.drawings[0].geometryFileId).toBe(merges);
  });

  it('leaves other records of the patch and a merge without remote changes alone', () => {
    noteAssetMove('drawing', 'drw-1', ours);
    const cable: EntityPatch = { op: 'upsert', entityType: 'connection', entityId: 'c1', value: { id: 'c1', lengthMeters: 12 } };
    const patch = [upsert(movedTo('file-ours')), cable];
    expect(settleAssetMoves(patch, [], currentAssetMoves())).toEqual(patch);
    expect(settleAssetMoves(patch, remote(upsert(movedTo('file-theirs'))), currentAssetMoves())).toEqual([upsert(movedTo('file-theirs')), cable]);
  });
});
