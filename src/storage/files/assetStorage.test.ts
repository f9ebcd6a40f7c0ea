// @vitest-environment node
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { getDrawings, setDrawings, type Drawing } from '../../project/catalogue/stores';
import { currentAssetMoves, forgetAssetMoves } from '../cloud/merge/assetMoves';
import { freshStorageEnvironment } from '../testing/storageTestEnv';

// Opening a writable cloud project moves a plan's inline lines into a geometry file.

let duringUpload: () => void = () => undefined;
vi.mock('./fileService', () => ({
  uploadProjectFile: async () => {
    duringUpload();
    return { fileId: 'file-ours', objectKey: 'k' };
  },
}));
vi.mock('../cloud/cloudSync', () => ({ getSyncState: () => ({ status: 'synced', cloudProjectId: 'p1' }) }));

const { migrateProjectAssets } = await import('./assetStorage');
const { storeLocalGeometry } = await import('./localGeometry');

const LINES = [{ kind: 'line', layer: 'MURI', x1: 0, y1: 0, x2: 10, y2: 0 }];
const plan = { id: 'drw-1', name: 'Piano terra', sourceType: 'dxf', width: 10, height: 10, layers: [], vectorEntities: LINES, geometryFileId: null } as unknown as Drawing;
const access = { getTitleBlock: () => ({}) as never, setTitleBlock: () => undefined, getRackAccessories: () => [], setRackAccessoryStyle: () => undefined };

describe('moving inline plan lines into a file on opening', () => {
  beforeEach(() => {
    forgetAssetMoves();
    duringUpload = () => undefined;
    setDrawings([plan]);
  });

  it.each([
    { name: 'moves the lines and remembers the move as no edit of anyone', meanwhile: null, expected: { vectorEntities: [], geometryFileId: 'file-ours' }, noted: true },
    { name: 'writes nothing over a move another session made while the file went up', meanwhile: { vectorEntities: [], geometryFileId: 'file-theirs' }, expected: { vectorEntities: [], geometryFileId: 'file-theirs' }, noted: false },
    { name: 'writes nothing over lines replaced meanwhile', meanwhile: { vectorEntities: [{ ...LINES[0], x2: 99 }] }, expected: { vectorEntities: [{ ...LINES[0], x2: 99 }], geometryFileId: null }, noted: false },
  ])('$name', async ({ meanwhile, expected, noted }) => {
    // A revision from another session arrives as a new array of records, as a merge loads it.
    if (meanwhile) duringUpload = () => setDrawings([{ ...plan, ...meanwhile } as Drawing]);
    await migrateProjectAssets(access);
    expect(getDrawings()[0]).toMatchObject(expected);
    expect(currentAssetMoves().has('drawing:drw-1')).toBe(noted);
  });
});

describe('geometry of a local project goes up with its deletions re-keyed', () => {
  const EDITS = (geometryFileId: string) => ({ geometryFileId, deletedEntityRanges: [[0]] });

  beforeEach(() => {
    freshStorageEnvironment();
    forgetAssetMoves();
    duringUpload = () => undefined;
  });

  it.each([
    { name: 'a plan in the device cache', inline: false, editsKey: 'local', expected: { geometryFileId: 'file-ours', editsKey: 'file-ours' } },
    { name: 'an exported local plan opened inline', inline: true, editsKey: 'local', expected: { geometryFileId: 'file-ours', editsKey: 'file-ours' } },
    { name: 'inline lines whose deletions belong to another file', inline: true, editsKey: 'file-old', expected: { geometryFileId: 'file-ours', editsKey: 'file-old' } },
  ])('$name', async ({ inline, editsKey, expected }) => {
    const localId = await storeLocalGeometry(LINES);
    const key = editsKey === 'local' ? localId : editsKey;
    setDrawings([{ ...plan, vectorEntities: inline ? LINES : [], geometryFileId: inline ? null : localId, cadEdits: EDITS(key) } as Drawing]);
    await migrateProjectAssets(access);
    const after = getDrawings()[0];
    expect(after).toMatchObject({ vectorEntities: [], geometryFileId: expected.geometryFileId, cadEdits: EDITS(expected.editsKey) });
    // The move, re-keyed deletions included, is no edit a merge should ask about.
    const noted = currentAssetMoves().get('drawing:drw-1');
    expect(noted).toMatchObject({ geometryFileId: 'file-ours' });
    expect(noted && 'cadEdits' in noted).toBe(expected.editsKey === 'file-ours');
  });

  it('leaves a local file this device lacks where it is', async () => {
    const missing = 'local-geometry-' + 'a'.repeat(64);
    setDrawings([{ ...plan, vectorEntities: [], geometryFileId: missing, cadEdits: EDITS(missing) } as Drawing]);
    await migrateProjectAssets(access);
    expect(getDrawings()[0]).toMatchObject({ geometryFileId: missing, cadEdits: EDITS(missing) });
    expect(currentAssetMoves().size).toBe(0);
  });
});
